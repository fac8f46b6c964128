#pragma once
// The bytes that show each code page 437 character on the terminal: UTF-8, or, where the locale's
// character set is not UTF-8, ASCII alone, with the line and block characters taken from the
// terminal's alternate character set where it has them.

#include <array>
#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>

class TerminalGlyphs {
 public:
  static TerminalGlyphs Utf8();
  // acsc: the terminal's pairs of a VT100 line-drawing symbol and the character that shows it;
  // smacs / rmacs: switching the alternate set on and off. Without them, lines are drawn in ASCII.
  static TerminalGlyphs Ascii(std::string_view acsc, std::string_view smacs, std::string_view rmacs);

  std::string_view Bytes(std::uint8_t character) const { return bytes_[character]; }
  // Whether the character's bytes mean it only in the alternate character set.
  bool Alternate(std::uint8_t character) const { return alternate_[character]; }
  const std::string& AlternateOn() const { return alternateOn_; }
  const std::string& AlternateOff() const { return alternateOff_; }

 private:
  std::array<std::string, 256> bytes_;
  std::bitset<256> alternate_;
  std::string alternateOn_;
  std::string alternateOff_;
};
