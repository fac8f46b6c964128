/*
 * Paints sample screens in memory and writes them as fixed-size records, one after another, into
 * three files. Each scene function starts a Screen, layers Fill, Text and Put calls on it, later
 * ones covering earlier ones, and returns it by value. WriteScreenSamples gathers the scenes into
 * lists and WriteScreenFile stores their bytes in list order. Nothing depends on time or random
 * numbers.
 */
#include "screen_samples.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <ios>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "screenfile/screen_record.h"

namespace {

// PC text colours.
enum Color : std::uint8_t {
  // The order fixes the numbers stored in the cells, black 0 to white 15. ColourChart and
  // DungeonRoom cast plain numbers to these colours, so entries must not be moved.
  kBlack,
  kBlue,
  kGreen,
  kCyan,
  kRed,
  kMagenta,
  kBrown,
  kLightGrey,
  kDarkGrey,
  kLightBlue,
  kLightGreen,
  kLightCyan,
  kLightRed,
  kLightMagenta,
  kYellow,
  kWhite,
};
// Must stay above the largest colour, 15, so that the sum remains distinct: yellow 14 becomes 30.
constexpr std::uint8_t kBlinking = 16;  // added to a foreground colour

// One screen record being painted: its name and its 80x20 cells.
class Screen {
 public:
  explicit Screen(std::string_view name) { SetName(name); }
  // Any length byte, as damaged or unnamed records have.
  Screen(std::uint8_t lengthByte, std::string_view chars) {
    // SetName stores the real length first, so the given byte has to be written after it.
    SetName(chars);
    bytes_[0] = lengthByte;
  }

  // Both corners are included: 34, 8 to 45, 15 covers 12 columns and 8 rows. A right or bottom
  // smaller than its opposite paints nothing.
  Screen& Fill(int left, int top, int right, int bottom, std::uint8_t foreground, std::uint8_t background,
               std::uint8_t character) {
    for (int column = left; column <= right; ++column) {
      for (int row = top; row <= bottom; ++row) Put(column, row, foreground, background, character);
    }
    return *this;
  }
  // Text does not wrap; characters past the right edge are dropped by Put.
  Screen& Text(int column, int row, std::string_view text, std::uint8_t foreground, std::uint8_t background) {
    for (char c : text) Put(column++, row, foreground, background, static_cast<std::uint8_t>(c));
    return *this;
  }
  Screen& Put(int column, int row, std::uint8_t foreground, std::uint8_t background, std::uint8_t character) {
    // Cells outside the screen are skipped, so scenes may draw over the edges without writing to a
    // wrong place in the record.
    if (column < 0 || column >= kRecordColumns || row < 0 || row >= kRecordRows) return *this;
    const int at = RecordCellOffset(column, row);
    // A cell is three bytes in a row: foreground, background, character.
    bytes_[at] = foreground;
    bytes_[at + 1] = background;
    bytes_[at + 2] = character;
    return *this;
  }
  const std::array<std::uint8_t, kScreenRecordSize>& Bytes() const { return bytes_; }

 private:
  void SetName(std::string_view name) {
    // Checked before anything is copied, since a longer name would run past the room kept for it.
    if (name.size() > kNameRoom) throw std::length_error("a screen name longer than its room");
    bytes_[0] = static_cast<std::uint8_t>(name.size());
    for (std::size_t i = 0; i < name.size(); ++i) bytes_[1 + i] = static_cast<std::uint8_t>(name[i]);
  }

  // Starts as zeros, so the bytes after a short name and any unpainted cells are 0.
  std::array<std::uint8_t, kScreenRecordSize> bytes_{};
};

// Code page 437 characters used in the pictures.
constexpr std::uint8_t kFullBlock = 219;
constexpr std::uint8_t kLightShade = 176;
constexpr std::uint8_t kMediumShade = 177;
constexpr std::uint8_t kSpade = 6;
constexpr std::uint8_t kClub = 5;
constexpr std::uint8_t kMiddleDot = 250;
constexpr std::uint8_t kWave = '~';
constexpr std::uint8_t kStar = 15;

// A little deterministic scatter, so that the files come out the same on every build.
int Scatter(int column, int row, int salt) { return (column * 73 + row * 151 + salt * 29) % 97; }

Screen CastleGate() {
  Screen s("Castle Gate");
  s.Fill(0, 0, 79, 9, kWhite, kBlue, ' ').Fill(0, 10, 79, 19, kLightGreen, kGreen, kLightShade);
  s.Fill(20, 3, 59, 15, kLightGrey, kLightGrey, kMediumShade).Fill(34, 8, 45, 15, kBlack, kBlack, ' ');
  // Ten merlons, two cells wide with gaps of two, from column 20 to 57 on top of the wall.
  for (int merlon = 20; merlon <= 58; merlon += 4) s.Fill(merlon, 2, merlon + 1, 2, kLightGrey, kBlue, kFullBlock);
  s.Fill(37, 16, 42, 19, kBrown, kBrown, kMediumShade);
  return s.Text(33, 5, "CASTLE  GATE", kYellow, kLightGrey);
}

Screen ForestPath() {
  Screen s("Forest Path");
  s.Fill(0, 0, 79, 19, kGreen, kBlack, ' ');
  for (int column = 0; column < 80; ++column) {
    for (int row = 0; row < 20; ++row) {
      // The pick runs from 0 to 96: below 20 gives a spade, 20 to 29 a club, and the rest stays
      // empty. Cell 0, 0 gets 29, a club; cell 1, 0 gets 102 % 97 = 5, a spade.
      const int pick = Scatter(column, row, 1);
      if (pick < 20) s.Put(column, row, kLightGreen, kBlack, kSpade);
      if (pick >= 20 && pick < 30) s.Put(column, row, kGreen, kBlack, kClub);
    }
  }
  // The path shifts right by one column every four rows, from 36-41 at the top to 40-45 at the
  // bottom. It comes after the trees to cover those in its way.
  for (int row = 0; row < 20; ++row) s.Fill(36 + row / 4, row, 41 + row / 4, row, kBrown, kBrown, kLightShade);
  return s.Text(2, 18, "Forest Path", kYellow, kBlack);
}

Screen Harbour() {
  Screen s("Harbour");
  s.Fill(0, 0, 79, 7, kWhite, kCyan, ' ').Fill(0, 8, 79, 19, kLightCyan, kBlue, kWave);
  s.Fill(0, 6, 14, 19, kBrown, kBrown, kMediumShade);
  // Hulls start at columns 22, 40 and 58, each a row lower than the last, with the mast one row
  // above its hull.
  for (int boat = 0; boat < 3; ++boat) {
    const int left = 22 + boat * 18;
    s.Fill(left, 11 + boat, left + 9, 11 + boat, kRed, kBlue, kFullBlock).Put(left + 4, 10 + boat, kWhite, kBlue, '|');
  }
  return s.Text(60, 2, "THE HARBOUR", kBlue, kCyan);
}

Screen NightSky() {
  Screen s("Night Sky");
  s.Fill(0, 0, 79, 19, kWhite, kBlack, ' ');
  for (int column = 0; column < 80; ++column) {
    for (int row = 0; row < 16; ++row) {
      const int pick = Scatter(column, row, 7);
      // Both ranges are small, 4 and 5 picks of 97, which keeps the sky mostly empty.
      if (pick < 4) s.Put(column, row, kYellow + kBlinking, kBlack, kStar);
      if (pick >= 4 && pick < 9) s.Put(column, row, kWhite, kBlack, '.');
    }
  }
  s.Fill(0, 16, 79, 19, kDarkGrey, kBlack, kFullBlock);
  return s.Text(60, 3, "( )", kYellow, kBlack);
}

Screen Desert() {
  Screen s("Desert Dunes");
  s.Fill(0, 0, 79, 5, kYellow, kCyan, ' ').Fill(0, 6, 79, 19, kYellow, kBrown, kMiddleDot);
  // The lighter line steps through rows 6, 7 and 8, six columns each, then starts again at row 6.
  for (int column = 0; column < 80; ++column) s.Put(column, 6 + (column / 6) % 3, kYellow, kBrown, kLightShade);
  return s.Fill(70, 1, 73, 2, kYellow, kCyan, kFullBlock);
}

Screen ColourChart(std::uint8_t lengthByte) {
  Screen s(lengthByte, "");
  for (int background = 0; background < 8; ++background) {
    for (int foreground = 0; foreground < 16; ++foreground) {
      // Sixteen blocks of 5 columns fill the width of 80, and eight of 2 rows fill rows 2 to 17.
      // Colour 15 on 7 lands in columns 75 to 79, rows 16 and 17, as the letter P.
      s.Fill(foreground * 5, background * 2 + 2, foreground * 5 + 4, background * 2 + 3,
             static_cast<std::uint8_t>(foreground), static_cast<std::uint8_t>(background), 'A' + foreground);
    }
  }
  return s.Text(26, 0, "sixteen colours on eight", kWhite, kBlack);
}

Screen Building(std::string_view name, std::uint8_t wall, std::uint8_t roof, int salt) {
  Screen s(name);
  s.Fill(0, 0, 79, 19, kWhite, kBlue, ' ').Fill(0, 17, 79, 19, kDarkGrey, kLightGrey, kMiddleDot);
  // The salt only moves the house: 1 puts the wall at columns 11 to 51 and the roof at 9 to 53.
  // The remainder keeps left at 29 or less, so the roof ends by column 71.
  const int left = 10 + salt % 20;
  s.Fill(left, 6, left + 40, 16, wall, wall, kMediumShade).Fill(left - 2, 4, left + 42, 5, roof, roof, kFullBlock);
  for (int window = 0; window < 4; ++window)
    s.Fill(left + 3 + window * 10, 8, left + 6 + window * 10, 10, kYellow, kBlack, kFullBlock);
  // Five columns in the middle of the 41-column wall, below the windows, which end at row 10.
  s.Fill(left + 18, 12, left + 22, 16, kBrown, kBlack, kFullBlock);
  return s.Text(left + 2, 2, name, kYellow, kBlue);
}

Screen DungeonRoom(int number) {
  // The leading zero gives all names below 100 the same length.
  const std::string name = std::string("Dungeon Room ") + (number < 10 ? "0" : "") + std::to_string(number);
  Screen s(name);
  // Gives 1 to 6, so the wall is never black on the black floor; room 16 gets 1 + 4 = 5.
  const auto wall = static_cast<std::uint8_t>(1 + number % 6);
  s.Fill(0, 0, 79, 19, wall, kBlack, kFullBlock).Fill(2, 1, 77, 18, kDarkGrey, kBlack, kMiddleDot);
  // Openings in the top and bottom walls, cut after the walls are painted.
  s.Fill(38, 0, 41, 0, kBlack, kBlack, ' ').Fill(38, 19, 41, 19, kBlack, kBlack, ' ');
  // None to four pillars: room 16 has one, room 15 has none.
  for (int pillar = 0; pillar < number % 5; ++pillar)
    s.Fill(12 + pillar * 14, 7, 14 + pillar * 14, 11, wall, kBlack, kFullBlock);
  // The mark moves with the number: room 16 has it at column 42, row 8, blinking because 16
  // divides by 4. For rooms 1 to 25 it stays within columns 12 to 60 and rows 4 to 15, inside the
  // walls.
  s.Put(10 + number * 2, 4 + number % 12, kLightRed + (number % 4 == 0 ? kBlinking : 0), kBlack, 2);
  return s.Text(4, 2, name, kWhite, kBlack);
}

// Records have no header or separator, so a screen's position in the list alone decides its offset
// in the file.
void WriteScreenFile(const std::filesystem::path& file, const std::vector<Screen>& screens) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  for (const Screen& screen : screens) {
    out.write(reinterpret_cast<const char*>(screen.Bytes().data()), kScreenRecordSize);
  }
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace

void WriteScreenSamples(const std::filesystem::path& folder) {
  // An unnamed screen (length 0) and one whose length byte reads as negative (200).
  WriteScreenFile(folder / "worlds.dat", {CastleGate(), ForestPath(), Harbour(), ColourChart(0), NightSky(), Desert()});
  // Salts 1 to 11 give each building its own left edge, columns 11 to 21. The chart's length byte
  // 200 is -56 when taken as signed.
  WriteScreenFile(folder / "towns.dat",
                  {Building("Market Square", kRed, kDarkGrey, 1), Building("Inn of the Green Door", kBrown, kGreen, 2),
                   Building("Blacksmith", kDarkGrey, kRed, 3), Building("Temple", kLightGrey, kYellow, 4),
                   Building("Town Hall", kCyan, kBlue, 5), ColourChart(200), Building("Bakery", kLightRed, kBrown, 6),
                   Building("Library", kMagenta, kDarkGrey, 7), Building("Stables", kBrown, kBrown, 8),
                   Building("Guard Tower", kLightGrey, kRed, 9), Building("Harbour Office", kBlue, kCyan, 10),
                   Building("Old Mill", kBrown, kLightGrey, 11)});
  std::vector<Screen> dungeon;
  // Rooms go in by number, so room 16 is the sixteenth record; the entry list picture's test looks
  // for that name.
  for (int room = 1; room <= 25; ++room) dungeon.push_back(DungeonRoom(room));
  WriteScreenFile(folder / "dungeon.dat", dungeon);
}
