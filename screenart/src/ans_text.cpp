#include "ans_text.h"

#include <algorithm>

#include "console/cp437.h"
#include "sauce.h"
#include "utf8_text.h"

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool LooksLikeUtf8(std::span<const std::uint8_t> content) {
  const auto end = std::ranges::find(content, sauce::kEndOfFile);
  const std::span<const std::uint8_t> text = content.first(static_cast<std::size_t>(end - content.begin()));
  bool multiByte = false;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t start = i;
    if (!NextUtf8Character(text, i)) return false;
    multiByte = multiByte || i - start > 1;
  }
  return multiByte;
}

}  // namespace

AnsText DecodeAnsText(std::span<const std::uint8_t> content, TextEncoding encoding) {
  AnsText text;
  text.utf8 = encoding == TextEncoding::kUtf8 || (encoding == TextEncoding::kDetect && LooksLikeUtf8(content));
  text.characters.reserve(content.size());
  for (std::size_t i = 0; i < content.size();) {
    if (text.utf8) {
      text.characters.push_back(NextUtf8Character(content, i).value_or(kReplacement));
    } else {
      const std::uint8_t byte = content[i++];
      text.characters.push_back(byte < 0x80 ? byte : Cp437ToUnicode(byte));
    }
  }
  return text;
}

std::optional<std::uint8_t> GlyphOf(char32_t character) {
  if (character < 0x80) return static_cast<std::uint8_t>(character);
  return UnicodeToCp437(character);
}
