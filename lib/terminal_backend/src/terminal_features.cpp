#include "terminal_backend/terminal_features.h"
#include <cstdint>
#include <string>

namespace {

constexpr int kSynchronizedOutputMode = 2026;
constexpr const char* kAskKeyboardFlags = "\x1b[?u";
constexpr const char* kAskSynchronizedOutput = "\x1b[?2026$p";
// Kitty's flag 1: keys that would be ambiguous, Esc first of all, come as whole sequences.
constexpr const char* kPushDisambiguatedKeys = "\x1b[>1u";
constexpr const char* kPopKeys = "\x1b[<u";
constexpr const char* kFrameBegin = "\x1b[?2026h";
constexpr const char* kFrameEnd = "\x1b[?2026l";

}  // namespace

std::string TerminalFeatures::Ask(std::int64_t nowMs) {
  askedAtMs_ = nowMs;
  return std::string(kAskKeyboardFlags) + kAskSynchronizedOutput + kAskDeviceAttributes;
}

void TerminalFeatures::Take(const TerminalAnswer& answer) {
  switch (answer.kind) {
    case TerminalAnswer::Kind::kDeviceAttributes: answered_ = true; break;
    case TerminalAnswer::Kind::kKeyboardFlags: kittyKeys_ = true; break;
    case TerminalAnswer::Kind::kModeState:
      // 1 and 2: set or reset, so the terminal knows the mode; 0 and 4: it does not, or not here.
      if (answer.mode == kSynchronizedOutputMode) synchronizedOutput_ = answer.value == 1 || answer.value == 2;
      break;
  }
}

bool TerminalFeatures::Silent(std::int64_t nowMs) const { return askedAtMs_ && !answered_ && nowMs >= AnswerDueMs(); }

std::string TerminalFeatures::KeysOn() const { return kittyKeys_ ? kPushDisambiguatedKeys : ""; }

std::string TerminalFeatures::KeysOff() const { return kittyKeys_ ? kPopKeys : ""; }

std::string TerminalFeatures::Frame(const std::string& bytes) const {
  if (!synchronizedOutput_ || bytes.empty()) return bytes;
  return kFrameBegin + bytes + kFrameEnd;
}
