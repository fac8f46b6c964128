/*
 * Tells a mistyped option from a file name by its leading minus sign and a lookup of the name, and
 * words the report. The option is escaped for the report, so that control characters in it do not
 * reach the terminal.
 */
#include "program/unknown_option.h"

#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <system_error>

#include "program/terminal_safe.h"
#include "util/utf8_path.h"

bool NameExistsInFileSystem(std::string_view name) {
  // The error code keeps a failed lookup from throwing; a status that could not be had counts as
  // no such name.
  std::error_code error;
  // A dangling symbolic link is a name in use too.
  return std::filesystem::exists(std::filesystem::symlink_status(PathOfUtf8(name), error));
}

bool IsUnknownOption(std::string_view argument, const NameExists& exists) {
  // The lookup runs only for an argument with a leading minus sign; an empty argument is never an
  // option.
  return argument.starts_with('-') && !exists(argument);
}

std::string UnknownOptionText(std::string_view program, std::string_view option) {
  return std::string(program) + ": unknown option " + TerminalSafe(option) + " (see -help)\n";
}

void ReportUnknownOption(std::string_view program, std::string_view option) {
  std::cerr << UnknownOptionText(program, option);
}
