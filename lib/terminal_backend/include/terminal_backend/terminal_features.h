#pragma once
// What a terminal has said about itself in answer to the queries sent when the program first
// sets it up: the kitty keyboard protocol, synchronized output (mode 2026), and whether it
// answers at all. A terminal that says nothing keeps what every terminal has.

#include <cstdint>
#include <optional>
#include <string>

#include "terminal_input/terminal_answer.h"

class TerminalFeatures {
 public:
  // How long a terminal may take to answer before it is taken for one that never does.
  static constexpr int kAnswerWaitMs = 1000;
  // The query that every terminal which answers at all answers, after all it has sent before.
  static constexpr const char* kAskDeviceAttributes = "\x1b[c";

  // The queries, device attributes last: every terminal that answers at all answers that one,
  // and after the others, so that its answer ends what the terminal will say.
  std::string Ask(std::int64_t nowMs);
  bool Asked() const { return askedAtMs_.has_value(); }
  void Take(const TerminalAnswer& answer);

  bool KittyKeys() const { return kittyKeys_; }
  bool SynchronizedOutput() const { return synchronizedOutput_; }
  bool Answered() const { return answered_; }
  // Asked long enough ago and never answered: nothing is to be waited for.
  bool Silent(std::int64_t nowMs) const;
  // Asked and the answer may still come.
  bool AnswerPending(std::int64_t nowMs) const { return askedAtMs_ && !answered_ && !Silent(nowMs); }
  std::int64_t AnswerDueMs() const { return askedAtMs_.value_or(0) + kAnswerWaitMs; }

  // The keys as the program reads them (disambiguated: Esc comes whole), and back as they were.
  std::string KeysOn() const;
  std::string KeysOff() const;
  // One frame, which the terminal shows at once rather than half drawn.
  std::string Frame(const std::string& bytes) const;

 private:
  std::optional<std::int64_t> askedAtMs_;
  bool answered_ = false;
  bool kittyKeys_ = false;
  bool synchronizedOutput_ = false;
};
