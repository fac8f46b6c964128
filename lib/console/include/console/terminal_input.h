#pragma once
// Turns the bytes a terminal sends into input events (PC keyboard words and mouse reports in
// terminal cells), with libtermkey doing the decoding.

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "console/input_event.h"

class TerminalInputDecoder {
 public:
  // term: the terminal type whose key sequences to know (TERM); eraseCharacter: its termios
  // VERASE, which tells Backspace from Ctrl+Backspace.
  TerminalInputDecoder(const char* term, std::uint8_t eraseCharacter);
  ~TerminalInputDecoder();
  TerminalInputDecoder(const TerminalInputDecoder&) = delete;
  TerminalInputDecoder& operator=(const TerminalInputDecoder&) = delete;

  // Appends every complete key and mouse report in the bytes (and those fed before), in arrival
  // order. A sequence that may still be incomplete (a lone Esc) waits for more bytes or for Flush.
  void Feed(std::string_view bytes, std::vector<InputEvent>& events);
  // No more of a waiting sequence will come: deliver it as it is.
  void Flush(std::vector<InputEvent>& events);
  // How long to wait for the rest of an incomplete sequence before flushing it, if one waits.
  std::optional<int> PendingWaitMs() const;

 private:
  void Deliver(std::vector<InputEvent>& events, bool flush);

  struct State;
  std::unique_ptr<State> state_;
};
