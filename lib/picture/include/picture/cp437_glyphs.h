#pragma once
// The 256 glyphs of the PC character set (code page 437), taken from console fonts by Unicode.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "picture/psf_font.h"

class Cp437Glyphs {
 public:
  // Each byte's glyph is looked up by its Unicode character in the fonts in turn, then by a
  // look-alike character where the fonts are known to lack one; the first font that has it gives
  // it. A font without a Unicode table is in the console's own order and gives the glyph at the
  // byte's position. A byte that no font can show is drawn as a small hollow box, so that it
  // stands out in a picture rather than vanishing. Bytes 0 and 32 are always blank.
  // All fonts must have the same glyph size; throws PsfFontError otherwise or when none is given.
  explicit Cp437Glyphs(std::span<const PsfFont> fonts);

  int Width() const { return width_; }
  int Height() const { return height_; }
  // Inline, as pictures ask it of every pixel.
  bool Ink(std::uint8_t byte, int x, int y) const { return ink_[Index(byte, x, y)] != 0; }

 private:
  void CopyGlyph(std::uint8_t byte, const PsfFont& font, std::size_t glyph);
  void DrawBox(std::uint8_t byte);
  void SetInk(std::uint8_t byte, int x, int y);
  std::size_t Index(std::uint8_t byte, int x, int y) const {
    const auto width = static_cast<std::size_t>(width_);
    const auto height = static_cast<std::size_t>(height_);
    return (byte * height + static_cast<std::size_t>(y)) * width + static_cast<std::size_t>(x);
  }

  int width_;
  int height_;
  // A byte a pixel: 1 ink, 0 none.
  std::vector<std::uint8_t> ink_;
};
