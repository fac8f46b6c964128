#pragma once
// Reads a PNG file back as 8-bit RGB, to check what the writer wrote.

#include <string>

#include "picture/rgb_image.h"

RgbImage ReadPng(const std::string& path);
