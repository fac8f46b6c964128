#pragma once
// Sample ANSI-art pictures for screenart to import: one written by our own writer with bright
// backgrounds, one written the way editors write by hand (cursor moves, line ends, blink), and
// three as varied as real art: 132 columns wide without a SAUCE record, 60 rows tall, and
// 24-bit colours with iCE colours' bright backgrounds.

#include <filesystem>

void WriteArtSamples(const std::filesystem::path& folder);
