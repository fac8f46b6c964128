#pragma once
// A run of the commands as a user runs them: arguments and standard input in; standard output,
// standard error and exit status out.

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "screenart_program.h"

struct Outcome {
  int status;
  std::string out;
  std::string err;
};

inline Outcome Screenart(const std::vector<std::string>& arguments, const std::string& input = "") {
  const std::vector<std::string_view> views(arguments.begin(), arguments.end());
  std::istringstream in(input);
  std::ostringstream out;
  std::ostringstream err;
  const int status = RunScreenArt(views, out, err, in);
  return {status, out.str(), err.str()};
}
