#pragma once
// How an art file is read into the 80x20 picture: the encoding of its text, its width where the
// file does not say it, and which 80x20 window of a larger art becomes the picture.

#include <optional>

#include "ans_text.h"

// The art's column and row that become the picture's top left cell, from 0.
struct ArtWindow {
  int left = 0;
  int top = 0;
};

struct ArtReading {
  TextEncoding encoding = TextEncoding::kDetect;
  std::optional<int> width;  // columns, for a file whose SAUCE record (or header) gives none
  ArtWindow window;
};
