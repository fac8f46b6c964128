#pragma once
// A file descriptor of this library's own, closed when it goes; -1 for none.

#include <unistd.h>

#include <utility>

class Descriptor {
 public:
  explicit Descriptor(int value) : value_(value) {}
  Descriptor(Descriptor&& other) noexcept : value_(std::exchange(other.value_, -1)) {}
  Descriptor& operator=(Descriptor&&) = delete;
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (value_ >= 0) ::close(value_);
  }

  int Value() const { return value_; }
  bool Open() const { return value_ >= 0; }

 private:
  int value_;
};
