#pragma once
// Turns the bytes a terminal sends into PC keyboard words and mouse driver events, with
// libtermkey doing the decoding.

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "console/backend.h"

class TerminalInputDecoder {
 public:
  // term: the terminal type whose key sequences to know (TERM); eraseCharacter: its termios
  // VERASE, which tells Backspace from Ctrl+Backspace.
  TerminalInputDecoder(const char* term, std::uint8_t eraseCharacter);
  ~TerminalInputDecoder();
  TerminalInputDecoder(const TerminalInputDecoder&) = delete;
  TerminalInputDecoder& operator=(const TerminalInputDecoder&) = delete;

  // Delivers every complete key and mouse report in the bytes (and those fed before). A
  // sequence that may still be incomplete (a lone Esc) waits for more bytes or for Flush.
  void Feed(std::string_view bytes, KeyboardBuffer& keyboard, MouseDriver& mouse);
  // No more of a waiting sequence will come: deliver it as it is.
  void Flush(KeyboardBuffer& keyboard, MouseDriver& mouse);
  // How long to wait for the rest of an incomplete sequence before flushing it, if one waits.
  std::optional<int> PendingWaitMs() const;

 private:
  void Deliver(KeyboardBuffer& keyboard, MouseDriver& mouse, bool flush);

  struct State;
  std::unique_ptr<State> state_;
};
