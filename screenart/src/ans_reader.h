#pragma once
// Reads ANSI art (.ans): text in code page 437 with the escape sequences that ANSI-art editors
// write, as a DOS console with ANSI.SYS would draw it, wrapping at the art's width (80 unless
// its SAUCE record says otherwise). What falls outside the 80x20 picture is counted, not kept.
// UTF-8 art is folded to code page 437; colours beyond the 16 take the nearest of them.

#include <cstdint>
#include <span>

#include "ans_text.h"
#include "art_file.h"

// Throws ArtFormatError when the bytes are not ANSI text.
ReadArt ReadAnsi(std::span<const std::uint8_t> file, TextEncoding encoding = TextEncoding::kDetect);
