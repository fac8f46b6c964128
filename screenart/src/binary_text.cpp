#include "binary_text.h"
#include <cstdint>
#include <span>
#include <vector>

#include "art_grid.h"

namespace {

// BinaryText keeps half the width in the file type; some writers put it in the first number
// instead. Neither means the usual 80 columns.
int ArtWidth(const SaucedFile& file) {
  if (file.sauce && file.sauce->fileType != 0) return 2 * file.sauce->fileType;
  if (file.sauce && file.sauce->info1 != 0) return file.sauce->info1;
  return kArtColumns;
}

}  // namespace

ReadArt ReadBinaryText(std::span<const std::uint8_t> file) {
  const SaucedFile split = SplitSauce(file);
  RequireDataType(split, sauce::kBinaryText, "BinaryText");
  RequireNoForeignSignature(split.content, "BinaryText");
  if (split.content.size() % 2 != 0) {
    throw ArtFormatError("not BinaryText: an odd number of bytes cannot be character and attribute pairs");
  }
  const bool iceColours = split.sauce && (split.sauce->flags & sauce::kIceColours) != 0;
  ReadArt art = ReadGrid(split.content, ArtWidth(split), iceColours);
  if (split.sauce) art.title = split.sauce->title;
  return art;
}

std::vector<std::uint8_t> WriteBinaryText(const ArtPicture& picture, std::string_view title) {
  const bool iceColours = UsesBrightBackgrounds(picture);
  std::vector<std::uint8_t> bytes = GridOf(picture, iceColours);
  Sauce record = PictureSauce(title, sauce::kBinaryText, kArtColumns / 2, iceColours);
  // Viewers that take the width from the first number rather than the file type (ansilove) see
  // it there too.
  record.info1 = kArtColumns;
  const std::vector<std::uint8_t> trailer = SauceTrailer(record, bytes.size());
  bytes.insert(bytes.end(), trailer.begin(), trailer.end());
  return bytes;
}
