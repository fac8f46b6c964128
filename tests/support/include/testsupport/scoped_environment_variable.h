#pragma once
// An environment variable set while this object lives, and as it was before after, for child
// processes and the C runtime to read.

#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

class ScopedEnvironmentVariable {
 public:
  ScopedEnvironmentVariable(std::string name, const std::string& value) : name_(std::move(name)) {
    if (const char* old = std::getenv(name_.c_str())) previous_ = old;
    if (Set(value.c_str()) != 0) throw std::runtime_error("cannot set " + name_);
  }
  ~ScopedEnvironmentVariable() {
    if (previous_) {
      Set(previous_->c_str());
    } else {
      Remove();
    }
  }
  ScopedEnvironmentVariable(const ScopedEnvironmentVariable&) = delete;
  ScopedEnvironmentVariable& operator=(const ScopedEnvironmentVariable&) = delete;

 private:
#ifdef _WIN32
  // The C runtime of Windows has no setenv; an empty value removes the variable.
  int Set(const char* value) const { return _putenv_s(name_.c_str(), value); }
  void Remove() const { _putenv_s(name_.c_str(), ""); }
#else
  int Set(const char* value) const { return setenv(name_.c_str(), value, 1); }
  void Remove() const { unsetenv(name_.c_str()); }
#endif

  std::string name_;
  std::optional<std::string> previous_;
};
