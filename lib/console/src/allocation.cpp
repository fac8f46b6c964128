/*
 * Keeps one armed site, a "function/variable" string, which an allocating caller compares with its
 * own to learn whether it must act as if memory ran out. An empty string means nothing is armed.
 */
#include "console/allocation.h"
#include <string>
#include <string_view>

namespace {

std::string& ArmedSite() {
  static std::string site;
  return site;
}

}  // namespace

std::string AllocationSite(std::string_view functionName, std::string_view variableName) {
  std::string site(functionName);
  site += '/';
  site += variableName;
  return site;
}

void ArmAllocationFailure(std::string_view site) { ArmedSite() = site; }

void DisarmAllocationFailure() { ArmedSite().clear(); }

bool AllocationArmedToFail(std::string_view site) { return !ArmedSite().empty() && ArmedSite() == site; }
