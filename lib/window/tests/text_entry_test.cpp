/*
 * Runs GetInput against scripted keys, pastes and mouse events and checks both the text it returns
 * and what the field shows. The table cases share one parameterized test, which plays a case's
 * script, calls Enter and compares result, field and neighbouring cells. Separate tests cover the
 * overflow marker, the cursor, input from before the field opened, the returned block and the
 * conversion between terminated and counted text. Scripts are queued first, since GetInput returns
 * only after Enter or Esc.
 */
#include "window/text_entry.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "console/mouse.h"
#include "console/us_keyboard.h"
#include "testsupport/headless_console_test.h"

namespace {

constexpr std::uint8_t kColumn = 10;
constexpr std::uint8_t kRow = 5;
constexpr std::uint8_t kFieldAttribute = 0x70;  // black on light grey
// The field attribute 0x70 with the top bit, 0x80, added; in text mode that bit makes the
// character blink.
constexpr std::uint8_t kMarkerAttribute = 0xF0;

// Throws through value() when the key has no word with these modifiers, so a bad constant below
// stops the tests at start-up.
std::uint16_t Word(PcKey key, Modifiers modifiers = {}) { return WordForKey(key, modifiers).value(); }

const std::uint16_t kEsc = Word(PcKey::kEsc);
const std::uint16_t kEnter = Word(PcKey::kEnter);
const std::uint16_t kBackspace = Word(PcKey::kBackspace);
const std::uint16_t kCtrlBackspace = Word(PcKey::kBackspace, {.ctrl = true});

class TextEntryTest : public HeadlessConsoleTest {
 protected:
  void SetUp() override {
    HeadlessConsoleTest::SetUp();
    FillScreen('.', 0x07);
  }

  std::string Enter(const char* initial, std::uint16_t maximum, std::uint16_t width, const char* allowed = nullptr) {
    // The block is owned by text and freed on return. The result is a copy up to the terminator,
    // so bytes behind it are not seen here.
    const std::unique_ptr<char[]> text = GetInput(initial, maximum, width, allowed, kColumn, kRow, 0, 7);
    return text.get();
  }
};

// maximum limits the characters of the text, width the cells of the field; the expected field must
// therefore be padded with spaces to exactly width characters.
struct EntryCase {
  const char* name;
  const char* initial;
  std::uint16_t maximum;
  std::uint16_t width;
  const char* allowed;
  std::function<void(HeadlessBackend&)> script;
  std::string result;
  std::string field;  // what the field shows at the end, blanks as spaces
};

void PrintTo(const EntryCase& c, std::ostream* out) { *out << c.name; }

class TextEntryCases : public TextEntryTest, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(TextEntryCases, GivesTheTextAndShowsIt) {
  const EntryCase& c = GetParam();
  c.script(console);
  EXPECT_EQ(Enter(c.initial, c.maximum, c.width, c.allowed), c.result);
  EXPECT_EQ(console.PendingSteps(), 0u);
  EXPECT_EQ(console.Text(kColumn, kRow, c.width), c.field);
  // The dots on both sides must survive: the field takes columns 10 to 10 + width - 1 and nothing
  // beyond.
  EXPECT_EQ(console.Character(kColumn - 1, kRow), '.');
  EXPECT_EQ(console.Character(kColumn + c.width, kRow), '.');
  for (int column = kColumn + 1; column < kColumn + c.width; ++column) {
    EXPECT_EQ(console.Attribute(column, kRow), kFieldAttribute) << column;
  }
  EXPECT_EQ(console.Screen().cursorShape, CursorShape::Hidden);
}

std::string CaseName(const ::testing::TestParamInfo<EntryCase>& info) { return info.param.name; }

const EntryCase kEntryCases[] = {
    {"EscAfterEditingGivesBackTheInitialText", "ABC", 10, 10, nullptr,
     [](HeadlessBackend& c) {
       c.Type("DE");
       c.Key(kBackspace).Key(kBackspace).Key(kBackspace).Type("x");
       c.Key(kEsc);
     },
     "ABC", "ABC       "},
    {"EscWithoutInitialTextGivesAnEmptyText", nullptr, 10, 10, nullptr,
     [](HeadlessBackend& c) {
       c.Type("typed");
       c.Key(kEsc);
     },
     "", "          "},
    {"EnterOnAnUntouchedFieldGivesTheInitialText", "HELLO", 10, 8, nullptr, [](HeadlessBackend& c) { c.Key(kEnter); },
     "HELLO", "HELLO   "},
    {"InitialTextIsCutToTheMaximum", "ABCDEFGH", 5, 5, nullptr, [](HeadlessBackend& c) { c.Key(kEnter); }, "ABCDE",
     "ABCDE"},
    {"DigitsOnlyUntilTheMaximum", nullptr, 4, 4, "1234567890",
     [](HeadlessBackend& c) {
       // Of these only 1, 2, 3 and 4 get in: the letters and signs are not allowed, and from 5 on
       // the text is full.
       c.Type("1a-.2B34567");
       c.Key(kEnter);
     },
     "1234", "1234"},
    {"CtrlBackspaceThenEscGivesBackTheInitialText", "ABC", 10, 10, nullptr,
     [](HeadlessBackend& c) {
       c.Key(kCtrlBackspace).Type("Z");
       c.Key(kEsc);
     },
     "ABC", "ABC       "},
    {"CtrlBackspaceEmptiesTheField", "ABCDEF", 10, 10, nullptr,
     [](HeadlessBackend& c) {
       c.Key(kCtrlBackspace).Type("Z");
       c.Key(kEnter);
     },
     "Z", "Z         "},
    {"BackspaceOnAnEmptyTextDoesNothing", nullptr, 10, 6, nullptr,
     [](HeadlessBackend& c) {
       c.Key(kBackspace).Type("AB");
       c.Key(kBackspace).Key(kBackspace).Key(kBackspace).Type("C");
       c.Key(kEnter);
     },
     "C", "C     "},
    {"ControlCodesAndDelAreTypedAndKeysAboveTheCharactersIgnored", nullptr, 10, 10, nullptr,
     [](HeadlessBackend& c) {
       // Five keys give three characters: the tab is entered as itself, the letter ends the text,
       // and the three keys between them add just one '.'.
       c.Key(Word(PcKey::kTab)).Key(Word(PcKey::kDelete)).Key(Word(PcKey::kF1)).Key(Word(PcKey::kUp));
       c.Type("a");
       c.Key(kEnter);
     },
     "\t.a", "\t.a       "},
    {"APasteIsTextUpToTheRoomAndNothingInItIsAKey", "x", 5, 5, nullptr,
     [](HeadlessBackend& c) {
       // One place is taken by x, so the paste has room for four characters and def is dropped.
       c.Paste("ab]cdef");
       c.Key(kEnter);
     },
     "xab]c", "xab]c"},
    {"APasteKeepsToTheAllowedCharacters", nullptr, 9, 9, "1234567890",
     [](HeadlessBackend& c) {
       c.Paste("1 000,50 $");
       c.Type("7");
       c.Key(kEnter);
     },
     "1000507", "1000507  "},
    {"MouseClicksDuringEntryHaveNoEffect", nullptr, 10, 10, nullptr,
     [](HeadlessBackend& c) {
       c.Type("AB").Click(11, 5).MoveMouse(40, 20).Press(MouseDriver::kRight).Release(MouseDriver::kRight);
       c.Type("C");
       c.Key(kEnter);
     },
     "ABC", "ABC       "},
};

INSTANTIATE_TEST_SUITE_P(Keys, TextEntryCases, ::testing::ValuesIn(kEntryCases), CaseName);

TEST_F(TextEntryTest, LongTextShowsTheBlinkingMarkerAndItsLastCharacters) {
  console.Type("KLMNO");
  console.Key(kEnter);
  EXPECT_EQ(Enter("ABCDEFGHIJ", 20, 10), "ABCDEFGHIJKLMNO");
  // Fifteen characters do not fit in ten cells: the marker takes the first cell and the last nine
  // characters the others.
  EXPECT_EQ(console.Character(kColumn, kRow), 27);
  EXPECT_EQ(console.Attribute(kColumn, kRow), kMarkerAttribute);
  EXPECT_EQ(console.Text(kColumn + 1, kRow, 9), "GHIJKLMNO");
  EXPECT_EQ(console.Character(kColumn + 10, kRow), '.');
  EXPECT_EQ(console.Attribute(kColumn + 10, kRow), 0x07);
}

TEST_F(TextEntryTest, MarkerNeverShowsWhenTheWidthIsTheMaximum) {
  console.Type("ABCDEFGH");
  console.Key(kEnter);
  EXPECT_EQ(Enter(nullptr, 6, 6), "ABCDEF");
  EXPECT_EQ(console.Text(kColumn, kRow, 7), "ABCDEF.");
}

// Where the cursor stands, and how, each time the field waits for a key.
struct CursorAtWait {
  int column;
  CursorShape shape;
  bool operator==(const CursorAtWait&) const = default;
};

TEST_F(TextEntryTest, CursorStandsWhereTheNextCharacterGoes) {
  std::vector<CursorAtWait> waits;
  // Six keys are read, so six states are expected. Before the Backspace the text is full and the
  // cursor stands at column 13.
  console.OnPresent([&](const ScreenModel& screen) { waits.push_back({screen.cursorColumn, screen.cursorShape}); });
  console.Type("ABC");
  console.Key(kBackspace);
  console.Type("D");
  console.Key(kEnter);
  EXPECT_EQ(Enter("", 3, 3), "ABD");
  const std::vector<CursorAtWait> expected = {
      {kColumn, CursorShape::Normal},     {kColumn + 1, CursorShape::Normal},
      {kColumn + 2, CursorShape::Normal}, {kColumn + 3, CursorShape::Normal},  // full: one cell right of the field
      {kColumn + 2, CursorShape::Normal}, {kColumn + 3, CursorShape::Normal},
  };
  EXPECT_EQ(waits, expected);
}

TEST_F(TextEntryTest, KeysTypedBeforeTheFieldOpensAreDiscarded) {
  // Pushed straight into the keyboard buffer, unlike the scripted Enter, which comes while the
  // field waits. If these two were kept, the result would be Xa.
  console.Keyboard().Push(0x1E61);
  console.Keyboard().Push(kEnter);
  console.Key(kEnter);
  EXPECT_EQ(Enter("X", 5, 5), "X");
}

TEST_F(TextEntryTest, LeavesThePointerShownAndNoMouseEventsBehind) {
  console.Click(1, 1);
  console.Key(kEnter);
  Enter(nullptr, 5, 5);
  EXPECT_TRUE(console.Mouse().PointerShown());
  EXPECT_FALSE(console.Mouse().EventsPending());
}

TEST_F(TextEntryTest, ReturnsABlockRoomyEnoughForTheMaximum) {
  console.Type("ABCD");
  console.Key(kEnter);
  const std::unique_ptr<char[]> text = GetInput(nullptr, 4, 4, nullptr, kColumn, kRow, 0, 7);
  // Reads five bytes, the maximum of four and the terminator. Both strings take an explicit
  // length, as they would otherwise stop at the zero byte and not compare it.
  EXPECT_EQ(std::string(text.get(), 5), std::string("ABCD\0", 5));
}

TEST(CountedText, ConvertsBothWays) {
  const std::uint8_t counted[] = {'S', 'W', 'O', 'R', 'D', 'X'};
  std::array<char, 8> text;
  // Filled so that the zero byte after the fifth letter has to come from the call. The X in the
  // source lies beyond the count and must stay out.
  text.fill('#');
  CountedToText(counted, 5, text.data());
  EXPECT_EQ(std::string(text.data()), "SWORD");
  CountedToText(counted, 0, text.data());
  EXPECT_EQ(std::string(text.data()), "");

  std::array<std::uint8_t, 6> room = {'a', 'b', 'c', 'd', 'e', 'f'};
  std::uint8_t length = 99;
  TextToCounted("XY", room.data(), length);
  EXPECT_EQ(length, 2);
  // No terminator is written: the byte after Y is still c. Only length tells where the text ends.
  EXPECT_EQ(room, (std::array<std::uint8_t, 6>{'X', 'Y', 'c', 'd', 'e', 'f'}));
  TextToCounted("", room.data(), length);
  EXPECT_EQ(length, 0);
  EXPECT_EQ(room, (std::array<std::uint8_t, 6>{'X', 'Y', 'c', 'd', 'e', 'f'}));
}

}  // namespace
