#pragma once
// Characters that code page 437 lacks but draws a glyph so like that art means it: Greek letters
// and the mathematical signs that share a shape with one (β as ß, Ω the ohm sign as Ω, ∅ as φ),
// and the typographic marks of today's text as the ASCII they stand for.

#include <cstdint>
#include <optional>

// None for a character that no glyph looks like (and for those code page 437 has: they are no
// look-alikes).
std::optional<std::uint8_t> LookAlikeGlyph(char32_t character);
