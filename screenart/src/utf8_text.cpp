/*
 * Decodes the lead byte, then the continuation bytes, then checks the result, and moves i past the
 * whole sequence only on success. The caller must pass an i below text.size().
 */
#include "utf8_text.h"

std::optional<char32_t> NextUtf8Character(std::span<const std::uint8_t> text, std::size_t& i) {
  const std::size_t start = i;
  const std::uint8_t lead = text[i++];
  if (lead < 0x80) return lead;
  const int extra = lead >= 0xF0 && lead < 0xF5   ? 3
                    : lead >= 0xE0 && lead < 0xF0 ? 2
                    : lead >= 0xC2 && lead < 0xE0 ? 1
                                                  : -1;
  if (extra < 0 || start + 1 + static_cast<std::size_t>(extra) > text.size()) return std::nullopt;
  // Keeps the lead's payload bits: 0xE2 has two followers, so the mask is 0x0F and 2 remains.
  char32_t c = lead & (0x3F >> extra);
  for (int n = 1; n <= extra; ++n) {
    const std::uint8_t next = text[start + static_cast<std::size_t>(n)];
    if ((next & 0xC0) != 0x80) return std::nullopt;
    c = c << 6 | (next & 0x3F);
  }
  constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
  // 0xE0 0x80 0x80 decodes to 0, below the 0x800 that three bytes must reach, and is refused.
  if (c < kSmallest[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
  i = start + 1 + static_cast<std::size_t>(extra);
  return c;
}
