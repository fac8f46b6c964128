#pragma once
// UTF-8 as the Unicode standard defines it, and nothing looser: a decoder takes only the
// shortest form of a character, no surrogate (U+D800-DFFF), nothing beyond U+10FFFF, no byte
// C0, C1 or F5-FF and no continuation byte without its lead. What to do with bytes that are not
// UTF-8 is for each caller to say.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// One Unicode character as UTF-8 bytes.
std::string Utf8(char32_t character);

// Reads UTF-8 a byte at a time, for bytes that arrive a few at a time.
class Utf8Decoder {
 public:
  enum class Outcome : std::uint8_t {
    kCharacter,  // the byte completes a character: Character()
    kMore,       // the byte begins or goes on a character that needs more bytes
    kInvalid,    // the byte begins no character (a continuation byte, C0, C1, F5-FF)
    kBroken,     // the byte cannot go on the character begun: the bytes before it are no
                 // character, and the byte itself is not taken (give it again)
  };

  Outcome Take(std::uint8_t byte);
  // The character that the last kCharacter completed.
  char32_t Character() const { return character_; }
  // Drops a character begun.
  void Reset() { left_ = 0; }

 private:
  char32_t character_ = 0;
  int left_ = 0;  // continuation bytes still to come
  // The range of the next continuation byte, which the lead byte narrows for the second.
  std::uint8_t lowest_ = 0x80;
  std::uint8_t highest_ = 0xBF;
};

struct Utf8Character {
  char32_t character;
  std::size_t length;  // in bytes
};

// The character that the text begins with; none when the text is empty, does not begin with a
// UTF-8 character, or ends within one.
std::optional<Utf8Character> DecodeUtf8(std::string_view text);
