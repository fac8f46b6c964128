/*
 * Holds a picture as one row-major vector of pixels, which At and Set reach through Index and
 * which Pixels hands out whole to the PNG writers.
 */
#pragma once
// A picture of 8-bit RGB pixels, rows from the top.

#include <cstddef>
#include <vector>

#include "console/pc_palette.h"

class RgbImage {
 public:
  RgbImage(int width, int height)
      : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {}

  int Width() const { return width_; }
  int Height() const { return height_; }
  Rgb At(int x, int y) const { return pixels_[Index(x, y)]; }
  void Set(int x, int y, Rgb colour) { pixels_[Index(x, y)] = colour; }
  const std::vector<Rgb>& Pixels() const { return pixels_; }

 private:
  // Needs x below the width and y below the height; in a picture 640 wide, x 5 of row 2 is pixel
  // 1285.
  std::size_t Index(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
  }

  int width_;
  int height_;
  std::vector<Rgb> pixels_;
};
