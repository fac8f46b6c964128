/*
 * Converts between a screen record's bytes and an ArtPicture, and reads and sets the record's
 * name. PictureOfRecord brings the stored colours into the picture's ranges, and PutPicture writes
 * them back with blinking folded into the foreground. A stored value outside those ranges thus
 * does not survive the round trip. DrawnPicture settles the clash between blinking and bright
 * backgrounds for output.
 */
#include "art_picture.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

constexpr int kForegroundByte = 0;
constexpr int kBackgroundByte = 1;
constexpr int kCharacterByte = 2;
constexpr std::uint8_t kBlinkingForeground = 16;

// The preview's rules: 16-31 is 0-15 blinking, anything higher keeps its low four bits; a
// background beyond the 16 colours keeps its low three, as the preview shows it.
ArtCell CellOf(std::uint8_t foreground, std::uint8_t background, std::uint8_t character) {
  ArtCell cell;
  cell.character = character;
  // Foreground 20 is colour 4 blinking, while 36 is colour 4 steady and would be written back as
  // 4.
  cell.blink = foreground >= 16 && foreground <= 31;
  cell.foreground = foreground & 0x0F;
  // Background 12 stays 12, but 28 becomes 4, losing its bright bit.
  cell.background = background <= 15 ? background : background & 0x07;
  return cell;
}

}  // namespace

ArtPicture PictureOfRecord(RecordSpan record) {
  ArtPicture picture;
  for (int column = 0; column < kArtColumns; ++column) {
    for (int row = 0; row < kArtRows; ++row) {
      const auto at = static_cast<std::size_t>(RecordCellOffset(column, row));
      picture.At(column, row) =
          CellOf(record[at + kForegroundByte], record[at + kBackgroundByte], record[at + kCharacterByte]);
    }
  }
  return picture;
}

void PutPicture(const ArtPicture& picture, MutableRecordSpan record) {
  for (int column = 0; column < kArtColumns; ++column) {
    for (int row = 0; row < kArtRows; ++row) {
      const ArtCell& cell = picture.At(column, row);
      const auto at = static_cast<std::size_t>(RecordCellOffset(column, row));
      // Undoes the reading rule: blinking colour 4 is stored as 20. The foreground must be 0-15,
      // or adding 16 would leave the blinking range.
      record[at + kForegroundByte] =
          static_cast<std::uint8_t>(cell.foreground + (cell.blink ? kBlinkingForeground : 0));
      record[at + kBackgroundByte] = cell.background;
      record[at + kCharacterByte] = cell.character;
    }
  }
}

bool UsesBrightBackgrounds(const ArtPicture& picture) {
  return std::ranges::any_of(picture.Cells(), [](const ArtCell& cell) { return cell.background >= 8; });
}

int BlinkingCells(const ArtPicture& picture) {
  return static_cast<int>(std::ranges::count_if(picture.Cells(), [](const ArtCell& cell) { return cell.blink; }));
}

ArtPicture DrawnPicture(const ArtPicture& picture) {
  // One bright cell anywhere stops the blinking of all cells, as bit 7 has a single meaning for
  // the whole picture.
  if (!UsesBrightBackgrounds(picture)) return picture;
  ArtPicture steady = picture;
  for (int row = 0; row < kArtRows; ++row) {
    for (int column = 0; column < kArtColumns; ++column) steady.At(column, row).blink = false;
  }
  return steady;
}

std::string StoredName(RecordSpan record) {
  // The length byte is signed, so 200 reads as -56 and gives an empty name; a length beyond the
  // room is cut to it.
  const int length = static_cast<std::int8_t>(record[0]);
  if (length <= 0) return {};
  const auto name = record.subspan(1, static_cast<std::size_t>(std::min(length, kNameRoom)));
  return {name.begin(), name.end()};
}

void SetStoredName(MutableRecordSpan record, std::string_view name) {
  const std::size_t length = std::min<std::size_t>(name.size(), kNameRoom);
  record[0] = static_cast<std::uint8_t>(length);
  // Zeroing first leaves no tail of a longer old name. The new name must not point into this
  // record, or it would be wiped before the copy.
  std::fill_n(record.begin() + 1, kNameRoom, std::uint8_t{0});
  std::copy_n(name.begin(), length, record.begin() + 1);
}
