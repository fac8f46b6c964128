/*
 * Removes the delays that terminfo writes into its strings, such as $<5>, and copies all other
 * bytes unchanged.
 */
#include "terminal_backend/terminfo_padding.h"
#include <cstddef>
#include <string>
#include <string_view>

namespace {

// The length of the padding at the start of text, or 0 when none starts there.
std::size_t PaddingLength(std::string_view text) {
  if (!text.starts_with("$<")) return 0;
  std::size_t i = 2;
  const auto skipDigits = [&] {
    const std::size_t first = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    return i > first;
  };
  bool digits = skipDigits();
  if (i < text.size() && text[i] == '.') {
    ++i;
    // Digits on one side of the point are enough: "$<.5>" has length 5, but "$<.>" gives 0 and
    // stays in the text.
    digits = skipDigits() || digits;
  }
  while (i < text.size() && (text[i] == '*' || text[i] == '/')) ++i;
  return digits && i < text.size() && text[i] == '>' ? i + 1 : 0;
}

}  // namespace

std::string WithoutTerminfoPadding(std::string_view capability) {
  std::string bytes;
  while (!capability.empty()) {
    const std::size_t padding = PaddingLength(capability);
    if (padding > 0) {
      capability.remove_prefix(padding);
      // Another padding may follow directly, so the front is tested again before a byte is copied.
      continue;
    }
    bytes += capability.front();
    capability.remove_prefix(1);
  }
  return bytes;
}
