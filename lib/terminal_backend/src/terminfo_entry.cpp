/*
 * Looks up a terminal type with unibilium and gives one fixed answer for whatever the entry lacks.
 */
#include "terminfo_entry.h"
#include <string_view>

TerminfoEntry::TerminfoEntry(const char* term) : entry_(term != nullptr ? unibi_from_term(term) : nullptr) {}

bool TerminfoEntry::Flag(unibi_boolean flag) const { return entry_ && unibi_get_bool(entry_.get(), flag) > 0; }

int TerminfoEntry::Number(unibi_numeric number) const {
  if (!entry_) return -1;
  const int value = unibi_get_num(entry_.get(), number);
  return value < 0 ? -1 : value;
}

// The view points into the entry's own memory, so it must not outlive this object.
std::string_view TerminfoEntry::String(unibi_string string) const {
  if (!entry_) return {};
  const char* value = unibi_get_str(entry_.get(), string);
  return value != nullptr ? std::string_view(value) : std::string_view();
}
