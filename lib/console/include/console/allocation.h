#pragma once
// Every allocation whose failure the programs report goes through here, named by its site, so
// that a test can make exactly one of them fail. A site is "function/variable" for the
// allocations that ReportMemoryError names and "Class::Method" for those of a window.

#include <cstddef>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <utility>

std::string AllocationSite(std::string_view functionName, std::string_view variableName);

// From now on every allocation at that site fails, until disarmed.
void ArmAllocationFailure(std::string_view site);
void DisarmAllocationFailure();
bool AllocationArmedToFail(std::string_view site);

// An object, or null when the allocation failed.
template <typename T, typename... Args>
std::unique_ptr<T> TryMake(std::string_view site, Args&&... args) {
  if (AllocationArmedToFail(site)) return nullptr;
  return std::unique_ptr<T>(new (std::nothrow) T(std::forward<Args>(args)...));
}

// A value-initialised (zero-filled) array, or null when the allocation failed.
template <typename T>
std::unique_ptr<T[]> TryMakeArray(std::string_view site, std::size_t count) {
  if (AllocationArmedToFail(site)) return nullptr;
  return std::unique_ptr<T[]>(new (std::nothrow) T[count]());
}
