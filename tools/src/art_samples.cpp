#include "art_samples.h"

#include <array>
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

// A coast 132 columns wide, as DOS art for wide text modes was drawn: no SAUCE record, lines of
// different lengths (up to 131 columns, blanks at their ends left out) ending in CR LF, so that
// only -width reads it as drawn. Bands of colour every 12 columns show a column out of place.
std::string WideCoastText() {
  const std::string esc = "\x1b[";
  const std::array<char, 4> shapes = {static_cast<char>(kMediumShade), static_cast<char>(kWave),
                                      static_cast<char>(kUpperHalf), 'o'};
  std::string t;
  for (int row = 0; row < 24; ++row) {
    const int length = 131 - (row * 7) % 12;
    for (int column = 0; column < length; ++column) {
      if (column % 12 == 0) {
        const int background = (column / 12 + row / 6) % 8;
        t += esc + "0;" + (row % 2 == 0 ? "1;" : "") + std::to_string(30 + (background + 3) % 8) + ";" +
             std::to_string(40 + background) + "m";
      }
      t += shapes[static_cast<std::size_t>(column + row) % shapes.size()];
    }
    t += esc + "0m\r\n";
  }
  t += esc + "12;100H" + esc + "1;37;44m WIDE COAST " + esc + "0m";
  return t;
}

// A tower 60 rows tall in a SAUCE record that says so, each row numbered at its left, written
// as editors write tall art: whole rows that wrap, no line ends.
std::string TallTowerText() {
  const std::string esc = "\x1b[";
  std::string t = esc + "0m";
  for (int row = 0; row < 60; ++row) {
    std::string number = std::to_string(row + 1);
    number.insert(0, 3 - number.size(), ' ');
    t.append(esc).append("0;33;40m").append(number).append(" ");
    const int stone = row % 5 == 4 ? 7 : 0;
    t += esc + "0;" + std::to_string(30 + (row / 10) % 8) + ";" + std::to_string(40 + stone) + "m";
    for (int column = 4; column < 80; ++column) {
      const bool wall = column >= 30 && column < 50;
      const bool window = wall && row % 5 == 2 && column % 6 == 3;
      t += window ? ' ' : static_cast<char>(wall ? kFullBlock : (column + row) % 9 == 0 ? '*' : ' ');
    }
  }
  return t;
}

// A lagoon in 24-bit colours as PabloDraw writes them with iCE colours: each cell's colours as the
// nearest of the 16 first (blink for a bright background), then exactly (ESC[1;r;g;bt for the
// foreground, ESC[0;r;g;bt for the background). The sand is bold brown, given exactly.
std::string TrueColourLagoonText() {
  const std::string esc = "\x1b[";
  std::string t = esc + "0m";
  const auto rgb = [&esc](int which, int red, int green, int blue) {
    return esc + std::to_string(which) + ";" + std::to_string(red) + ";" + std::to_string(green) + ";" +
           std::to_string(blue) + "t";
  };
  for (int row = 0; row < kArtRows; ++row) {
    for (int column = 0; column < kArtColumns; ++column) {
      if (row < 8) {
        // A sky from deep to pale blue.
        t += esc + (row < 3 ? "0;37;44m" : "0;5;37;44m") + rgb(0, 20 + row * 12, 60 + row * 20, 140 + row * 14) +
             rgb(1, 250, 250, 250) + (column % 13 == 5 ? '*' : ' ');
      } else if (row < 14) {
        t += esc + "0;5;36;46m" + rgb(0, 0, 150 + (column % 20) * 5, 170 + row * 4) + rgb(1, 200, 255, 255) +
             static_cast<char>(kWave);
      } else if (row < 17) {
        t += esc + "0;1;33;40m" + rgb(1, 166, 100, 58) + rgb(0, 90, 60, 20) + static_cast<char>(kMediumShade);
      } else {
        // The basic colours with iCE colours' blink: a bright background without 24 bits.
        t += esc + "0;32;5;42m" + static_cast<char>(kLowerHalf);
      }
    }
  }
  return t + esc + "0m";
}

std::vector<std::uint8_t> WithSauce(const std::string& text, const std::string& title, std::uint16_t rows,
                                    std::uint8_t flags) {
  std::vector<std::uint8_t> bytes(text.begin(), text.end());
  Sauce record;
  record.title = title;
  record.date = SauceDateToday();
  record.dataType = sauce::kCharacter;
  record.fileType = sauce::kAnsi;
  record.info1 = kArtColumns;
  record.info2 = rows;
  record.flags = flags;
  const std::vector<std::uint8_t> trailer = SauceTrailer(record, bytes.size());
  bytes.insert(bytes.end(), trailer.begin(), trailer.end());
  return bytes;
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

  WriteFile(folder / "green-dragon-inn.ans",
            WithSauce(InnSignText(), "Green Dragon Inn", kArtRows, sauce::kEightPixelFont));
  const std::string coast = WideCoastText();
  WriteFile(folder / "wide-coast.ans", std::vector<std::uint8_t>(coast.begin(), coast.end()));
  WriteFile(folder / "tall-tower.ans", WithSauce(TallTowerText(), "Tall Tower", 60, sauce::kEightPixelFont));
  WriteFile(folder / "true-colour-lagoon.ans",
            WithSauce(TrueColourLagoonText(), "True Colour Lagoon", kArtRows,
                      static_cast<std::uint8_t>(sauce::kEightPixelFont | sauce::kIceColours)));
}
