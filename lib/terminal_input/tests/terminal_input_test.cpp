// Terminal bytes through the decoder to PC keyboard words and mouse reports.
#include "terminal_input/terminal_input.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "console/key_codes.h"
#include "decoding.h"

// Reports compare and print field by field, so that a failing case says what came.
bool operator==(const MouseReport& a, const MouseReport& b) {
  return a.action == b.action && a.button == b.button && a.column == b.column && a.row == b.row &&
         a.coordinatesWrap == b.coordinatesWrap;
}

void PrintTo(const MouseReport& r, std::ostream* out) {
  *out << "{action " << static_cast<int>(r.action) << ", button " << static_cast<int>(r.button) << ", cell " << r.column
       << "," << r.row << (r.coordinatesWrap ? ", wrapping" : "") << "}";
}

namespace {

// A slow link cuts the bytes anywhere. A sequence that has begun waits half a second for each
// further byte; a byte after a lone Esc comes in time only within the Esc wait, so the long gap
// after an Esc is tried as a user on such a link sets it (ESCDELAY). Calls check with the events
// and a note of the split.
template <typename Check>
void ForEachSlowLinkSplit(std::string_view bytes, Decoding how, Check check) {
  for (std::size_t split = 1; split < bytes.size(); ++split) {
    for (const int gapMs : {0, 30, 400}) {
      const bool afterEsc = bytes[split - 1] == '\x1b';
      how.escapeDelayMs = afterEsc && gapMs >= kDefaultEscapeDelayMs ? 1000 : kDefaultEscapeDelayMs;
      check(DecodeSplit(bytes, split, gapMs, how),
            "split at " + std::to_string(split) + ", gap " + std::to_string(gapMs));
    }
  }
}

struct KeyCase {
  const char* name;
  std::string bytes;
  std::vector<std::uint16_t> words;
  std::uint8_t erase = kEraseIsDelete;
  std::span<const KeyString> keys = terminfo_entries::kXterm256Color;
};

class TerminalKeys : public testing::TestWithParam<KeyCase> {};

TEST_P(TerminalKeys, GiveThePcKeyboardWord) {
  const KeyCase& c = GetParam();
  EXPECT_EQ(Words(Decode(c.bytes, {c.keys, c.erase})), c.words);
}

TEST_P(TerminalKeys, GiveTheSameWordsWhenSplitAnywhereOverASlowLink) {
  const KeyCase& c = GetParam();
  ForEachSlowLinkSplit(c.bytes, {c.keys, c.erase},
                       [&](const std::vector<InputEvent>& events, const std::string& where) {
                         EXPECT_EQ(Words(events), c.words) << where;
                       });
}

const KeyCase kKeyCases[] = {
    {"PlainLetters", "aA", {0x1E61, 0x1E41}},
    {"CtrlLetters", "\x01\x03\x0F", {0x1E01, 0x2E03, 0x180F}},
    {"AltLettersAsEscPlusKey",
     "\x1b"
     "a\x1b"
     "C\x1bo",
     {0x1E00, 0x2E00, 0x1800}},
    {"AltTopRow",
     "\x1b"
     "1\x1b"
     "0\x1b-\x1b=",
     {0x7800, 0x8100, 0x8200, 0x8300}},
    {"Brackets", "[]", {0x1A5B, 0x1B5D}},
    {"CtrlSymbols", "\x1c\x1d\x1e\x1f", {0x2B1C, 0x1B1D, 0x071E, 0x0C1F}},
    {"TabEnterAndLineFeed", "\t\r\n", {0x0F09, 0x1C0D, 0x240A}},
    {"ShiftTab", "\x1b[Z", {0x0F00}},
    {"LoneEscAfterTheWait", "\x1b", {0x011B}},
    // Esc pressed twice, or once inside GNU screen, which holds a lone Esc back until the next
    // byte: the first Esc is the Esc key and the second is read afresh. Before the sequence of a
    // key that has an Alt word, an Esc is Alt, as terminals that send Alt as an Esc send it.
    {"EscThenEsc", "\x1b\x1b", {0x011B, 0x011B}},
    {"ThreeEscs", "\x1b\x1b\x1b", {0x011B, 0x011B, 0x011B}},
    {"EscThenCursorKeys", "\x1b\x1b[B\x1b\x1bOA\x1b\x1b[6~", {0x011B, 0x5000, 0x011B, 0x4800, 0x011B, 0x5100}},
    {"EscEscThenDown", "\x1b\x1b\x1b[B", {0x011B, 0x011B, 0x5000}},
    {"AltFunctionKeysAsEscAndTheKey", "\x1b\x1bOP\x1b\x1b[21~", {0x6800, 0x7100}},
    {"EscThenAltLetter",
     "\x1b\x1bx\x1b\x1b"
     "5",
     {0x011B, 0x2D00, 0x011B, 0x7C00}},
    {"EscThenCtrlC", "\x1b\x03", {0x011B, 0x2E03}},
    {"EscThenEnterTabAndBackspace", "\x1b\r\x1b\t\x1b\x7f", {0x011B, 0x1C0D, 0x011B, 0x0F09, 0x011B, 0x0E08}},
    {"EscThenSymbolWithoutAltWord", "\x1b;\x1b/", {0x011B, 0x273B, 0x011B, 0x352F}},
    {"EscThenTerminfoKeyWithoutAltWord",
     "\x1b\x1b"
     "A",
     {0x011B, 0x4800},
     kEraseIsDelete,
     terminfo_entries::kVt52},
    {"EscThenLinuxConsoleFunctionKey", "\x1b\x1b[[A", {0x6800}, kEraseIsDelete, terminfo_entries::kLinux},
    // The kitty keyboard protocol sends the Esc key whole.
    {"KittyEscTwice", "\x1b[27u\x1b[27u", {0x011B, 0x011B}},
    {"DeleteIsBackspaceWhenItIsTheEraseCharacter", "\x7f\x08", {0x0E08, 0x0E7F}},
    {"CtrlHIsBackspaceWhenItIsTheEraseCharacter", "\x08\x7f", {0x0E08, 0x0E7F}, kEraseIsCtrlH},
    {"ModifyOtherKeysCtrlEnter", "\x1b[27;5;13~", {0x1C0A}},
    {"CsiUCtrlEnter", "\x1b[13;5u", {0x1C0A}},
    {"ModifyOtherKeysCtrlBackspace", "\x1b[27;5;127~", {0x0E7F}},
    {"CsiUCtrlBackspace", "\x1b[127;5u", {0x0E7F}},
    {"CsiUCtrlBracket", "\x1b[91;5u", {0x1A1B}},
    // The extended forms of Ctrl+H say which key it is: never the erase character.
    {"CsiUCtrlHIsCtrlH", "\x1b[104;5u", {0x2308}},
    {"ModifyOtherKeysCtrlHIsCtrlH", "\x1b[27;5;104~", {0x2308}},
    {"CtrlHFormsWithCtrlHAsErase", "\x1b[104;5u\x1b[27;5;104~\x08", {0x2308, 0x2308, 0x0E08}, kEraseIsCtrlH},
    // The PC keyboard service gives Space the same word with Shift, Ctrl and Alt.
    {"CsiUSpaceAndCtrlSpace",
     "\x1b[32u\x1b[32;5u\x1b[32;2u\x1b[32;3u\x1b[27;5;32~",
     {0x3920, 0x3920, 0x3920, 0x3920, 0x3920}},
    {"CsiUShiftedLetterAndSubParameters", "\x1b[97;2u\x1b[97:65;5u", {0x1E41, 0x1E01}},
    // Shift 1, Alt 2 and Ctrl 4, plus one: Shift goes with Alt and Ctrl as the PC keyboard takes it,
    // and Ctrl with Alt gives nothing. Shift alone with a symbol comes as its character.
    {"CsiUEveryModifierOfALetter",
     "\x1b[97;2u\x1b[97;3u\x1b[97;4u\x1b[97;5u\x1b[97;6u\x1b[97;7u\x1b[97;8u",
     {0x1E41, 0x1E00, 0x1E00, 0x1E01, 0x1E01}},
    {"CsiUEveryModifierOfASymbol",
     "\x1b[45;3u\x1b[45;4u\x1b[45;5u\x1b[45;6u\x1b[45;7u\x1b[45;8u",
     {0x8200, 0x8200, 0x0C1F, 0x0C1F}},
    {"CursorKeysNormalAndApplication", "\x1b[A\x1bOB\x1b[D\x1bOC", {0x4800, 0x5000, 0x4B00, 0x4D00}},
    {"XtermHomeEnd", "\x1b[H\x1b[F\x1bOH\x1bOF", {0x4700, 0x4F00, 0x4700, 0x4F00}},
    {"TmuxHomeEnd", "\x1b[1~\x1b[4~", {0x4700, 0x4F00}, kEraseIsDelete, terminfo_entries::kTmux256Color},
    {"XtermVt220HomeEnd", "\x1b[1~\x1b[4~", {0x4700, 0x4F00}},
    {"RxvtHomeEndAndModifiedKeys",
     "\x1b[7~\x1b[8~\x1b[5^\x1b[7^",
     {0x4700, 0x4F00, 0x8400, 0x7700},
     kEraseIsDelete,
     terminfo_entries::kRxvt},
    {"InsertDeletePages", "\x1b[2~\x1b[3~\x1b[5~\x1b[6~", {0x5200, 0x5300, 0x4900, 0x5100}},
    {"CtrlCursorKeys",
     "\x1b[1;5D\x1b[1;5C\x1b[1;5H\x1b[1;5F\x1b[5;5~\x1b[6;5~",
     {0x7300, 0x7400, 0x7700, 0x7500, 0x8400, 0x7600}},
    {"CtrlUpHasNoWord", "\x1b[1;5A\x1b[1;5B", {}},
    {"FunctionKeys", "\x1bOP\x1bOS\x1b[15~\x1b[21~", {0x3B00, 0x3E00, 0x3F00, 0x4400}},
    {"ShiftCtrlAltFunctionKeys", "\x1b[1;2P\x1b[15;5~\x1b[21;3~\x1b[1;5Q", {0x5400, 0x6200, 0x7100, 0x5F00}},
    {"OldXtermModifierAfterSs3", "\x1bO2P\x1bO5Q", {0x5400, 0x5F00}},
    {"F11AndF12HaveNoWord", "\x1b[23~\x1b[24~\x1b[23;2~", {}},
    {"LinuxConsoleFunctionKeys", "\x1b[[A\x1b[[E", {0x3B00, 0x3F00}, kEraseIsDelete, terminfo_entries::kLinux},
    // What terminfo names comes first: on a VT52 "Esc A" is Up, not Alt+A.
    {"TerminfoKeyStrings",
     "\x1b"
     "A\x1b"
     "D",
     {0x4800, 0x4B00},
     kEraseIsDelete,
     terminfo_entries::kVt52},
    {"ApplicationKeypadDigits", "\x1bOp\x1bOq\x1bOx\x1bOy", {0x5230, 0x4F31, 0x4838, 0x4939}},
    {"ApplicationKeypadOperators",
     "\x1bOn\x1bOm\x1bOk\x1bOj\x1bOo\x1bOM",
     {0x532E, 0x4A2D, 0x4E2B, 0x372A, 0x352F, 0x1C0D}},
    {"KeypadFiveWithoutNumLock", "\x1b[E", {}},
    {"Utf8ToCodePage437", "\xc3\xa9\xc3\x87\xe2\x96\x91", {0x0082, 0x0080, 0x00B0}},
    {"CharacterOutsideCodePage437IsDropped", "x\xe2\x82\xacy", {0x2D78, 0x1579}},
    {"BrokenUtf8IsDroppedAndWhatFollowsCounts", "\xe2\x82x\xbfy\xff", {0x2D78, 0x1579}},
    // Overlong forms (A in two and three bytes), a five-byte form, a surrogate, beyond U+10FFFF.
    {"Utf8OfNoCharacterGivesNothing",
     "\xc1\x81x\xe0\x81\x81y\xf8\x90\x80\x80x\xed\xa0\x80y\xf4\x90\x80\x80x",
     {0x2D78, 0x1579, 0x2D78, 0x1579, 0x2D78}},
    {"BrokenUtf8BeforeASequence", "\xe2\x82\x1b[A", {0x4800}},
    {"CtrlSpace", std::string("\0", 1), {0x3920}},
    {"EscBeforeAKeyWithoutAltWord", "\x1b\x1b[2~x", {0x011B, 0x5200, 0x2D78}},
    // Sequences that name no key give nothing, and what follows still counts.
    // An Esc before one is the Esc key: such a sequence is a terminal's answer, never a key.
    {"CsiWithIntermediateGivesNoKey", "\x1b[(Ax\x1b[1;2 Z\x1b[?$H\x1b\x1b[!Sx", {0x2D78, 0x011B, 0x2D78}},
    {"EightBitCsiWithIntermediateGivesNoKey", "\x9b(Bx", {0x2D78}},
    {"EightBitCsiAndSs3",
     "\x9b"
     "A\x8fP",
     {0x4800, 0x3B00}},
    {"PrivateMarkerWithCursorFinalGivesNoKey", "\x1b[?Ax\x1b[>1;2Px", {0x2D78, 0x2D78}},
    {"ModeReportGivesNoKey", "\x1b[?1;2$yx", {0x2D78}},
    {"ExtendedKeyWithoutCodeGivesNoKey", "\x1b[ux\x1b[;5ux\x1b[:3ux", {0x2D78, 0x2D78, 0x2D78}},
    {"NumberTooLongGivesNoKey",
     "\x1b[177777771777777777777ux\x9b"
     "33333333333333333333ux\x1b[1;123456789012D",
     {0x2D78, 0x2D78}},
    {"ManyParametersStayInBounds", "\x1b[99;2;3;4;5;6;7;8;9;10;11;12~x", {0x2D78}},
    {"OverlongSequenceGivesNoKey", "\x1b[1" + std::string(50, '.') + "5~x", {0x2D78}},
    {"ControlCharacterEndsASequence", "\x1b[1\r\x1b[\x1b[Bx", {0x1C0D, 0x5000, 0x2D78}},
    // Esc with ] or P is what Alt with those keys sends; no control string follows. Alt+] has no
    // word: Esc and then ].
    {"AltBracketAndAltPAreKeys", "\x1b]x\x1bPx", {0x011B, 0x1B5D, 0x2D78, 0x1900, 0x2D78}},
    // The old mouse report takes three raw bytes, whatever they are: no text from them.
    {"OldStyleMouseReportIsNoText", "\x1b[M !!x\x1b[M\x1b[Ax", {0x2D78, 0x2D78}},
};

INSTANTIATE_TEST_SUITE_P(Decoder, TerminalKeys, testing::ValuesIn(kKeyCases),
                         [](const auto& test) { return std::string(test.param.name); });

// The words that other parts test reach their key codes.
TEST(TerminalKeyCodes, ExtendedKeysReachTheirCodes) {
  EXPECT_EQ(TranslateKey(Words(Decode("\x1b[13;5u")).at(0)), key::kCtrlEnter);
  EXPECT_EQ(TranslateKey(Words(Decode("\x08")).at(0)), key::kCtrlBackspace);
  EXPECT_EQ(TranslateKey(Words(Decode("\x1b[104;5u")).at(0)), 472);
}

struct MouseCase {
  const char* name;
  std::string bytes;
  std::vector<MouseReport> reports;
};

using Action = MouseReport::Action;
using Button = MouseReport::Button;

class TerminalMouseReports : public testing::TestWithParam<MouseCase> {};

std::vector<MouseReport> Reports(const std::vector<InputEvent>& events) {
  std::vector<MouseReport> reports;
  for (const InputEvent& event : events) {
    if (const auto* report = std::get_if<MouseReport>(&event)) reports.push_back(*report);
  }
  return reports;
}

TEST_P(TerminalMouseReports, GiveReportsInZeroBasedCells) {
  const std::vector<InputEvent> events = Decode(GetParam().bytes);
  EXPECT_EQ(Reports(events), GetParam().reports);
  EXPECT_TRUE(Words(events).empty());
}

TEST_P(TerminalMouseReports, GiveTheSameReportsWhenSplitAnywhereOverASlowLink) {
  const MouseCase& c = GetParam();
  ForEachSlowLinkSplit(c.bytes, {}, [&](const std::vector<InputEvent>& events, const std::string& where) {
    EXPECT_EQ(Reports(events), c.reports) << where;
    EXPECT_TRUE(Words(events).empty()) << where;
  });
}

const MouseCase kMouseCases[] = {
    {"SgrPressAndRelease",
     "\x1b[<0;5;3M\x1b[<0;5;3m",
     {{Action::kPress, Button::kLeft, 4, 2}, {Action::kRelease, Button::kLeft, 4, 2}}},
    {"SgrRightAndMiddle",
     "\x1b[<2;10;10M\x1b[<1;2;1M\x1b[<2;10;10m",
     {{Action::kPress, Button::kRight, 9, 9},
      {Action::kPress, Button::kMiddle, 1, 0},
      {Action::kRelease, Button::kRight, 9, 9}}},
    {"SgrMotionAndDrag",
     "\x1b[<35;100;40M\x1b[<32;2;1M",
     {{Action::kMove, Button::kNone, 99, 39}, {Action::kMove, Button::kLeft, 1, 0}}},
    {"SgrWheel",
     "\x1b[<64;2;1M\x1b[<65;3;4M\x1b[<66;3;4M",
     {{Action::kWheelUp, Button::kNone, 1, 0},
      {Action::kWheelDown, Button::kNone, 2, 3},
      {Action::kMove, Button::kNone, 2, 3}}},
    {"SgrWithModifiersKeepsTheButton", "\x1b[<16;7;4M", {{Action::kPress, Button::kLeft, 6, 3}}},
    // The Linux console and older terminals: three bytes of 32 + button, column and row.
    {"OldFormPressAndRelease",
     "\x1b[M !\"\x1b[M#!\"",
     {{Action::kPress, Button::kLeft, 0, 1, true}, {Action::kRelease, Button::kNone, 0, 1, true}}},
    {"OldFormRightMotionAndWheel",
     "\x1b[M\"*+\x1b[MC++\x1b[Ma++",
     {{Action::kPress, Button::kRight, 9, 10, true},
      {Action::kMove, Button::kNone, 10, 10, true},
      {Action::kWheelDown, Button::kNone, 10, 10, true}}},
    {"OldFormHighCoordinates", "\x1b[M \xff\xf8", {{Action::kPress, Button::kLeft, 222, 215, true}}},
    // Beyond column or row 223 the byte wraps: 224 comes as 0, 256 as 32. Such a report is in no
    // cell, and its release still lets the button go.
    {"OldFormWrappedCoordinatesLieInNoCell",
     std::string("\x1b[M \x00!\x1b[M#! \x1b[M# \x1f", 18),
     {{Action::kPress, Button::kLeft, -1, 0, true},
      {Action::kRelease, Button::kNone, 0, -1, true},
      {Action::kRelease, Button::kNone, -1, -1, true}}},
    {"UrxvtForm",
     "\x1b[32;10;5M\x1b[35;11;5M\x1b[96;11;5M",
     {{Action::kPress, Button::kLeft, 9, 4},
      {Action::kRelease, Button::kNone, 10, 4},
      {Action::kWheelUp, Button::kNone, 10, 4}}},
    {"BrokenReportsGiveNothing", "\x1b[<0;5M\x1b[<0;0;0M\x1b[<128;1;1M\x1b[<0;1;1;1M\x1b[1;2M", {}},
};

INSTANTIATE_TEST_SUITE_P(Decoder, TerminalMouseReports, testing::ValuesIn(kMouseCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(TerminalInput, KeysAndMouseReportsKeepTheirOrder) {
  const std::vector<InputEvent> events = Decode("a\x1b[<0;1;1M]\x1b[<0;1;1mb");
  ASSERT_EQ(events.size(), 5u);
  EXPECT_EQ(std::get<std::uint16_t>(events[0]), 0x1E61);
  EXPECT_EQ(std::get<MouseReport>(events[1]).action, Action::kPress);
  EXPECT_EQ(std::get<std::uint16_t>(events[2]), 0x1B5D);
  EXPECT_EQ(std::get<MouseReport>(events[3]).action, Action::kRelease);
  EXPECT_EQ(std::get<std::uint16_t>(events[4]), 0x3062);
}

// With the hand on the mouse a report follows almost every key: an Esc just before a report, or
// before an answer the terminal sends of itself, is the Esc key, never Alt with the report.
TEST(TerminalInput, EscRightBeforeAReportIsTheEscKey) {
  const MouseReport motion{Action::kMove, Button::kNone, 19, 5};
  struct Case {
    const char* name;
    std::string after;
    std::vector<MouseReport> reports;
  };
  const Case cases[] = {
      {"SgrMotion", "\x1b[<35;20;6M", {motion}},
      {"SgrPress", "\x1b[<0;20;6M", {{Action::kPress, Button::kLeft, 19, 5}}},
      {"SgrRelease", "\x1b[<0;20;6m", {{Action::kRelease, Button::kLeft, 19, 5}}},
      {"OldForm", "\x1b[MC4&", {{Action::kMove, Button::kNone, 19, 5, true}}},
      {"UrxvtForm", "\x1b[67;20;6M", {motion}},
      {"FocusIn", "\x1b[I", {}},
      {"FocusOut", "\x1b[O", {}},
      {"CursorPosition", "\x1b[12;40R", {}},
      {"DeviceAttributes", "\x1b[?62;22c", {}},
      {"ModeReport", "\x1b[?2026;2$y", {}},
  };
  for (const Case& c : cases) {
    const std::vector<InputEvent> events = Decode("\x1b" + c.after + "x");
    EXPECT_EQ(Words(events), (std::vector<std::uint16_t>{0x011B, 0x2D78})) << c.name;
    EXPECT_EQ(Reports(events), c.reports) << c.name;
    ASSERT_FALSE(events.empty());
    EXPECT_TRUE(std::holds_alternative<std::uint16_t>(events.front())) << c.name << ": the Esc comes first";
    // Nor does a report typed alone turn into a key.
    EXPECT_EQ(Words(Decode(c.after)), std::vector<std::uint16_t>{}) << c.name;
  }
  // Alt with a key is still Esc and the key's sequence.
  EXPECT_EQ(Words(Decode("\x1b\x1b[15~")), std::vector<std::uint16_t>{*WordForKey(PcKey::kF5, {.alt = true})});
  // A modified F3 is still a key, not a cursor position on the first row.
  EXPECT_EQ(Words(Decode("\x1b[1;5R")), std::vector<std::uint16_t>{*WordForKey(PcKey::kF3, {.ctrl = true})});
}

std::vector<std::uint16_t> PastedWords(std::string_view text) {
  std::vector<std::uint16_t> words;
  for (const char c : text) words.push_back(PastedWord(static_cast<std::uint8_t>(c)));
  return words;
}

// A bracketed paste is text: its characters come as pasted ones, its line breaks, tabs and other
// control characters and whatever sequences it holds are dropped, and typing goes on after it.
TEST(TerminalInput, ABracketedPasteIsTextAndNothingInItIsAKey) {
  const std::vector<std::uint16_t> pasted = PastedWords("my worlds.datab] cd\x82x");
  std::vector<std::uint16_t> expected = pasted;
  expected.push_back(0x1E61);  // a, typed
  ForEachSlowLinkSplit("\x1b[200~my worlds.dat\r\nab] \tcd\x1b[A\x03\xc3\xa9\x1b[<0;1;1Mx\x1b[201~a", {},
                       [&](const std::vector<InputEvent>& events, const std::string& where) {
                         EXPECT_EQ(Words(events), expected) << where;
                       });
  // An Esc just before the paste is the Esc key.
  EXPECT_EQ(Words(Decode("\x1b\x1b[200~b\x1b[201~")), (std::vector<std::uint16_t>{0x011B, PastedWord('b')}));
}

TEST(TerminalInput, APasteWhoseEndNeverComesEndsAfterAPause) {
  TerminalInputDecoder decoder = DecoderFor({});
  Collected out;
  decoder.Feed("\x1b[200~ab", 0, out);
  EXPECT_EQ(decoder.DeadlineMs(), kPasteGapMs);
  decoder.Expire(kPasteGapMs, out);
  decoder.Feed("c", kPasteGapMs + 1, out);
  EXPECT_EQ(Words(out.events), (std::vector<std::uint16_t>{PastedWord('a'), PastedWord('b'), 0x2E63}));
  // Cut short inside its closing sequence too, it ends at once when time has run out.
  for (const std::string_view cut : {"\x1b", "\x1b[", "\x1b[20", "\x1b[201"}) {
    EXPECT_EQ(Words(Decode("\x1b[200~ab" + std::string(cut))), PastedWords("ab")) << cut.size();
  }
}

TEST(TerminalInput, AnswersToTheProgramsQueriesAreReadAmongTheKeysAndAreNoKeys) {
  using Kind = TerminalAnswer::Kind;
  TerminalInputDecoder decoder = DecoderFor({});
  Collected out;
  decoder.Feed("a\x1b[?1u\x1b[?2026;2$yb\x1b[?1004;0$y\x1b[?0u\x1b[?62;22;52c\x1b[>41;390;0c\x1b[?2026$yc", 0, out);
  EXPECT_EQ(Words(out.events), (std::vector<std::uint16_t>{0x1E61, 0x3062, 0x2E63}));
  ASSERT_EQ(out.answers.size(), 5u);
  EXPECT_EQ(out.answers[0].kind, Kind::kKeyboardFlags);
  EXPECT_EQ(out.answers[0].value, 1);
  EXPECT_EQ(out.answers[1].kind, Kind::kModeState);
  EXPECT_EQ(out.answers[1].mode, 2026);
  EXPECT_EQ(out.answers[1].value, 2);
  EXPECT_EQ(out.answers[2].mode, 1004);
  EXPECT_EQ(out.answers[2].value, 0);
  EXPECT_EQ(out.answers[3].kind, Kind::kKeyboardFlags);
  EXPECT_EQ(out.answers[3].value, 0);
  EXPECT_EQ(out.answers[4].kind, Kind::kDeviceAttributes);  // the secondary attributes are none
}

// A lone Esc is Esc once the Esc wait is over; until then the rest of a sequence may come.
TEST(TerminalInput, LoneEscIsReportedWhenTheEscWaitEnds) {
  for (const int delayMs : {kDefaultEscapeDelayMs, 0, 200}) {
    TerminalInputDecoder decoder = DecoderFor({.escapeDelayMs = delayMs});
    Collected out;
    decoder.Feed("\x1b", 1'000, out);
    ASSERT_EQ(decoder.DeadlineMs(), 1'000 + delayMs);
    if (delayMs > 0) {
      decoder.Expire(1'000 + delayMs - 1, out);
      EXPECT_TRUE(out.events.empty());
    }
    decoder.Expire(1'000 + delayMs, out);
    EXPECT_EQ(Words(out.events), std::vector<std::uint16_t>{0x011B}) << delayMs;
    EXPECT_FALSE(decoder.DeadlineMs().has_value());
  }
  EXPECT_LT(kDefaultEscapeDelayMs, 50);
}

TEST(TerminalInput, ABegunSequenceWaitsHalfASecondForEachByte) {
  TerminalInputDecoder decoder = DecoderFor({});
  Collected out;
  decoder.Feed("\x1b[<0;1", 0, out);
  EXPECT_EQ(decoder.DeadlineMs(), kSequenceGapMs);
  decoder.Feed("0;5", 499, out);
  decoder.Feed("M", 998, out);
  EXPECT_EQ(Reports(out.events), (std::vector<MouseReport>{{Action::kPress, Button::kLeft, 9, 4}}));
  // Too late: the report is given up and what comes after is typed text.
  decoder.Feed("\x1b[<0;1", 2'000, out);
  decoder.Feed("0;5M", 2'000 + kSequenceGapMs, out);
  EXPECT_EQ(Words(out.events), (std::vector<std::uint16_t>{0x0B30, 0x273B, 0x0635, 0x324D}));
}

// A character whose rest does not come in time is given up; the next one reads whole.
TEST(TerminalInput, ACharacterCutShortByAPauseIsGivenUp) {
  TerminalInputDecoder decoder = DecoderFor({});
  Collected out;
  decoder.Feed("\xc3", 0, out);
  EXPECT_EQ(decoder.DeadlineMs(), kSequenceGapMs);
  decoder.Feed("\xc3\xa9", kSequenceGapMs, out);
  EXPECT_EQ(Words(out.events), std::vector<std::uint16_t>{0x0082});
}

// Esc [ or Esc O with nothing after them in time were Alt with that key, or Esc and then the key
// where it has no Alt word.
TEST(TerminalInput, AnIntroducerAloneIsAltWithItsKey) {
  EXPECT_EQ(Words(Decode("\x1bO")), std::vector<std::uint16_t>{0x1800});
  EXPECT_EQ(Words(Decode("\x1b[")), (std::vector<std::uint16_t>{0x011B, 0x1A5B}));
  EXPECT_EQ(Words(Decode("\x1b\x1b[")), (std::vector<std::uint16_t>{0x011B, 0x011B, 0x1A5B}));
}

// Only where a sequence may still follow does a key wait: an Esc Esc waits the Esc wait, and a
// key sent whole (the kitty keyboard protocol's Esc, a cursor key after an Esc) waits for nothing.
TEST(TerminalInput, OnlyAnEscThatASequenceMayFollowWaits) {
  struct Case {
    std::string_view bytes;
    std::optional<std::int64_t> deadlineMs;
    std::vector<std::uint16_t> wordsAtOnce;
  };
  const Case cases[] = {
      {"\x1b[27u", std::nullopt, {0x011B}},
      {"\x1b[27u\x1b[27u", std::nullopt, {0x011B, 0x011B}},
      {"\x1b\x1b[B", std::nullopt, {0x011B, 0x5000}},
      {"\x1b\x1b", 1'000 + kDefaultEscapeDelayMs, {}},
      {"\x1b\x1b\x1b", 1'000 + kDefaultEscapeDelayMs, {0x011B}},
  };
  for (const Case& c : cases) {
    TerminalInputDecoder decoder = DecoderFor({});
    Collected out;
    decoder.Feed(c.bytes, 1'000, out);
    EXPECT_EQ(decoder.DeadlineMs(), c.deadlineMs) << testing::PrintToString(c.bytes);
    EXPECT_EQ(Words(out.events), c.wordsAtOnce) << testing::PrintToString(c.bytes);
  }
}

TEST(TerminalInput, EscDelayIsReadAsNcursesReadsIt) {
  EXPECT_EQ(EscapeDelayMs(nullptr), kDefaultEscapeDelayMs);
  EXPECT_EQ(EscapeDelayMs(""), kDefaultEscapeDelayMs);
  EXPECT_EQ(EscapeDelayMs("250"), 250);
  EXPECT_EQ(EscapeDelayMs("0"), 0);
  EXPECT_EQ(EscapeDelayMs("25ms"), kDefaultEscapeDelayMs);
  EXPECT_EQ(EscapeDelayMs("-5"), kDefaultEscapeDelayMs);
  EXPECT_EQ(EscapeDelayMs("99999999999999999999"), 10'000);
}

// A longer Esc wait also lets a begun sequence take as long.
TEST(TerminalInput, ALongEscDelayStretchesTheSequenceWait) {
  TerminalInputDecoder decoder = DecoderFor({.escapeDelayMs = 2'000});
  Collected out;
  decoder.Feed("\x1b", 0, out);
  decoder.Feed("[", 1'900, out);
  decoder.Feed("A", 3'800, out);
  EXPECT_EQ(Words(out.events), std::vector<std::uint16_t>{0x4800});
}

TEST(TerminalInput, AnUnknownTerminalStillKnowsTheCommonSequences) {
  EXPECT_EQ(Words(Decode("\x1b[A\x1bOP\x1b[3~", {.keys = {}})), (std::vector<std::uint16_t>{0x4800, 0x3B00, 0x5300}));
}

}  // namespace
