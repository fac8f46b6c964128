// The real program on the bundled samples: export and import again leave the file as it was.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "art_picture.h"
#include "screenfile/screen_record.h"
#include "terminal_backend/tmux_capture.h"
#include "testsupport/file_bytes.h"
#include "testsupport/png_reader.h"
#include "testsupport/scratch_folder.h"
#include "testsupport/screen_files.h"

namespace {

// What a finished command left behind. status is its exit code from 0 to 255, or -1 when it did
// not end by exiting, so a check for 0 or for 1 fails then too.
struct Outcome {
  int status;
  std::string out;
};

// A shell command's standard output, and how it ended.
Outcome Shell(const std::string& command) {
  FILE* pipe = ::popen(command.c_str(), "r");
  std::string out;
  std::array<char, 4096> buffer{};
  while (const std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) out.append(buffer.data(), n);
  const int status = ::pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

// Standard output and error together, as a person at a terminal sees them.
Outcome Screenart(const std::string& arguments) { return Shell(std::string(SCREENART) + " " + arguments + " 2>&1"); }

// The words are joined with single spaces and no quoting, so the paths must hold no spaces or
// shell characters. Entries count from 1.
std::string EntryArguments(const char* command, const std::string& file, int entry, const std::string& art) {
  return std::string(command) + " " + file + " " + std::to_string(entry) + " " + art;
}

// How import's report of what it wrote begins.
std::string ImportReportStart(const std::string& file, int entry, const std::string& art) {
  // The space after the number is part of the match: without it, a report about entry 12 would
  // pass for one about entry 1.
  return art + " -> " + file + " entry " + std::to_string(entry) + " ";
}

TEST(ScreenartRun, ExportThenImportOfEverySampleEntryLeavesTheFileAsItWas) {
  ScratchFolder folder;
  for (const char* name : {"worlds.dat", "towns.dat"}) {
    const std::string copy = folder / name;
    std::filesystem::copy_file(std::filesystem::path(SAMPLES_DIR) / name, copy);
    const std::vector<std::uint8_t> original = ReadBytes(copy);
    const auto entries = static_cast<int>(original.size() / kScreenRecordSize);
    for (int entry = 1; entry <= entries; ++entry) {
      for (const char* ending : {".ans", ".bin", ".xb"}) {
        const std::string art = folder / ("entry" + std::to_string(entry) + ending);
        const Outcome exported = Screenart(EntryArguments("export", copy, entry, art));
        ASSERT_EQ(exported.status, 0) << exported.out;
        const Outcome imported = Screenart(EntryArguments("import", copy, entry, art));
        ASSERT_EQ(imported.status, 0) << imported.out;
        // After the notes (blinking cells), the report.
        ASSERT_NE(imported.out.find(ImportReportStart(copy, entry, art)), std::string::npos) << imported.out;
      }
    }
    EXPECT_EQ(ReadBytes(copy), original) << name;
  }
}

// The art is exported as .xb and then renamed to .ans. With no -format given, the ending says one
// thing and the content another, and import must exit with 1 and leave the screen file alone.
TEST(ScreenartRun, AFileThatIsNotWhatItsNameSaysIsRefused) {
  ScratchFolder folder;
  const std::string copy = folder / "worlds.dat";
  std::filesystem::copy_file(std::filesystem::path(SAMPLES_DIR) / "worlds.dat", copy);
  // The slash binds tighter than the plus, so the folder's path is formed before it joins the
  // command.
  ASSERT_EQ(Screenart("export " + copy + " 1 " + folder / "castle.xb").status, 0);
  std::filesystem::rename(folder / "castle.xb", folder / "castle.ans");
  const Outcome run = Screenart("import " + copy + " 1 " + folder / "castle.ans");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "screenart: " + folder / "castle.ans" + ": not ANSI art: its SAUCE record says XBin data\n");
  EXPECT_EQ(ReadBytes(copy), ReadBytes((std::filesystem::path(SAMPLES_DIR) / "worlds.dat").string()));
}

// Gives a test its own copy to write to, so the bundled sample stays as it is. copy_file throws if
// the target exists, so a name can be copied into a folder only once.
std::string SampleCopy(const ScratchFolder& folder, const char* name) {
  const std::string copy = folder / name;
  std::filesystem::copy_file(std::filesystem::path(SAMPLES_DIR) / name, copy);
  return copy;
}

// show in a tmux pane wider than the picture: the pane's cells, read back, are the entry's.
TEST(ScreenartRun, ShowDrawsTheEntryInTheTerminal) {
  ScratchFolder folder;
  const std::string worlds = SampleCopy(folder, "worlds.dat");
  // A socket in the scratch folder gives the test a tmux server of its own, and /dev/null keeps
  // the user's settings out of it. The later kill-server therefore ends no other session.
  const std::string tmux = "tmux -u -S " + folder / "tmux.socket" + " -f /dev/null";
  // The pane's shell waits, so that the pane outlives the picture until it is read.
  const std::string show = "env LANG=C.UTF-8 TERM=xterm-256color " + std::string(SCREENART) + " show " + worlds +
                           " 1; " + tmux + " wait-for -S shown; " + tmux + " wait-for read";
  // The pane's command stands in single quotes, so it must contain none itself. At 100 by 25 the
  // pane has room beside and below the 80 by 20 picture.
  ASSERT_EQ(Shell(tmux + " new-session -d -x 100 -y 25 '" + show + "'").status, 0);
  // Returns once the pane's shell has signalled "shown", which it does after show ends, whether or
  // not show succeeded; the cells decide that. Nothing signals "read", so the pane stays until
  // kill-server.
  ASSERT_EQ(Shell(tmux + " wait-for shown").status, 0);
  // tmux may still be taking in the last output; the cursor below the picture says it has.
  bool drawn = false;
  // Up to 1000 tries with 10 ms between them, so about ten seconds before the test gives up.
  for (int attempt = 0; attempt < 1000 && !drawn; ++attempt) {
    // tmux counts from 0, so row 20 is the line right after the picture's rows 0 to 19.
    drawn = Shell(tmux + " display -p '#{cursor_x},#{cursor_y}'").out == "0,20\n";
    if (!drawn) ::usleep(10000);
  }
  // -e keeps the colours as escape sequences and -N keeps trailing spaces; without them the cells'
  // attributes and the blank ends of rows would be lost.
  const Outcome capture = Shell(tmux + " capture-pane -p -e -N");
  // The server goes before the assertions, since a failed ASSERT leaves the test at once and would
  // leave tmux running.
  Shell(tmux + " kill-server");
  ASSERT_TRUE(drawn);
  ASSERT_EQ(capture.status, 0);
  const ScreenBuffer cells = ParseCapturedPane(capture.out);
  const ArtPicture picture = PictureOfRecord(RecordSpan(EntryOf(ReadBytes(worlds), 1).data(), kScreenRecordSize));
  int wrong = 0;
  for (int row = 0; row < kArtRows; ++row) {
    for (int column = 0; column < kArtColumns; ++column) {
      const ArtCell& cell = picture.At(column, row);
      // CellOffset counts columns and rows from 1, the picture from 0. The offset leads to the
      // character, and the attribute is the byte after it.
      const auto at = static_cast<std::size_t>(CellOffset(column + 1, row + 1));
      // The capture gives backgrounds as the eight dark colours.
      const std::uint8_t attribute =
          static_cast<std::uint8_t>((cell.blink ? 0x80 : 0) | (cell.background & 0x07) << 4 | cell.foreground);
      // Blink is bit 7, the background bits 4 to 6, the foreground the low four: blinking 12 on 4
      // makes 0x80 | 0x40 | 0x0C = 0xCC, and background 9 is expected as 1. The counter rises at
      // each mismatch but only the first five are printed.
      if ((cells[at] != cell.character || cells[at + 1] != attribute) && ++wrong <= 5) {
        ADD_FAILURE() << "cell " << column << "," << row << ": " << int{cells[at]} << "/" << int{cells[at + 1]}
                      << ", not " << int{cell.character} << "/" << int{attribute};
      }
    }
  }
  EXPECT_EQ(wrong, 0);
  // Below the picture, the pane is as it was: blank in the default colours.
  EXPECT_EQ(cells[static_cast<std::size_t>(CellOffset(1, kArtRows + 1))], ' ');
  EXPECT_EQ(cells[static_cast<std::size_t>(CellOffset(1, kArtRows + 1)) + 1], 0x07);
}

TEST(ScreenartRun, ExportAllSheetAndTheStandardStreams) {
  ScratchFolder folder;
  const std::string worlds = SampleCopy(folder, "worlds.dat");
  const Outcome all = Screenart("export " + worlds + " all " + folder / "all" + " -format xb");
  ASSERT_EQ(all.status, 0) << all.out;
  std::vector<std::string> names;
  for (const auto& file : std::filesystem::directory_iterator(folder / "all")) {
    names.push_back(file.path().filename().string());
  }
  // A directory is listed in no set order. Sorting also fixes the order of the import below, and
  // text order equals entry order only while the numbers have one digit: "10-" would come before
  // "2-".
  std::ranges::sort(names);
  EXPECT_EQ(names, (std::vector<std::string>{"1-Castle Gate.xb", "2-Forest Path.xb", "3-Harbour.xb", "4.xb",
                                             "5-Night Sky.xb", "6-Desert Dunes.xb"}));
  // The files come back as the entries they were, all in one import.
  const std::string copy = folder / "copy.dat";
  std::string files;
  // Names such as "1-Castle Gate.xb" hold spaces, hence the quotes.
  for (const std::string& name : names) files += " '" + folder / "all" + "/" + name + "'";
  // Entry 0 appends, and copy.dat does not exist yet, so the import creates it with the entries in
  // the order of the arguments.
  ASSERT_EQ(Screenart("import " + copy + " 0" + files).status, 0);
  ASSERT_EQ(ReadBytes(copy).size(), ReadBytes(worlds).size());
  for (int entry = 1; entry <= 6; ++entry) {
    const RecordBytes original = EntryOf(ReadBytes(worlds), entry);
    const RecordBytes again = EntryOf(ReadBytes(copy), entry);
    // Pictures are compared here, not raw bytes, so a difference outside the picture would not
    // show.
    EXPECT_EQ(PictureOfRecord(RecordSpan(again.data(), kScreenRecordSize)),
              PictureOfRecord(RecordSpan(original.data(), kScreenRecordSize)))
        << entry;
  }

  const Outcome sheet = Screenart("sheet " + worlds + " " + folder / "sheet.png");
  ASSERT_EQ(sheet.status, 0) << sheet.out;
  const RgbImage image = ReadPng(folder / "sheet.png");
  // Six entries stand three across and two down. A picture is 80 * 8 = 640 by 20 * 16 = 320
  // pixels, which makes the sheet 1984 wide and 720 high.
  EXPECT_EQ(image.Width(), 16 + 3 * (640 + 16));
  EXPECT_EQ(image.Height(), 16 + 2 * (320 + 16 + 16));

  // Through a pipe: export to standard output, import from standard input.
  const Outcome piped = Shell(std::string(SCREENART) + " export " + worlds + " 3 - -format ans | " + SCREENART +
                              " import " + copy + " 1 - -format ans");
  ASSERT_EQ(piped.status, 0) << piped.out;
  EXPECT_EQ(piped.out, "- -> " + copy + " entry 1 \"Harbour\"\n");
  const RecordBytes harbour = EntryOf(ReadBytes(worlds), 3);
  const RecordBytes first = EntryOf(ReadBytes(copy), 1);
  EXPECT_EQ(PictureOfRecord(RecordSpan(first.data(), kScreenRecordSize)),
            PictureOfRecord(RecordSpan(harbour.data(), kScreenRecordSize)));
}

}  // namespace
