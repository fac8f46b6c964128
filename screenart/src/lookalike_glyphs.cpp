#include "lookalike_glyphs.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <utility>

namespace {

using LookAlike = std::pair<char32_t, std::uint8_t>;

// In the order of the characters, for the search.
constexpr std::array<LookAlike, 51> kLookAlikes = {{
    {U'\u0278', 0xED},  // ɸ, φ
    {U'\u0391', 'A'},   // Α
    {U'\u0392', 'B'},   // Β
    {U'\u0395', 'E'},   // Ε
    {U'\u0396', 'Z'},   // Ζ
    {U'\u0397', 'H'},   // Η
    {U'\u0399', 'I'},   // Ι
    {U'\u039A', 'K'},   // Κ
    {U'\u039C', 'M'},   // Μ
    {U'\u039D', 'N'},   // Ν
    {U'\u039F', 'O'},   // Ο
    {U'\u03A1', 'P'},   // Ρ
    {U'\u03A4', 'T'},   // Τ
    {U'\u03A5', 'Y'},   // Υ
    {U'\u03A7', 'X'},   // Χ
    {U'\u03B2', 0xE1},  // β, ß
    {U'\u03B8', 0xE9},  // θ, Θ
    {U'\u03BC', 0xE6},  // μ, µ
    {U'\u03BF', 'o'},   // ο
    {U'\u03D5', 0xED},  // ϕ, φ
    {U'\u03F5', 0xEE},  // ϵ, ε
    {U'\u2010', '-'},   // hyphen
    {U'\u2011', '-'},   // non-breaking hyphen
    {U'\u2012', '-'},   // figure dash
    {U'\u2013', '-'},   // en dash
    {U'\u2014', '-'},   // em dash
    {U'\u2018', '\''},  // ‘
    {U'\u2019', '\''},  // ’
    {U'\u201C', '"'},   // “
    {U'\u201D', '"'},   // ”
    {U'\u2044', '/'},   // fraction slash
    {U'\u2126', 0xEA},  // Ω, the ohm sign
    {U'\u2202', 0xEB},  // ∂, δ
    {U'\u2205', 0xED},  // ∅, φ
    {U'\u2208', 0xEE},  // ∈, ε
    {U'\u220A', 0xEE},  // ∊, ε
    {U'\u2211', 0xE4},  // ∑, Σ
    {U'\u2212', '-'},   // minus
    {U'\u2215', '/'},   // division slash
    {U'\u2217', '*'},   // asterisk operator
    {U'\u2218', 0xF8},  // ∘, °
    {U'\u2223', '|'},   // divides
    {U'\u223C', '~'},   // tilde operator
    {U'\u22C2', 0xEF},  // ⋂, ∩
    {U'\u22C5', 0xFA},  // dot operator, ·
    {U'\u2300', 0xED},  // ⌀, φ
    {U'\u25AA', 0xFE},  // ▪, ■
    {U'\u25FC', 0xFE},  // ◼, ■
    {U'\u2713', 0xFB},  // ✓, √
    {U'\u2A7D', 0xF3},  // ⩽, ≤
    {U'\u2A7E', 0xF2},  // ⩾, ≥
}};
static_assert(std::ranges::is_sorted(kLookAlikes));

}  // namespace

std::optional<std::uint8_t> LookAlikeGlyph(char32_t character) {
  const auto it = std::ranges::lower_bound(kLookAlikes, character, {}, &LookAlike::first);
  if (it != kLookAlikes.end() && it->first == character) return it->second;
  return std::nullopt;
}
