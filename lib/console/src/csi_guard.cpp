#include "csi_guard.h"

#include <string_view>

namespace {

constexpr char kEscape = 0x1B;
constexpr unsigned char kCsi8Bit = 0x9B;
constexpr unsigned char kDcs8Bit = 0x90;
constexpr unsigned char kOsc8Bit = 0x9D;
constexpr unsigned char kStringTerminator = 0x9C;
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
  for (char& byte : bytes) {
    const bool harmful = withStrings_.Harmful(byte);
    if (withoutStrings_.Harmful(byte) || harmful) {
      byte = kHarmlessFinal;
      withStrings_.Rewritten();
      withoutStrings_.Rewritten();
    }
  }
}

void CsiGuard::Reset() {
  withStrings_.Reset();
  withoutStrings_.Reset();
}

void CsiGuard::Reading::StartCsi() {
  state_ = State::kCsiStart;
  inFirstParameter_ = true;
  firstParameterHasDigit_ = false;
  parameters_ = 0;
  parameterHasDigit_ = false;
  parameterDigits_ = 0;
  parameterTooLong_ = false;
}

bool CsiGuard::Reading::Harmful(char byte) {
  const auto c = static_cast<unsigned char>(byte);
  switch (state_) {
    case State::kCsiStart:
      if (IsPrivateMarker(c)) {
        state_ = State::kCsiMarked;
        return false;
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
        const int parameters = parameters_ + (parameterHasDigit_ ? 1 : 0);
        if (!crashes && !marked && byte == 'M' && parameters < 3) {
          state_ = State::kMouseBytes;
          mouseBytesLeft_ = kMouseBytes;
        } else {
          state_ = State::kGround;
        }
        return crashes;
      }
      if (IsIntermediate(c)) {
        state_ = State::kCsiMarked;
        return false;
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
      return false;
    case State::kMouseBytes:
      if (--mouseBytesLeft_ == 0) state_ = State::kGround;
      return false;
    case State::kStringEscape:
      if (byte == '\\') {
        state_ = State::kGround;
        return false;
      }
      state_ = State::kString;
      [[fallthrough]];
    case State::kString:
      if (c == kStringTerminator) state_ = State::kGround;
      if (byte == kEscape) state_ = State::kStringEscape;
      return false;
    case State::kEscape:
      if (byte == '[') {
        StartCsi();
        return false;
      }
      if (followStrings_ && (byte == ']' || byte == 'P')) {
        state_ = State::kString;
        return false;
      }
      // Any other byte begins the key that the Esc prefix makes an Alt key.
      state_ = State::kGround;
      break;
    case State::kGround:
      break;
  }
  if (utf8Continuations_ > 0 && IsContinuation(c)) {
    --utf8Continuations_;
    return false;
  }
  // A broken UTF-8 character ends at the first byte that does not continue it.
  utf8Continuations_ = 0;
  if (byte == kEscape) {
    state_ = State::kEscape;
  } else if (c == kCsi8Bit) {
    StartCsi();
  } else if (followStrings_ && (c == kDcs8Bit || c == kOsc8Bit)) {
    state_ = State::kString;
  } else {
    utf8Continuations_ = ContinuationsAfter(c);
  }
  return false;
}
