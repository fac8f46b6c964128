#pragma once
// The allocations that the fatal report names by function and variable: the object, or the
// report and the end of the program. Both names make the site, so a test arms exactly this one.

#include <cstddef>
#include <memory>
#include <string_view>
#include <utility>

#include "console/allocation.h"
#include "console/fatal_error.h"

template <typename T, typename... Args>
std::unique_ptr<T> MakeOrReport(std::string_view functionName, std::string_view variableName, Args&&... args) {
  auto made = TryMake<T>(AllocationSite(functionName, variableName), std::forward<Args>(args)...);
  if (!made) ReportMemoryError(functionName, variableName);
  return made;
}

// A value-initialised (zero-filled) array.
template <typename T>
std::unique_ptr<T[]> MakeArrayOrReport(std::string_view functionName, std::string_view variableName,
                                       std::size_t count) {
  auto made = TryMakeArray<T>(AllocationSite(functionName, variableName), count);
  if (!made) ReportMemoryError(functionName, variableName);
  return made;
}
