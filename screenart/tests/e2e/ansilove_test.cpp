// What screenart exports, as the real ansilove draws it: the colour in the middle of each
// cell's upper and lower half is the VGA colour of the cell's foreground and background.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

#include "art_formats.h"
#include "art_reading.h"
#include "console/pc_palette.h"
#include "nearest_pc_colour.h"
#include "testsupport/file_bytes.h"
#include "testsupport/png_reader.h"
#include "testsupport/scratch_folder.h"
#include "testsupport/screen_files.h"

namespace {

constexpr std::uint8_t kUpperHalfBlock = 223;

// Every pair of the 16 foregrounds and 16 backgrounds, the foreground above, the background below.
ArtPicture AllColours() {
  ArtPicture picture;
  for (int row = 0; row < kArtRows; ++row) {
    for (int column = 0; column < kArtColumns; ++column) {
      const int index = row * kArtColumns + column;
      picture.At(column, row) = {kUpperHalfBlock, static_cast<std::uint8_t>(index % 16),
                                 static_cast<std::uint8_t>(index / 16 % 16), false};
    }
  }
  return picture;
}

// Blinking cells on the eight plain backgrounds, which a still picture shows steady.
ArtPicture BlinkingColours() {
  ArtPicture picture = AllColours();
  for (int row = 0; row < kArtRows; ++row) {
    for (int column = 0; column < kArtColumns; ++column) {
      ArtCell& cell = picture.At(column, row);
      cell.background &= 0x07;
      cell.blink = (column + row) % 2 == 0;
    }
  }
  return picture;
}

// -S: the render options (width, iCE colours, font) come from the SAUCE record, as an art
// viewer takes them. ansilove does not take the iCE flag of a .bin file's record; it must be
// told with -i. Nor does it take a .bin's width from the file type, where BinaryText keeps it:
// it reads the first number, which BinaryText leaves 0, and draws 160 columns even with -c, so
// a .bin is drawn without -S, its width told with -c.
// columns: -c, the width of a file that no SAUCE record gives one.
bool Ansilove(const std::string& input, const std::string& output, bool iceColours, const std::string& columns = "") {
  const bool binaryText = input.ends_with(".bin");
  const std::string width = "-c" + (binaryText ? std::string("80") : columns);
  std::vector<const char*> command = {"ansilove", "-q",           binaryText || !columns.empty() ? width.c_str() : "-S",
                                      "-o",       output.c_str(), input.c_str()};
  if (iceColours) command.insert(command.begin() + 1, "-i");
  command.push_back(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    const int devNull = ::open("/dev/null", O_WRONLY);
    dup2(devNull, 1);
    execvp(command[0], const_cast<char* const*>(command.data()));
    _exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Each cell of the picture against ansilove's drawing of it; how many cells are drawn wrong,
// the first few of them reported with what the check says of them.
int CellsDrawnWrong(const ArtPicture& picture,
                    const std::function<std::string(int column, int row, const ArtCell& cell)>& wrongness) {
  int wrong = 0;
  for (int row = 0; row < kArtRows; ++row) {
    for (int column = 0; column < kArtColumns; ++column) {
      const std::string problem = wrongness(column, row, picture.At(column, row));
      if (!problem.empty() && ++wrong <= 5) ADD_FAILURE() << "cell " << column << "," << row << ": " << problem;
    }
  }
  return wrong;
}

struct Case {
  const char* name;
  ArtPicture picture;
};

class AnsiloveDraws : public testing::TestWithParam<std::string> {};

TEST_P(AnsiloveDraws, EachCellInItsVgaColours) {
  ScratchFolder folder;
  std::vector<Case> cases = {{"all", AllColours()}};
  // ansilove draws bit 7 of .bin and .xb cells as a bright background even where the file says
  // it blinks, so only ANSI text shows blinking cells steady there.
  if (GetParam() == ".ans") cases.push_back({"blinking", BlinkingColours()});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string art = folder / (std::string(c.name) + GetParam());
    WriteBytes(art, ArtBytes(*FormatOfName(art), c.picture, "colours"));
    const std::string png = folder / (std::string(c.name) + ".png");
    ASSERT_TRUE(Ansilove(art, png, GetParam() == ".bin" && UsesBrightBackgrounds(c.picture)))
        << "ansilove failed on " << art;
    const RgbImage image = ReadPng(png);
    ASSERT_EQ(image.Width(), kArtColumns * 8);
    ASSERT_EQ(image.Height(), kArtRows * 16);
    const int wrong = CellsDrawnWrong(c.picture, [&](int column, int row, const ArtCell& cell) {
      const Rgb upper = image.At(column * 8 + 4, row * 16 + 4);
      const Rgb lower = image.At(column * 8 + 4, row * 16 + 12);
      if (upper == kVgaPalette[cell.foreground] && lower == kVgaPalette[cell.background]) return std::string();
      std::ostringstream problem;
      problem << "foreground " << int(cell.foreground) << " background " << int(cell.background) << " drawn as "
              << int(upper.red) << "," << int(upper.green) << "," << int(upper.blue) << " over " << int(lower.red)
              << "," << int(lower.green) << "," << int(lower.blue);
      return problem.str();
    });
    EXPECT_EQ(wrong, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Formats, AnsiloveDraws, testing::Values(".ans", ".bin", ".xb"),
                         [](const testing::TestParamInfo<std::string>& param) { return param.param.substr(1); });

// All 256 characters, each cell in colours of its own, so that a cell drawn out of its place
// shows in the wrong colours.
ArtPicture AllCharacters() {
  ArtPicture picture;
  for (int index = 0; index < kArtCells; ++index) {
    const int background = index / 15 % 8;
    picture.At(index % kArtColumns, index / kArtColumns) = {
        static_cast<std::uint8_t>(index % 256), static_cast<std::uint8_t>((background + 1 + index % 15) % 16),
        static_cast<std::uint8_t>(background), false};
  }
  return picture;
}

// The art's cell that is the picture's top left.
struct Origin {
  int left = 0;
  int top = 0;
};

// Each pixel of ansilove's drawing of a cell is the cell's foreground or background; for art in
// 24-bit colours, the nearest of the 16 to the pixel is.
int CellsOutOfPlace(const ArtPicture& picture, const RgbImage& image, Origin origin = {}, bool nearest = false) {
  return CellsDrawnWrong(picture, [&](int column, int row, const ArtCell& cell) {
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 8; ++x) {
        const Rgb pixel = image.At((origin.left + column) * 8 + x, (origin.top + row) * 16 + y);
        const Rgb drawn = nearest ? kVgaPalette[NearestPcColour(pixel.red, pixel.green, pixel.blue).colour] : pixel;
        if (drawn != kVgaPalette[cell.foreground] && drawn != kVgaPalette[cell.background]) {
          return "pixel " + std::to_string(x) + "," + std::to_string(y);
        }
      }
    }
    return std::string();
  });
}

// Characters that viewers act on (backspace, tab, line ends, end of file, escape) are written so
// that every other cell stays in its place.
TEST(AnsiloveDrawsAns, AllCharactersInTheirPlaces) {
  ScratchFolder folder;
  const std::string art = folder / "characters.ans";
  WriteBytes(art, ArtBytes(ArtFormat::kAnsi, AllCharacters(), "characters"));
  const std::string png = folder / "characters.png";
  ASSERT_TRUE(Ansilove(art, png, false));
  const RgbImage image = ReadPng(png);
  ASSERT_EQ(image.Width(), kArtColumns * 8);
  ASSERT_EQ(image.Height(), kArtRows * 16);
  EXPECT_EQ(CellsOutOfPlace(AllCharacters(), image), 0);
}

// Our PNG of an entry holding all 256 characters, and ansilove's drawing of our .bin of it, agree
// in every pixel: both draw with code page 437's VGA font.
TEST(AnsiloveDrawsPng, AsWeDrawTheSameEntry) {
  ScratchFolder folder;
  RecordBytes record(kScreenRecordSize, 0);
  PutPicture(AllCharacters(), MutableRecordSpan(record.data(), kScreenRecordSize));
  WriteScreenFile(folder / "characters.dat", {record});
  for (const char* ending : {".png", ".bin"}) {
    const std::string command = std::string(SCREENART) + " export " + folder / "characters.dat" + " 1 " +
                                folder / ("characters" + std::string(ending)) + " >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  }
  ASSERT_TRUE(Ansilove(folder / "characters.bin", folder / "ansilove.png", false));
  const RgbImage ours = ReadPng(folder / "characters.png");
  const RgbImage theirs = ReadPng(folder / "ansilove.png");
  ASSERT_EQ(ours.Width(), theirs.Width());
  ASSERT_EQ(ours.Height(), theirs.Height());
  const auto agreeing = std::inner_product(ours.Pixels().begin(), ours.Pixels().end(), theirs.Pixels().begin(),
                                           std::size_t{0}, std::plus<>(), std::equal_to<>());
  std::cout << "pixels agreeing with ansilove: " << agreeing << " of " << ours.Pixels().size() << "\n";
  EXPECT_EQ(agreeing, ours.Pixels().size());
}

struct SampleCase {
  const char* name;
  int columns;  // as the art is drawn
  int rows;
  std::string width;  // -width and ansilove's -c, for the file without a SAUCE record
  Origin origin;      // -left and -top, from 0
  bool trueColour = false;
};

// The sample pictures, written with cursor moves, line ends and saved positions, wider and taller
// than the picture and in 24-bit colours, put every cell where ansilove puts it: each pixel of
// ansilove's cell is the cell's foreground or background, in any window of the art.
TEST(AnsiloveReads, TheSamplePicturesAsWeDo) {
  ScratchFolder folder;
  const SampleCase cases[] = {
      {"sunset-bay.ans", 80, 20, "", {}},
      {"green-dragon-inn.ans", 80, 20, "", {}},
      {"wide-coast.ans", 132, 24, "132", {}},
      {"wide-coast.ans", 132, 24, "132", {52, 3}},
      {"tall-tower.ans", 80, 60, "", {0, 40}},
      {"tall-tower.ans", 80, 60, "", {0, 23}},
      {"true-colour-lagoon.ans", 80, 20, "", {}, true},
  };
  for (const SampleCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.name << " from column " << c.origin.left << ", row " << c.origin.top);
    const std::string art = (std::filesystem::path(SAMPLES_DIR) / "art" / c.name).string();
    ArtReading reading;
    if (!c.width.empty()) reading.width = std::stoi(c.width);
    reading.window = {c.origin.left, c.origin.top};
    const ArtPicture picture = ReadArtBytes(ArtFormat::kAnsi, ReadBytes(art), reading).picture;
    const std::string png = folder / "sample.png";
    ASSERT_TRUE(Ansilove(art, png, false, c.width));
    const RgbImage image = ReadPng(png);
    ASSERT_EQ(image.Width(), c.columns * 8);
    ASSERT_EQ(image.Height(), c.rows * 16);
    EXPECT_EQ(CellsOutOfPlace(picture, image, c.origin, c.trueColour), 0);
  }
}

}  // namespace
