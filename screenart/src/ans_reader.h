#pragma once
// Reads ANSI art (.ans): text in code page 437 with the escape sequences that ANSI-art editors
// write, as a DOS console with ANSI.SYS would draw it, wrapping at the art's width (80 unless
// its SAUCE record or the reader says otherwise). What falls outside the picture's 80x20 window
// of the art is counted, not kept.
// UTF-8 art is folded to code page 437; colours beyond the 16 take the nearest of them.

#include <cstdint>
#include <span>

#include "ans_text.h"
#include "art_file.h"
#include "art_reading.h"

// Throws ArtFormatError when the bytes are not ANSI text.
ReadArt ReadAnsi(std::span<const std::uint8_t> file, const ArtReading& reading = {});
