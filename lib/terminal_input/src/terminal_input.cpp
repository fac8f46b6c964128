#include "terminal_input/terminal_input.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>
#include <string_view>

#include "console/cp437.h"
#include "console/key_codes.h"
#include "mouse_reports.h"
#include "sequence_keys.h"

namespace {

constexpr std::uint8_t kEsc = 0x1B;
constexpr std::uint8_t kDel = 0x7F;
constexpr std::uint8_t kCtrlH = 0x08;
constexpr std::uint8_t kCan = 0x18;  // cancel a sequence, as ECMA-48 has it
constexpr std::uint8_t kSub = 0x1A;
constexpr std::uint8_t kCsi8Bit = 0x9B;
constexpr std::uint8_t kSs38Bit = 0x8F;
constexpr int kLargestEscapeDelayMs = 10'000;

bool IsParameterByte(std::uint8_t c) { return c >= 0x30 && c <= 0x3F; }
bool IsIntermediateByte(std::uint8_t c) { return c >= 0x20 && c <= 0x2F; }
bool IsFinalByte(std::uint8_t c) { return c >= 0x40 && c <= 0x7E; }
bool IsPrivateMarker(std::uint8_t c) { return c >= 0x3C && c <= 0x3F; }

}  // namespace

int EscapeDelayMs(const char* escDelay) {
  if (escDelay == nullptr || *escDelay == '\0') return kDefaultEscapeDelayMs;
  char* end = nullptr;
  const long value = std::strtol(escDelay, &end, 10);
  if (*end != '\0' || value < 0) return kDefaultEscapeDelayMs;
  return static_cast<int>(std::min<long>(value, kLargestEscapeDelayMs));
}

TerminalInputDecoder::TerminalInputDecoder(const TerminfoKeys& keys, std::uint8_t eraseCharacter, int escapeDelayMs)
    : keys_(keys), eraseCharacter_(eraseCharacter), escapeDelayMs_(std::max(escapeDelayMs, 0)) {}

void TerminalInputDecoder::Feed(std::string_view bytes, std::int64_t nowMs, InputEventSink& sink) {
  Expire(nowMs, sink);
  for (const char byte : bytes) Take(static_cast<std::uint8_t>(byte), sink);
  lastByteMs_ = nowMs;
}

std::optional<std::int64_t> TerminalInputDecoder::DeadlineMs() const {
  switch (state_) {
    case State::kGround:
      if (pasting_) return lastByteMs_ + kPasteGapMs;
      return std::nullopt;
    case State::kEscape: return lastByteMs_ + escapeDelayMs_;
    default: return lastByteMs_ + std::max(kSequenceGapMs, escapeDelayMs_);
  }
}

void TerminalInputDecoder::Expire(std::int64_t nowMs, InputEventSink& sink) {
  // One step may leave another that is due as well: a sequence cut short inside a paste that
  // never ends.
  for (auto deadline = DeadlineMs(); deadline && nowMs >= *deadline; deadline = DeadlineMs()) ExpireOnce(sink);
}

void TerminalInputDecoder::ExpireOnce(InputEventSink& sink) {
  if (state_ == State::kGround) {
    // A paste whose end never came: what follows is typed again.
    pasting_ = false;
    return;
  }
  if (state_ == State::kEscape) {
    // A lone Esc; after another one, both were the Esc key.
    const bool esc = alt_;
    Finish();
    KeyAfterEsc(esc, std::nullopt, WordForKey(PcKey::kEsc, {}), sink);
    return;
  }
  // Nothing came after the introducer: it was Alt with '[' or 'O'.
  const bool introducerOnly = (state_ == State::kCsi || state_ == State::kSs3) && sequenceLength_ == 2 &&
                              sequence_[0] == static_cast<char>(kEsc);
  const auto introducer = static_cast<std::uint8_t>(sequence_[1]);
  const bool esc = alt_;
  Finish();
  if (!introducerOnly) return;
  if (esc) Key(WordForKey(PcKey::kEsc, {}), sink);
  KeyAfterEsc(true, WordForCharacter(introducer, {.alt = true}), WordForCharacter(introducer), sink);
}

void TerminalInputDecoder::Take(std::uint8_t byte, InputEventSink& sink) {
  switch (state_) {
    case State::kGround: Ground(byte, sink); return;
    case State::kUtf8: Utf8(byte, sink); return;
    case State::kEscape: Escape(byte, sink); return;
    case State::kCsi:
    case State::kCsiIgnore: Csi(byte, sink); return;
    case State::kSs3: Ss3(byte, sink); return;
    case State::kLinuxFunction: LinuxFunction(byte, sink); return;
    case State::kOldMouse: OldMouse(byte, sink); return;
  }
}

void TerminalInputDecoder::Begin(State state) {
  state_ = state;
  marker_ = 0;
  intermediate_ = 0;
  subParameter_ = false;
  parameterCount_ = 0;
  parameterStarted_ = false;
  parameters_.fill(0);
}

void TerminalInputDecoder::Finish() {
  state_ = State::kGround;
  alt_ = false;
  sequenceLength_ = 0;
  bytesLeft_ = 0;
  utf8_.Reset();
}

void TerminalInputDecoder::Record(std::uint8_t byte) {
  // A sequence longer than the buffer is longer than any key string terminfo may name.
  if (sequenceLength_ < sequence_.size()) sequence_[sequenceLength_] = static_cast<char>(byte);
  ++sequenceLength_;
}

void TerminalInputDecoder::Ground(std::uint8_t byte, InputEventSink& sink) {
  if (byte == kEsc) {
    Begin(State::kEscape);
    Record(byte);
    return;
  }
  if (byte == kCsi8Bit || byte == kSs38Bit) {
    Begin(byte == kCsi8Bit ? State::kCsi : State::kSs3);
    Record(byte);
    return;
  }
  if (byte < 0x20 || byte == kDel) {
    Control(byte, sink);
    return;
  }
  if (byte < 0x80) {
    Character(byte, sink);
    return;
  }
  // A UTF-8 lead byte; a stray continuation byte or an invalid lead is dropped.
  if (utf8_.Take(byte) == Utf8Decoder::Outcome::kInvalid) {
    alt_ = false;
    return;
  }
  state_ = State::kUtf8;
}

void TerminalInputDecoder::Utf8(std::uint8_t byte, InputEventSink& sink) {
  switch (utf8_.Take(byte)) {
    case Utf8Decoder::Outcome::kMore: return;
    case Utf8Decoder::Outcome::kCharacter:
      state_ = State::kGround;
      Character(utf8_.Character(), sink);
      return;
    case Utf8Decoder::Outcome::kInvalid:
    case Utf8Decoder::Outcome::kBroken: Abandon(byte, sink); return;
  }
}

void TerminalInputDecoder::Escape(std::uint8_t byte, InputEventSink& sink) {
  if (byte == '[' || byte == 'O') {
    Begin(byte == '[' ? State::kCsi : State::kSs3);
    Record(byte);
    return;
  }
  if (byte == kEsc) {
    // Esc Esc: the first is the Esc key, unless the second begins the sequence of a key that has
    // an Alt word (Alt+F1 as terminals that send Alt as an Esc send it). A third Esc settles it.
    if (alt_) Key(WordForKey(PcKey::kEsc, {}), sink);
    alt_ = true;
    sequenceLength_ = 0;
    Record(byte);
    return;
  }
  Record(byte);
  if (const auto named = keys_.Find(std::string_view(sequence_.data(), std::min(sequenceLength_, sequence_.size())))) {
    const bool esc = alt_;
    Finish();
    KeyOfName(esc, *named, sink);
    return;
  }
  // Alt with a key, as terminals send it: Esc, then what the key types. Before that Esc came
  // another, the Esc key.
  if (alt_) Key(WordForKey(PcKey::kEsc, {}), sink);
  state_ = State::kGround;
  sequenceLength_ = 0;
  alt_ = true;
  Ground(byte, sink);
  if (state_ == State::kGround) alt_ = false;
}

bool TerminalInputDecoder::Parameter(std::uint8_t byte) {
  if (IsPrivateMarker(byte)) {
    if (parameterStarted_ || marker_ != 0 || parameterCount_ != 0) return false;
    marker_ = static_cast<char>(byte);
    return true;
  }
  if (byte == ';') {
    if (parameterCount_ + 1 < kMostParameters) ++parameterCount_;
    parameterStarted_ = false;
    subParameter_ = false;
    return true;
  }
  if (byte == ':') {
    // Sub-parameters (the shifted and base keys of an extended report) add nothing a PC key needs.
    subParameter_ = true;
    return true;
  }
  parameterStarted_ = true;
  if (!subParameter_) {
    int& value = parameters_[parameterCount_];
    value = std::min(value * 10 + (byte - '0'), kLargestParameter);
  }
  return true;
}

void TerminalInputDecoder::Csi(std::uint8_t byte, InputEventSink& sink) {
  if (byte == kEsc || byte == kCan || byte == kSub || byte < 0x20 || byte > 0x7E) {
    Abandon(byte, sink);
    return;
  }
  Record(byte);
  if (IsFinalByte(byte)) {
    if (state_ == State::kCsiIgnore) {
      Finish();
      return;
    }
    DispatchCsi(static_cast<char>(byte), sink);
    return;
  }
  if (IsIntermediateByte(byte)) {
    intermediate_ = static_cast<char>(byte);
    return;
  }
  // A parameter byte after an intermediate one is malformed: the sequence is read to its end
  // and gives nothing.
  if (state_ == State::kCsiIgnore || intermediate_ != 0 || !Parameter(byte)) state_ = State::kCsiIgnore;
}

void TerminalInputDecoder::DispatchCsi(char final, InputEventSink& sink) {
  const bool bare = marker_ == 0 && intermediate_ == 0 && parameterCount_ == 0 && !parameterStarted_;
  const std::span<const int> parameters(parameters_.data(), parameterCount_ + (parameterStarted_ ? 1 : 0));
  if (IsReport(final, parameters, bare)) EscBeforeReport(sink);
  if (final == '~' && marker_ == 0 && intermediate_ == 0 && parameters.size() == 1 &&
      (parameters[0] == kPasteBegins || parameters[0] == kPasteEnds)) {
    EscBeforeReport(sink);
    pasting_ = parameters[0] == kPasteBegins;
    Finish();
    return;
  }
  if (bare && final == 'M') {
    state_ = State::kOldMouse;
    bytesLeft_ = static_cast<int>(mouseBytes_.size());
    return;
  }
  if (bare && final == '[') {
    state_ = State::kLinuxFunction;
    return;
  }
  if (final == 'M' || final == 'm') {
    const bool sgr = marker_ == '<';
    std::optional<MouseReport> report;
    if (parameters.size() == 3 && (sgr || (marker_ == 0 && final == 'M'))) {
      report = sgr ? SgrMouseReport(parameters[0], parameters[1], parameters[2], final == 'm')
                   : OffsetMouseReport(parameters[0], parameters[1], parameters[2]);
    }
    Finish();
    if (report) sink.Take(*report);
    return;
  }
  if (marker_ != 0 || intermediate_ != 0 || IsReport(final, parameters, bare)) {
    if (marker_ == '?') DispatchAnswer(final, parameters, sink);
    Finish();
    return;
  }
  KeyOfSequence(sink, WordForCsi(final, parameters, true), WordForCsi(final, parameters, false));
}

bool TerminalInputDecoder::IsReport(char final, std::span<const int> parameters, bool bare) const {
  // Mouse reports; answers, which carry a marker or an intermediate byte; focus in and out; and
  // the cursor position, which a modified F3 ("CSI 1 ; m R") resembles only on the first row.
  if (final == 'M' || final == 'm' || marker_ != 0 || intermediate_ != 0) return true;
  if (bare && (final == 'I' || final == 'O')) return true;
  return final == 'R' && parameters.size() == 2 && parameters[0] != 1;
}

void TerminalInputDecoder::DispatchAnswer(char final, std::span<const int> parameters, InputEventSink& sink) const {
  using Kind = TerminalAnswer::Kind;
  if (final == 'c' && intermediate_ == 0) {
    sink.Answer({.kind = Kind::kDeviceAttributes});
  } else if (final == 'u' && intermediate_ == 0) {
    sink.Answer({.kind = Kind::kKeyboardFlags, .value = parameters.empty() ? 0 : parameters[0]});
  } else if (final == 'y' && intermediate_ == '$' && parameters.size() == 2) {
    sink.Answer({.kind = Kind::kModeState, .mode = parameters[0], .value = parameters[1]});
  }
}

void TerminalInputDecoder::EscBeforeReport(InputEventSink& sink) {
  // The terminal puts no Alt on a report: an Esc just before one was the Esc key.
  if (!alt_) return;
  alt_ = false;
  Key(WordForKey(PcKey::kEsc, {}), sink);
}

void TerminalInputDecoder::Ss3(std::uint8_t byte, InputEventSink& sink) {
  if (IsParameterByte(byte) && byte != ';' && !IsPrivateMarker(byte)) {
    Record(byte);
    Parameter(byte);
    return;
  }
  if (!IsFinalByte(byte)) {
    Abandon(byte, sink);
    return;
  }
  Record(byte);
  const std::span<const int> parameters(parameters_.data(), parameterStarted_ ? 1 : 0);
  KeyOfSequence(sink, WordForSs3(static_cast<char>(byte), parameters, true),
                WordForSs3(static_cast<char>(byte), parameters, false));
}

void TerminalInputDecoder::LinuxFunction(std::uint8_t byte, InputEventSink& sink) {
  if (!IsFinalByte(byte)) {
    Abandon(byte, sink);
    return;
  }
  Record(byte);
  // The Linux console's F1-F5: "ESC [ [ A" to "ESC [ [ E".
  if (byte < 'A' || byte > 'E') {
    KeyOfSequence(sink, std::nullopt, std::nullopt);
    return;
  }
  const auto key = static_cast<PcKey>(static_cast<int>(PcKey::kF1) + (byte - 'A'));
  KeyOfSequence(sink, WordForKey(key, {.alt = true}), WordForKey(key, {}));
}

void TerminalInputDecoder::OldMouse(std::uint8_t byte, InputEventSink& sink) {
  // Three raw bytes, whatever they are.
  mouseBytes_[mouseBytes_.size() - static_cast<std::size_t>(bytesLeft_)] = byte;
  if (--bytesLeft_ > 0) return;
  // A coordinate byte below 33 is one that wrapped beyond 255: the report lies outside every
  // cell, and a release there still lets the button go.
  const auto coordinate = [](std::uint8_t value) { return value > 32 ? value - 32 : 1; };
  auto report = OffsetMouseReport(mouseBytes_[0], coordinate(mouseBytes_[1]), coordinate(mouseBytes_[2]));
  Finish();
  if (!report) return;
  if (mouseBytes_[1] <= 32) report->column = -1;
  if (mouseBytes_[2] <= 32) report->row = -1;
  report->coordinatesWrap = true;
  sink.Take(*report);
}

void TerminalInputDecoder::KeyOfSequence(InputEventSink& sink, std::optional<std::uint16_t> otherwiseWithAlt,
                                         std::optional<std::uint16_t> otherwise) {
  // Terminfo's name for the whole sequence comes first; it is what this terminal means by it.
  const std::string_view sequence(sequence_.data(), std::min(sequenceLength_, sequence_.size()));
  const bool esc = alt_;
  const auto named = sequenceLength_ <= sequence_.size() ? keys_.Find(sequence) : std::nullopt;
  Finish();
  if (named) {
    KeyOfName(esc, *named, sink);
    return;
  }
  KeyAfterEsc(esc, otherwiseWithAlt, otherwise, sink);
}

void TerminalInputDecoder::KeyOfName(bool esc, const NamedKey& named, InputEventSink& sink) {
  Modifiers withAlt = named.modifiers;
  withAlt.alt = true;
  KeyAfterEsc(esc, WordForKey(named.key, withAlt), WordForKey(named.key, named.modifiers), sink);
}

void TerminalInputDecoder::KeyAfterEsc(bool esc, std::optional<std::uint16_t> withAlt,
                                       std::optional<std::uint16_t> plain, InputEventSink& sink) {
  if (esc && withAlt) {
    Key(withAlt, sink);
    return;
  }
  // No Alt word: the Esc was the Esc key, pressed just before (GNU screen holds a lone Esc back
  // until the next byte comes).
  if (esc) Key(WordForKey(PcKey::kEsc, {}), sink);
  Key(plain, sink);
}

void TerminalInputDecoder::Abandon(std::uint8_t byte, InputEventSink& sink) {
  Finish();
  Ground(byte, sink);
}

void TerminalInputDecoder::Character(char32_t character, InputEventSink& sink) {
  const bool esc = alt_;
  alt_ = false;
  const auto byte = UnicodeToCp437(character);
  if (pasting_) {
    if (byte && *byte >= ' ' && *byte != kDel) sink.Take(PastedWord(*byte));
    return;
  }
  if (!byte) {
    KeyAfterEsc(esc, std::nullopt, std::nullopt, sink);
    return;
  }
  KeyAfterEsc(esc, WordForCharacter(*byte, {.alt = true}), WordForCharacter(*byte), sink);
}

void TerminalInputDecoder::Control(std::uint8_t byte, InputEventSink& sink) {
  const bool esc = alt_;
  alt_ = false;
  if (pasting_) return;  // line breaks and tabs in a paste are no keys
  KeyAfterEsc(esc, WordForControl(byte, true), WordForControl(byte, false), sink);
}

std::optional<std::uint16_t> TerminalInputDecoder::WordForControl(std::uint8_t byte, bool alt) const {
  const Modifiers m{.alt = alt};
  switch (byte) {
    case kCtrlH:
    case kDel:
      // Backspace is the terminal's erase character; the other of the two is Ctrl+Backspace.
      return WordForKey(PcKey::kBackspace, {.ctrl = byte != eraseCharacter_, .alt = alt});
    case '\t': return WordForKey(PcKey::kTab, m);
    case '\r': return WordForKey(PcKey::kEnter, m);
    case 0: return WordForCharacter(' ', {.ctrl = true, .alt = alt});
    default: break;
  }
  // Ctrl with a letter or with one of @ [ \ ] ^ _: the byte is the character less 0x40.
  std::uint8_t character = byte + 0x40;
  if (character >= 'A' && character <= 'Z') character += 'a' - 'A';
  return WordForCharacter(character, {.ctrl = true, .alt = alt});
}

void TerminalInputDecoder::Key(std::optional<std::uint16_t> word, InputEventSink& sink) {
  // Nothing in a paste is a command.
  if (word && !pasting_) sink.Take(*word);
}
