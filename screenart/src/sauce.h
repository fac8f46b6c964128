#pragma once
// The SAUCE record that ANSI-art files end with: an end-of-file byte, an optional comment
// block, then 128 bytes that name the picture and say what kind of file it is and how wide.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace sauce {
inline constexpr std::uint8_t kEndOfFile = 0x1A;
inline constexpr std::size_t kRecordSize = 128;
inline constexpr std::size_t kTitleRoom = 35;

enum DataType : std::uint8_t {
  kNone = 0,
  kCharacter = 1,
  kBitmap = 2,
  kVector = 3,
  kAudio = 4,
  kBinaryText = 5,
  kXBin = 6,
  kArchive = 7,
  kExecutable = 8
};
// File types of the character data type.
inline constexpr std::uint8_t kAscii = 0;
inline constexpr std::uint8_t kAnsi = 1;
inline constexpr std::uint8_t kAnsimation = 2;

// Flags of character and BinaryText files.
inline constexpr std::uint8_t kIceColours = 0x01;      // bit 7 of an attribute brightens the background
inline constexpr std::uint8_t kEightPixelFont = 0x02;  // letter spacing: 8 pixels, no ninth column
}  // namespace sauce

struct Sauce {
  std::string title;  // code page 437, trailing blanks removed
  std::string author;
  std::string group;
  std::string date;  // CCYYMMDD
  std::uint32_t fileSize = 0;
  std::uint8_t dataType = sauce::kNone;
  std::uint8_t fileType = 0;
  std::uint16_t info1 = 0;
  std::uint16_t info2 = 0;
  std::uint8_t flags = 0;
  std::string fontName;
};

// What an export may say of who made the picture, code page 437: at most 20 characters each of
// author and group, comment lines of at most 64.
struct SauceCredits {
  std::string author;
  std::string group;
  std::vector<std::string> comments;
};

// A file split into its content and what follows it.
struct SaucedFile {
  std::span<const std::uint8_t> content;  // without the end-of-file byte, comments and record
  std::optional<Sauce> sauce;
  std::vector<std::string> comments;
};

// A file without a sound record is all content.
SaucedFile SplitSauce(std::span<const std::uint8_t> file);

// The end-of-file byte, the comment block when there are comments, and the record, for content
// of the given size.
std::vector<std::uint8_t> SauceTrailer(const Sauce& record, std::size_t contentSize,
                                       std::span<const std::string> comments = {});

// Today's date where the user is, as the record writes it.
std::string SauceDateToday();

// What a data type is called, for messages.
std::string DataTypeName(std::uint8_t dataType);
