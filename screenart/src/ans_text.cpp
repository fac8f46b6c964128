/*
 * Turns an art file's bytes into characters, and a character back into a code page 437 byte.
 * DecodeAnsText settles the encoding once for the whole content and then decodes to the last byte:
 * an end-of-file byte stays among the characters, for the caller to stop at. GlyphOf takes one
 * character at a time and tries the exact table before the look-alikes.
 */
#include "ans_text.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "console/cp437.h"
#include "lookalike_glyphs.h"
#include "sauce.h"
#include "util/utf8.h"

namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string_view AsText(std::span<const std::uint8_t> bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

bool LooksLikeUtf8(std::span<const std::uint8_t> content) {
  // Bytes behind the first end-of-file byte have no say here; without one, find gives the end and
  // the whole content is judged.
  const auto end = std::ranges::find(content, sauce::kEndOfFile);
  const std::string_view text = AsText(content.first(static_cast<std::size_t>(end - content.begin())));
  bool multiByte = false;
  for (std::size_t i = 0; i < text.size();) {
    const std::optional<Utf8Character> character = DecodeUtf8(text.substr(i));
    if (!character) return false;
    multiByte = multiByte || character->length > 1;
    i += character->length;
  }
  // Plain ASCII gives false, which costs nothing: both encodings read it alike.
  return multiByte;
}

}  // namespace

AnsText DecodeAnsText(std::span<const std::uint8_t> content, TextEncoding encoding) {
  AnsText text;
  // An editor that marks its UTF-8 says so; the mark itself is no character.
  if (encoding != TextEncoding::kCp437 && AsText(content).starts_with(kByteOrderMark)) {
    content = content.subspan(kByteOrderMark.size());
    encoding = TextEncoding::kUtf8;
  }
  text.utf8 = encoding == TextEncoding::kUtf8 || (encoding == TextEncoding::kDetect && LooksLikeUtf8(content));
  text.characters.reserve(content.size());
  for (std::size_t i = 0; i < content.size();) {
    if (text.utf8) {
      // A byte that begins no character stands for one, and reading goes on after it.
      const std::optional<Utf8Character> character = DecodeUtf8(AsText(content.subspan(i)));
      text.characters.push_back(character ? character->character : kReplacement);
      i += character ? character->length : 1;
    } else {
      const std::uint8_t byte = content[i++];
      // Bytes below 0x80 skip the table, so 0x1B stays the escape that a reader looks for.
      text.characters.push_back(byte < 0x80 ? byte : Cp437ToUnicode(byte));
    }
  }
  return text;
}

std::optional<std::uint8_t> GlyphOf(char32_t character) {
  if (character < 0x80) return static_cast<std::uint8_t>(character);
  const std::optional<std::uint8_t> exact = UnicodeToCp437(character);
  return exact ? exact : LookAlikeGlyph(character);
}
