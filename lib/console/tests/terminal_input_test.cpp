// Terminal bytes through the real libtermkey decoder to PC keyboard words and mouse driver events,
// handed on as the terminal backend does on an 80x25 terminal.
#include "console/terminal_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/key_codes.h"
#include "driver_calls.h"
#include "terminal_event_router.h"

namespace {

constexpr std::uint8_t kEraseIsDelete = 0x7F;
constexpr std::uint8_t kEraseIsCtrlH = 0x08;

struct KeyCase {
  const char* name;
  std::string bytes;
  std::vector<std::uint16_t> words;
  std::uint8_t erase = kEraseIsDelete;
  const char* term = "xterm-256color";
};

// The decoder with what the backend puts after it, Ctrl+C being a key of the dialog.
struct DecodedInput {
  TerminalInputDecoder decoder;
  TerminalEventRouter router;
  KeyboardBuffer keyboard;
  MouseDriver mouse;
  std::vector<InputEvent> events;

  explicit DecodedInput(const char* term = "xterm-256color", std::uint8_t erase = kEraseIsDelete) : decoder(term, erase) {}
  void Feed(std::string_view bytes) {
    decoder.Feed(bytes, events);
    HandOn();
  }
  void Flush() {
    decoder.Flush(events);
    HandOn();
  }
  void HandOn() {
    for (const InputEvent& event : events) FeedConsole(router.Route(event, CtrlC::kKey), keyboard, mouse);
    events.clear();
  }
};

std::vector<std::uint16_t> Decode(const KeyCase& c) {
  DecodedInput input(c.term, c.erase);
  KeyboardBuffer& keyboard = input.keyboard;
  input.Feed(c.bytes);
  input.Flush();
  std::vector<std::uint16_t> words;
  while (!keyboard.Empty()) words.push_back(keyboard.Pop());
  return words;
}

class TerminalKeys : public testing::TestWithParam<KeyCase> {};

TEST_P(TerminalKeys, GiveThePcKeyboardWord) { EXPECT_EQ(Decode(GetParam()), GetParam().words); }

const KeyCase kKeyCases[] = {
    {"PlainLetters", "aA", {0x1E61, 0x1E41}},
    {"CtrlLetters", "\x01\x03\x0F", {0x1E01, 0x2E03, 0x180F}},
    {"AltLettersAsEscPlusKey", "\x1b" "a\x1b" "C\x1bo", {0x1E00, 0x2E00, 0x1800}},
    {"AltTopRow", "\x1b" "1\x1b" "0\x1b-\x1b=", {0x7800, 0x8100, 0x8200, 0x8300}},
    {"Brackets", "[]", {0x1A5B, 0x1B5D}},
    {"CtrlSymbols", "\x1c\x1d\x1e\x1f", {0x2B1C, 0x1B1D, 0x071E, 0x0C1F}},
    {"TabEnterAndLineFeed", "\t\r\n", {0x0F09, 0x1C0D, 0x240A}},
    {"ShiftTab", "\x1b[Z", {0x0F00}},
    {"LoneEscAfterTheWait", "\x1b", {0x011B}},
    {"EscThenEsc", "\x1b\x1b", {}},  // Alt+Esc: the PC keyboard service gives nothing
    {"DeleteIsBackspaceWhenItIsTheEraseCharacter", "\x7f\x08", {0x0E08, 0x0E7F}},
    {"CtrlHIsBackspaceWhenItIsTheEraseCharacter", "\x08\x7f", {0x0E08, 0x0E7F}, kEraseIsCtrlH},
    {"ModifyOtherKeysCtrlEnter", "\x1b[27;5;13~", {0x1C0A}},
    {"CsiUCtrlEnter", "\x1b[13;5u", {0x1C0A}},
    {"ModifyOtherKeysCtrlBackspace", "\x1b[27;5;127~", {0x0E7F}},
    {"CsiUCtrlBackspace", "\x1b[127;5u", {0x0E7F}},
    {"CsiUCtrlBracket", "\x1b[91;5u", {0x1A1B}},
    {"CursorKeysNormalAndApplication", "\x1b[A\x1bOB\x1b[D\x1bOC", {0x4800, 0x5000, 0x4B00, 0x4D00}},
    {"XtermHomeEnd", "\x1b[H\x1b[F\x1bOH\x1bOF", {0x4700, 0x4F00, 0x4700, 0x4F00}},
    {"TmuxHomeEnd", "\x1b[1~\x1b[4~", {0x4700, 0x4F00}, kEraseIsDelete, "screen-256color"},
    {"XtermVt220HomeEnd", "\x1b[1~\x1b[4~", {0x4700, 0x4F00}},
    {"InsertDeletePages", "\x1b[2~\x1b[3~\x1b[5~\x1b[6~", {0x5200, 0x5300, 0x4900, 0x5100}},
    {"CtrlCursorKeys", "\x1b[1;5D\x1b[1;5C\x1b[1;5H\x1b[1;5F\x1b[5;5~\x1b[6;5~",
     {0x7300, 0x7400, 0x7700, 0x7500, 0x8400, 0x7600}},
    {"CtrlUpHasNoWord", "\x1b[1;5A\x1b[1;5B", {}},
    {"FunctionKeys", "\x1bOP\x1bOS\x1b[15~\x1b[21~", {0x3B00, 0x3E00, 0x3F00, 0x4400}},
    {"ShiftCtrlAltFunctionKeys", "\x1b[1;2P\x1b[15;5~\x1b[21;3~\x1b[1;5Q", {0x5400, 0x6200, 0x7100, 0x5F00}},
    {"F11AndF12HaveNoWord", "\x1b[23~\x1b[24~\x1b[23;2~", {}},
    {"LinuxConsoleFunctionKeys", "\x1b[[A\x1b[[E", {0x3B00, 0x3F00}, kEraseIsDelete, "linux"},
    {"ApplicationKeypadDigits", "\x1bOp\x1bOq\x1bOx\x1bOy", {0x5230, 0x4F31, 0x4838, 0x4939}},
    {"ApplicationKeypadOperators", "\x1bOn\x1bOm\x1bOk\x1bOj\x1bOo\x1bOM",
     {0x532E, 0x4A2D, 0x4E2B, 0x372A, 0x352F, 0x1C0D}},
    {"KeypadFiveWithoutNumLock", "\x1b[E", {}},
    {"Utf8ToCodePage437", "\xc3\xa9\xc3\x87\xe2\x96\x91", {0x0082, 0x0080, 0x00B0}},
    {"CharacterOutsideCodePage437IsDropped", "x\xe2\x82\xacy", {0x2D78, 0x1579}},
    {"CtrlSpace", std::string("\0", 1), {0x3920}},
    // libtermkey 0.22 crashed on these: a CSI sequence with an intermediate byte and a cursor-key
    // final byte. They give no key, and what follows still does.
    {"CsiWithIntermediateGivesNoKey", "\x1b[(Ax\x1b[1;2 Z\x1b[?$H\x1b\x1b[!Sx", {0x2D78, 0x2D78}},
    {"EightBitCsiWithIntermediateGivesNoKey", "\x9b(Bx", {0x2D78}},
    // The guard cannot tell where libtermkey starts a sequence, so a 0x9B inside a character still
    // counts: in the rare "(A" after a typed U+255B the A becomes z, and "b" after it stays.
    {"Byte9BInsideACharacterStillOpensASequence", "\xe2\x95\x9b(A\xe2\x95\x9b" "b",
     {0x00BE, 0x0A28, 0x2C7A, 0x00BE, 0x3062}},
    {"PrivateMarkerWithCursorFinalGivesNoKey", "\x1b[?Ax\x1b[>1;2Px", {0x2D78, 0x2D78}},
    {"ModeReportKeepsItsFinal", "\x1b[?1;2$yx", {0x2D78}},
    // An extended key without its code made libtermkey read before its table of control keys.
    {"ExtendedKeyWithoutCodeGivesNoKey", "\x1b[ux\x1b[;5ux\x1b[:3ux", {0x2D78, 0x2D78, 0x2D78}},
    {"ExtendedKeyWithCodeStillCounts", "\x1b[13;5u", {0x1C0A}},
    {"NumberTooLongGivesNoKey", "\x1b[177777771777777777777ux\x9b" "33333333333333333333ux\x1b[1;123456789012D",
     {0x2D78, 0x2D78}},
    // An old-style mouse report takes the three bytes after it whatever they are, so what
    // follows them is a sequence of its own, guarded like any other.
    {"SequenceAfterAControlStringIsGuarded", "\x1b]\x1b[\x9c\x1b[#Zx\x1bP\x1b[\x1b\\\x1b[(Ax", {0x2D78, 0x2D78}},
    {"SequenceInAControlStringThatNeverEndsIsGuarded", "\x1b]\x1b[!D", {}},
    {"SequenceAfterAControlStringWithAGuardedSequenceInIt", "\x1b]\x1b[!D\x1b[\x9c\x1b[!Dx", {0x2D78}},
    // Old-style mouse reports are not taken (SGR ones are asked for): the raw bytes are text.
    // Ended after 48 bytes: what follows is text.
    {"OverlongSequenceIsEnded", "\x1b[1" + std::string(50, '.') + "5~x", {0x342E, 0x342E, 0x342E, 0x0635, 0x297E, 0x2D78}},
    {"OldStyleMouseReportIsNoClick", "\x1b[M !!x", {0x3920, 0x0221, 0x0221, 0x2D78}},
};

INSTANTIATE_TEST_SUITE_P(Decoder, TerminalKeys, testing::ValuesIn(kKeyCases),
                         [](const auto& test) { return std::string(test.param.name); });

// The words that other parts test reach their key codes.
TEST(TerminalKeyCodes, ExtendedKeysReachTheirCodes) {
  const KeyCase ctrlEnter{"", "\x1b[13;5u", {}};
  const KeyCase ctrlBackspace{"", "\x08", {}};
  EXPECT_EQ(TranslateKey(Decode(ctrlEnter).at(0)), key::kCtrlEnter);
  EXPECT_EQ(TranslateKey(Decode(ctrlBackspace).at(0)), key::kCtrlBackspace);
}

TEST(TerminalInput, LoneEscWaitsBrieflyForTheRestOfASequence) {
  DecodedInput input;
  const TerminalInputDecoder& decoder = input.decoder;
  KeyboardBuffer& keyboard = input.keyboard;
  input.Feed("\x1b");
  EXPECT_TRUE(keyboard.Empty());
  ASSERT_TRUE(decoder.PendingWaitMs().has_value());
  EXPECT_LT(*decoder.PendingWaitMs(), 50);
  // The rest arrives in the next read: one key, not Esc plus text.
  input.Feed("[A");
  ASSERT_FALSE(keyboard.Empty());
  EXPECT_EQ(keyboard.Pop(), 0x4800);
  EXPECT_TRUE(keyboard.Empty());
  EXPECT_FALSE(decoder.PendingWaitMs().has_value());
}

TEST(TerminalInput, ALongPasteIsDecodedWhole) {
  DecodedInput input;
  KeyboardBuffer& keyboard = input.keyboard;
  input.Feed(std::string(200, 'x') + std::string(200, 'y'));
  int count = 0;
  for (; !keyboard.Empty(); ++count) keyboard.Pop();
  EXPECT_EQ(count, static_cast<int>(KeyboardBuffer::kCapacity));  // the type-ahead buffer's bound
}

TEST(TerminalInput, CsiWithIntermediateSplitAcrossReadsGivesNoKey) {
  DecodedInput input;
  KeyboardBuffer& keyboard = input.keyboard;
  for (std::string_view part : {"\x1b[1", "(", "Ax"}) input.Feed(part);
  input.Flush();
  ASSERT_FALSE(keyboard.Empty());
  EXPECT_EQ(keyboard.Pop(), 0x2D78);
  EXPECT_TRUE(keyboard.Empty());
}

// Mouse reports: what the driver then answers.
struct MouseProbe {
  DecodedInput input;
  MouseDriver& mouse = input.mouse;
  KeyboardBuffer& keyboard = input.keyboard;
  MouseProbe() { StartDriver(mouse); }
  void Feed(std::string_view bytes) { input.Feed(bytes); }
  MouseRegisters Query(std::uint16_t function, std::uint16_t bx = 0) { return ::Query(mouse, function, bx); }
};

TEST(TerminalMouse, SgrPressAndReleaseAreCountedAtTheCell) {
  MouseProbe probe;
  probe.Feed("\x1b[<0;5;3M\x1b[<0;5;3m");
  EXPECT_EQ(probe.Query(3).cx, 4 * 8);  // 1-based column 5 is driver x 32
  EXPECT_EQ(probe.Query(3).dx, 2 * 8);
  EXPECT_EQ(probe.Query(5, 0).bx, 1);
  EXPECT_EQ(probe.Query(6, 0).bx, 1);
  EXPECT_EQ(probe.Query(5, 0).bx, 0);  // each count is reset when read
  EXPECT_TRUE(probe.keyboard.Empty());
}

TEST(TerminalMouse, RightButtonHeldThenReleased) {
  MouseProbe probe;
  probe.Feed("\x1b[<2;10;10M");
  EXPECT_EQ(probe.Query(3).bx, 2);
  EXPECT_EQ(probe.Query(5, 1).bx, 1);
  probe.Feed("\x1b[<2;10;10m");
  EXPECT_EQ(probe.Query(3).bx, 0);
  EXPECT_EQ(probe.Query(6, 1).bx, 1);
}

TEST(TerminalMouse, MotionIsReportedInTerminalCellsWhereverItIs) {
  TerminalInputDecoder decoder("xterm-256color", kEraseIsDelete);
  std::vector<InputEvent> events;
  decoder.Feed("\x1b[<35;100;40M", events);  // beyond the 80x25 picture on a larger terminal
  ASSERT_EQ(events.size(), 1u);
  const auto* report = std::get_if<MouseReport>(&events[0]);
  ASSERT_NE(report, nullptr);
  EXPECT_EQ(report->action, MouseReport::Action::kMove);
  EXPECT_EQ(report->column, 99);
  EXPECT_EQ(report->row, 39);
}

TEST(TerminalMouse, DragKeepsTheButtonDownWheelCountsNotchesMiddleIsIgnored) {
  MouseProbe probe;
  probe.Feed("\x1b[<0;1;1M\x1b[<32;2;1M\x1b[<64;2;1M\x1b[<1;2;1M\x1b[<1;2;1m\x1b[<65;2;1M\x1b[<65;2;1M");
  EXPECT_EQ(probe.Query(3).bx, 1);
  EXPECT_EQ(probe.Query(3).cx, 8);
  EXPECT_EQ(probe.Query(5, 0).bx, 1);
  EXPECT_EQ(probe.Query(5, 1).bx, 0);
  EXPECT_EQ(probe.Query(5, 0xFFFF).bx, 1);  // one notch up, two down
  EXPECT_EQ(probe.Query(5, 0xFFFF).bx, 0);
  EXPECT_TRUE(probe.keyboard.Empty());
}

TEST(TerminalMouse, ReportsSplitAcrossReadsAreJoined) {
  MouseProbe probe;
  probe.Feed("\x1b[<0;7");
  probe.Feed(";4M");
  EXPECT_EQ(probe.Query(5, 0).bx, 1);
  EXPECT_EQ(probe.Query(3).cx, 6 * 8);
  EXPECT_TRUE(probe.keyboard.Empty());
}

}  // namespace
