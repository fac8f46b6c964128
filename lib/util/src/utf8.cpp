/*
 * Writes characters as UTF-8 and reads them back. Take holds the state between bytes: how many are
 * still to come, the bits so far and the range allowed next. DecodeUtf8 runs a fresh decoder over
 * a text until one character is complete or refused.
 */
#include "util/utf8.h"
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Surrogates are not checked for: they come out as three bytes, which DecodeUtf8 refuses.
std::string Utf8(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

Utf8Decoder::Outcome Utf8Decoder::Take(std::uint8_t byte) {
  if (left_ == 0) {
    if (byte < 0x80) {
      character_ = byte;
      return Outcome::kCharacter;
    }
    // C0 and C1 could begin only overlong forms, F5-FF only what lies beyond U+10FFFF.
    if (byte < 0xC2 || byte > 0xF4) return Outcome::kInvalid;
    left_ = byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : 1;
    // Keeps the lead's own bits. For E2 82 AC that is 2, then 0x82, then 0x20AC.
    character_ = byte & (0x3F >> left_);
    // The second byte shuts out the rest: overlong three- and four-byte forms after E0 and F0,
    // surrogates after ED, and beyond U+10FFFF after F4.
    lowest_ = byte == 0xE0 ? 0xA0 : byte == 0xF0 ? 0x90 : 0x80;
    highest_ = byte == 0xED ? 0x9F : byte == 0xF4 ? 0x8F : 0xBF;
    return Outcome::kMore;
  }
  if (byte < lowest_ || byte > highest_) {
    // Back to the start, so that the same byte, given again, is read as a lead.
    left_ = 0;
    return Outcome::kBroken;
  }
  lowest_ = 0x80;
  highest_ = 0xBF;
  character_ = character_ << 6 | (byte & 0x3F);
  return --left_ == 0 ? Outcome::kCharacter : Outcome::kMore;
}

std::optional<Utf8Character> DecodeUtf8(std::string_view text) {
  Utf8Decoder decoder;
  for (std::size_t i = 0; i < text.size(); ++i) {
    switch (decoder.Take(static_cast<std::uint8_t>(text[i]))) {
      case Utf8Decoder::Outcome::kCharacter: return Utf8Character{decoder.Character(), i + 1};
      case Utf8Decoder::Outcome::kMore: continue;
      case Utf8Decoder::Outcome::kInvalid:
      case Utf8Decoder::Outcome::kBroken: return std::nullopt;
    }
  }
  // The text was empty or ended within a character.
  return std::nullopt;
}
