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
  // The terminal's terminfo strings for its alternate character set.
  struct AlternateSet {
    std::string_view acsc;   // pairs: a VT100 line-drawing symbol, the character that shows it
    std::string_view smacs;  // switching it on and off
    std::string_view rmacs;
    std::string_view enacs;  // making it available, where the terminal needs that
  };
  // Without an alternate set (or without smacs and rmacs) lines are drawn in ASCII too.
  static TerminalGlyphs Ascii(const AlternateSet& set);

  std::string_view Bytes(std::uint8_t character) const { return bytes_[character]; }
  // Whether the character's bytes mean it only in the alternate character set.
  bool Alternate(std::uint8_t character) const { return alternate_[character]; }
  const std::string& AlternateOn() const { return alternateOn_; }
  const std::string& AlternateOff() const { return alternateOff_; }
  // To write before drawing on a terminal in an unknown state.
  const std::string& Setup() const { return setup_; }

 private:
  std::array<std::string, 256> bytes_;
  std::bitset<256> alternate_;
  std::string alternateOn_;
  std::string alternateOff_;
  std::string setup_;
};
