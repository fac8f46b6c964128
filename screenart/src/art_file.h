#pragma once
// What the art formats share: a picture read from a file with its title and how much of the
// art lay outside the 80x20 picture, the error for a file that is not what its name says, the
// PC attribute byte with or without iCE colours, and the SAUCE record that exports carry.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "art_picture.h"
#include "sauce.h"

class ArtFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct ReadArt {
  ArtPicture picture;
  std::string title;  // from the SAUCE record; empty without one
  int width = 0;      // the art's size in the file, in cells: lines wrap at its width
  int height = 0;
  int drawnWidth = 0;  // how far to the right the drawing reaches
  long cutCells = 0;   // characters that lay outside the picture's window
  // What the picture could not take as the file has it, each said in a sentence.
  std::vector<std::string> notes;
};

// Bits 0-3 foreground, 4-6 background, bit 7 blink; with iCE colours bit 7 brightens the
// background instead, and a cell cannot blink.
std::uint8_t AttributeOf(const ArtCell& cell, bool iceColours);
ArtCell CellOf(std::uint8_t character, std::uint8_t attribute, bool iceColours);

// The record an export ends with: the entry's name as title, 80x20 in the flags' terms.
Sauce PictureSauce(std::string_view title, const SauceCredits& credits, std::uint8_t dataType, std::uint8_t fileType,
                   bool iceColours);

// Says that a SAUCE record's font is dropped unless it is the VGA's own, which the entry has.
void NoteForeignFont(const Sauce* record, std::vector<std::string>& notes);

// The file's record when it describes data of that type; none without a record or for one of
// data type "none", which says nothing of the data. Throws when it says another kind of data.
const Sauce* RecordOfType(const SaucedFile& file, std::uint8_t dataType, std::string_view formatName);
// Throws when the bytes begin like a file of another format.
void RequireNoForeignSignature(std::span<const std::uint8_t> bytes, std::string_view formatName);
