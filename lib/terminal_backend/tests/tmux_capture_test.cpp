#include "terminal_backend/tmux_capture.h"

#include <gtest/gtest.h>
#include <cstddef>
#include <cstdint>
#include <string>

namespace {

std::uint8_t CharacterAt(const ScreenBuffer& cells, int column, int row) {
  return cells[static_cast<std::size_t>(CellOffset(column, row))];
}
std::uint8_t AttributeAt(const ScreenBuffer& cells, int column, int row) {
  return cells[static_cast<std::size_t>(CellOffset(column, row)) + 1];
}

TEST(ParseCapturedPane, ColoursAndCharactersBecomePcCells) {
  const ScreenBuffer cells = ParseCapturedPane(
      "\x1b[31;44mR\x1b[0m \x1b[1;32mG\x1b[5;7mX\x1b[0m\n"
      "\xe2\x95\x94\xe2\x82\xac\x1b[38;5;196;48;2;250;250;250mz\n"
      "\xe4\xb8\xad"
      "a\n");
  EXPECT_EQ(CharacterAt(cells, 1, 1), 'R');
  EXPECT_EQ(AttributeAt(cells, 1, 1), 0x14);  // red on blue
  EXPECT_EQ(AttributeAt(cells, 2, 1), 0x07);
  EXPECT_EQ(AttributeAt(cells, 3, 1), 0x0A);         // bold green shows bright
  EXPECT_EQ(AttributeAt(cells, 4, 1), 0x80 | 0xA0);  // blinking, reversed: green background, black text
  EXPECT_EQ(CharacterAt(cells, 1, 2), 0xC9);         // box corner
  EXPECT_EQ(CharacterAt(cells, 2, 2), '?');          // no euro sign in code page 437
  EXPECT_EQ(AttributeAt(cells, 3, 2), 0x74);         // pure red is nearest VGA red; near-white background is light grey
  EXPECT_EQ(CharacterAt(cells, 1, 3), '?');          // a wide character takes two cells
  EXPECT_EQ(CharacterAt(cells, 3, 3), 'a');
  EXPECT_EQ(CharacterAt(cells, 80, 25), ' ');
  EXPECT_EQ(AttributeAt(cells, 80, 25), 0x07);
}

TEST(ParseCapturedPane, EachByteThatIsNotUtf8TakesACellOfItsOwn) {
  // An overlong A, a broken character and one cut short by the end of the line.
  const ScreenBuffer cells = ParseCapturedPane(
      "a\xE0\x81\x81"
      "b\xC3(c\xF0\x9F\n");
  const std::string expected = "a???b?(c??";
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(CharacterAt(cells, static_cast<int>(i) + 1, 1), static_cast<std::uint8_t>(expected[i])) << i;
  }
  EXPECT_EQ(CharacterAt(cells, static_cast<int>(expected.size()) + 1, 1), ' ');
}

TEST(ParseCapturedPane, TextBeyondThePictureIsCut) {
  const ScreenBuffer cells = ParseCapturedPane(std::string(100, 'x') + "\n" + std::string(30, '\n') + "y");
  EXPECT_EQ(CharacterAt(cells, 80, 1), 'x');
  EXPECT_EQ(CharacterAt(cells, 1, 2), ' ');
}

// Parameters of ten or more digits saturate: 4294967327 is 2^32 + 31, which a wrapping count
// would take for 31 (red); a saturated one is no colour at all.
TEST(ParseCapturedPane, HugeParametersSaturateInsteadOfWrapping) {
  const ScreenBuffer cells = ParseCapturedPane(
      "\x1b[4294967327mA\x1b[0;44;99999999999999999999mB\x1b[0;38;5;4294967297mC"
      "\x1b[0;38;2;99999999999;0;0mD\x1b[0;41;00000000000000000032mE\n");
  EXPECT_EQ(AttributeAt(cells, 1, 1), 0x07);
  EXPECT_EQ(AttributeAt(cells, 2, 1), 0x17) << "the colours before the huge parameter still count";
  EXPECT_EQ(AttributeAt(cells, 3, 1), 0x0F) << "xterm colour 255 (the largest int's low byte), near white";
  EXPECT_EQ(CharacterAt(cells, 4, 1), 'D');
  EXPECT_EQ(AttributeAt(cells, 5, 1), 0x42) << "leading zeros are no overflow: 32 is green";
}

}  // namespace
