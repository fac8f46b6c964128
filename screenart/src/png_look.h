#pragma once
// How a PNG picture of art is drawn, in the terms of ANSI-art viewers: 8 or 9 pixels a letter
// (the VGA's ninth column), square pixels or the DOS screen's tall ones, and a scale.

struct PngLook {
  int spacing = 8;         // 8, or 9: the ninth column repeats the eighth in line characters C0-DF
  bool dosAspect = false;  // 720x400 on a 4:3 screen: 1.35 times as tall
  int scale = 1;           // each pixel drawn scale times in each direction...
  bool halved = false;     // ...or two by two pixels drawn as one
  friend bool operator==(const PngLook&, const PngLook&) = default;
};
