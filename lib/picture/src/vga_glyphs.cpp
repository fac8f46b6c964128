#include "picture/vga_glyphs.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "picture/psf_font.h"

// Code page 437's glyphs in byte order, 16 rows of 8 pixels each (made at build time).
extern const std::span<const std::uint8_t, 4096> vgaFontBitmaps;

namespace {

constexpr int kWidth = 8;
constexpr int kHeight = 16;
constexpr std::size_t kGlyphs = 256;

}  // namespace

const Cp437Glyphs& VgaGlyphs() {
  static const Cp437Glyphs glyphs = [] {
    // Without a Unicode table a font gives each byte the glyph at its place.
    const std::array<PsfFont, 1> fonts = {PsfFont(
        kWidth, kHeight, kGlyphs, std::vector<std::uint8_t>(vgaFontBitmaps.begin(), vgaFontBitmaps.end()), {}, false)};
    return Cp437Glyphs(fonts);
  }();
  return glyphs;
}
