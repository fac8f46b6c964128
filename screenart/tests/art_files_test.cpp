// The SAUCE record and the two grid formats, BinaryText and XBin.
#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "ans_reader.h"
#include "art_reading.h"
#include "art_test_support.h"
#include "binary_text.h"
#include "sauce.h"
#include "testsupport/scoped_environment_variable.h"
#include "xbin.h"

namespace {

// The first vector is taken by value and extended, so a caller's named vector stays as it was and
// can be used again after the call.
std::vector<std::uint8_t> Concat(std::vector<std::uint8_t> a, const std::vector<std::uint8_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(Sauce, WritesEveryFieldWhereItBelongsAndReadsItBack) {
  Sauce record;
  record.title = "Castle Gate";
  record.author = "someone";
  record.date = "20261222";
  record.dataType = sauce::kCharacter;
  record.fileType = sauce::kAnsi;
  record.info1 = 80;
  record.info2 = 20;
  record.flags = sauce::kIceColours | sauce::kEightPixelFont;
  record.fontName = "IBM VGA";
  // 70000 is 0x011170, which needs three bytes, so the checks below see 0x70, 0x11 and 0x01 in
  // turn. It also differs from the 3 bytes of art put before the trailer further down: the size is
  // read back as recorded, not measured.
  const std::vector<std::uint8_t> trailer = SauceTrailer(record, 70000);
  // One end-of-file byte and 128 of record. It is an ASSERT because the lines below index into the
  // trailer.
  ASSERT_EQ(trailer.size(), 129u);
  EXPECT_EQ(trailer[0], 0x1A);
  EXPECT_EQ(Text(trailer).substr(1, 7), "SAUCE00");
  // Text fields such as the title are filled up with spaces, but the font name further down ends
  // in zero bytes. Reading strips both.
  EXPECT_EQ(Text(trailer).substr(8, 35), "Castle Gate" + std::string(24, ' '));
  // File size, little-endian, at 90.
  EXPECT_EQ(trailer[1 + 90], 70000 & 0xFF);
  EXPECT_EQ(trailer[1 + 91], (70000 >> 8) & 0xFF);
  EXPECT_EQ(trailer[1 + 92], 70000 >> 16);
  EXPECT_EQ(trailer[1 + 94], 1);
  EXPECT_EQ(trailer[1 + 95], 1);
  EXPECT_EQ(trailer[1 + 96], 80);
  EXPECT_EQ(trailer[1 + 98], 20);
  EXPECT_EQ(trailer[1 + 105], 0x03);
  EXPECT_EQ(Text(trailer).substr(1 + 106, 8), std::string("IBM VGA\0", 8));

  const std::vector<std::uint8_t> file = Concat(Bytes("art"), trailer);
  const SaucedFile split = SplitSauce(file);
  ASSERT_TRUE(split.sauce);
  EXPECT_EQ(Text({split.content.begin(), split.content.end()}), "art");
  EXPECT_EQ(split.sauce->title, "Castle Gate");
  EXPECT_EQ(split.sauce->author, "someone");
  EXPECT_EQ(split.sauce->date, "20261222");
  EXPECT_EQ(split.sauce->fileSize, 70000u);
  EXPECT_EQ(split.sauce->info1, 80);
  EXPECT_EQ(split.sauce->info2, 20);
  EXPECT_EQ(split.sauce->flags, 0x03);
  EXPECT_EQ(split.sauce->fontName, "IBM VGA");
}

// Where the user is; UTC+14 and UTC-12 are more than a day apart, so one date cannot be both. TZ
// is the C runtime's zone on Windows too, over the system's.
TEST(Sauce, TheDateIsTheLocalOne) {
  // The two zones lie 26 hours apart, so a date taken in UTC, or in one fixed zone, fails in at
  // least one of the passes.
  for (const int hours : {14, -12}) {
    SCOPED_TRACE(hours);
    // The sign in a TZ value is the reverse of the usual one: "EAS-14" is 14 hours ahead of UTC
    // and "WES+12" is 12 behind.
    const ScopedEnvironmentVariable zone("TZ", hours > 0 ? "EAS-14" : "WES+12");
    // The C runtime keeps the zone it read earlier; without this call the changed variable might
    // not take effect.
    tzset();
    // Moving the UTC clock by the offset and cutting it to whole days gives the date in that zone
    // without using the runtime's own zone code, which is what is under test.
    const auto there = std::chrono::system_clock::now() + std::chrono::hours(hours);
    const std::chrono::year_month_day day{std::chrono::floor<std::chrono::days>(there)};
    // Year, month and day make one decimal number, which keeps the leading zeros of month and day:
    // 5 March 2027 gives 20270305.
    const std::string expected = std::to_string(static_cast<int>(day.year()) * 10000 +
                                                static_cast<int>(static_cast<unsigned>(day.month())) * 100 +
                                                static_cast<int>(static_cast<unsigned>(day.day())));
    EXPECT_EQ(SauceDateToday(), expected);
  }
  // The scoped variable has ended with the loop, so the runtime has to read the zone again, or
  // later tests in this process would run in the last one set.
  tzset();
}

TEST(Sauce, CommentsGoInTheirBlockBeforeTheRecord) {
  Sauce record;
  record.title = "t";
  // One comment is shorter than a line and one fills its 64 bytes exactly, so both the padding and
  // its absence are covered.
  const std::vector<std::string> comments = {"first", std::string(64, 'x')};
  const std::vector<std::uint8_t> file = Concat(Bytes("art"), SauceTrailer(record, 3, comments));
  // Art, end-of-file byte, block id, two lines of 64 and the record, in that order: 3 + 1 + 5 +
  // 128 + 128 = 265 bytes.
  ASSERT_EQ(file.size(), 3u + 1 + 5 + 2 * 64 + 128);
  EXPECT_EQ(Text(file).substr(4, 5 + 64), "COMNTfirst" + std::string(59, ' '));
  EXPECT_EQ(file[file.size() - 128 + 104], 2);
  const SaucedFile split = SplitSauce(file);
  EXPECT_EQ(split.comments, comments);
  EXPECT_EQ(Text({split.content.begin(), split.content.end()}), "art");
}

TEST(Sauce, AFileWithoutARecordIsAllContent) {
  // Longer than a record, so the reader has 128 bytes to look at and must find no id there. The
  // last byte stays part of the content, since it is split off only where a record follows.
  const std::vector<std::uint8_t> file = Bytes(std::string(200, 'x') + "\x1a");
  const SaucedFile split = SplitSauce(file);
  EXPECT_FALSE(split.sauce);
  EXPECT_EQ(split.content.size(), file.size());
}

// A comment block right after the end-of-file byte, or with no content before it at all: the
// block's id ends the content even at the very start of the file.
TEST(Sauce, ACommentAfterEmptyContentIsNoContent) {
  Sauce record;
  record.dataType = sauce::kCharacter;
  // Without comments passed in, the trailer is just the end-of-file byte and the record. The count
  // is then set by hand so that the block can be placed in front by hand.
  std::vector<std::uint8_t> trailer = SauceTrailer(record, 0);
  trailer[1 + 104] = 1;  // one comment line
  // 60 letters and 4 spaces fill the 64 bytes of the line; the spaces are padding and must be gone
  // from the comment read back.
  const std::vector<std::uint8_t> comment = Bytes("COMNT" + std::string(60, 'Z') + "    ");
  const std::vector<std::uint8_t> recordOnly(trailer.begin() + 1, trailer.end());
  for (const std::vector<std::uint8_t>& file :
       {Concat(Concat(Bytes("\x1a"), comment), recordOnly), Concat(comment, recordOnly)}) {
    const SaucedFile split = SplitSauce(file);
    ASSERT_TRUE(split.sauce);
    EXPECT_EQ(split.content.size(), 0u);
    EXPECT_EQ(split.comments, std::vector<std::string>{std::string(60, 'Z')});
  }
}

// Only the first and the last cell are set, so a shift or a wrong length shows at one end or the
// other. Between them they cover a white foreground, a background and blink. The caller gets its
// own copy and may change it.
ArtPicture Picture() {
  ArtPicture picture;
  picture.At(0, 0) = {'A', 15, 1, false};
  picture.At(79, 19) = {'Z', 4, 0, true};
  return picture;
}

// The pairs alone, without a record.
std::vector<std::uint8_t> GridOfPicture(const ArtPicture& picture = Picture()) {
  std::vector<std::uint8_t> bytes = WriteBinaryText(picture, "");
  // 80 x 20 cells of two bytes are 3200, so this cuts off the 129 bytes of trailer.
  bytes.resize(3200);
  return bytes;
}

TEST(BinaryText, PairsRowAfterRowWithItsRecord) {
  const std::vector<std::uint8_t> bytes = WriteBinaryText(Picture(), "A title");
  ASSERT_EQ(bytes.size(), 3200u + 129u);
  EXPECT_EQ(bytes[0], 'A');
  // The background is the high half of the attribute and the foreground the low half: 1 and 15
  // make 0x1F.
  EXPECT_EQ(bytes[1], 0x1F);
  EXPECT_EQ(bytes[3198], 'Z');
  EXPECT_EQ(bytes[3199], 0x84);  // red, blinking
  const SaucedFile split = SplitSauce(bytes);
  ASSERT_TRUE(split.sauce);
  EXPECT_EQ(split.sauce->dataType, sauce::kBinaryText);
  EXPECT_EQ(split.sauce->fileType, 40);  // half the width
  EXPECT_EQ(split.sauce->info1, 0);      // not BinaryText's
  EXPECT_EQ(split.sauce->info2, 0);
  EXPECT_EQ(split.sauce->flags & sauce::kIceColours, 0);
  EXPECT_EQ(split.content.size(), 3200u);
  const ReadArt art = ReadBinaryText(bytes);
  EXPECT_EQ(art.picture, Picture());
  EXPECT_EQ(art.title, "A title");
}

TEST(BinaryText, BrightBackgroundsUseBit7AndTheIceFlag) {
  ArtPicture picture = Picture();
  picture.At(1, 0) = {'B', 0, 14, false};
  const std::vector<std::uint8_t> bytes = WriteBinaryText(picture, "");
  // Background 14 over foreground 0 gives 0xE0, at byte 3 because cell 1 has its attribute at 2 x
  // 1 + 1. The top bit would mean blink without the flag checked next, so the byte and the flag
  // have to be written together.
  EXPECT_EQ(bytes[3], 0xE0);
  EXPECT_EQ(SplitSauce(bytes).sauce->flags & sauce::kIceColours, sauce::kIceColours);
  // The extra brackets keep the macro from taking the commas inside the braces as separate
  // arguments.
  EXPECT_EQ(ReadBinaryText(bytes).picture.At(1, 0), (ArtCell{'B', 0, 14, false}));
}

TEST(BinaryText, TheRecordsWidthCutsWideArtAndAShortFileKeepsBlanks) {
  Sauce record;
  record.dataType = sauce::kBinaryText;
  record.fileType = 50;  // 100 columns
  std::vector<std::uint8_t> pairs;
  // Two rows of 100 cells: 'k' in the 80 columns that are kept and 'c' in the 20 that are cut,
  // which makes the 40 cut cells below. A reader that took the file as 80 wide would put a 'c'
  // into the picture.
  for (int cell = 0; cell < 100 * 2; ++cell) {
    pairs.push_back(static_cast<std::uint8_t>(cell % 100 < 80 ? 'k' : 'c'));
    pairs.push_back(0x07);
  }
  const ReadArt art = ReadBinaryText(Concat(pairs, SauceTrailer(record, pairs.size())));
  EXPECT_EQ(art.picture.At(79, 1).character, 'k');
  EXPECT_EQ(art.picture.At(0, 2), ArtCell{});
  EXPECT_EQ(art.cutCells, 40);
  EXPECT_EQ(art.width, 100);
  EXPECT_EQ(art.height, 2);
}

// Without a record the width is the reader's, else 80; -top and -left take the window of it.
TEST(BinaryText, TheReadersWidthAndWindow) {
  std::vector<std::uint8_t> pairs;
  for (int cell = 0; cell < 120 * 25; ++cell) {
    // The letter depends on column plus row, so a window that is off by one column or one row
    // shows another letter.
    pairs.push_back(static_cast<std::uint8_t>('a' + (cell % 120 + cell / 120) % 26));
    pairs.push_back(0x07);
  }
  ArtReading reading;
  reading.width = 120;
  reading.window = {30, 4};
  const ReadArt art = ReadBinaryText(pairs, reading);
  EXPECT_EQ(art.width, 120);
  EXPECT_EQ(art.height, 25);
  EXPECT_EQ(art.cutCells, 120 * 25 - kArtCells);
  // The window's corner is column 30, row 4, and 34 % 26 is 8, an 'i'. The opposite corner is
  // column 30 + 79, row 4 + 19, and 132 % 26 is 2, a 'c'.
  EXPECT_EQ(art.picture.At(0, 0).character, 'a' + (30 + 4) % 26);
  EXPECT_EQ(art.picture.At(79, 19).character, 'a' + (109 + 23) % 26);
  // The same bytes without a reading fall back to 80 columns.
  EXPECT_EQ(ReadBinaryText(pairs).width, 80);
}

// The SAUCE font is the VGA's, else it is said to be dropped.
TEST(BinaryText, SaysThatAnotherFontIsDropped) {
  // "IBM VGA 866" begins like the accepted names but is another font, so comparing the beginning
  // alone would not do. An empty name says nothing of a font and gives no note.
  const struct {
    const char* font;
    std::vector<std::string> notes;
  } cases[] = {
      {"", {}},
      {"IBM VGA", {}},
      {"IBM VGA 437", {}},
      {"IBM VGA 866", {"its SAUCE font \"IBM VGA 866\" is dropped; the entry has the VGA font"}},
      {"Amiga Topaz 1+", {"its SAUCE font \"Amiga Topaz 1+\" is dropped; the entry has the VGA font"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.font);
    Sauce record;
    record.dataType = sauce::kBinaryText;
    record.fileType = 40;
    record.fontName = c.font;
    EXPECT_EQ(ReadBinaryText(Concat(GridOfPicture(), SauceTrailer(record, 3200))).notes, c.notes);
    // The same record, changed to ANSI, goes through the other reader, which must word the note in
    // the same way.
    record.dataType = sauce::kCharacter;
    record.fileType = sauce::kAnsi;
    EXPECT_EQ(ReadAnsi(Concat(Bytes("A"), SauceTrailer(record, 1))).notes, c.notes);
  }
}

TEST(BinaryText, RefusesWhatIsNotBinaryText) {
  Sauce ansi;
  ansi.dataType = sauce::kCharacter;
  // Three bytes cannot be whole pairs. The "AA" below can, so there it is the record's data type
  // that leads to the refusal.
  EXPECT_THROW(ReadBinaryText(Bytes("odd")), ArtFormatError);
  EXPECT_THROW(ReadBinaryText(Concat(Bytes("AA"), SauceTrailer(ansi, 2))), ArtFormatError);
  EXPECT_THROW(ReadBinaryText(WriteXBin(Picture(), "")), ArtFormatError);
}

TEST(BinaryText, AnEndOfFileByteAfterThePairsAndARecordOfNoTypeAreTaken) {
  std::vector<std::uint8_t> pairs = GridOfPicture();
  pairs.push_back(0x1A);
  // The file now has 3201 bytes. The odd one is accepted only because it is an end-of-file byte,
  // which is no part of a pair.
  EXPECT_EQ(ReadBinaryText(pairs).picture, Picture());
  Sauce none;
  none.title = "no type";
  none.fileType = 20;  // would be 40 columns in a BinaryText record
  // The width is taken from the file type only when the data type is BinaryText. Read at 40
  // columns, the Z would not be in the last column and the pictures would differ.
  const ReadArt art = ReadBinaryText(Concat(GridOfPicture(), SauceTrailer(none, 3200)));
  EXPECT_EQ(art.picture, Picture());
  EXPECT_EQ(art.title, "no type");
}

TEST(BinaryText, RefusesAnsiTextAndSuggestsItsName) {
  const std::string ansi = "\x1b[0;1;33;44mCASTLE\x1b[2;1H\xdb\xdb\x1b[0m";
  // The text has 30 bytes, and 31 with the "!". The even one would pass as pairs and must be known
  // by its escapes; the odd one must still get the message about ANSI text.
  for (const std::string& bytes : {ansi, ansi + "!"}) {
    try {
      ReadBinaryText(Bytes(bytes));
      ADD_FAILURE() << "read as BinaryText";
    } catch (const ArtFormatError& e) {
      EXPECT_NE(std::string(e.what()).find("ANSI text"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(".ans"), std::string::npos) << e.what();
    }
  }
  // A picture's pairs that hold escapes and brackets by chance are still a picture: its black
  // cells have zero attributes, which text has not.
  ArtPicture chance = Picture();
  // 5 x 16 + 11 is 0x5B, the code of '[', and 6 x 16 + 13 is 0x6D, the code of 'm', so each two
  // cells spell a whole SGR sequence in the file.
  for (const int column : {3, 6}) {
    chance.At(column, 3) = {0x1B, 11, 5, false};     // ESC with the attribute '['
    chance.At(column + 1, 3) = {'1', 13, 6, false};  // '1' with the attribute 'm'
  }
  chance.At(9, 3) = {' ', 0, 0, false};
  std::vector<std::uint8_t> pairs = GridOfPicture(chance);
  EXPECT_EQ(ReadBinaryText(pairs).picture, chance);
}

TEST(XBin, HeaderSizeAndFlagsThenThePairs) {
  const std::vector<std::uint8_t> bytes = WriteXBin(Picture(), "x");
  EXPECT_EQ(Text(bytes).substr(0, 5), "XBIN\x1a");
  // Width and height take two bytes each, low byte first, so the height starts at 7. The font
  // height follows at 9, the flags at 10 and the first pair at 11.
  EXPECT_EQ(bytes[5], 80);
  EXPECT_EQ(bytes[7], 20);
  EXPECT_EQ(bytes[9], 16);
  EXPECT_EQ(bytes[10], 0);
  EXPECT_EQ(bytes[11], 'A');
  const Sauce record = *SplitSauce(bytes).sauce;
  EXPECT_EQ(record.dataType, sauce::kXBin);
  EXPECT_EQ(record.fileType, 0);
  // Unlike a BinaryText record, this one holds the size itself, in characters.
  EXPECT_EQ(record.info1, 80);
  EXPECT_EQ(record.info2, 20);
  EXPECT_EQ(record.flags, 0);
  EXPECT_EQ(record.fontName, "");
  EXPECT_EQ(record.title, "x");
  EXPECT_EQ(ReadXBin(bytes).picture, Picture());

  ArtPicture bright = Picture();
  bright.At(5, 5).background = 9;
  EXPECT_EQ(WriteXBin(bright, "")[10], 0x08);  // non-blink
  EXPECT_EQ(ReadXBin(WriteXBin(bright, "")).picture.At(5, 5).background, 9);
}

// A 3x2 XBin with a palette and a font, compressed with every kind of run.
std::vector<std::uint8_t> CompressedXBin() {
  // The top two bits of a run's first byte choose its kind and the low six hold its length less
  // one: 0x41 is two cells of one character, 0xC3 four of one pair. The runs give 1 + 2 + 2 cells,
  // which leaves one of the six for the last run, so the reader must stop at the picture's end and
  // not at the run's.
  std::vector<std::uint8_t> bytes = Bytes("XBIN\x1a");
  // Width 3, height 2, a font of 1 line, then the flags for palette, font and compression. The
  // palette and font below must match them in size, or the runs would be read from the wrong
  // place.
  bytes.insert(bytes.end(), {3, 0, 2, 0, 1, 0x01 | 0x02 | 0x04});
  bytes.insert(bytes.end(), 48, 0x3F);                 // palette
  bytes.insert(bytes.end(), 256, 0xFF);                // font of 1 line
  bytes.insert(bytes.end(), {0x00, 'a', 0x1E});        // one raw pair
  bytes.insert(bytes.end(), {0x41, 'b', 0x01, 0x02});  // two of 'b', own attributes
  bytes.insert(bytes.end(), {0x81, 0x4F, 'c', 'd'});   // two with one attribute
  bytes.insert(bytes.end(), {0xC3, 'e', 0x70});        // four of one pair, one fits
  return bytes;
}

TEST(XBin, ReadsCompressedDataPastPaletteAndFont) {
  const ReadArt art = ReadXBin(CompressedXBin());
  EXPECT_EQ(art.picture.At(0, 0), (ArtCell{'a', 14, 1, false}));
  EXPECT_EQ(art.picture.At(1, 0), (ArtCell{'b', 1, 0, false}));
  EXPECT_EQ(art.picture.At(2, 0), (ArtCell{'b', 2, 0, false}));
  EXPECT_EQ(art.picture.At(0, 1), (ArtCell{'c', 15, 4, false}));
  EXPECT_EQ(art.picture.At(1, 1), (ArtCell{'d', 15, 4, false}));
  EXPECT_EQ(art.picture.At(2, 1), (ArtCell{'e', 0, 7, false}));
  // The art is 3 columns wide, so the next column of the picture stays as it was.
  EXPECT_EQ(art.picture.At(3, 0), ArtCell{});
  EXPECT_EQ(art.width, 3);
  EXPECT_EQ(art.height, 2);
}

// Runs that pass by the window, above, left and right of it, are counted alone.
TEST(XBin, TheWindowOfACompressedPicture) {
  std::vector<std::uint8_t> bytes = Bytes("XBIN\x1a");
  bytes.insert(bytes.end(), {200, 0, 30, 0, 16, 0x04});
  for (int row = 0; row < 30; ++row) {
    // Four runs of 50 make up each row. The letter tells the row and the attribute, 0 to 3, tells
    // the run, so a cell shows where it was taken from.
    for (int run = 0; run < 200; run += 50) {
      bytes.push_back(0xC0 | 49);  // 50 of one pair
      bytes.push_back(static_cast<std::uint8_t>('A' + row % 26));
      bytes.push_back(static_cast<std::uint8_t>(run / 50));
    }
  }
  ArtReading reading;
  // Column 120 is inside the third run, which covers 100 to 149, so reading has to start in the
  // middle of a run.
  reading.window = {120, 7};
  const ReadArt art = ReadXBin(bytes, reading);
  EXPECT_EQ(art.width, 200);
  EXPECT_EQ(art.height, 30);
  EXPECT_EQ(art.cutCells, 200 * 30 - kArtCells);
  EXPECT_EQ(art.picture.At(0, 0), (ArtCell{'H', 2, 0, false}));
  // Column 29 of the picture is 149 in the art, the last of the third run; the next one, 150,
  // opens the fourth and has foreground 3.
  EXPECT_EQ(art.picture.At(29, 0), (ArtCell{'H', 2, 0, false}));
  EXPECT_EQ(art.picture.At(30, 0), (ArtCell{'H', 3, 0, false}));
  // Art column 199, row 26: 26 % 26 is 0, so the letters have started again at 'A'.
  EXPECT_EQ(art.picture.At(79, 19), (ArtCell{'A', 3, 0, false}));
  // A window right of the art holds none of it.
  reading.window = {200, 0};
  // Column 200 is the first one past the art, and must give an empty picture and no exception.
  EXPECT_EQ(ReadXBin(bytes, reading).picture, ArtPicture{});
}

TEST(XBin, SaysThatItsOwnPaletteAndFontAreDropped) {
  EXPECT_EQ(ReadXBin(CompressedXBin()).notes,
            (std::vector<std::string>{"its own palette is dropped; the entry has the VGA colours",
                                      "its own font is dropped; the entry has the VGA font"}));
  EXPECT_EQ(ReadXBin(WriteXBin(Picture(), "")).notes, std::vector<std::string>{});
  std::vector<std::uint8_t> noType = WriteXBin(Picture(), "kept");
  // The record is the last 128 bytes and its data type is at offset 94. With no type set the title
  // must still be read, the header being enough to know an XBin.
  noType[noType.size() - 128 + 94] = sauce::kNone;
  EXPECT_EQ(ReadXBin(noType).title, "kept");
}

// A font height of 0 in the header is the usual 16 lines: a font of 16 x 256 bytes comes before
// the picture.
TEST(XBin, AFontHeightOf0IsSixteenLines) {
  std::vector<std::uint8_t> bytes = Bytes("XBIN\x1a");
  bytes.insert(bytes.end(), {2, 0, 1, 0, 0, 0x02});
  bytes.insert(bytes.end(), std::size_t{16} * 256, 0x55);
  bytes.insert(bytes.end(), {'x', 0x1F, 'y', 0x4E});
  const ReadArt art = ReadXBin(bytes);
  EXPECT_EQ(art.picture.At(0, 0), (ArtCell{'x', 15, 1, false}));
  EXPECT_EQ(art.picture.At(1, 0), (ArtCell{'y', 14, 4, false}));
  // One byte less takes the attribute of the last pair. That this fails shows the 4096 font bytes
  // were passed over exactly, with nothing to spare.
  bytes.resize(bytes.size() - 1);
  EXPECT_THROW(ReadXBin(bytes), ArtFormatError);
}

TEST(XBin, RefusesWhatIsNotAWholeXBin) {
  std::vector<std::uint8_t> truncated = CompressedXBin();
  // Takes the attribute byte of the last run, so the data ends inside it.
  truncated.pop_back();
  std::vector<std::uint8_t> fiveTwelve = CompressedXBin();
  // Byte 10 holds the flags, and this bit announces 512 characters.
  fiveTwelve[10] |= 0x10;
  std::vector<std::uint8_t> shortRaw = WriteXBin(Picture(), "");
  // Leaves the header whole, but far fewer than the 3200 bytes of pairs it promises.
  shortRaw.resize(500);
  for (const std::vector<std::uint8_t>& bytes :
       {truncated, fiveTwelve, shortRaw, Bytes("plain text, no header"), WriteBinaryText(Picture(), "")}) {
    EXPECT_THROW(ReadXBin(bytes), ArtFormatError);
  }
}

TEST(XBin, AHeaderCutShortIsSaidToBeSo) {
  const std::vector<std::uint8_t> whole = WriteXBin(Picture(), "");
  // From 5 bytes on, the signature is complete, and the whole header takes 11. In between the file
  // can be told to be an XBin, so the message has to say that it is cut short and not that it is
  // something else.
  for (std::size_t length = 5; length < 11; ++length) {
    SCOPED_TRACE(length);
    try {
      ReadXBin(std::span(whole).first(length));
      ADD_FAILURE() << "read";
    } catch (const ArtFormatError& e) {
      EXPECT_STREQ(e.what(), "not a whole XBin file: it ends inside its header");
    }
  }
}

}  // namespace
