// Terminal bytes through the real decoder: every keyboard word it pushes is one that a US PC
// keyboard (or Alt+keypad entry of a code page 437 character) can deliver, the mouse pointer
// stays inside the range the program set, the keyboard buffer stays bounded, and a flush leaves
// nothing waiting. (Cutting the bytes into two reads may change the keys: libtermkey takes the
// Linux console's "\e[[" for a whole sequence, before the letter of F1-F5 arrives.)
//
// Input: byte 0 picks the terminal type and the erase character, bytes 1-4 the pointer's range
// in cells; the rest are the terminal's bytes.
#include <algorithm>
#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "console/backend.h"
#include "console/terminal_input.h"
#include "console/us_keyboard.h"
#include "terminal_event_router.h"

namespace {

constexpr std::size_t kHeaderBytes = 5;
constexpr std::array<const char*, 4> kTerminalTypes = {"xterm-256color", "screen-256color", "linux", "no-such-terminal"};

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

Outcome Decode(const char* term, std::uint8_t erase, Range columns, Range rows, std::string_view bytes) {
  TerminalInputDecoder decoder(term, erase);
  KeyboardBuffer keyboard;
  MouseDriver mouse;
  MouseRegisters reset;
  mouse.Call(reset);
  SetRange(mouse, 0x07, columns);
  SetRange(mouse, 0x08, rows);
  std::vector<InputEvent> events;
  decoder.Feed(bytes, events);
  decoder.Flush(events);
  if (decoder.PendingWaitMs()) std::abort();  // a flush leaves nothing waiting
  // Handed on as on an 80x25 terminal; what acts on the terminal itself reaches neither.
  const TerminalEventRouter router;
  for (const InputEvent& event : events) FeedConsole(router.Route(event, CtrlC::kKey), keyboard, mouse);

  Outcome outcome;
  while (!keyboard.Empty()) outcome.words.push_back(keyboard.Pop());
  outcome.position.ax = 0x03;
  mouse.Call(outcome.position);
  for (std::uint16_t function : {0x05, 0x06}) {
    for (std::uint16_t button : {0, 1}) {
      MouseRegisters r;
      r.ax = function;
      r.bx = button;
      mouse.Call(r);
      outcome.counts[(function - 0x05) * 2 + button] = r.bx;
    }
  }
  return outcome;
}

bool Inside(std::uint16_t pixel, Range cells) {
  return pixel >= cells.low * kPixelsPerCell && pixel <= cells.high * kPixelsPerCell;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::bitset<65536> deliverable = DeliverableWords();
  if (size < kHeaderBytes) return 0;
  const char* term = kTerminalTypes[data[0] % kTerminalTypes.size()];
  const std::uint8_t erase = (data[0] & 0x80) != 0 ? 0x08 : 0x7F;
  const Range columns = CellRange(data[1], data[2], 80);
  const Range rows = CellRange(data[3], data[4], 25);
  const std::string_view bytes(reinterpret_cast<const char*>(data + kHeaderBytes), size - kHeaderBytes);
  const Outcome outcome = Decode(term, erase, columns, rows, bytes);
  if (outcome.words.size() > KeyboardBuffer::kCapacity) std::abort();
  for (std::uint16_t word : outcome.words) {
    if (!deliverable.test(word)) std::abort();
  }
  if (outcome.position.bx > 3 || !Inside(outcome.position.cx, columns) || !Inside(outcome.position.dx, rows)) std::abort();
  // A button goes down at most once per byte, and up only after it went down.
  for (std::size_t button = 0; button < 2; ++button) {
    const std::uint16_t presses = outcome.counts[button];
    const std::uint16_t releases = outcome.counts[2 + button];
    if (presses > bytes.size() || releases > presses) std::abort();
  }
  return 0;
}
