/*
 * Runs bytes through a fresh decoder on a made-up clock, so a test sets the gap between two pieces
 * without waiting, and then expires whatever is still open.
 */
#include "decoding.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <variant>
#include <vector>

namespace {

// Long after anything waits: what is still open is given up.
constexpr std::int64_t kLater = 100'000;

}  // namespace

std::vector<std::uint16_t> Words(const std::vector<InputEvent>& events) {
  std::vector<std::uint16_t> words;
  for (const InputEvent& event : events) {
    if (const auto* word = std::get_if<std::uint16_t>(&event)) words.push_back(*word);
  }
  return words;
}

TerminalInputDecoder DecoderFor(const Decoding& how) {
  return TerminalInputDecoder(TerminfoKeys::FromStrings(how.keys), how.erase, how.escapeDelayMs);
}

std::vector<InputEvent> DecodeSplit(std::string_view bytes, std::size_t split, int gapMs, const Decoding& how) {
  TerminalInputDecoder decoder = DecoderFor(how);
  Collected out;
  decoder.Feed(bytes.substr(0, split), 0, out);
  // Feed expires what is due before it reads, so a gap that reaches the deadline gives up the
  // first piece's open sequence.
  decoder.Feed(bytes.substr(split), gapMs, out);
  decoder.Expire(kLater, out);
  EXPECT_FALSE(decoder.DeadlineMs().has_value());
  // Answers collected along the way are dropped here.
  return out.events;
}

std::vector<InputEvent> Decode(std::string_view bytes, const Decoding& how) {
  // Splitting at the end leaves an empty second piece, which substr allows.
  return DecodeSplit(bytes, bytes.size(), 0, how);
}
