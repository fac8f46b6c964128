#pragma once
// An 80x20 picture as the art formats hold it: in each cell a code page 437 character, a
// foreground and a background of the 16 PC colours, and a blink bit. A screen record's cells
// become a picture by the rules the preview shows them with, and a picture goes back into the
// character, foreground and background bytes of a record's cells, nothing else.

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "screenfile/screen_record.h"

inline constexpr int kArtColumns = kRecordColumns;
inline constexpr int kArtRows = kRecordRows;
inline constexpr int kArtCells = kArtColumns * kArtRows;

struct ArtCell {
  std::uint8_t character = ' ';
  std::uint8_t foreground = 7;  // 0-15
  std::uint8_t background = 0;  // 0-15; 8-15 need iCE colours in the art files
  bool blink = false;
  friend bool operator==(const ArtCell&, const ArtCell&) = default;
};

// Rows from the top, columns from the left; every cell starts blank, light grey on black.
class ArtPicture {
 public:
  ArtCell& At(int column, int row) { return cells_[Index(column, row)]; }
  const ArtCell& At(int column, int row) const { return cells_[Index(column, row)]; }
  const std::array<ArtCell, kArtCells>& Cells() const { return cells_; }
  friend bool operator==(const ArtPicture&, const ArtPicture&) = default;

 private:
  static std::size_t Index(int column, int row) {
    return static_cast<std::size_t>(row) * kArtColumns + static_cast<std::size_t>(column);
  }
  std::array<ArtCell, kArtCells> cells_{};
};

using RecordSpan = std::span<const std::uint8_t, kScreenRecordSize>;
using MutableRecordSpan = std::span<std::uint8_t, kScreenRecordSize>;

ArtPicture PictureOfRecord(RecordSpan record);
// Writes character, foreground (plus 16 for blink) and background of every cell; bytes 3 to 5
// of each cell and the rest of the record stay as they are.
void PutPicture(const ArtPicture& picture, MutableRecordSpan record);

// A background of 8-15 anywhere: the files must then use bit 7 for it instead of for blink.
bool UsesBrightBackgrounds(const ArtPicture& picture);
int BlinkingCells(const ArtPicture& picture);
// The picture as screenart's outputs draw it: with bright backgrounds the art files take bit 7
// for them (iCE colours), so none of its cells blinks; otherwise as it is.
ArtPicture DrawnPicture(const ArtPicture& picture);

// The stored name's bytes, empty when the length byte is 0 or less.
std::string StoredName(RecordSpan record);
// Sets the length byte and the name's room, cut to the room; the rest of the room is zeroed.
void SetStoredName(MutableRecordSpan record, std::string_view name);
