#pragma once
// How the programs match the words of their command lines: some options in any case, the others
// exactly as written.

#include <initializer_list>
#include <string_view>

bool IsAnyOf(std::string_view argument, std::initializer_list<std::string_view> forms);
// Letters a to z match in either case, whatever the locale; other bytes only themselves.
bool IsAnyOfIgnoringCase(std::string_view argument, std::initializer_list<std::string_view> forms);
