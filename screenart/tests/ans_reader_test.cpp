/*
 * Checks ReadAnsi by feeding it short byte strings and comparing chosen cells, the count of cut
 * cells, the notes, the title and the size it reports. Most cases are rows of one table, and a
 * single loop reads each row with that row's own options and compares only the cells it names.
 * Small helpers build the expected cells, the reading options and the SAUCE trailers, so a row
 * holds its input and its result side by side. The other tests cover what such a table cannot
 * show: notes, the size of the art against that of the picture, a comment block before the record,
 * and the refusal of other formats by ArtFormatError.
 */
#include "ans_reader.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "art_test_support.h"

namespace {

// Column and row count from 0 inside the 80 by 20 picture, not in the art. CUP 3;7 is therefore
// {6, 2}, and under Window(100, 2, 3) the art's second row, third column is {0, 0}.
struct ExpectedCell {
  int column;
  int row;
  ArtCell cell;
};

// Cells that a row does not list are not compared, so a row that must prove nothing was drawn
// somewhere has to name that cell as kBlank. The members are filled by position: a row that needs
// a reading must also give cutCells, hence the plain 0 before Encoded(...).
struct Fragment {
  const char* what;
  std::string bytes;
  std::vector<ExpectedCell> cells;
  // Counts characters drawn outside the picture. A row that leaves it out still asserts that
  // nothing was cut.
  long cutCells = 0;
  ArtReading reading = {};
};

// Leaves width and window at their defaults, so only the choice of encoding differs from a plain
// read.
ArtReading Encoded(TextEncoding encoding) {
  ArtReading reading;
  reading.encoding = encoding;
  return reading;
}

// -width, -top and -left, from 1 as typed.
ArtReading Window(int width, int top, int left) {
  // The window counts from 0 and holds the column first, while the arguments come as top, then
  // left: Window(100, 2, 3) gives {2, 1}.
  ArtReading reading;
  reading.width = width;
  reading.window = {left - 1, top - 1};
  return reading;
}

// Colours are PC numbers, where red and blue trade places against SGR: 31 is 4, 34 is 1, 33 is 6,
// and the bright ones add 8. The cast keeps a character such as '\xdb' at 219 where char is
// signed; without it the value would be negative and the braces would not accept it.
ArtCell C(char character, std::uint8_t foreground = 7, std::uint8_t background = 0, bool blink = false) {
  return {static_cast<std::uint8_t>(character), foreground, background, blink};
}
// Both an untouched cell and one erased in the default colours look like this, so a comparison
// with it cannot tell the two apart. Rows that test erasing set a background or draw something
// there first.
const ArtCell kBlank = C(' ');

// The count must not be negative: the cast would turn it into an enormous length.
std::string Repeat(char c, int count) { return std::string(static_cast<std::size_t>(count), c); }

// Both types are needed for the reader to heed the record's width and iCE flag. info1 stays at its
// default here, so a row that wants a width sets it itself.
Sauce AnsiSauce() {
  Sauce record;
  record.dataType = sauce::kCharacter;
  record.fileType = sauce::kAnsi;
  return record;
}

// The trailer starts with the end-of-file byte and the 128-byte record follows, so the text must
// not bring an end-of-file byte of its own. The text's length goes into the record as the file
// size.
std::string WithSauce(const std::string& text, const Sauce& record) {
  return text + Text(SauceTrailer(record, text.size()));
}

// A SAUCE record with the iCE flag, as editors end files with it.
std::string WithIceSauce(const std::string& text) {
  Sauce record = AnsiSauce();
  record.flags = sauce::kIceColours;
  return WithSauce(text, record);
}

// Each row is read afresh, so no colour or position carries over to the next. A full line counts
// as wrapped already: after 80 characters a CR LF leads from row 1 to row 2, so the next character
// is expected at {0, 2}. In the row about equally near colours, 0;0;85 lies 85 from both black and
// the blue 0;0;170, and the lower number, 0, wins. In the first -width row, 122 and 132 characters
// fill two lines, which cuts 42 and 52 beyond column 80.
const std::vector<Fragment>& Fragments() {
  // Some literals are split in two because a hex escape takes in every hex digit that follows it:
  // "\x1b" joined to "7" would be one escape, 1b7, and "\x1a" joined to "B" would swallow the B.
  // Keep the split when editing such a row.
  static const std::vector<Fragment> fragments = {
      {"plain text starts at the top left", "AB", {{0, 0, C('A')}, {1, 0, C('B')}, {2, 0, kBlank}}},
      {"SGR colours in SGR order become PC colours",
       "\x1b[31;44mR\x1b[33mY\x1b[36;42mC",
       {{0, 0, C('R', 4, 1)}, {1, 0, C('Y', 6, 1)}, {2, 0, C('C', 3, 2)}}},
      {"bold brightens the foreground", "\x1b[1;34mB\x1b[22mN", {{0, 0, C('B', 9)}, {1, 0, C('N', 1)}}},
      {"blink blinks; 25 ends it", "\x1b[5;41mX\x1b[25mY", {{0, 0, C('X', 7, 4, true)}, {1, 0, C('Y', 7, 4)}}},
      {"0 and an empty SGR reset everything",
       "\x1b[1;5;31;42mA\x1b[0mB\x1b[1;32m\x1b[mC",
       {{0, 0, C('A', 12, 2, true)}, {1, 0, C('B')}, {2, 0, C('C')}}},
      {"39 and 49 are the default colours", "\x1b[31;44m\x1b[39mA\x1b[49mB", {{0, 0, C('A', 7, 1)}, {1, 0, C('B')}}},
      {"90-97 and 100-107 are the bright colours", "\x1b[91;104mA", {{0, 0, C('A', 12, 9)}}},
      {"the ends of those ranges: 90 and 100 dark grey, 97 and 107 white",
       "\x1b[90;100mA\x1b[97;107mB\x1b[37;47mC",
       {{0, 0, C('A', 8, 8)}, {1, 0, C('B', 15, 15)}, {2, 0, C('C', 7, 7)}}},
      {"?33h turns blink into bright backgrounds",
       "\x1b[?33h\x1b[5;44mA\x1b[?33lB",
       {{0, 0, C('A', 7, 9)}, {1, 0, C('B', 7, 1, true)}}},
      {"the SAUCE iCE flag does the same", WithIceSauce("\x1b[5;46mA"), {{0, 0, C('A', 7, 11)}}},
      {"256-colour and 24-bit arguments are no attributes of their own",
       "\x1b[38;5;1mA\x1b[48;2;5;1;1mB",
       {{0, 0, C('A', 4)}, {1, 0, C('B', 4, 0)}}},
      {"7 swaps the colours and 27 swaps them back",
       "\x1b[31;44;7mA\x1b[27mB\x1b[0;7mC",
       {{0, 0, C('A', 1, 4)}, {1, 0, C('B', 4, 1)}, {2, 0, C('C', 0, 7)}}},
      {"reversed, bold still brightens the characters and blink stays",
       "\x1b[1;31;44;7mA\x1b[0;5;32;7mB",
       {{0, 0, C('A', 9, 4)}, {1, 0, C('B', 0, 2, true)}}},
      {"reversed, a bright background stays the background's brightness",
       "\x1b[102;7mA\x1b[0m\x1b[?33h\x1b[5;32;41;7mB",
       {{0, 0, C('A', 2, 15)}, {1, 0, C('B', 4, 10)}}},
      {"the first 16 of the 256 colours are the 16 exactly",
       "\x1b[38;5;9mA\x1b[48;5;4mB\x1b[38;5;7;48;5;15mC",
       {{0, 0, C('A', 12)}, {1, 0, C('B', 12, 1)}, {2, 0, C('C', 7, 15)}}},
      {"the cube and the greys of the 256 take the nearest",
       "\x1b[38;5;196mA\x1b[38;5;226mB\x1b[48;5;244mC\x1b[48;5;236mD",
       {{0, 0, C('A', 4)}, {1, 0, C('B', 14)}, {2, 0, C('C', 14, 7)}, {3, 0, C('D', 14, 8)}}},
      {"24-bit colours take the nearest",
       "\x1b[38;2;250;250;90mA\x1b[48;2;0;0;170mB\x1b[38;2;160;90;10mC",
       {{0, 0, C('A', 14)}, {1, 0, C('B', 14, 1)}, {2, 0, C('C', 6, 1)}}},
      {"of two colours as near, the lower number", "\x1b[48;2;0;0;85mA", {{0, 0, C('A', 7, 0)}}},
      {"PabloDraw's t: 1 the foreground, 0 the background",
       "\x1b[1;255;85;255tA\x1b[0;0;170;0tB",
       {{0, 0, C('A', 13)}, {1, 0, C('B', 13, 2)}}},
      {"a colour number past 255 changes nothing", "\x1b[31m\x1b[38;5;300mA", {{0, 0, C('A', 4)}}},
      {"255 is the last of the 256 colours, and 255 the highest channel",
       "\x1b[38;5;255mA\x1b[48;5;255mB\x1b[0;38;2;255;255;255mC",
       {{0, 0, C('A', 15)}, {1, 0, C('B', 15, 15)}, {2, 0, C('C', 15)}}},
      {"CUF moves right, 1 by default and for 0",
       "\x1b[5CA\x1b[CB\x1b[0CC",
       {{5, 0, C('A')}, {7, 0, C('B')}, {9, 0, C('C')}, {6, 0, kBlank}}},
      {"CUF stops at the last column", "\x1b[200CA", {{79, 0, C('A')}}},
      {"CUD and CUU move down and up, CUU not above the top",
       "\x1b[4B\x1b[2AA\x1b[9AB",
       {{0, 2, C('A')}, {1, 0, C('B')}}},
      {"CUB moves left, not past the first column",
       "ABC\x1b[2DX\x1b[99DY",
       {{0, 0, C('Y')}, {1, 0, C('X')}, {2, 0, C('C')}}},
      {"CUP goes to row;column from 1",
       "\x1b[3;7HA\x1b[HB\x1b[;5HC\x1b[2HD",
       {{6, 2, C('A')}, {0, 0, C('B')}, {4, 0, C('C')}, {0, 1, C('D')}}},
      {"HVP is CUP", "\x1b[20;80fZ", {{79, 19, C('Z')}}},
      {"CUP past the last column stays in it", "\x1b[1;500HA", {{79, 0, C('A')}}},
      {"s and u save and restore the position", "AB\x1b[s\x1b[5;5HX\x1b[uC", {{2, 0, C('C')}, {4, 4, C('X')}}},
      {"ESC 7 and ESC 8 save and restore too",
       "A\x1b"
       "7\x1b[3;3HX\x1b"
       "8B",
       {{1, 0, C('B')}, {2, 2, C('X')}}},
      {"ESC 8 brings back the colours of ESC 7, u does not",
       "\x1b[1;32mA\x1b"
       "7\x1b[0;31mB\x1b"
       "8C\x1b[s\x1b[34m\x1b[uD",
       {{0, 0, C('A', 10)}, {1, 0, C('C', 10)}, {2, 0, C('D', 9)}}},
      {"UTF-8 art is folded to code page 437",
       "\xe2\x96\x88\xe2\x96\x80\xc3\xa9\xe2\x98\xba",
       {{0, 0, C('\xdb')}, {1, 0, C('\xdf')}, {2, 0, C('\x82')}, {3, 0, C('\x01')}, {4, 0, kBlank}}},
      {"two-byte characters alone make a file UTF-8 too",
       "\xc3\xa9\xc2\xa3",
       {{0, 0, C('\x82')}, {1, 0, C('\x9c')}, {2, 0, kBlank}}},
      {"an arrow in UTF-8 is the glyph of byte 27, no escape",
       "\xe2\x86\x90\x1b[31mA\xe2\x86\x92"
       "B",
       {{0, 0, C('\x1b')}, {1, 0, C('A', 4)}, {2, 0, C('\x1a', 4)}, {3, 0, C('B', 4)}}},
      {"a character without a glyph is drawn as ?",
       "\xe2\x82\xac\xe4\xb8\x80"
       "A",
       {{0, 0, C('?')}, {1, 0, C('?')}, {2, 0, C('A')}}},
      {"bytes that are not UTF-8 are code page 437",
       "\xdb\xdf\xe2\x96\x88",
       {{0, 0, C('\xdb')}, {1, 0, C('\xdf')}, {2, 0, C('\xe2')}}},
      {"-encoding cp437 reads UTF-8 as bytes",
       "\xe2\x96\x88",
       {{0, 0, C('\xe2')}, {1, 0, C('\x96')}, {2, 0, C('\x88')}},
       0,
       Encoded(TextEncoding::kCp437)},
      {"-encoding utf8 draws broken bytes as ?",
       "\xdb"
       "A\xe2\x96\x88",
       {{0, 0, C('?')}, {1, 0, C('A')}, {2, 0, C('\xdb')}},
       0,
       Encoded(TextEncoding::kUtf8)},
      {"UTF-8 before a record whose title is code page 437",
       [] {
         // The byte 0x82 in the title is not valid UTF-8. If the record took part in the guess,
         // the whole file would pass for code page 437 and the block would become three cells
         // instead of one, so {1, 0} must stay blank.
         Sauce record = AnsiSauce();
         record.title = "Caf\x82";
         return WithSauce("\xe2\x96\x88", record);
       }(),
       {{0, 0, C('\xdb')}, {1, 0, kBlank}}},
      {"a record of data type none says nothing of the width",
       [] {
         // The data type stays at none, so neither field below may count. If info1 did, the B
         // would wrap to {0, 1} instead of landing at {10, 0}; if the flag did, its background
         // would be 9 without blink instead of 1 with it.
         Sauce record;
         record.info1 = 10;
         record.flags = sauce::kIceColours;
         return WithSauce(Repeat('A', 10) + "\x1b[5;44mB", record);
       }(),
       {{9, 0, C('A')}, {10, 0, C('B', 7, 1, true)}}},
      {"ED 2 clears in the current colours and goes home",
       "XYZ\n\x1b[44m\x1b[2JA",
       {{0, 0, C('A', 7, 1)}, {1, 0, C(' ', 7, 1)}, {79, 19, C(' ', 7, 1)}}},
      {"ED 0 clears from the cursor to the end",
       "ABCD\nEF\x1b[1;3H\x1b[J",
       {{1, 0, C('B')}, {2, 0, kBlank}, {0, 1, kBlank}}},
      {"ED 1 clears from the start to the cursor",
       "ABCD\nEF\x1b[1;2H\x1b[1J",
       {{1, 0, kBlank}, {2, 0, C('C')}, {0, 1, C('E')}}},
      {"EL 0, 1 and 2 clear within the line",
       "ABCD\x1b[1;3H\x1b[K\nEFGH\x1b[2;2H\x1b[1K\nIJ\x1b[2K",
       {{1, 0, C('B')}, {2, 0, kBlank}, {1, 1, kBlank}, {2, 1, C('G')}, {0, 2, kBlank}}},
      {"a full row wraps to the next", Repeat('A', 80) + "B", {{79, 0, C('A')}, {0, 1, C('B')}}},
      {"a line feed after a full row is one more row", Repeat('A', 80) + "\r\nB", {{0, 2, C('B')}, {0, 1, kBlank}}},
      {"CR returns, LF starts a new line", "AB\rC\nD", {{0, 0, C('C')}, {1, 0, C('B')}, {0, 1, C('D')}}},
      {"control characters other than these are glyphs",
       std::string("\x01\x02\x07\x00", 4),
       {{0, 0, C('\x01')}, {1, 0, C('\x02')}, {2, 0, C('\x07')}, {3, 0, C('\0')}}},
      {"TAB moves to the next multiple of 8 and draws nothing",
       "A\tB\x1b[44m12345678\tC",
       {{0, 0, C('A')}, {1, 0, kBlank}, {7, 0, kBlank}, {8, 0, C('B')}, {16, 0, C('8', 7, 1)},
        {17, 0, kBlank}, {24, 0, C('C', 7, 1)}}},
      {"TAB stops in the last column", Repeat('A', 78) + "\t\tB\tC", {{79, 0, C('B')}, {0, 1, kBlank}, {8, 1, C('C')}}},
      {"a UTF-8 byte-order mark is no character, and marks UTF-8",
       "\xef\xbb\xbf"
       "A\xe2\x96\x88\xdb",
       {{0, 0, C('A')}, {1, 0, C('\xdb')}, {2, 0, C('?')}, {3, 0, kBlank}}},
      {"-encoding cp437 keeps the mark's bytes",
       "\xef\xbb\xbf"
       "A",
       {{0, 0, C('\xef')}, {1, 0, C('\xbb')}, {2, 0, C('\xbf')}, {3, 0, C('A')}},
       0,
       Encoded(TextEncoding::kCp437)},
      {"bold brightens the 8 basic colours, not a 24-bit one",
       "\x1b[1m\x1b[1;166;100;58tX\x1b[38;2;166;100;58mY\x1b[33mZ",
       {{0, 0, C('X', 6)}, {1, 0, C('Y', 6)}, {2, 0, C('Z', 14)}}},
      {"nor one of the 256, even one of the first 8",
       "\x1b[1;38;5;3mX\x1b[38;5;130mY\x1b[0;38;5;3;1mZ",
       {{0, 0, C('X', 6)}, {1, 0, C('Y', 6)}, {2, 0, C('Z', 6)}}},
      {"with iCE colours blink brightens the 8 basic backgrounds, not a 24-bit one",
       WithIceSauce("\x1b[5m\x1b[0;0;0;170tA\x1b[48;2;170;0;0mB\x1b[44mC\x1b[48;5;1mD"),
       {{0, 0, C('A', 7, 1)}, {1, 0, C('B', 7, 4)}, {2, 0, C('C', 7, 9)}, {3, 0, C('D', 7, 4)}}},
      {"without iCE colours SGR 5 on a 24-bit background blinks",
       "\x1b[5m\x1b[0;0;0;170tA",
       {{0, 0, C('A', 7, 1, true)}}},
      {"-width wraps the lines there; the left 80 columns are the picture",
       Repeat('A', 79) + "BCD" + Repeat('E', 40) + "\r\nF" + Repeat('G', 131) + "H",
       {{78, 0, C('A')}, {79, 0, C('B')}, {0, 1, C('F')}, {79, 1, C('G')}, {0, 2, C('H')}},
       42 + 52,
       Window(132, 1, 1)},
      {"a SAUCE width wins over -width",
       [] {
         // With 90 columns from the record the B wraps to {0, 1}; with the 132 asked for it would
         // stay on the first line. Columns 80 to 89 lie outside the picture, which makes the 10
         // cut cells.
         Sauce record = AnsiSauce();
         record.info1 = 90;
         return WithSauce(Repeat('A', 90) + "B", record);
       }(),
       {{0, 1, C('B')}},
       10,
       Window(132, 1, 1)},
      {"-top and -left choose the window of the art",
       "ab\r\ncdXY\x1b[31mZ\x1b[20;50H\x1b[44m\x1b[1KW\x1b[20;95HV",
       {{0, 0, C('X')}, {1, 0, C('Y')}, {2, 0, C('Z', 4)}, {0, 18, C(' ', 4, 1)}, {47, 18, C('W', 4, 1)},
        {48, 18, kBlank}, {0, 19, kBlank}},
       5,
       Window(100, 2, 3)},
      {"ED 2 clears the window, at the art's top left",
       "\x1b[44m\x1b[2JA\x1b[3;5HB",
       {{0, 0, C(' ', 7, 1)}, {79, 19, C(' ', 7, 1)}, {0, 1, C('B', 7, 1)}},
       1,
       Window(200, 2, 5)},
      {"the end-of-file byte ends the text",
       "A\x1a"
       "B",
       {{0, 0, C('A')}, {1, 0, kBlank}}},
      {"a sequence cut off by the end is dropped", "A\x1b[31", {{0, 0, C('A')}, {1, 0, kBlank}}},
      {"a control byte breaks a sequence and counts", "\x1b[3\nA", {{0, 1, C('A')}, {0, 0, kBlank}}},
      {"ESC without a bracket is dropped alone", "\x1bXA", {{0, 0, C('X')}, {1, 0, C('A')}}},
      {"an unknown final byte does nothing", "\x1b[5zA\x1b[?7hB", {{0, 0, C('A')}, {1, 0, C('B')}}},
      {"huge parameters stay in range",
       "\x1b[99999999999B\x1b[99999999999AA\x1b[1;99999999999HB",
       {{0, 0, C('A')}, {79, 0, C('B')}}},
      {"text below row 20 is cut and counted", Repeat('\n', 19) + "LAST\nCUT!", {{0, 19, C('L')}}, 4},
      {"a SAUCE width wraps there and the columns past 80 are cut",
       [] {
         // The line wraps after 100 characters, not after 80, so the B opens row 1. The 20
         // characters in columns 80 to 99 are cut.
         Sauce record = AnsiSauce();
         record.info1 = 100;
         return WithSauce(Repeat('A', 100) + "B", record);
       }(),
       {{79, 0, C('A')}, {0, 1, C('B')}},
       20},
  };
  return fragments;
}

TEST(AnsReader, EachSequenceGivesItsCells) {
  for (const Fragment& fragment : Fragments()) {
    // Puts the row's description into any failure below, as all rows share the same lines. The
    // checks are EXPECT and not ASSERT, so one bad row does not hide the rest.
    SCOPED_TRACE(fragment.what);
    const ReadArt art = ReadAnsi(Bytes(fragment.bytes), fragment.reading);
    for (const ExpectedCell& expected : fragment.cells) {
      EXPECT_EQ(art.picture.At(expected.column, expected.row), expected.cell)
          << "at column " << expected.column << ", row " << expected.row;
    }
    // Erased cells outside the picture do not count, only drawn ones: in the ED 2 row with a
    // window, the clearing adds nothing and the A at the art's top left gives the 1.
    EXPECT_EQ(art.cutCells, fragment.cutCells);
  }
}

// What the picture cannot take as the file has it is said.
TEST(AnsReader, NotesColoursBeyondTheSixteenAndCharactersWithoutGlyphs) {
  // In the second case D, in default colours, covers the A, which leaves B and C with colours
  // beyond the 16. The erase from column 4 to 79 then fills 76 cells with the colour 17 current,
  // and 2 + 76 makes the 78. Erased cells therefore count here, though not as cut.
  const struct {
    const char* what;
    std::string bytes;
    std::vector<std::string> notes;
  } cases[] = {
      {"the 16 colours in any form", "\x1b[38;5;9;48;2;0;170;0mA\x1b[1;255;255;255tB", {}},
      {"cells drawn over later count no longer",
       "\x1b[38;5;196mAB\x1b[48;2;1;2;3mC\x1b[0m\x1b[1;1HD\x1b[38;5;17m\x1b[1;5H\x1b[K",
       {"78 cells have colours beyond the 16 PC colours; they take the nearest of them"}},
      {"UTF-8 is said, and characters without a glyph",
       "\xe2\x82\xac\xe2\x96\x88\xe2\x82\xac",
       {"read as UTF-8 (-encoding cp437 reads it as code page 437)",
        "2 characters have no code page 437 glyph; they are drawn as \"?\""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The whole list is compared in order, so an additional note or a changed order fails as well.
    // An empty list means that nothing may be noted.
    EXPECT_EQ(ReadAnsi(Bytes(c.bytes)).notes, c.notes);
  }
}

TEST(AnsReader, ReportsTheArtsSizeAndItsTitle) {
  Sauce record = AnsiSauce();
  record.title = "Title in the record";
  // 24 line feeds and a move of 10 put the X at column 10, row 24. That gives a drawn width of 11
  // and a height of 25, while width stays the 80 columns at which lines wrap. Row 24 is below the
  // picture's 20, so the X is the one cut cell.
  const ReadArt art = ReadAnsi(Bytes(WithSauce(Repeat('\n', 24) + "\x1b[10CX", record)));
  EXPECT_EQ(art.title, "Title in the record");
  EXPECT_EQ(art.width, 80);
  EXPECT_EQ(art.drawnWidth, 11);
  EXPECT_EQ(art.height, 25);
  EXPECT_EQ(art.cutCells, 1);
}

TEST(AnsReader, TheCommentBlockAndRecordAreNoText) {
  const std::string text = "A";
  std::vector<std::uint8_t> trailer = SauceTrailer(AnsiSauce(), text.size());
  // The end-of-file byte comes first in the trailer, so a field at offset n of the record is at n
  // + 1. Offset 104 holds the number of comment lines.
  trailer[1 + 104] = 1;  // one comment line
  // A comment line takes exactly 64 bytes after the block's five-letter id; the reader finds the
  // start of the block by counting back from the record.
  const std::string comment = "COMNT" + Repeat('Z', 64);
  // Without its end-of-file byte, the comment would be read as text.
  const std::string file = text + "\x1a" + comment + Text(trailer).substr(1);
  const ReadArt art = ReadAnsi(Bytes(file));
  // Were the block read as text, the C of its id would stand here, right after the A.
  EXPECT_EQ(art.picture.At(1, 0), kBlank);
  EXPECT_EQ(art.cutCells, 0);
  EXPECT_EQ(SplitSauce(Bytes(file)).comments, std::vector<std::string>{Repeat('Z', 64)});
  // Only the A is left: the end-of-file byte belongs to the content no more than the block does.
  EXPECT_EQ(SplitSauce(Bytes(file)).content.size(), 1u);
}

TEST(AnsReader, RefusesWhatIsNotAnsiText) {
  Sauce binaryText;
  // The text before this record is a plain "A", which would be read by itself; the data type alone
  // must cause the refusal.
  binaryText.dataType = sauce::kBinaryText;
  // The XBin header and the zeros are given with a length, since they hold zero bytes at which a
  // plain literal would end. A single zero byte among glyphs is read, as the table above shows,
  // but 64 of them are refused as binary.
  const struct {
    const char* what;
    std::string bytes;
    const char* says;
  } cases[] = {
      {"a SAUCE record of another type", WithSauce("A", binaryText), "BinaryText"},
      {"an XBin", std::string("XBIN\x1a\x50\0\x14\0\x10\0", 11), "XBin"},
      {"a PNG", "\x89PNG\r\n\x1a\n", "PNG"},
      {"binary data", std::string(64, '\0'), "binary"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      ReadAnsi(Bytes(c.bytes));
      // Reached only when nothing was thrown. An exception of another type passes the catch below
      // and fails the test too.
      ADD_FAILURE() << "read without complaint";
    } catch (const ArtFormatError& e) {
      // Looks only for the name of the format, so the message may be reworded as long as it still
      // tells the user what the file is.
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
    }
  }
}

}  // namespace
