/*
 * Settles the format from the name or the option, then has the bytes read and turns a reader's
 * ArtFormatError into a CommandError.
 */
#include "art_input.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "art_formats.h"
#include "command_support.h"

ArtFormat SourceFormat(const std::string& artFile, const ArtOptions& options) {
  // The option counts for standard input alone; a file's ending decides even when -format names
  // something else.
  const std::optional<ArtFormat> format = artFile == kStandardStream ? options.format : FormatOfName(artFile);
  if (artFile == kStandardStream && !format) throw CommandError("-format must name the format (ans, bin or xb) for -");
  // PNG has a known ending but no reader, so it must stop here before ReadArtBytes throws a
  // logic_error.
  if (!format || *format == ArtFormat::kPng) {
    throw CommandError(artFile == kStandardStream ? "-format for - must be ans, bin or xb"
                                                  : artFile + ": the name must end in .ans, .bin or .xb");
  }
  return *format;
}

ReadArt ReadArtOf(ArtFormat format, const std::string& artFile, std::span<const std::uint8_t> bytes,
                  const ArtOptions& options) {
  try {
    return ReadArtBytes(format, bytes, options.reading);
  } catch (const ArtFormatError& e) {
    throw CommandError(artFile + ": " + e.what());
  }
}
