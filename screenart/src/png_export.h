#pragma once
// A picture as a PNG file, drawn like the README's pictures: the VGA palette and font, blinking
// cells steady; 640x320 pixels as it stands, otherwise as the look asks.

#include <cstdint>
#include <vector>

#include "art_picture.h"
#include "picture/rgb_image.h"
#include "png_look.h"

// Drawn with 8 or 9 pixels a letter, then made taller for the DOS aspect, then scaled.
RgbImage RenderArt(const ArtPicture& picture, const PngLook& look = {});
// Throws PngError or PsfFontError.
std::vector<std::uint8_t> ArtPng(const ArtPicture& picture, const PngLook& look);
