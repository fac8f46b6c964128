#pragma once
// Bytes through a decoder, with the key strings of a recorded terminfo entry.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "terminal_input/terminal_input.h"
#include "terminfo_entries.h"

inline constexpr std::uint8_t kEraseIsDelete = 0x7F;
inline constexpr std::uint8_t kEraseIsCtrlH = 0x08;

struct Collected : InputEventSink {
  std::vector<InputEvent> events;
  std::vector<TerminalAnswer> answers;
  void Take(const InputEvent& event) override { events.push_back(event); }
  void Answer(const TerminalAnswer& answer) override { answers.push_back(answer); }
};

std::vector<std::uint16_t> Words(const std::vector<InputEvent>& events);

struct Decoding {
  // The terminal's key strings; none for a terminal that terminfo does not know.
  std::span<const KeyString> keys = terminfo_entries::kXterm256Color;
  std::uint8_t erase = kEraseIsDelete;
  int escapeDelayMs = kDefaultEscapeDelayMs;
};

TerminalInputDecoder DecoderFor(const Decoding& how);

// The bytes in two pieces, the second gapMs after the first; then whatever waits is given up.
std::vector<InputEvent> DecodeSplit(std::string_view bytes, std::size_t split, int gapMs, const Decoding& how);
std::vector<InputEvent> Decode(std::string_view bytes, const Decoding& how = {});
