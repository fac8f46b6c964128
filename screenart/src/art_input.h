#pragma once
// An art file, or standard input, that import and info read: its format by its name's ending
// or -format, and the picture its bytes make as the options read them.

#include <cstdint>
#include <span>
#include <string>

#include "art_file.h"
#include "art_formats.h"
#include "art_options.h"

// The format to read: the name's, or -format's for standard input. Throws a CommandError for a
// name of no art format to read.
ArtFormat SourceFormat(const std::string& artFile, const ArtOptions& options);
// Throws a CommandError for bytes that are not that format, naming the file.
ReadArt ReadArtOf(ArtFormat format, const std::string& artFile, std::span<const std::uint8_t> bytes,
                  const ArtOptions& options);
