/*
 * Reads a terminal's terminfo entry through unibilium, with a fallback answer from each getter
 * when no entry was loaded. WithoutPadding works on the text alone and cuts out the delay marks
 * that PaddingLength recognises.
 */
#include "terminfo_entry.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The length of the padding at the start of text, or 0 when none starts there.
std::size_t PaddingLength(std::string_view text) {
  if (!text.starts_with("$<")) return 0;
  std::size_t i = 2;
  bool digits = false;
  while (i < text.size() && IsDigit(text[i])) {
    digits = true;
    ++i;
  }
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && IsDigit(text[i])) {
      digits = true;
      ++i;
    }
  }
  while (i < text.size() && (text[i] == '*' || text[i] == '/')) ++i;
  return digits && i < text.size() && text[i] == '>' ? i + 1 : 0;
}

}  // namespace

TerminfoEntry::TerminfoEntry(const char* term) : entry_(term != nullptr ? unibi_from_term(term) : nullptr) {}

bool TerminfoEntry::Flag(unibi_boolean flag) const { return entry_ && unibi_get_bool(entry_.get(), flag) > 0; }

int TerminfoEntry::Number(unibi_numeric number) const {
  if (!entry_) return -1;
  const int value = unibi_get_num(entry_.get(), number);
  return value < 0 ? -1 : value;
}

std::string_view TerminfoEntry::String(unibi_string string) const {
  if (!entry_) return {};
  const char* value = unibi_get_str(entry_.get(), string);
  // The view refers to the string unibilium returned and copies nothing, so it must not outlive
  // this entry.
  return value != nullptr ? std::string_view(value) : std::string_view();
}

std::string TerminfoEntry::WithoutPadding(std::string_view capability) {
  std::string bytes;
  while (!capability.empty()) {
    const std::size_t padding = PaddingLength(capability);
    if (padding > 0) {
      capability.remove_prefix(padding);
      continue;
    }
    bytes += capability.front();
    capability.remove_prefix(1);
  }
  return bytes;
}
