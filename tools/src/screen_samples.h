#pragma once
// Sample screen files for a first run: a few files of named, colourful 80x20 screens (some
// without a name), enough of them to scroll and page through.

#include <filesystem>

void WriteScreenSamples(const std::filesystem::path& folder);
