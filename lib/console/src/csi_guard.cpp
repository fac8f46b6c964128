#include "csi_guard.h"

#include <string_view>

namespace {

constexpr char kEscape = 0x1B;
constexpr unsigned char kCsi8Bit = 0x9B;
// A final byte that no handler of libtermkey knows.
constexpr char kHarmlessFinal = 'z';
constexpr std::string_view kCrashingFinals = "ABCDEFHPQRSZ";
// No terminal sends a longer number; libtermkey reads one that overflows as a negative index.
constexpr int kMostParameterDigits = 9;

bool IsFinal(unsigned char c) { return c >= 0x40 && c < 0x80; }
bool IsIntermediate(unsigned char c) { return c >= 0x20 && c <= 0x2F; }
bool IsPrivateMarker(unsigned char c) { return c >= 0x3C && c <= 0x3F; }
bool IsContinuation(unsigned char c) { return c >= 0x80 && c <= 0xBF; }
bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }

int ContinuationsAfter(unsigned char lead) {
  if (lead >= 0xC0 && lead <= 0xDF) return 1;
  if (lead >= 0xE0 && lead <= 0xEF) return 2;
  if (lead >= 0xF0 && lead <= 0xF7) return 3;
  if (lead >= 0xF8 && lead <= 0xFB) return 4;
  if (lead >= 0xFC && lead <= 0xFD) return 5;
  return 0;
}

}  // namespace

void CsiGuard::Filter(std::string& bytes) {
  for (char& byte : bytes) Step(byte);
}

void CsiGuard::StartCsi() {
  state_ = State::kCsiStart;
  inFirstParameter_ = true;
  firstParameterHasDigit_ = false;
  parameters_ = 0;
  parameterHasDigit_ = false;
  parameterDigits_ = 0;
  parameterTooLong_ = false;
}

void CsiGuard::Step(char& byte) {
  const auto c = static_cast<unsigned char>(byte);
  switch (state_) {
    case State::kCsiStart:
      if (IsPrivateMarker(c)) {
        state_ = State::kCsiMarked;
        return;
      }
      state_ = State::kCsi;
      [[fallthrough]];
    case State::kCsi:
    case State::kCsiMarked:
      // libtermkey takes every byte up to the first of 0x40-0x7F into the sequence.
      if (IsFinal(c)) {
        const bool marked = state_ == State::kCsiMarked;
        const bool crashes = parameterTooLong_ ||
                             (marked ? kCrashingFinals.find(byte) != std::string_view::npos
                                     : byte == 'u' && !firstParameterHasDigit_);
        if (crashes) byte = kHarmlessFinal;
        const int parameters = parameters_ + (parameterHasDigit_ ? 1 : 0);
        if (!crashes && !marked && byte == 'M' && parameters < 3) {
          state_ = State::kMouseBytes;
          mouseBytesLeft_ = 3;
        } else {
          state_ = State::kGround;
        }
        return;
      }
      if (IsIntermediate(c)) {
        state_ = State::kCsiMarked;
        return;
      }
      if (inFirstParameter_) {
        firstParameterHasDigit_ = firstParameterHasDigit_ || IsDigit(c);
        inFirstParameter_ = IsDigit(c);
      }
      if (c == ';') {
        ++parameters_;
        parameterHasDigit_ = false;
        parameterDigits_ = 0;
      } else if (IsDigit(c)) {
        parameterHasDigit_ = true;
        parameterTooLong_ = parameterTooLong_ || ++parameterDigits_ > kMostParameterDigits;
      }
      return;
    case State::kMouseBytes:
      if (--mouseBytesLeft_ == 0) state_ = State::kGround;
      return;
    case State::kEscape:
      if (byte == '[') {
        StartCsi();
        return;
      }
      // Any other byte begins the key that the Esc prefix makes an Alt key.
      state_ = State::kGround;
      break;
    case State::kGround:
      break;
  }
  if (utf8Continuations_ > 0 && IsContinuation(c)) {
    --utf8Continuations_;
    return;
  }
  // A broken UTF-8 character ends at the first byte that does not continue it.
  utf8Continuations_ = 0;
  if (byte == kEscape) {
    state_ = State::kEscape;
  } else if (c == kCsi8Bit) {
    StartCsi();
  } else {
    utf8Continuations_ = ContinuationsAfter(c);
  }
}
