#pragma once
// Names for the tests of the lists' order: many, short, and full of names that show alike
// (letters of both cases, characters without a glyph, bytes that are not UTF-8, two characters
// with one glyph), with the order a full sort of their shown forms gives.

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "shown_name.h"

// That many different names, none "." or "..", no longer than six glyphs.
inline std::vector<std::string> GeneratedNames(std::size_t count) {
  static const char* const kPieces[] = {
      "a",
      "A",
      "b",
      "B",
      "z",
      "0",
      ".",
      "~",
      "\xC3\xA9",      // e acute
      "\xC3\x89",      // E acute, whose glyph has no lower case on the PC
      "\xE9",          // a Latin-1 byte, no UTF-8
      "\xE2\x96\x92",  // the medium shade, which is also the glyph of what has none
      "\x01",          // a control character
      "\xE2\x82\xAC",  // the euro sign, without a glyph
      "\xCE\xB2",      // beta and sharp s share a glyph
      "\xC3\x9F",
  };
  std::mt19937 random(20261222);
  std::uniform_int_distribution<std::size_t> piece(0, std::size(kPieces) - 1);
  std::uniform_int_distribution<int> length(1, 6);
  std::set<std::string> names;
  while (names.size() < count) {
    std::string name;
    for (int i = length(random); i > 0; --i) name += kPieces[piece(random)];
    if (name != "." && name != "..") names.insert(name);
  }
  std::vector<std::string> shuffled(names.begin(), names.end());
  std::shuffle(shuffled.begin(), shuffled.end(), random);
  return shuffled;
}

// The names fully sorted: by their shown forms, then by their bytes.
inline std::vector<std::string> FullySorted(std::vector<std::string> names, LetterCase letterCase) {
  std::vector<std::pair<std::string, std::string>> keyed;
  keyed.reserve(names.size());
  for (std::string& name : names) keyed.emplace_back(ShownName(name, letterCase), std::move(name));
  std::sort(keyed.begin(), keyed.end());
  std::vector<std::string> sorted;
  sorted.reserve(keyed.size());
  for (auto& [shown, real] : keyed) sorted.push_back(std::move(real));
  return sorted;
}
