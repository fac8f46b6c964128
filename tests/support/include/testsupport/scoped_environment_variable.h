#pragma once
// An environment variable set, or removed, while this object lives, for this process and its
// children to read; its previous value comes back after.

#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

class ScopedEnvironmentVariable {
 public:
  // Removed when there is no value.
  ScopedEnvironmentVariable(std::string name, const std::optional<std::string>& value) : name_(std::move(name)) {
    if (const char* old = std::getenv(name_.c_str())) previous_ = old;
    if (!(value ? Set(value->c_str()) : Remove())) throw std::runtime_error("cannot set " + name_);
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
  bool Set(const char* value) const { return _putenv_s(name_.c_str(), value) == 0; }
  bool Remove() const { return _putenv_s(name_.c_str(), "") == 0; }
#else
  bool Set(const char* value) const { return setenv(name_.c_str(), value, 1) == 0; }
  bool Remove() const { return unsetenv(name_.c_str()) == 0; }
#endif

  std::string name_;
  std::optional<std::string> previous_;
};
