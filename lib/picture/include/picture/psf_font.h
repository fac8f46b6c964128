#pragma once
// Linux console fonts in PC Screen Font format (PSF1 and PSF2), plain or gzip-compressed.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

class PsfFontError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class PsfFont {
 public:
  PsfFont(int width, int height, std::size_t glyphCount, std::vector<std::uint8_t> bitmaps,
          std::unordered_map<char32_t, std::size_t> glyphOf, bool hasUnicodeTable);

  int Width() const { return width_; }
  int Height() const { return height_; }
  std::size_t GlyphCount() const { return glyphCount_; }
  // A font without a table is laid out in the order of the console's character set.
  bool HasUnicodeTable() const { return hasUnicodeTable_; }
  // The glyph that the font's table gives for a character (the first one, if several claim it).
  std::optional<std::size_t> GlyphFor(char32_t character) const;
  // Whether a pixel of a glyph is set; x from the left, y from the top.
  bool Ink(std::size_t glyph, int x, int y) const;

 private:
  int width_;
  int height_;
  std::size_t glyphCount_;
  std::size_t bytesPerRow_;
  std::vector<std::uint8_t> bitmaps_;
  std::unordered_map<char32_t, std::size_t> glyphOf_;
  bool hasUnicodeTable_;
};

// Throws PsfFontError on anything that is not a whole, sound PSF1 or PSF2 font.
PsfFont ParsePsfFont(std::span<const std::uint8_t> bytes);
// Reads a font file, gzip-compressed or not.
PsfFont LoadPsfFont(const std::string& path);
