#pragma once
// Sample ANSI-art pictures for screenart to import: one written by our own writer with bright
// backgrounds, one written the way editors write by hand (cursor moves, line ends, blink).

#include <filesystem>

void WriteArtSamples(const std::filesystem::path& folder);
