/*
 * Joins the program's name, the version and the licence line; PROJECT_VERSION is a macro that must
 * be defined when this is compiled.
 */
#include "program/version.h"
#include <string>
#include <string_view>

std::string_view ProjectVersion() { return PROJECT_VERSION; }

std::string VersionText(std::string_view program) {
  return std::string(program) + " " + std::string(ProjectVersion()) +
         "\nLicence MIT <https://opensource.org/license/mit>: you are free to change and redistribute it. There is NO "
         "WARRANTY.\n";
}
