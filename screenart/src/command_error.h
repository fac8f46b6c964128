#pragma once
// An error that ends a screenart command with status 1; nothing has been written then.

#include <stdexcept>

class CommandError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
