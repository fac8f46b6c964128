/*
 * Produces two ANSI-art files by different routes. SunsetBay paints a grid of cells and leaves the
 * encoding to WriteAnsi, while InnSignText composes the escape sequences itself and
 * WriteArtSamples appends a SAUCE trailer to them. Both end in WriteFile, which throws if the file
 * cannot be written; the folder must already exist.
 */
#include "art_samples.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <ios>
#include <stdexcept>
#include <string>
#include <vector>

#include "ans_writer.h"
#include "sauce.h"

namespace {

constexpr std::uint8_t kFullBlock = 219;
constexpr std::uint8_t kLowerHalf = 220;
constexpr std::uint8_t kUpperHalf = 223;
constexpr std::uint8_t kMediumShade = 177;
constexpr std::uint8_t kWave = '~';

// A sky from dark to bright blue over the sea, a sun of bright backgrounds and a sail.
ArtPicture SunsetBay() {
  // Painted back to front: each later loop overwrites cells of the sky and sea laid down first.
  ArtPicture picture;
  for (int row = 0; row < kArtRows; ++row) {
    for (int column = 0; column < kArtColumns; ++column) {
      ArtCell& cell = picture.At(column, row);
      if (row < 4) cell = {' ', 15, 1, false};
      else if (row < 8) cell = {kMediumShade, 13, 5, false};
      else if (row < 11) cell = {kMediumShade, 14, 12, false};
      else cell = {kWave, static_cast<std::uint8_t>((column + row) % 3 == 0 ? 11 : 9), 1, false};
    }
  }
  for (int row = 6; row <= 10; ++row) {
    // The first and last rows are narrower to round the sun: columns 36 to 43 there, 33 to 46
    // between.
    const int half = row == 6 || row == 10 ? 4 : 7;
    for (int column = 40 - half; column < 40 + half; ++column) picture.At(column, row) = {kFullBlock, 14, 14, false};
  }
  for (int row = 11; row <= 13; ++row) {
    for (int column = 34; column < 46; ++column) picture.At(column, row) = {kWave, 14, 9, false};
  }
  // The sail grows by a cell per row, from one at row 9 to six at row 14, with its left edge fixed
  // at column 14.
  for (int row = 9; row <= 14; ++row) {
    for (int column = 14; column < 14 + (row - 8); ++column) picture.At(column, row) = {kFullBlock, 15, 1, false};
  }
  for (int column = 11; column < 22; ++column) picture.At(column, 15) = {kLowerHalf, 6, 1, false};
  const std::string title = "SUNSET BAY";
  for (std::size_t i = 0; i < title.size(); ++i) {
    picture.At(35 + static_cast<int>(i), 2) = {static_cast<std::uint8_t>(title[i]), 14, 1, false};
  }
  return picture;
}

// Written as an editor writes a sign: clear the screen, draw the frame with cursor moves and
// line ends, come back to saved places for the text, a blinking line at the bottom.
std::string InnSignText() {
  const std::string esc = "\x1b[";
  std::string t = esc + "0m" + esc + "2J";
  // Named for the half of the cell they fill, not their place: bottom makes the frame's upper edge
  // and top its lower edge.
  const std::string top(60, static_cast<char>(kUpperHalf));
  const std::string bottom(60, static_cast<char>(kLowerHalf));
  t += esc + "3;11H" + esc + "1;33;43m" + bottom + "\r\n";
  // Each line end returns to column 1, so 10C moves to column 11, below the corner set by 3;11H.
  // One block, 58 spaces and one block match the 60 cells of the edges.
  const std::string signRow = esc + "10C" + esc + "1;33;43m" + static_cast<char>(kFullBlock) + esc + "0;41m" +
                              std::string(58, ' ') + esc + "1;33;43m" + static_cast<char>(kFullBlock) + "\r\n";
  for (int row = 0; row < 10; ++row) t += signRow;
  t += esc + "10C" + esc + "1;33;43m" + top + "\r\n";
  // The saved place is the start of row 15, just under the frame: one edge row and ten sign rows
  // from row 3, then the lower edge on row 14.
  t += esc + "s" + esc + "6;29H" + esc + "0;1;37;41mTHE  GREEN  DRAGON  INN" + esc + "u";
  t += esc + "8;25H" + esc + "0;32;41mrooms " + static_cast<char>(250) + " ale " + static_cast<char>(250) + " stabling";
  t += esc + "10;32H" + esc + "1;36;41mopen day and night";
  // Posts stand on rows 15 to 19. After the block at column 20 the cursor is at 21, so 40C puts
  // the second at column 61.
  for (int post = 0; post < 5; ++post) {
    t.append(esc).append(std::to_string(15 + post)).append(";20H").append(esc).append("0;33m");
    t += static_cast<char>(kFullBlock);
    t += esc + "40C" + static_cast<char>(kFullBlock);
  }
  t += esc + "20;1H" + esc + "0;32m" + std::string(80, static_cast<char>(kMediumShade));
  t += esc + "18;33H" + esc + "5;1;37;44m VACANCIES " + esc + "0m";
  return t;
}

void WriteFile(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A failed open also leaves the stream in error, so this one check covers opening and writing.
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace

void WriteArtSamples(const std::filesystem::path& folder) {
  WriteFile(folder / "sunset-bay.ans", WriteAnsi(SunsetBay(), "Sunset Bay"));

  const std::string sign = InnSignText();
  std::vector<std::uint8_t> bytes(sign.begin(), sign.end());
  Sauce record;
  record.title = "Green Dragon Inn";
  record.date = SauceDateToday();
  record.dataType = sauce::kCharacter;
  record.fileType = sauce::kAnsi;
  // Width and height in cells; they must follow the drawing, whose ground fills 80 columns on row
  // 20.
  record.info1 = 80;
  record.info2 = 20;
  record.flags = sauce::kEightPixelFont;
  // Made before anything is appended, so the size passed counts the picture's bytes alone.
  const std::vector<std::uint8_t> trailer = SauceTrailer(record, bytes.size());
  bytes.insert(bytes.end(), trailer.begin(), trailer.end());
  WriteFile(folder / "green-dragon-inn.ans", bytes);
}
