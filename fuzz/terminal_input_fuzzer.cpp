// Terminal bytes through the real decoder, cut into reads that arrive at fuzzed times, then
// routed as on an 80x25 terminal and through the ordered input queue into the keyboard buffer
// and the mouse driver: every keyboard
// word it yields is one that a US PC keyboard (or Alt+keypad entry of a code page 437 character)
// can deliver, every mouse report lies in the terminal's codable cells, the pointer stays inside
// the range the program set, the keyboard buffer stays bounded, and once time has run out
// nothing waits. Under AddressSanitizer, no read outside the input.
//
// Input: byte 0 picks the terminal type and the erase character, bytes 1-4 the pointer's range
// in cells; the rest are the terminal's bytes, where a 0xFE byte followed by a byte g ends a
// read and lets g * 4 milliseconds pass (a literal 0xFE is written 0xFE 0xFF).
#include <algorithm>
#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "console/backend.h"
#include "console/input_queue.h"
#include "console/key_codes.h"
#include "console/us_keyboard.h"
#include "terminal_backend/terminal_event_router.h"
#include "terminal_backend/terminfo_key_strings.h"
#include "terminal_input/terminal_input.h"

namespace {

constexpr std::size_t kHeaderBytes = 5;
constexpr std::array<const char*, 6> kTerminalTypes = {
    "xterm-256color", "screen-256color", "linux", "no-such-terminal", "rxvt", "vt52"};

std::bitset<65536> DeliverableWords() {
  std::bitset<65536> words;
  for (int bits = 0; bits < 8; ++bits) {
    const Modifiers m{(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0};
    for (int character = 0; character < 256; ++character) {
      if (const auto word = WordForCharacter(static_cast<std::uint8_t>(character), m)) words.set(*word);
    }
    for (int key = static_cast<int>(PcKey::kEsc); key <= static_cast<int>(PcKey::kKeypadEnter); ++key) {
      for (const bool numLock : {false, true}) {
        if (const auto word = WordForKey(static_cast<PcKey>(key), m, numLock)) words.set(*word);
      }
    }
  }
  // A paste's printable characters, on the scan code no key has.
  for (int character = 0x20; character < 256; ++character) words.set(PastedWord(static_cast<std::uint8_t>(character)));
  return words;
}

struct Range {
  int low, high;
};

Range CellRange(std::uint8_t a, std::uint8_t b, int cells) {
  const int first = a % cells;
  const int second = b % cells;
  return {std::min(first, second), std::max(first, second)};
}

void SetRange(MouseDriver& mouse, std::uint16_t function, Range cells) {
  MouseRegisters r;
  r.ax = function;
  r.cx = static_cast<std::uint16_t>(cells.low * kPixelsPerCell);
  r.dx = static_cast<std::uint16_t>(cells.high * kPixelsPerCell);
  mouse.Call(r);
}

struct Outcome {
  std::vector<std::uint16_t> words;
  MouseRegisters position;
  std::array<std::uint16_t, 4> counts;  // presses and releases of left and right
};

struct Taken : InputEventSink {
  std::vector<std::uint16_t> words;
  // What acts on the terminal itself reaches neither the keyboard nor the mouse.
  TerminalEventRouter router;
  InputQueue queue;
  bool reportOutsideTheCodableCells = false;
  void Take(const InputEvent& event) override {
    if (const auto* report = std::get_if<MouseReport>(&event)) {
      // SGR and urxvt reports carry numbers up to the decoder's bound; none is negative. Only an
      // old-form report, whose bytes may have wrapped, lies in no cell.
      const bool inNoCell = report->column < 0 || report->row < 0;
      reportOutsideTheCodableCells = reportOutsideTheCodableCells || (inNoCell && !report->coordinatesWrap);
    }
    const RoutedEvent routed = router.Route(event, CtrlC::kKey);
    if (const auto* word = std::get_if<std::uint16_t>(&routed)) words.push_back(*word);
    QueueRoutedEvent(routed, queue);
  }
};

constexpr std::uint8_t kReadBreak = 0xFE;
constexpr std::uint8_t kLiteralBreak = 0xFF;

Outcome Decode(const TerminfoKeys& keys, std::uint8_t erase, Range columns, Range rows, std::string_view bytes) {
  TerminalInputDecoder decoder(keys, erase);
  KeyboardBuffer keyboard;
  MouseDriver mouse;
  MouseRegisters reset;
  mouse.Call(reset);
  SetRange(mouse, 0x07, columns);
  SetRange(mouse, 0x08, rows);
  Taken taken;
  std::int64_t nowMs = 0;
  std::string read;
  const auto feed = [&] {
    decoder.Feed(read, nowMs, taken);
    read.clear();
  };
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto byte = static_cast<std::uint8_t>(bytes[i]);
    if (byte != kReadBreak || i + 1 == bytes.size()) {
      read += bytes[i];
      continue;
    }
    const auto next = static_cast<std::uint8_t>(bytes[++i]);
    if (next == kLiteralBreak) {
      read += bytes[i - 1];
      continue;
    }
    feed();
    nowMs += next * 4;
    decoder.Expire(nowMs, taken);
  }
  feed();
  decoder.Expire(nowMs + 100'000, taken);
  if (decoder.DeadlineMs()) std::abort();  // once time has run out nothing waits
  if (taken.reportOutsideTheCodableCells) std::abort();

  // The program takes everything as a dialog would: keys, then each count and the position.
  Outcome outcome;
  outcome.words = taken.words;
  outcome.counts = {};
  for (int round = 0; round <= static_cast<int>(InputQueue::kCapacity) && !taken.queue.Empty(); ++round) {
    taken.queue.Release(keyboard, mouse);
    while (!keyboard.Empty()) keyboard.Pop();
    for (std::uint16_t function : {0x05, 0x06}) {
      for (std::uint16_t button : {0, 1}) {
        MouseRegisters r;
        r.ax = function;
        r.bx = button;
        mouse.Call(r);
        outcome.counts[(function - 0x05) * 2 + button] += r.bx;
      }
    }
    MouseRegisters motion;
    motion.ax = 0x0B;
    mouse.Call(motion);
  }
  if (!taken.queue.Empty()) std::abort();  // a program that takes everything gets everything
  outcome.position.ax = 0x03;
  mouse.Call(outcome.position);
  return outcome;
}

bool Inside(std::uint16_t pixel, Range cells) {
  return pixel >= cells.low * kPixelsPerCell && pixel <= cells.high * kPixelsPerCell;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::bitset<65536> deliverable = DeliverableWords();
  static const std::array<TerminfoKeys, kTerminalTypes.size()> terminals = [] {
    std::array<TerminfoKeys, kTerminalTypes.size()> keys;
    for (std::size_t i = 0; i < keys.size(); ++i) keys[i] = ReadTerminfoKeys(kTerminalTypes[i]);
    return keys;
  }();
  if (size < kHeaderBytes) return 0;
  const TerminfoKeys& keys = terminals[data[0] % kTerminalTypes.size()];
  const std::uint8_t erase = (data[0] & 0x80) != 0 ? 0x08 : 0x7F;
  const Range columns = CellRange(data[1], data[2], 80);
  const Range rows = CellRange(data[3], data[4], 25);
  const std::string_view bytes(reinterpret_cast<const char*>(data + kHeaderBytes), size - kHeaderBytes);
  const Outcome outcome = Decode(keys, erase, columns, rows, bytes);
  if (outcome.words.size() > bytes.size()) std::abort();  // no key without a byte of its own
  for (std::uint16_t word : outcome.words) {
    if (!deliverable.test(word)) std::abort();
  }
  if (outcome.position.bx > 3 || !Inside(outcome.position.cx, columns) || !Inside(outcome.position.dx, rows))
    std::abort();
  // A button goes down at most once per byte, and up only after it went down.
  for (std::size_t button = 0; button < 2; ++button) {
    const std::uint16_t presses = outcome.counts[button];
    const std::uint16_t releases = outcome.counts[2 + button];
    if (presses > bytes.size() || releases > presses) std::abort();
  }
  return 0;
}
