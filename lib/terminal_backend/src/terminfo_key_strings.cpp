/*
 * Collects every named, non-empty string of the terminal's entry and lets TerminfoKeys pick from
 * them.
 */
#include "terminal_backend/terminfo_key_strings.h"

#include <string_view>
#include <vector>

#include "terminfo_entry.h"

TerminfoKeys ReadTerminfoKeys(const char* term) {
  const TerminfoEntry entry(term);
  std::vector<KeyString> strings;
  // The begin and end values only mark the bounds of the enum and name no capability.
  for (int i = unibi_string_begin_ + 1; i < unibi_string_end_; ++i) {
    const auto capability = static_cast<unibi_string>(i);
    const char* name = unibi_short_name_str(capability);
    const std::string_view sequence = entry.String(capability);
    if (name != nullptr && !sequence.empty()) strings.push_back({name, sequence});
  }
  return TerminfoKeys::FromStrings(strings);
}
