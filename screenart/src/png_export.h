#pragma once
// A picture as a PNG file, drawn like the README's pictures: the VGA palette and console font,
// blinking cells steady, 640x320 pixels.

#include <string>

#include "art_picture.h"
#include "picture/rgb_image.h"

RgbImage RenderArt(const ArtPicture& picture);
// Throws PngError or PsfFontError.
void WriteArtPng(const ArtPicture& picture, const std::string& path);
