/*
 * Reads and writes the SAUCE metadata that follows the content of an art file. The layout from
 * front to back is content, an end-of-file byte, an optional comment block, then the fixed-size
 * record. SplitSauce therefore works backwards from the end of the file, while SauceTrailer builds
 * everything after the content in one buffer. Both use the same offsets and room sizes, so a
 * change to one of these constants alters reading and writing together.
 */
#include "sauce.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "local_time.h"

namespace {

// The two digits belong to the match, so a record with other digits there is not recognised.
constexpr std::string_view kId = "SAUCE00";
constexpr std::string_view kCommentId = "COMNT";
constexpr std::size_t kCommentLine = 64;
constexpr std::size_t kAuthorRoom = 20;
constexpr std::size_t kGroupRoom = 20;
constexpr std::size_t kDateRoom = 8;
constexpr std::size_t kFontRoom = 22;

// Offsets in the record.
constexpr std::size_t kTitleAt = 7;
constexpr std::size_t kAuthorAt = 42;
constexpr std::size_t kGroupAt = 62;
constexpr std::size_t kDateAt = 82;
constexpr std::size_t kFileSizeAt = 90;
constexpr std::size_t kDataTypeAt = 94;
constexpr std::size_t kFileTypeAt = 95;
constexpr std::size_t kInfo1At = 96;
constexpr std::size_t kInfo2At = 98;
constexpr std::size_t kCommentsAt = 104;
constexpr std::size_t kFlagsAt = 105;
constexpr std::size_t kFontAt = 106;

bool StartsWith(std::span<const std::uint8_t> bytes, std::string_view text) {
  return bytes.size() >= text.size() && std::equal(text.begin(), text.end(), bytes.begin());
}

// Fields are padded with blanks or zeros; neither belongs to the text.
std::string Field(std::span<const std::uint8_t> record, std::size_t at, std::size_t room) {
  std::string text(record.begin() + static_cast<std::ptrdiff_t>(at),
                   record.begin() + static_cast<std::ptrdiff_t>(at + room));
  // The length 2 is needed: without it the view would end at the zero and only blanks would be
  // trimmed. Blanks at the front or inside the text stay.
  const std::size_t end = text.find_last_not_of(std::string_view(" \0", 2));
  return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

std::uint16_t Word(std::span<const std::uint8_t> bytes, std::size_t at) {
  // The low byte comes first: bytes 0x50 0x01 give 0x0150, or 336.
  return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

// Fills the whole room: longer text is cut without notice, shorter text is padded.
void PutField(std::span<std::uint8_t> record, std::size_t at, std::size_t room, std::string_view text, char pad) {
  for (std::size_t i = 0; i < room; ++i) {
    record[at + i] = static_cast<std::uint8_t>(i < text.size() ? text[i] : pad);
  }
}

void PutWord(std::span<std::uint8_t> bytes, std::size_t at, std::uint16_t value) {
  bytes[at] = static_cast<std::uint8_t>(value & 0xFF);
  bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

Sauce ParseRecord(std::span<const std::uint8_t> record) {
  Sauce parsed;
  parsed.title = Field(record, kTitleAt, sauce::kTitleRoom);
  parsed.author = Field(record, kAuthorAt, kAuthorRoom);
  parsed.group = Field(record, kGroupAt, kGroupRoom);
  parsed.date = Field(record, kDateAt, kDateRoom);
  // The high word is widened to unsigned before the shift, so a value of 0x8000 or more does not
  // overflow an int.
  parsed.fileSize = static_cast<std::uint32_t>(Word(record, kFileSizeAt)) |
                    static_cast<std::uint32_t>(Word(record, kFileSizeAt + 2)) << 16;
  parsed.dataType = record[kDataTypeAt];
  parsed.fileType = record[kFileTypeAt];
  parsed.info1 = Word(record, kInfo1At);
  parsed.info2 = Word(record, kInfo2At);
  parsed.flags = record[kFlagsAt];
  parsed.fontName = Field(record, kFontAt, kFontRoom);
  return parsed;
}

}  // namespace

SaucedFile SplitSauce(std::span<const std::uint8_t> file) {
  // Until a record is found, the content is the whole file, including any end-of-file byte. The
  // content is a view into the caller's bytes, which must outlive the result.
  SaucedFile split{file, std::nullopt, {}};
  if (file.size() < sauce::kRecordSize) return split;
  const std::span<const std::uint8_t> record = file.last(sauce::kRecordSize);
  if (!StartsWith(record, kId)) return split;
  split.sauce = ParseRecord(record);
  std::size_t contentEnd = file.size() - sauce::kRecordSize;
  // A comment count that does not lead to the block's id is wrong, not the record.
  const std::size_t lines = record[kCommentsAt];
  const std::size_t block = kCommentId.size() + lines * kCommentLine;
  // The size test comes first because contentEnd - block is unsigned and would wrap around. Two
  // comment lines make a block of 5 + 2 * 64 = 133 bytes.
  if (lines > 0 && block <= contentEnd && StartsWith(file.subspan(contentEnd - block), kCommentId)) {
    for (std::size_t line = 0; line < lines; ++line) {
      split.comments.push_back(Field(file, contentEnd - block + kCommentId.size() + line * kCommentLine, kCommentLine));
    }
    contentEnd -= block;
  }
  // Takes off one end-of-file byte, the one SauceTrailer puts in front. This has to follow the
  // comment step, because that byte stands before the comments. The file size in the record plays
  // no part in finding the end.
  if (contentEnd > 0 && file[contentEnd - 1] == sauce::kEndOfFile) --contentEnd;
  split.content = file.first(contentEnd);
  return split;
}

std::vector<std::uint8_t> SauceTrailer(const Sauce& record, std::size_t contentSize,
                                       std::span<const std::string> comments) {
  const std::size_t block = comments.empty() ? 0 : kCommentId.size() + comments.size() * kCommentLine;
  // Starts as zeros, so record bytes that no field below sets, such as 100 to 103, are zero in the
  // file.
  std::vector<std::uint8_t> trailer(1 + block + sauce::kRecordSize, 0);
  trailer[0] = sauce::kEndOfFile;
  if (!comments.empty()) {
    const std::span<std::uint8_t> lines = std::span(trailer).subspan(1, block);
    PutField(lines, 0, kCommentId.size(), kCommentId, ' ');
    for (std::size_t line = 0; line < comments.size(); ++line) {
      PutField(lines, kCommentId.size() + line * kCommentLine, kCommentLine, comments[line], ' ');
    }
  }
  const std::span<std::uint8_t> bytes = std::span(trailer).subspan(1 + block);
  PutField(bytes, 0, kId.size(), kId, ' ');
  PutField(bytes, kTitleAt, sauce::kTitleRoom, record.title, ' ');
  PutField(bytes, kAuthorAt, kAuthorRoom, record.author, ' ');
  PutField(bytes, kGroupAt, kGroupRoom, record.group, ' ');
  PutField(bytes, kDateAt, kDateRoom, record.date, ' ');
  // The size written is that of the content passed in; record.fileSize is not used. It goes out
  // low word first, so 70000 becomes 0x1170 and then 0x0001.
  const auto size = static_cast<std::uint32_t>(contentSize);
  PutWord(bytes, kFileSizeAt, static_cast<std::uint16_t>(size & 0xFFFF));
  PutWord(bytes, kFileSizeAt + 2, static_cast<std::uint16_t>(size >> 16));
  bytes[kDataTypeAt] = record.dataType;
  bytes[kFileTypeAt] = record.fileType;
  PutWord(bytes, kInfo1At, record.info1);
  PutWord(bytes, kInfo2At, record.info2);
  bytes[kCommentsAt] = static_cast<std::uint8_t>(comments.size());
  bytes[kFlagsAt] = record.flags;
  // The font name is padded with zeros, unlike the blank-padded text fields above; Field trims
  // both.
  PutField(bytes, kFontAt, kFontRoom, record.fontName, '\0');
  return trailer;
}

std::string SauceDateToday() {
  const std::tm local = LocalTime(std::time(nullptr));
  // The date takes 8 characters and a closing zero, so 16 is ample, and it fills the record's date
  // field exactly.
  std::array<char, 16> text{};
  std::strftime(text.data(), text.size(), "%Y%m%d", &local);
  return text.data();
}

std::string DataTypeName(std::uint8_t dataType) {
  static constexpr std::array<std::string_view, 9> kNames = {"no type",    "character", "bitmap",  "vector",    "audio",
                                                             "BinaryText", "XBin",      "archive", "executable"};
  // The type number is the index into the names; 9 and above have none and come out as, for
  // example, "type 9".
  return dataType < kNames.size() ? std::string(kNames[dataType]) : "type " + std::to_string(dataType);
}
