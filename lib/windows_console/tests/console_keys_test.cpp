// Key events as the Windows console records them, for every key the PC keyboard service
// delivers and some it does not: each gives the word that the terminal decoder gives for the
// same key on an xterm (with the modified keys that the programs ask for: an Esc before a key
// that has no Alt word is the Esc key), and the PC's key code.
#include "windows_console/console_keys.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "console/key_codes.h"
#include "terminal_input/terminal_input.h"
#include "terminal_input/terminfo_keys.h"

namespace {

// Short names for the bits of dwControlKeyState, which a row ORs together: kEnhanced | kCtrl is
// Ctrl held with a key of the cursor block. The left Ctrl and Alt serve for most rows;
// RightCtrlLetter and RightAltLetter name the Windows flag for the other side.
constexpr DWORD kNumLock = NUMLOCK_ON;
constexpr DWORD kShift = SHIFT_PRESSED;
constexpr DWORD kCtrl = LEFT_CTRL_PRESSED;
constexpr DWORD kAlt = LEFT_ALT_PRESSED;
// Windows reports AltGr as right Alt with left Ctrl, so by its bits alone it looks like Ctrl+Alt.
// The AltGrCharacter row expects the '@' that the layout made, not a Ctrl or Alt code of the
// letter Q.
constexpr DWORD kAltGr = RIGHT_ALT_PRESSED | LEFT_CTRL_PRESSED;
// Tells the cursor block from the keypad: the Up and KeypadUpWithoutNumLock rows share VK_UP and
// scan code 0x48 and differ in this bit. The slash and Enter of the keypad carry it too.
constexpr DWORD kEnhanced = ENHANCED_KEY;
// Negative because 0 is a real answer: the Keypad0 row expects key code 0.
constexpr int kNoWord = -1;

// One key event told three ways: as the Windows record, as terminal bytes and as the expected key
// code. Rows are filled in by position, so the order of the fields is the order of the columns in
// kKeyCases.
struct KeyCase {
  // Ends the name of the generated test, so it must be unique in the table and hold only letters,
  // digits and underscores.
  const char* name;
  WORD virtualKey;
  WORD scanCode;
  // The character after the modifiers have worked on it: Ctrl+C has 0x03 here, not 'c'. Function
  // and cursor keys have 0.
  wchar_t character;
  DWORD state;
  // A std::string because it must be able to hold a NUL: CtrlSpace sends one zero byte, which
  // differs from the empty string of rows such as LoneShift, where the terminal sends nothing.
  std::string terminal;  // what an xterm sends for the same key
  int code;              // the PC's key code, kNoWord when the PC delivers nothing
  // Last and defaulted, so that only rows for a key going up need to give it.
  bool down = true;
};

KEY_EVENT_RECORD Recorded(const KeyCase& c) {
  KEY_EVENT_RECORD event{};
  event.bKeyDown = c.down ? TRUE : FALSE;
  // Fixed at one stroke; how repeats reach the keyboard is tested with the router.
  event.wRepeatCount = 1;
  event.wVirtualKeyCode = c.virtualKey;
  event.wVirtualScanCode = c.scanCode;
  event.uChar.UnicodeChar = c.character;
  event.dwControlKeyState = c.state;
  return event;
}

struct Words : InputEventSink {
  std::vector<std::uint16_t> words;
  void Take(const InputEvent& event) override {
    // For an event of another kind get_if gives null and the event is dropped, so only key words
    // are counted.
    if (const auto* word = std::get_if<std::uint16_t>(&event)) words.push_back(*word);
  }
};

// Runs the bytes of one key through a decoder made afresh for the call, so nothing left pending by
// one row can reach the next. Gives nullopt when the bytes yield no key word, which compares equal
// to a Windows event that yields none.
std::optional<std::uint16_t> TerminalWord(const std::string& bytes) {
  // The byte the decoder is told the erase key sends. With it the table expects 0x7F to be
  // Backspace and 0x08 to be Ctrl+Backspace.
  constexpr std::uint8_t kEraseIsDelete = 0x7F;
  TerminalInputDecoder decoder(TerminfoKeys{}, kEraseIsDelete);
  Words out;
  decoder.Feed(bytes, 0, out);
  // A lone ESC may be the Esc key or the start of a longer sequence, so the decoder can settle it
  // only once time has passed. Moving the clock far beyond the Feed at 0 brings out whatever is
  // still held back, as the Esc row needs.
  decoder.Expire(100'000, out);
  // More than one word would mean that the sequence was split into several keys. The check does
  // not stop the test, so the first word is still returned and compared.
  EXPECT_LE(out.words.size(), 1U) << "one key";
  if (out.words.empty()) return std::nullopt;
  return out.words.front();
}

class ConsoleKeys : public testing::TestWithParam<KeyCase> {};

// Compares the words themselves, before any translation. For AltLetter, 'a' with left Alt held
// must give the same word as the bytes ESC and 'a'. Where the terminal bytes give no word, the
// Windows event must give none either.
TEST_P(ConsoleKeys, GiveTheWordTheTerminalDecoderGivesForTheSameKey) {
  const KeyCase& c = GetParam();
  EXPECT_EQ(WordForKeyEvent(Recorded(c)), TerminalWord(c.terminal));
}

TEST_P(ConsoleKeys, GiveThePcKeyCode) {
  const KeyCase& c = GetParam();
  const auto word = WordForKeyEvent(Recorded(c));
  // An absent word and a word that translates to -1 look alike here; the comparison with the
  // terminal's word in the other test is what tells them apart.
  EXPECT_EQ(word ? TranslateKey(*word) : kNoWord, c.code);
}

const KeyCase kKeyCases[] = {
    // Letters: Shift and CapsLock in the character, one Ctrl and one Alt code a letter.
    {"Letter", 'A', 0x1E, L'a', kNumLock, "a", 'a'},
    {"ShiftLetter", 'A', 0x1E, L'A', kShift | kNumLock, "A", 'A'},
    {"CapsLockLetter", 'Q', 0x10, L'Q', CAPSLOCK_ON, "Q", 'Q'},
    {"CtrlLetter", 'C', 0x2E, 0x03, kCtrl | kNumLock, "\x03", key::Ctrl('C')},
    {"CtrlShiftLetter", 'A', 0x1E, 0x01, kCtrl | kShift, "\x01", key::Ctrl('A')},
    {"RightCtrlLetter", 'O', 0x18, 0x0F, RIGHT_CTRL_PRESSED, "\x0f", key::Ctrl('O')},
    {"CtrlHIsNoBackspace", 'H', 0x23, 0x08, kCtrl, "\x1b[27;5;104~", key::Ctrl('H')},
    {"CtrlIIsNoTab", 'I', 0x17, 0x09, kCtrl, "\x1b[27;5;105~", key::Ctrl('I')},
    {"CtrlMIsNoEnter", 'M', 0x32, 0x0D, kCtrl, "\x1b[27;5;109~", key::Ctrl('M')},
    {"AltLetter", 'A', 0x1E, L'a', kAlt,
     "\x1b"
     "a",
     key::Alt('A')},
    {"AltShiftLetter", 'O', 0x18, L'O', kAlt | kShift, "\x1b[27;4;79~", key::Alt('O')},
    {"RightAltLetter", 'C', 0x2E, L'c', RIGHT_ALT_PRESSED,
     "\x1b"
     "c",
     key::Alt('C')},
    // Digits and the top row.
    {"Digit", '1', 0x02, L'1', kNumLock, "1", '1'},
    {"ShiftDigit", '1', 0x02, L'!', kShift, "!", '!'},
    {"AltDigit", '1', 0x02, L'1', kAlt,
     "\x1b"
     "1",
     549},
    {"AltZero", '0', 0x0B, L'0', kAlt,
     "\x1b"
     "0",
     548},
    {"CtrlTwo", '2', 0x03, 0, kCtrl, "\x1b[27;5;50~", 450},
    {"CtrlSix", '6', 0x07, 0x1E, kCtrl, "\x1b[27;5;54~", 454},
    {"CtrlDigitWithoutWord", '5', 0x06, 0, kCtrl, "\x1b[27;5;53~", kNoWord},
    // Punctuation, with and without Shift, Ctrl and Alt.
    {"Minus", VK_OEM_MINUS, 0x0C, L'-', 0, "-", '-'},
    {"ShiftMinus", VK_OEM_MINUS, 0x0C, L'_', kShift, "_", '_'},
    {"CtrlMinus", VK_OEM_MINUS, 0x0C, 0x1F, kCtrl, "\x1f", 445},
    {"AltMinus", VK_OEM_MINUS, 0x0C, L'-', kAlt, "\x1b-", 545},
    {"AltEquals", VK_OEM_PLUS, 0x0D, L'=', kAlt, "\x1b=", 561},
    {"ShiftEquals", VK_OEM_PLUS, 0x0D, L'+', kShift, "+", '+'},
    {"LeftBracket", VK_OEM_4, 0x1A, L'[', 0, "[", '['},
    {"ShiftRightBracket", VK_OEM_6, 0x1B, L'}', kShift, "}", '}'},
    {"CtrlLeftBracket", VK_OEM_4, 0x1A, 0x1B, kCtrl, "\x1b[27;5;91~", 491},
    {"CtrlBackslash", VK_OEM_5, 0x2B, 0x1C, kCtrl, "\x1c", 492},
    {"CtrlRightBracket", VK_OEM_6, 0x1B, 0x1D, kCtrl, "\x1d", 493},
    {"ShiftBackslash", VK_OEM_5, 0x2B, L'|', kShift, "|", '|'},
    {"ShiftSemicolon", VK_OEM_1, 0x27, L':', kShift, ":", ':'},
    {"ShiftQuote", VK_OEM_7, 0x28, L'"', kShift, "\"", '"'},
    {"ShiftBackquote", VK_OEM_3, 0x29, L'~', kShift, "~", '~'},
    {"ShiftComma", VK_OEM_COMMA, 0x33, L'<', kShift, "<", '<'},
    {"Period", VK_OEM_PERIOD, 0x34, L'.', 0, ".", '.'},
    {"ShiftSlash", VK_OEM_2, 0x35, L'?', kShift, "?", '?'},
    {"AltSemicolonWithoutWord", VK_OEM_1, 0x27, L';', kAlt, "\x1b[27;3;59~", kNoWord},
    {"Space", VK_SPACE, 0x39, L' ', 0, " ", ' '},
    {"CtrlSpace", VK_SPACE, 0x39, L' ', kCtrl, std::string(1, '\0'), ' '},
    // Function keys, plain and with Shift, Ctrl and Alt; F11 and F12 are not delivered.
    {"F1", VK_F1, 0x3B, 0, kNumLock, "\x1bOP", 701},
    {"ShiftF1", VK_F1, 0x3B, 0, kShift, "\x1b[1;2P", 711},
    {"CtrlF1", VK_F1, 0x3B, 0, kCtrl, "\x1b[1;5P", 721},
    {"AltF1", VK_F1, 0x3B, 0, kAlt, "\x1b[1;3P", 731},
    {"F5", VK_F5, 0x3F, 0, 0, "\x1b[15~", 705},
    {"ShiftF6", VK_F6, 0x40, 0, kShift, "\x1b[17;2~", 716},
    {"CtrlF9", VK_F9, 0x43, 0, kCtrl, "\x1b[20;5~", 729},
    {"F10", VK_F10, 0x44, 0, 0, "\x1b[21~", 710},
    {"AltF10", VK_F10, 0x44, 0, kAlt, "\x1b[21;3~", 740},
    {"F11", VK_F11, 0x57, 0, 0, "\x1b[23~", kNoWord},
    {"ShiftF12", VK_F12, 0x58, 0, kShift, "\x1b[24;2~", kNoWord},
    // The cursor block, with modifiers.
    {"Up", VK_UP, 0x48, 0, kEnhanced | kNumLock, "\x1b[A", key::kUp},
    {"Down", VK_DOWN, 0x50, 0, kEnhanced, "\x1b[B", key::kDown},
    {"Left", VK_LEFT, 0x4B, 0, kEnhanced, "\x1b[D", key::kLeft},
    {"Right", VK_RIGHT, 0x4D, 0, kEnhanced, "\x1b[C", key::kRight},
    {"Home", VK_HOME, 0x47, 0, kEnhanced, "\x1b[H", key::kHome},
    {"End", VK_END, 0x4F, 0, kEnhanced, "\x1b[F", key::kEnd},
    {"PageUp", VK_PRIOR, 0x49, 0, kEnhanced, "\x1b[5~", key::kPageUp},
    {"PageDown", VK_NEXT, 0x51, 0, kEnhanced, "\x1b[6~", key::kPageDown},
    {"Insert", VK_INSERT, 0x52, 0, kEnhanced, "\x1b[2~", key::kInsert},
    {"DeleteIsPeriod", VK_DELETE, 0x53, 0, kEnhanced, "\x1b[3~", '.'},
    {"ShiftUp", VK_UP, 0x48, 0, kEnhanced | kShift, "\x1b[1;2A", key::kUp},
    {"ShiftInsert", VK_INSERT, 0x52, 0, kEnhanced | kShift, "\x1b[2;2~", key::kInsert},
    {"CtrlLeft", VK_LEFT, 0x4B, 0, kEnhanced | kCtrl, "\x1b[1;5D", 624},
    {"CtrlRight", VK_RIGHT, 0x4D, 0, kEnhanced | kCtrl, "\x1b[1;5C", 636},
    {"CtrlHome", VK_HOME, 0x47, 0, kEnhanced | kCtrl, "\x1b[1;5H", 637},
    {"CtrlEnd", VK_END, 0x4F, 0, kEnhanced | kCtrl, "\x1b[1;5F", 621},
    {"CtrlPageUp", VK_PRIOR, 0x49, 0, kEnhanced | kCtrl, "\x1b[5;5~", 629},
    {"CtrlPageDown", VK_NEXT, 0x51, 0, kEnhanced | kCtrl, "\x1b[6;5~", 633},
    {"CtrlUp", VK_UP, 0x48, 0, kEnhanced | kCtrl, "\x1b[1;5A", kNoWord},
    {"AltDown", VK_DOWN, 0x50, 0, kEnhanced | kAlt, "\x1b[1;3B", kNoWord},
    {"CtrlDelete", VK_DELETE, 0x53, 0, kEnhanced | kCtrl, "\x1b[3;5~", kNoWord},
    // The keypad: digits with NumLock (in application keypad mode on the terminal), else the
    // cursor keys; Shift with NumLock gives the cursor key too.
    {"Keypad0", VK_NUMPAD0, 0x52, L'0', kNumLock, "\x1bOp", 0},
    {"Keypad8", VK_NUMPAD8, 0x48, L'8', kNumLock, "\x1bOx", 8},
    {"Keypad9", VK_NUMPAD9, 0x49, L'9', kNumLock, "\x1bOy", 9},
    {"KeypadPoint", VK_DECIMAL, 0x53, L'.', kNumLock, "\x1bOn", 613},
    {"KeypadMinus", VK_SUBTRACT, 0x4A, L'-', kNumLock, "\x1bOm", 611},
    {"KeypadPlus", VK_ADD, 0x4E, L'+', 0, "\x1bOk", 612},
    {"KeypadStar", VK_MULTIPLY, 0x37, L'*', kNumLock, "\x1bOj", '*'},
    {"KeypadSlash", VK_DIVIDE, 0x35, L'/', kEnhanced | kNumLock, "\x1bOo", '/'},
    {"KeypadEnter", VK_RETURN, 0x1C, L'\r', kEnhanced | kNumLock, "\x1bOM", key::kEnter},
    {"KeypadUpWithoutNumLock", VK_UP, 0x48, 0, 0, "\x1b[A", key::kUp},
    {"KeypadUpWithShiftUnderNumLock", VK_UP, 0x48, 0, kShift | kNumLock, "\x1b[1;2A", key::kUp},
    {"Keypad5WithoutNumLock", VK_CLEAR, 0x4C, 0, 0, "\x1b[E", kNoWord},
    {"KeypadDeleteWithoutNumLock", VK_DELETE, 0x53, 0, 0, "\x1b[3~", '.'},
    // Enter, Esc, Tab, Backspace.
    {"Enter", VK_RETURN, 0x1C, L'\r', kNumLock, "\r", key::kEnter},
    {"CtrlEnter", VK_RETURN, 0x1C, L'\n', kCtrl, "\x1b[27;5;13~", key::kCtrlEnter},
    {"AltEnter", VK_RETURN, 0x1C, L'\r', kAlt, "\x1b[27;3;13~", kNoWord},
    {"Esc", VK_ESCAPE, 0x01, 0x1B, 0, "\x1b", key::kEsc},
    {"Tab", VK_TAB, 0x0F, L'\t', 0, "\t", key::kTab},
    {"ShiftTab", VK_TAB, 0x0F, L'\t', kShift, "\x1b[Z", key::kShiftTab},
    {"Backspace", VK_BACK, 0x0E, 0x08, 0, "\x7f", key::kBackspace},
    {"CtrlBackspace", VK_BACK, 0x0E, 0x7F, kCtrl, "\x08", key::kCtrlBackspace},
    {"AltBackspace", VK_BACK, 0x0E, 0x08, kAlt, "\x1b[27;3;127~", kNoWord},
    // Characters from elsewhere: a third level of the layout, code page 437 beyond ASCII, text
    // sent as characters alone, and what Alt with keypad digits composed, which comes as Alt
    // goes up.
    {"AltGrCharacter", 'Q', 0x10, L'@', kAltGr, "@", '@'},
    {"CodePage437Letter", VK_OEM_7, 0x28, L'\u00e9', 0, "\xc3\xa9", 130},
    {"CharacterCodePage437Lacks", 'E', 0x12, L'\u20ac', kAltGr, "\xe2\x82\xac", kNoWord},
    {"CharacterWithoutKey", VK_PACKET, 0, L'x', 0, "x", 'x'},
    {"AltKeypadDigit", VK_NUMPAD1, 0x4F, 0, kAlt | kNumLock, "", kNoWord},
    {"AltKeypadComposed", VK_MENU, 0x38, L'\u2592', kNumLock, "\xe2\x96\x92", 177, false},
    // Keys going up, and modifiers alone.
    {"KeyUp", 'A', 0x1E, L'a', 0, "", kNoWord, false},
    {"LoneShift", VK_SHIFT, 0x2A, 0, kShift, "", kNoWord},
    {"LoneCtrl", VK_CONTROL, 0x1D, 0, kCtrl, "", kNoWord},
    {"CapsLock", VK_CAPITAL, 0x3A, 0, CAPSLOCK_ON, "", kNoWord},
};

// Names each test after its row instead of its index, as in
// Recorded/ConsoleKeys.GiveThePcKeyCode/CtrlF1, so a failure points at the key and one row can be
// picked with a filter. A new row in kKeyCases is taken up without a change here.
INSTANTIATE_TEST_SUITE_P(Recorded, ConsoleKeys, testing::ValuesIn(kKeyCases),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
