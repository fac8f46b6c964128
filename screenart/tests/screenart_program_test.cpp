// The commands as a user runs them: arguments in, files, standard output, standard error and
// exit status out.
#include "screenart_program.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <ios>
#include <iterator>
#include <optional>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ans_writer.h"
#include "art_formats.h"
#include "art_test_support.h"
#include "picture/rgb_image.h"
#include "png_export.h"
#include "png_look.h"
#include "program/bounded_input.h"
#include "program/version.h"
#include "screenart_run.h"
#include "testsupport/file_bytes.h"
#include "testsupport/png_reader.h"
#include "testsupport/scratch_folder.h"
#include "testsupport/screen_files.h"
#include "util/utf8_path.h"

namespace {

// Puts whole command lines through the program and compares exit status, output and the resulting
// files with expectations built in memory. Pictures and records are generated from a seed, so a
// test can rebuild what an entry should hold instead of storing it. The fixture writes a fresh
// file of three entries before each test, and loops that need that state again call SetUp
// themselves. Commands run through Screenart, except where a test needs its own output stream or
// asks for the help and version text directly. Tests of relative names first change the working
// folder and put it back at the end.
bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Cells that every format carries as they are: no control characters that ANSI text acts
// on, and blink only on the eight plain backgrounds.
ArtPicture CleanPicture(int seed) {
  // The seed shifts character, foreground and blink, so pictures of different seeds differ. With
  // seed 1, cell 0 has character 37, foreground 1 and no blink, and cell 2 has character 39,
  // foreground 3 and blink, as (2 + 1) % 3 is 0. The background moves on after 16 cells, so each
  // one meets all 16 foregrounds.
  ArtPicture picture;
  for (int i = 0; i < kArtCells; ++i) {
    const auto character = static_cast<std::uint8_t>((i + seed * 37) % 256);
    picture.At(i % kArtColumns, i / kArtColumns) = {AnsiCannotHold(character) ? std::uint8_t{'x'} : character,
                                                    static_cast<std::uint8_t>((i + seed) % 16),
                                                    static_cast<std::uint8_t>(i / 16 % 8), (i + seed) % 3 == 0};
  }
  return picture;
}

// A record of arbitrary spare and trailing bytes around a clean picture.
RecordBytes CleanRecord(std::string_view name, int seed) {
  // The seed sets both the filler bytes and the picture laid over them, so a test can tell from
  // the bytes which record it is looking at.
  RecordBytes record = MakeRecordWithLengthByte(static_cast<std::uint8_t>(name.size()), name, seed);
  PutPicture(CleanPicture(seed), MutableRecordSpan(record.data(), kScreenRecordSize));
  return record;
}

// Width and height of a PNG file, decoded whole.
std::pair<int, int> PngSize(const std::string& file) {
  const RgbImage image = ReadPng(file);
  return {image.Width(), image.Height()};
}

// A PNG file, read back (on Windows by the imaging component that wrote it), holds the picture as
// the renderer draws it in the look asked for.
void ExpectDrawnAs(const RgbImage& image, const ArtPicture& picture, const PngLook& look = {}) {
  const RgbImage drawn = RenderArt(picture, look);
  // Sizes come first because mismatch stops at the end of the shorter range: a picture that is
  // merely the beginning of the drawn one would otherwise count as equal. A failure here ends this
  // helper, not the test that called it.
  ASSERT_EQ(std::make_pair(image.Width(), image.Height()), std::make_pair(drawn.Width(), drawn.Height()));
  // The first pixel that differs, which a whole picture's pixels would drown.
  const auto differing = std::ranges::mismatch(image.Pixels(), drawn.Pixels()).in1;
  EXPECT_TRUE(differing == image.Pixels().end()) << "pixel " << differing - image.Pixels().begin() << " differs";
}

// Entry n of the starting file holds CleanPicture(n), and the names are "First", none and "Third".
// Tests rely on both: on the seed to rebuild an entry, and on the empty second name to see what
// happens where there is nothing to keep.
class ScreenartProgram : public testing::Test {
 protected:
  void SetUp() override {
    WriteScreenFile(screens, {CleanRecord("First", 1), CleanRecord("", 2), CleanRecord("Third", 3)});
  }
  // An art file of a clean picture with its own seed, and the title given.
  std::string ArtFile(const std::string& name, int seed, const std::string& title) {
    // The format is taken from the name's ending without a check that there is one, so callers
    // must pass a name that FormatOfName knows, such as one in .ans, .bin or .xb.
    WriteBytes(folder / name, ArtBytes(*FormatOfName(name), CleanPicture(seed), title));
    return folder / name;
  }

  // Declared before the path below, which is built from it; members are initialised in the order
  // of their declaration.
  ScratchFolder folder;
  const std::string screens = folder / "screens.dat";
};

TEST_F(ScreenartProgram, ListsNumberTabAndNameInUtf8) {
  const RecordBytes accented = MakeRecord("Caf\x82 \x01", 4);  // code page 437: é and a smiley
  WriteScreenFile(screens, {MakeRecord("First", 1), MakeRecordWithLengthByte(0, "", 2), accented});
  const Outcome run = Screenart({"list", screens});
  EXPECT_EQ(run.status, 0);
  // Bytes 0x82 and 0x01 of code page 437 come out as é and the smiley U+263A, and a length byte of
  // 0 gives the placeholder rather than an empty field.
  EXPECT_EQ(run.out, "1\tFirst\n2\t<No Name Declared>\n3\tCaf\u00e9 \u263a\n");
  EXPECT_EQ(run.err, "");
}

TEST_F(ScreenartProgram, ImportOverAnEntryKeepsItsOtherBytesAndTakesTheTitle) {
  const std::string art = ArtFile("picture.bin", 9, "Title of the art");
  const Outcome run = Screenart({"import", screens, "2", art});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, art + " -> " + screens + " entry 2 \"Title of the art\"\n");
  const std::vector<std::uint8_t> file = ReadBytes(screens);
  ASSERT_EQ(file.size(), 3u * kScreenRecordSize);
  // Rebuilt from the seed, this equals what SetUp wrote as entry 2, so it serves as the state
  // before the import.
  const RecordBytes before = CleanRecord("", 2);
  const RecordBytes after = EntryOf(file, 2);
  EXPECT_EQ(StoredName(RecordSpan(after.data(), kScreenRecordSize)), "Title of the art");
  const ArtPicture expected = CleanPicture(9);
  for (int column = 0; column < kArtColumns; ++column) {
    for (int row = 0; row < kArtRows; ++row) {
      // A cell takes six bytes: foreground, background, character and three spare ones. An import
      // sets the first three and must leave the spare ones as they were.
      const auto at = static_cast<std::size_t>(RecordCellOffset(column, row));
      const ArtCell& cell = expected.At(column, row);
      ASSERT_EQ(after[at + 2], cell.character);
      // Blink is stored as 16 added to the foreground. Cell (0, 0) of seed 9 has foreground 9 and
      // blinks, since 9 % 3 is 0, so its byte is 25.
      ASSERT_EQ(after[at], cell.foreground + (cell.blink ? 16 : 0));
      ASSERT_EQ(after[at + 1], cell.background);
      for (std::size_t spare = 3; spare < 6; ++spare) ASSERT_EQ(after[at + spare], before[at + spare]);
    }
  }
  // The cells end at 9631: a length byte, 30 bytes of name and 80 * 20 cells of 6 bytes, that is
  // 31 + 9600. What follows belongs to the entry, not to the picture, and survives the import.
  EXPECT_TRUE(std::equal(after.begin() + 9631, after.end(), before.begin() + 9631));
  EXPECT_EQ(EntryOf(file, 1), CleanRecord("First", 1));
  EXPECT_EQ(EntryOf(file, 3), CleanRecord("Third", 3));
}

TEST_F(ScreenartProgram, TheNameComesFromTheOptionElseTheTitleElseTheEntry) {
  // The cases run in order of precedence. The cut flag marks the one case in which the title is
  // longer than the 30 characters of room, and a name of exactly 30 must bring no note.
  const struct {
    const char* what;
    std::string title;
    std::vector<std::string> extra;
    std::string name;
    bool cut = false;
  } cases[] = {
      {"-name wins", "Title", {"-name", "Caf\u00e9"}, "Caf\x82"},
      {"the title", "Title", {}, "Title"},
      {"no title keeps the entry's name", "", {}, "Third"},
      {"a long title is cut to 30", std::string(35, 't'), {}, std::string(30, 't'), true},
      {"a name as long as its room is taken whole", "Title", {"-name", std::string(30, 'n')}, std::string(30, 'n')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Entry 3 must be called "Third" again before each case; otherwise the case without a title
    // would find "Title" left by the case before it.
    SetUp();
    std::vector<std::string> arguments = {"import", screens, "3", ArtFile("named.xb", 5, c.title)};
    arguments.insert(arguments.end(), c.extra.begin(), c.extra.end());
    const Outcome run = Screenart(arguments);
    ASSERT_EQ(run.status, 0) << run.err;
    const RecordBytes entry = EntryOf(ReadBytes(screens), 3);
    EXPECT_EQ(StoredName(RecordSpan(entry.data(), kScreenRecordSize)), c.name);
    EXPECT_EQ(Contains(run.err, "the name is cut"), c.cut) << run.err;
  }
  // A -name of 31 characters is cut with a note here, whereas new and rename refuse a name of that
  // length.
  const Outcome tooLong = Screenart({"import", screens, "1", ArtFile("n.ans", 5, ""), "-name", std::string(31, 'n')});
  EXPECT_TRUE(Contains(tooLong.err, "screenart: the name is cut to 30 characters")) << tooLong.err;
}

TEST_F(ScreenartProgram, ZeroOrPastTheEndAppendsANewEntryWithZeroSpareBytes) {
  // The file has three entries, so 0, the next number 4 and the distant 999 all lead to entry 4;
  // no gap is filled up to 999. SetUp brings the count back to three for each of them.
  for (const char* entry : {"0", "4", "999"}) {
    SCOPED_TRACE(entry);
    SetUp();
    const Outcome run = Screenart({"import", screens, entry, ArtFile("new.ans", 6, "New")});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(Contains(run.out, "entry 4 \"New\" (appended)")) << run.out;
    const std::vector<std::uint8_t> file = ReadBytes(screens);
    ASSERT_EQ(file.size(), 4u * kScreenRecordSize);
    const RecordBytes added = EntryOf(file, 4);
    // Offset 3 within a cell is its first spare byte. A new entry has no earlier bytes to keep, so
    // the spare and trailing ones must be zero.
    EXPECT_EQ(added[static_cast<std::size_t>(RecordCellOffset(5, 5)) + 3], 0);
    EXPECT_TRUE(std::all_of(added.begin() + 9631, added.end(), [](std::uint8_t b) { return b == 0; }));
  }
  // Appending to a file that does not exist creates it, and it then holds exactly one record.
  const Outcome created = Screenart({"import", folder / "fresh.dat", "0", ArtFile("new.ans", 6, "New")});
  EXPECT_EQ(created.status, 0) << created.err;
  EXPECT_EQ(ReadBytes(folder / "fresh.dat").size(), static_cast<std::size_t>(kScreenRecordSize));
}

TEST_F(ScreenartProgram, ArtBeyondThePictureIsCutAndSaid) {
  // After 24 line feeds the digits stand on row 25, five rows below the last one the picture has.
  // All ten are lost, yet the import succeeds and only tells of it.
  WriteBytes(folder / "tall.ans", Bytes(std::string(24, '\n') + "0123456789"));
  const Outcome run = Screenart({"import", screens, "1", folder / "tall.ans"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "screenart: " + folder / "tall.ans" +
                         ": the art is 80x25; 10 characters outside the 80x20 picture were cut\n");
}

TEST_F(ScreenartProgram, ImportSaysWhatThePictureCouldNotTakeAndReadsTheEncodingAsked) {
  const std::string art = folder / "modern.ans";
  // Read as UTF-8, the last six bytes are two characters: the full block U+2588 and the euro sign
  // U+20AC. Both cells carry colour 208 of the 256-colour palette, hence the count of 2 in the
  // message.
  WriteBytes(art, Bytes("\x1b[38;5;208m\xe2\x96\x88\xe2\x82\xac"));
  const Outcome run = Screenart({"import", screens, "1", art});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "screenart: " + art + ": read as UTF-8 (-encoding cp437 reads it as code page 437)\n" +
                         "screenart: " + art +
                         ": 2 cells have colours beyond the 16 PC colours; they take the nearest of them\n" +
                         "screenart: " + art + ": 1 characters have no code page 437 glyph; they are drawn as \"?\"\n");
  // The file is read afresh at each call, so the same helper sees the first import and later the
  // second.
  const auto character = [&](int column) {
    return EntryOf(ReadBytes(screens), 1)[static_cast<std::size_t>(RecordCellOffset(column, 0)) + 2];
  };
  // The full block has a place in code page 437, 0xDB, while the euro sign has none and becomes a
  // question mark.
  EXPECT_EQ(character(0), 0xDB);
  EXPECT_EQ(character(1), '?');
  const Outcome bytes = Screenart({"import", screens, "1", art, "-encoding", "cp437"});
  ASSERT_EQ(bytes.status, 0) << bytes.err;
  // Taken as code page 437, each of the six bytes is a cell of its own: the first, 0xE2, lands in
  // column 0 and the last, 0xAC, in column 5.
  EXPECT_EQ(character(0), 0xE2);
  EXPECT_EQ(character(5), 0xAC);
}

// Cells that blink are counted; with bright backgrounds the outputs draw them steady, as
// PabloDraw's iCE colours in true colour mean.
TEST_F(ScreenartProgram, ImportCountsTheBlinkingCells) {
  const struct {
    const char* what;
    std::string bytes;
    // Empty when nothing is to be said. The whole of standard error is compared, so the case
    // without blink also proves that no other note appears.
    std::string note;
  } cases[] = {
      {"blink", "\x1b[5;31mAB\x1b[0mC", "2 cells are stored as blinking\n"},
      {"blink over a bright 24-bit background", "\x1b[5m\x1b[0;255;85;255tA",
       "1 cells are stored as blinking; with its bright backgrounds they are shown and exported steady (iCE "
       "colours)\n"},
      {"no blink", "\x1b[31mA", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string art = folder / "blink.ans";
    WriteBytes(art, Bytes(c.bytes));
    const Outcome run = Screenart({"import", screens, "1", art});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, c.note.empty() ? "" : "screenart: " + art + ": " + c.note);
  }
}

TEST_F(ScreenartProgram, ExportWritesTheFormatOfTheNameWithTheEntrysName) {
  // The upper-case name shows that the ending is matched without regard to case.
  for (const char* name : {"out.ans", "OUT.BIN", "out.xb"}) {
    SCOPED_TRACE(name);
    const Outcome run = Screenart({"export", screens, "3", folder / name});
    ASSERT_EQ(run.status, 0) << run.err;
    const ReadArt art = ReadArtBytes(*FormatOfName(name), ReadBytes(folder / name));
    EXPECT_EQ(art.title, "Third");
    EXPECT_EQ(art.picture, CleanPicture(3));
  }
  // A PNG is not read back into cells, so its pixels are compared with a fresh drawing of the
  // entry's picture.
  const Outcome png = Screenart({"export", screens, "1", folder / "out.png"});
  ASSERT_EQ(png.status, 0) << png.err;
  ExpectDrawnAs(ReadPng(folder / "out.png"), CleanPicture(1));
}

TEST_F(ScreenartProgram, ExportSaysWhatTheFormatCannotCarry) {
  RecordBytes record(kScreenRecordSize, 0);
  record[static_cast<std::size_t>(RecordCellOffset(0, 0))] = 16 + 4;  // blinking
  // A background above 7 needs iCE colours, which use the blink bit of an attribute for
  // brightness. The file can then no longer express blinking, so the cell at column 0 is written
  // steady.
  record[static_cast<std::size_t>(RecordCellOffset(1, 0)) + 1] = 12;  // bright background
  // These are characters 27, 9 and 8, which ANSI text would act on instead of drawing. They go to
  // columns 2, 3 and 4, clear of the two cells above, so the message must count exactly 3.
  const std::uint8_t unheld[] = {0x1B, '\t', '\b'};
  for (std::size_t i = 0; i < std::size(unheld); ++i) {
    record[static_cast<std::size_t>(RecordCellOffset(2 + static_cast<int>(i), 0)) + 2] = unheld[i];
  }
  WriteScreenFile(screens, {record});
  const Outcome run = Screenart({"export", screens, "1", folder / "lossy.ans"});
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(Contains(run.err, "screenart: 1 blinking cells are written steady")) << run.err;
  EXPECT_TRUE(Contains(run.err, "screenart: 3 cells hold characters 8, 9, 10, 13, 26 or 27")) << run.err;
  EXPECT_TRUE(Contains(run.out, "iCE colours")) << run.out;
}

TEST_F(ScreenartProgram, ErrorsEndWithStatus1AndWriteNothing) {
  WriteBytes(folder / "fake.xb", Bytes("this is text, not XBin"));
  // The first eight bytes are the PNG signature, so the content gives the file away although its
  // name says .ans.
  WriteBytes(folder / "png.ans", Bytes("\x89PNG\r\n\x1a\nrest"));
  const std::vector<std::uint8_t> before = ReadBytes(screens);
  // Art files named in the table are written while it is being built, before the first command
  // runs. The name "\xE0\x81\x81" is an overlong form: its bits give 0x41, the letter A, but UTF-8
  // does not allow three bytes for it, so it must be refused like the stray "\xff".
  const struct {
    std::vector<std::string> arguments;
    std::string message;
  } cases[] = {
      {{"import", screens, "1", folder / "fake.xb"}, "fake.xb: not XBin"},
      {{"import", screens, "1", folder / "png.ans"}, "png.ans: not ANSI art: it is a PNG picture"},
      {{"import", screens, "1", folder / "missing.bin"}, "missing.bin: no such file"},
      {{"import", screens, "1", folder / "picture.png"}, "the name must end in .ans, .bin or .xb"},
      {{"import", screens, "1", ArtFile("ok.ans", 1, ""), "-name", "\xff"},
       "characters that a screen name cannot hold"},
      {{"import", screens, "1", ArtFile("ok.ans", 1, ""), "-name", "\xE0\x81\x81"},
       "characters that a screen name cannot hold"},
      {{"import", screens, "-1", ArtFile("ok.ans", 1, "")}, "ENTRY must be a number from 0"},
      {{"export", screens, "4", folder / "x.ans"}, "no entry 4 (the file has 3 entries)"},
      {{"export", screens, "0", folder / "x.ans"}, "ENTRY must be a number from 1"},
      {{"export", screens, "2x", folder / "x.ans"}, "ENTRY must be a number from 1"},
      {{"export", screens, "1", folder / "x.txt"}, "the name must end in .ans, .bin, .xb or .png"},
      {{"export", folder / "none.dat", "1", folder / "x.ans"}, "none.dat: no such file"},
      {{"list", folder / "none.dat"}, "none.dat: no such file"},
      {{"list"}, "list takes 1 argument"},
      {{"export", screens, "1", folder / "x.ans", "-name", "n"}, "-name belongs to import"},
      {{"import", screens, "1", folder / "x.ans", "-name"}, "-name needs a name"},
      {{"rename", screens, "4", "Cave"}, "no entry 4 (the file has 3 entries)"},
      {{"rename", screens, "1", "Dragon Slayer of the North Wind"}, "has 31 characters; a name holds 30"},
      {{"rename", screens, "1", "\xff"}, "characters that a screen name cannot hold"},
      {{"remove", screens, "0"}, "ENTRY must be a number from 1"},
      {{"remove", folder / "none.dat", "1"}, "none.dat: no such file"},
      {{"move", screens, "1", "4"}, "no entry 4 (the file has 3 entries)"},
      {{"move", screens, "1", "-1"}, "ENTRY must be a number from 1"},
      {{"move", screens, "1"}, "move takes 3 arguments"},
      {{"import", screens, "1", folder / "x.ans", "-encoding", "latin1"}, "-encoding takes cp437 or utf8"},
      {{"export", screens, "1", folder / "x.ans", "-encoding", "utf8"}, "-encoding belongs to import"},
      {{"draw", screens}, "no command \"draw\""},
      {{}, "a command is missing"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    const Outcome run = Screenart(c.arguments);
    EXPECT_EQ(run.status, 1);
    // Searching backwards from position 0 can match there and nowhere else, so this demands that
    // the message begin with the program's name.
    EXPECT_EQ(run.err.rfind("screenart: ", 0), 0u) << run.err;
    EXPECT_TRUE(Contains(run.err, c.message)) << run.err;
    EXPECT_EQ(run.out, "");
    // Compared after each command, so a change is blamed on the case that made it.
    EXPECT_EQ(ReadBytes(screens), before);
  }
  EXPECT_FALSE(std::filesystem::exists(folder / "x.ans"));
  EXPECT_FALSE(std::filesystem::exists(folder / "x.txt"));
}

// Each change is one all-or-nothing write of the whole file's new order.
TEST_F(ScreenartProgram, RenameRemoveAndMoveManageTheEntries) {
  const std::vector<std::uint8_t> before = ReadBytes(screens);
  // Reads the file again at each call, because the three commands below build on one another's
  // result.
  const auto entry = [&](int n) { return EntryOf(ReadBytes(screens), n); };
  const RecordBytes first = EntryOf(before, 1);
  const RecordBytes third = EntryOf(before, 3);

  Outcome run = Screenart({"rename", screens, "3", "Cave ░"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, screens + " entry 3 \"Third\" -> \"Cave ░\"\n");
  // The shade ░ is three bytes in UTF-8 but the single byte 0xB0 in code page 437, so the length
  // byte is 6. The rest of the 30 bytes is zeroed, so nothing of the old name stays behind the new
  // one.
  RecordBytes renamed = third;
  renamed[0] = 6;
  std::fill(renamed.begin() + 1, renamed.begin() + 31, 0);
  std::copy_n("Cave \xB0", 6, renamed.begin() + 1);
  EXPECT_EQ(entry(3), renamed);

  // Entries 1, 2, 3 become 3, 1, 2: the moved entry takes the first place and the others slide
  // down by one without changing.
  run = Screenart({"move", screens, "3", "1"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, screens + " entry 3 \"Cave ░\" -> entry 1\n");
  EXPECT_EQ(entry(1), renamed);
  EXPECT_EQ(entry(2), first);

  // Number 2 is now "First", which the move pushed there. After its removal the renamed entry and
  // the original second one remain, in that order.
  run = Screenart({"remove", screens, "2"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, screens + " entry 2 \"First\" removed (2 entries left)\n");
  EXPECT_EQ(ReadBytes(screens), Concatenated({renamed, EntryOf(before, 2)}));
}

// Standard output that takes nothing, as a full disk or /dev/full does.
class FullBuffer : public std::streambuf {
 protected:
  // A stream hands over single characters through overflow and blocks through xsputn. Both must
  // refuse, or a command could get part of its output through, depending on how it writes.
  int_type overflow(int_type) override { return traits_type::eof(); }
  std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};

TEST_F(ScreenartProgram, EveryCommandThatWritesToAFullOutputFails) {
  const std::vector<std::vector<std::string>> commands = {
      {"list", screens},
      {"text", screens},
      {"show", screens, "1"},
      {"export", screens, "1", "-", "-format", "ans"},
      {"info", ArtFile("told.ans", 4, "Told")},
  };
  // The commands cover listing, text, display, an export to "-" and the report on an art file,
  // since each has output that could be lost while the command still reports success.
  for (const auto& arguments : commands) {
    SCOPED_TRACE(arguments.front());
    // The views point into the strings of the commands table, which outlives the call.
    const std::vector<std::string_view> views(arguments.begin(), arguments.end());
    FullBuffer full;
    std::ostream out(&full);
    std::ostringstream err;
    std::istringstream in;
    EXPECT_EQ(RunScreenArt(views, out, err, in), 1);
    EXPECT_EQ(err.str(), "screenart: cannot write to the standard output\n");
  }
}

TEST_F(ScreenartProgram, RenameTakesANameAsLongAsItsRoom) {
  // The name fills its room to the last byte, leaving none for a terminator, so the length byte
  // alone says where it ends.
  const std::string fullName(kNameRoom, 'R');
  const Outcome run = Screenart({"rename", screens, "2", fullName});
  EXPECT_EQ(run.status, 0) << run.err;
  const RecordBytes renamed = EntryOf(ReadBytes(screens), 2);
  EXPECT_EQ(StoredName(RecordSpan(renamed.data(), kScreenRecordSize)), fullName);
}

// A command line that ends with status 1 and says why on stderr.
struct Refusal {
  std::vector<std::string> arguments;
  std::string message;
};

// The extra check runs after each refusal, and callers use it to show that a command left the
// screen file alone. The message may be any part of standard error, not the whole of it.
void ExpectEachRefused(const std::vector<Refusal>& refusals, const std::function<void()>& alsoCheck = [] {}) {
  for (const Refusal& refusal : refusals) {
    SCOPED_TRACE(refusal.message);
    const Outcome run = Screenart(refusal.arguments);
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(Contains(run.err, refusal.message)) << run.err;
    alsoCheck();
  }
}

TEST_F(ScreenartProgram, ExportToAFolderNamesEachFileByNumberAndSafeName) {
  std::vector<RecordBytes> records;
  // A slash and a control character (code page 437's smiley) in the second name; the seventh
  // would lead out of the folder on Windows, the eighth has what no Windows name holds.
  const std::string slashed = std::string("a/b") + '\x01' + 'c';
  for (const std::string& name :
       {std::string("One"), slashed, std::string("..hidden"), std::string(), std::string("Five "), std::string("Six"),
        std::string("x\\..\\..\\evil"), std::string("<A:B> \"C\"|D*?"), std::string("Nine"), std::string("Ten")}) {
    // The seed is the count before the new record is added, so here entry n holds CleanPicture(n -
    // 1): entry 10 is compared with seed 9 below, and entry 3 with seed 2.
    records.push_back(CleanRecord(name, static_cast<int>(records.size())));
  }
  WriteScreenFile(screens, records);
  const std::string out = folder / "out";
  const Outcome all = Screenart({"export", screens, "all", out, "-format", "bin"});
  ASSERT_EQ(all.status, 0) << all.err;
  // Numbers are padded to the width of the highest one exported, here two digits. Leading dots and
  // the trailing space are dropped, separators and characters that Windows reserves become
  // underscores, and an entry without a name gets its number alone.
  const std::vector<std::string> names = {"01-One.bin",  "02-a_b\u263ac.bin",   "03-hidden.bin",        "04.bin",
                                          "05-Five.bin", "07-x_.._.._evil.bin", "08-_A_B_ _C__D__.bin", "10-Ten.bin"};
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(std::filesystem::exists(PathOfUtf8(out) / PathOfUtf8(name)));
  }
  // The list above omits the sixth and ninth names; the count covers them and shows that nothing
  // else was written.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(PathOfUtf8(out)), {}), 10);
  // With its backslashes taken as separators, the seventh name would climb from out to the folder
  // above and end here.
  EXPECT_FALSE(std::filesystem::exists(folder / "evil.bin"));
  EXPECT_EQ(ReadArtBytes(ArtFormat::kBinaryText, ReadBytes(folder / "out/10-Ten.bin")).picture, CleanPicture(9));
  EXPECT_TRUE(
      Contains(all.out, "entry 10 \"Ten\" -> " + Utf8OfPath(PathOfUtf8(out) / "10-Ten.bin") + " (BinaryText)\n"))
      << all.out;

  // The highest number in this range is 4, so one digit is enough: entry 3 is "3-hidden" here and
  // "03-hidden" above.
  const Outcome range = Screenart({"export", screens, "3-4", folder / "range", "-format", "png", "-scale", "1/2"});
  ASSERT_EQ(range.status, 0) << range.err;
  ExpectDrawnAs(ReadPng(folder / "range/3-hidden.png"), CleanPicture(2), {.halved = true});
  EXPECT_TRUE(std::filesystem::exists(folder / "range/4.png"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder / "range"), {}), 2);

  ExpectEachRefused({
      {{"export", screens, "all", folder / "none"}, "-format must name the format"},
      {{"export", screens, "9-11", folder / "none", "-format", "ans"}, "no entry 11 (the file has 10 entries)"},
      {{"export", screens, "5-3", folder / "none", "-format", "ans"}, "the range 5-3 ends before it begins"},
      {{"export", screens, "all", "-", "-format", "ans"}, "several entries go to a folder"},
      {{"export", screens, "1", folder / "x.ans", "-format", "bin"}, "the name says ANSI art, -format another"},
  });
  // Not even the folder may be created, although the range 9-11 begins with entries that exist.
  EXPECT_FALSE(std::filesystem::exists(folder / "none"));
  EXPECT_FALSE(std::filesystem::exists(folder / "x.ans"));
}

TEST_F(ScreenartProgram, StandardOutputTakesTheExportAndStandardInputGivesTheImport) {
  const Outcome exported = Screenart({"export", screens, "3", "-", "-format", "xb"});
  ASSERT_EQ(exported.status, 0) << exported.err;
  // Standard output must hold the art file's bytes and nothing more; a message mixed in would
  // spoil the file for whoever reads it from a pipe.
  EXPECT_EQ(exported.out, Text(ArtBytes(ArtFormat::kXBin, CleanPicture(3), "Third")));
  // The second argument of Screenart is what the command finds on standard input.
  const Outcome imported = Screenart({"import", screens, "1", "-", "-format", "xb"}, exported.out);
  ASSERT_EQ(imported.status, 0) << imported.err;
  EXPECT_EQ(imported.out, "- -> " + screens + " entry 1 \"Third\"\n");
  EXPECT_EQ(
      ReadArtBytes(ArtFormat::kXBin, Bytes(Screenart({"export", screens, "1", "-", "-format", "xb"}).out)).picture,
      CleanPicture(3));
  const Outcome png = Screenart({"export", screens, "1", "-", "-format", "png"});
  WriteBytes(folder / "out.png", Bytes(png.out));
  // Entry 1 was overwritten by the import above, so it now shows the picture of seed 3, not that
  // of seed 1.
  ExpectDrawnAs(ReadPng(folder / "out.png"), CleanPicture(3));
  ExpectEachRefused({
      {{"import", screens, "1", "-"}, "-format must name the format (ans, bin or xb) for -"},
      {{"import", screens, "1", "-", "-format", "png"}, "-format for - must be ans, bin or xb"},
      {{"import", screens, "0", "-", "-", "-format", "ans"}, "standard input can be read once"},
      {{"import", screens, "0", "-", "-format", "ans"}, "the standard input is empty: nothing to import"},
      {{"export", screens, "1", "-"}, "-format must name the format"},
  });
}

TEST_F(ScreenartProgram, SeveralFilesAreAppendedInOneWriteOrNotAtAll) {
  const std::string a = ArtFile("a.ans", 4, "Alpha");
  const std::string b = ArtFile("b.xb", 5, "Beta");
  const Outcome run = Screenart({"import", screens, "0", a, b});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, a + " -> " + screens + " entry 4 \"Alpha\" (appended)\n" + b + " -> " + screens +
                         " entry 5 \"Beta\" (appended)\n");
  // Holds the file after the successful import; the refusals below must leave exactly these bytes.
  // In the first of them a good file comes before the broken one, so appending one by one would
  // show up here.
  const std::vector<std::uint8_t> file = ReadBytes(screens);
  ASSERT_EQ(file.size(), 5u * kScreenRecordSize);
  EXPECT_EQ(PictureOfRecord(RecordSpan(EntryOf(file, 5).data(), kScreenRecordSize)), CleanPicture(5));

  WriteBytes(folder / "broken.xb", Bytes("not an XBin at all"));
  ExpectEachRefused(
      {
          {{"import", screens, "0", a, folder / "broken.xb"}, "broken.xb: not XBin"},
          {{"import", screens, "2", a, b}, "several files are appended: ENTRY must be 0"},
          {{"import", screens, "0", a, b, "-name", "One"}, "-name names one entry"},
          {{"import", screens, "0"}, "import takes a file, an entry and at least one art file"},
      },
      [&] { EXPECT_EQ(ReadBytes(screens), file); });
}

TEST_F(ScreenartProgram, InfoTellsTheRecordsFieldsAndTheSizeInCells) {
  // Each -comment adds a line of its own, and the second is 64 characters long, the most that a
  // line holds. No title is given, so the entry's name "First" takes that place.
  const Outcome exported = Screenart({"export", screens, "1", folder / "credited.ans", "-author", "Ren\u00e9", "-group",
                                      "Group", "-comment", "first line", "-comment", std::string(64, 'c')});
  ASSERT_EQ(exported.status, 0) << exported.err;
  const Outcome info = Screenart({"info", folder / "credited.ans"});
  ASSERT_EQ(info.status, 0) << info.err;
  EXPECT_EQ(info.out,
            "format\tANSI art\nsize\t80 columns, 20 rows\ndrawn\tup to column "
            "80\ntitle\tFirst\nauthor\tRen\u00e9\ngroup\tGroup\ndate\t" +
                SauceDateToday() +
                "\ndatatype\tcharacter (1), file type 1\nsauce size\t80x20\nflags\tblink, 8-pixel "
                "letters\nfont\tIBM VGA\ncomment\tfirst line\ncomment\t" +
                std::string(64, 'c') + "\n");
  // Thirty line feeds put the letter on row 31 in column 1. Without a SAUCE record the width is
  // taken as 80, and the report ends with "none" instead of the record's fields.
  WriteBytes(folder / "bare.ans", Bytes(std::string(30, '\n') + "x"));
  EXPECT_EQ(Screenart({"info", folder / "bare.ans"}).out,
            "format\tANSI art\nsize\t80 columns, 31 rows\ndrawn\tup to column 1\nsauce\tnone\n");
  // Standard input has no name to tell the format by, so -format is needed; the report must
  // otherwise be the same as for the file.
  const Outcome piped = Screenart({"info", "-", "-format", "ans"}, Text(ReadBytes(folder / "credited.ans")));
  ASSERT_EQ(piped.status, 0) << piped.err;
  EXPECT_EQ(piped.out, info.out);
  // The lengths lie one past their limits, 21 for 20 and 65 for 64, and the group is a Chinese
  // character, for which code page 437 has no byte.
  ExpectEachRefused({
      {{"export", screens, "1", folder / "x.ans", "-author", std::string(21, 'a')}, "-author holds at most 20"},
      {{"export", screens, "1", folder / "x.ans", "-comment", std::string(65, 'c')}, "-comment holds at most 64"},
      {{"export", screens, "1", folder / "x.ans", "-group", "\u4e00"}, "has characters that code page 437 lacks"},
      {{"export", screens, "1", folder / "x.png", "-author", "me"}, "which a PNG picture has not"},
      {{"export", screens, "1", folder / "x.ans", "-scale", "2"}, "-spacing, -aspect and -scale are for PNG"},
      {{"import", screens, "1", folder / "credited.ans", "-author", "me"}, "-author belongs to export"},
      {{"info", folder / "missing.xb"}, "missing.xb: no such file"},
      {{"info", "-"}, "-format must name the format (ans, bin or xb) for -"},
  });
  EXPECT_FALSE(std::filesystem::exists(folder / "x.ans"));
}

// A SAUCE date is eight bytes of the file, whatever they hold: they reach the terminal only as
// the terminal-safe echo.
TEST_F(ScreenartProgram, InfoShowsTheSauceDateSafely) {
  ASSERT_EQ(Screenart({"export", screens, "1", folder / "dated.ans"}).status, 0);
  std::vector<std::uint8_t> bytes = ReadBytes(folder / "dated.ans");
  // Exactly eight bytes, the size of the date field. They begin like the sequence that sets a
  // terminal's title, and 0x9B is a control byte that some terminals take for an escape and a
  // bracket.
  const std::string date = "\x1b]0;x\x07\x9b.";
  // The SAUCE record is the last 128 bytes of the file, and its date begins at offset 82, after
  // the identifier, version, title, author and group (7 + 35 + 20 + 20).
  std::copy(date.begin(), date.end(), bytes.end() - 128 + 82);
  WriteBytes(folder / "dated.ans", bytes);
  const Outcome info = Screenart({"info", folder / "dated.ans"});
  ASSERT_EQ(info.status, 0) << info.err;
  // Control bytes come out as a backslash, an x and two digits, while printable ones stay as they
  // are.
  EXPECT_TRUE(Contains(info.out, "\ndate\t\\x1b]0;x\\x07\\x9b.\n")) << info.out;
}

// A file that is no whole number of entries is listed as far as it has entries, and said to be
// perhaps no screen file; nothing is appended after its partial record; an art file beyond any
// real size is refused before it is read further.
TEST_F(ScreenartProgram, WrongFilesAreToldNotUsed) {
  const std::string text = folder / "passwd";
  // The line is 32 bytes long, far short of one entry of 11451, hence 0 whole entries and 32 extra
  // bytes. Reading it still ends with status 0, and the doubt goes to standard error.
  WriteBytes(text, Bytes("root:x:0:0:root:/root:/bin/bash\n"));
  for (const char* command : {"list", "text"}) {
    const Outcome run = Screenart({command, text});
    EXPECT_EQ(run.status, 0) << command;
    EXPECT_EQ(run.out, "") << command;
    EXPECT_EQ(run.err, "screenart: " + text +
                           ": 0 whole entries and 32 extra bytes, not a whole number of entries: perhaps no screen "
                           "file\n")
        << command;
  }
  std::vector<std::uint8_t> cut = ReadBytes(screens);
  // Three entries are 34353 bytes; without the last 100, two whole ones (22902) and 11351 bytes
  // are left. Appending after such a rest would put the new entry out of step with the record
  // size.
  cut.resize(cut.size() - 100);
  WriteBytes(screens, cut);
  const std::string art = ArtFile("picture.bin", 9, "Title");
  ExpectEachRefused({{{"import", screens, "0", art},
                      "it holds 2 whole entries and 11351 extra bytes: nothing is "
                      "appended after them"}},
                    [&] { EXPECT_EQ(ReadBytes(screens), cut); });
  // One byte above the limit, the smallest size that must be refused.
  WriteBytes(folder / "huge.bin", std::vector<std::uint8_t>(kLargestInput + 1, ' '));
  ExpectEachRefused(
      {{{"import", screens, "1", folder / "huge.bin"}, "huge.bin: larger than 16 MB, which no art file is"},
       {{"info", folder / "huge.bin"}, "huge.bin: larger than 16 MB, which no art file is"}},
      [&] { EXPECT_EQ(ReadBytes(screens), cut); });
}

TEST_F(ScreenartProgram, PngOptionsSetTheLetterWidthAspectAndScale) {
  // The expected sizes are written out as numbers because ExpectDrawnAs takes its own from the
  // renderer and would accept a wrong size that both share. A letter is 8 by 16 pixels, so 80 by
  // 20 cells make 640 by 320; DOS aspect stretches the height by 1.35 to 432.
  const struct {
    std::vector<std::string> options;
    PngLook look;
    int width;
    int height;
  } cases[] = {
      {{}, {}, 640, 320},
      {{"-spacing", "9"}, {.spacing = 9}, 720, 320},
      {{"-aspect", "dos"}, {.dosAspect = true}, 640, 432},
      {{"-scale", "3"}, {.scale = 3}, 1920, 960},
      {{"-spacing", "9", "-aspect", "dos", "-scale", "2"}, {.spacing = 9, .dosAspect = true, .scale = 2}, 1440, 864},
      {{"-scale", "1/2"}, {.halved = true}, 320, 160},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.width);
    // The cases write to the same name, so each export after the first also has to replace an
    // existing picture.
    std::vector<std::string> arguments = {"export", screens, "1", folder / "look.png"};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    const Outcome run = Screenart(arguments);
    ASSERT_EQ(run.status, 0) << run.err;
    const RgbImage image = ReadPng(folder / "look.png");
    EXPECT_EQ(std::make_pair(image.Width(), image.Height()), std::make_pair(c.width, c.height));
    ExpectDrawnAs(image, CleanPicture(1), c.look);
  }
  // The values lie just outside what is accepted or, like "2x", begin as a number and go on as
  // something else. Looking for the option's own name shows that the right one is blamed.
  for (const auto& [option, value] : std::vector<std::pair<std::string, std::string>>{
           {"-spacing", "10"}, {"-aspect", "wide"}, {"-scale", "0"}, {"-scale", "9"}, {"-scale", "2x"}}) {
    EXPECT_TRUE(
        Contains(Screenart({"export", screens, "1", folder / "look.png", option, value}).err, option + " takes"))
        << option << " " << value;
  }
}

TEST_F(ScreenartProgram, SheetDrawsEveryEntryWithItsNumberAndName) {
  WriteScreenFile(screens, NumberedRecords(5));
  const Outcome run = Screenart({"sheet", screens, folder / "sheet.png"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, screens + ": 5 entries -> " + folder / "sheet.png\n");
  // Three columns of 640 and two rows of 320 and a label of 16, with gaps of 16 around.
  EXPECT_EQ(PngSize(folder / "sheet.png"), std::make_pair(16 + 3 * 656, 16 + 2 * 352));
  ASSERT_EQ(Screenart({"sheet", screens, folder / "half.png", "-scale", "1/2"}).status, 0);
  // Only the pictures are halved: 320 + 16 across and 160 + 16 + 16 down, with label and gaps at
  // full size, which gives 1024 by 400.
  EXPECT_EQ(PngSize(folder / "half.png"), std::make_pair(16 + 3 * 336, 16 + 2 * 192));
  EXPECT_TRUE(Contains(Screenart({"sheet", screens, folder / "sheet.ans"}).err, "the name must end in .png"));
  WriteScreenFile(folder / "empty.dat", {});
  // A sheet of no pictures would have nothing to draw, so an empty screen file is an error here.
  EXPECT_TRUE(Contains(Screenart({"sheet", folder / "empty.dat", folder / "e.png"}).err, "has no entries"));
}

// Gives the help or version text that the arguments ask for, or nothing when they are an ordinary
// command. The views need to live just for the call, since the result is a string of its own.
std::optional<std::string> Requested(const std::vector<std::string>& arguments) {
  const std::vector<std::string_view> views(arguments.begin(), arguments.end());
  return RequestedText(views);
}

TEST_F(ScreenartProgram, HelpAndVersion) {
  // Asking for help wins even behind a command that lacks its file, and in upper case too.
  for (const char* help : {"-help", "--help", "-HELP", "-h", "-?"}) {
    const auto text = Requested({"list", help});
    ASSERT_TRUE(text) << help;
    EXPECT_TRUE(Contains(*text, "screenart import FILE ENTRY IN... [-name NAME]")) << help;
  }
  EXPECT_EQ(Requested({"export", screens, "--version"}), VersionText("screenart"));
  EXPECT_EQ(Requested({"list", screens}), std::nullopt);
  // After "--" they are names.
  EXPECT_EQ(Requested({"list", "--", "--help"}), std::nullopt);
  EXPECT_EQ(Requested({"--", "--version"}), std::nullopt);
}

// Names that begin with a minus sign are relative names, so the cases run in the scratch folder.
class InFolder {
 public:
  // The old folder is stored by the initialiser, which runs before the body changes it; the other
  // way round there would be nothing to go back to.
  explicit InFolder(const std::filesystem::path& folder) : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
  }
  // The working folder belongs to the whole process, so later tests would inherit the change. As a
  // local of the test, the object ends before the fixture does, and so leaves the scratch folder
  // before that is removed.
  ~InFolder() { std::filesystem::current_path(previous_); }
  // A copy would set the working folder back once more at its own end, perhaps in the middle of
  // another test.
  InFolder(const InFolder&) = delete;
  InFolder& operator=(const InFolder&) = delete;

 private:
  std::filesystem::path previous_;
};

TEST_F(ScreenartProgram, AMinusSignWithoutAFileIsAnUnknownOption) {
  // The returned path is not needed: the file has to exist so that the unknown option is the one
  // thing wrong with the import cases.
  ArtFile("ok.ans", 1, "");
  const std::vector<std::uint8_t> before = ReadBytes(screens);
  const InFolder here(folder.Path());
  const struct {
    std::vector<std::string> arguments;
    std::string option;
  } cases[] = {
      {{"-bogus", "screens.dat"}, "-bogus"},
      {{"export", "screens.dat", "1", "-out.png"}, "-out.png"},
      {{"import", "-screens.dat", "0", "ok.ans"}, "-screens.dat"},
      {{"import", "screens.dat", "0", "ok.ans", "-nmae", "Castle"}, "-nmae"},
      {{"list", "-", "screens.dat"}, "-"},
      {{"show", "-", "1"}, "-"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.option);
    const Outcome run = Screenart(c.arguments);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "screenart: unknown option " + c.option + " (see -help)\n");
    EXPECT_EQ(run.out, "");
  }
  EXPECT_EQ(ReadBytes(screens), before);
  // Relative names are looked up in the scratch folder as long as the object above lives, which is
  // where the commands would have created them.
  EXPECT_FALSE(std::filesystem::exists("-out.png"));
  EXPECT_FALSE(std::filesystem::exists("-screens.dat"));
  // ENTRY's place is a number's: "-1" is told as a wrong number.
  EXPECT_TRUE(Contains(Screenart({"export", "screens.dat", "-1", "x.ans"}).err, "ENTRY must be a number from 1"));
}

TEST_F(ScreenartProgram, AfterTwoMinusSignsEveryArgumentIsPlain) {
  const InFolder here(folder.Path());
  // The same kind of output name was refused as an option in the test above; the two minus signs
  // make it a name.
  const Outcome exported = Screenart({"export", "screens.dat", "1", "--", "-out.ans"});
  EXPECT_EQ(exported.status, 0) << exported.err;
  EXPECT_TRUE(std::filesystem::exists("-out.ans"));
  // They may even stand before the command, which is then read as usual.
  const Outcome listed = Screenart({"--", "list", "screens.dat"});
  EXPECT_EQ(listed.status, 0) << listed.err;
  EXPECT_TRUE(Contains(listed.out, "Third")) << listed.out;
  // "-name" after "--" is one more art file, and a command alone is still missing.
  EXPECT_TRUE(Contains(Screenart({"import", "screens.dat", "0", "--", "-out.ans", "-name"}).err,
                       "-name: the name must end in .ans, .bin or .xb"));
  EXPECT_TRUE(Contains(Screenart({"--"}).err, "a command is missing"));
}

TEST_F(ScreenartProgram, AnExistingFileNamedLikeAnOptionIsAFile) {
  // The copy must exist before the command runs, since its existence is what turns the argument
  // from an option into a file.
  std::filesystem::copy_file(screens, folder / "-odd.dat");
  const InFolder here(folder.Path());
  const Outcome listed = Screenart({"list", "-odd.dat"});
  EXPECT_EQ(listed.status, 0) << listed.err;
  EXPECT_TRUE(Contains(listed.out, "First")) << listed.out;
  // The output does not exist yet, so its name still counts as an option. A new file with such a
  // name needs "--" before it.
  const Outcome exported = Screenart({"export", "-odd.dat", "1", "-odd.ans"});
  EXPECT_EQ(exported.status, 1);
  EXPECT_EQ(exported.err, "screenart: unknown option -odd.ans (see -help)\n");
}

// Art wider and taller than the picture: its width from -width where no SAUCE record gives it,
// and any 80x20 window of it from -top and -left.
TEST_F(ScreenartProgram, WideAndTallArtGivesTheWindowAsked) {
  // The letter depends on the sum of row and column, so a window that is off by one row or one
  // column shows a wrong letter in every cell.
  const auto letter = [](int column, int row) { return static_cast<std::uint8_t>('a' + (row + column) % 26); };
  std::string text;
  for (int row = 0; row < 30; ++row) {
    for (int column = 0; column < 100; ++column) text += static_cast<char>(letter(column, row));
    text += "\r\n";
  }
  const std::string art = folder / "wide.ans";
  WriteBytes(art, Bytes(text));
  const Outcome wrapped = Screenart({"info", art});
  EXPECT_EQ(wrapped.err, "screenart: " + art +
                             ": its lines are up to 100 columns long, wrapped at 80: no SAUCE record gives its "
                             "width; -width 100 reads them as drawn\n");
  // At 80 columns, a line of 100 takes two rows, so 30 lines become 60.
  EXPECT_TRUE(Contains(wrapped.out, "size\t80 columns, 60 rows\n")) << wrapped.out;
  // Wider than asked: the lines end before the width.
  const Outcome info = Screenart({"info", art, "-width", "120"});
  EXPECT_EQ(info.err, "");
  EXPECT_TRUE(Contains(info.out, "size\t120 columns, 30 rows\ndrawn\tup to column 100\n")) << info.out;

  const Outcome run = Screenart({"import", screens, "1", art, "-width", "120", "-top", "5", "-left", "21"});
  ASSERT_EQ(run.status, 0) << run.err;
  // The window covers columns 21 to 100 and rows 5 to 24, all of them filled. Of the 30 * 100 =
  // 3000 characters, 80 * 20 = 1600 lie inside and 1400 are cut; the empty columns 101 to 120 do
  // not count.
  EXPECT_EQ(run.err, "screenart: " + art + ": the art is 120x30; 1400 characters outside the 80x20 picture were cut\n");
  const RecordBytes entry = EntryOf(ReadBytes(screens), 1);
  const ArtPicture picture = PictureOfRecord(RecordSpan(entry.data(), kScreenRecordSize));
  int wrong = 0;
  for (int row = 0; row < kArtRows; ++row) {
    for (int column = 0; column < kArtColumns; ++column) {
      // -left and -top count from 1, so 21 and 5 shift by 20 and 4. Wrong cells are added up and
      // tested once, because a misplaced window would otherwise report up to 1600 failures.
      wrong += picture.At(column, row).character != letter(column + 20, row + 4) ? 1 : 0;
    }
  }
  EXPECT_EQ(wrong, 0);
  // Without -width the art is wrapped at 80 columns, so -left 81 is already outside it; with
  // -width 120 the lines stay whole, and -top 31 is one below the 30 rows.
  ExpectEachRefused({
      {{"import", screens, "1", art, "-width", "120", "-top", "31"}, "the art has 30 rows; -top 31 is below them"},
      {{"import", screens, "1", art, "-left", "81"}, "the art has 80 columns; -left 81 is right of them"},
      {{"import", screens, "1", art, "-top", "0"}, "-top takes a number from 1"},
      {{"import", screens, "1", art, "-width", "x"}, "-width takes a number from 1 to 9999"},
      {{"info", art, "-top", "2"}, "-top belongs to import"},
      {{"export", screens, "1", folder / "x.ans", "-width", "100"}, "-width belongs to import and info"},
  });
}

}  // namespace
