/*
 * Looks for an argument among whole option forms, either byte for byte or with the case of ASCII
 * letters ignored; an empty list matches nothing.
 */
#include "program/option_words.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>

namespace {

// Only a to z are folded, whatever the locale, so the bytes of UTF-8 characters beyond ASCII must
// match exactly.
char FoldToUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool EqualsIgnoringCase(std::string_view argument, std::string_view form) {
  return std::ranges::equal(argument, form, [](char a, char b) { return FoldToUpper(a) == FoldToUpper(b); });
}

}  // namespace

bool IsAnyOf(std::string_view argument, std::initializer_list<std::string_view> forms) {
  return std::ranges::find(forms, argument) != forms.end();
}

bool IsAnyOfIgnoringCase(std::string_view argument, std::initializer_list<std::string_view> forms) {
  return std::ranges::any_of(forms, [argument](std::string_view form) { return EqualsIgnoringCase(argument, form); });
}
