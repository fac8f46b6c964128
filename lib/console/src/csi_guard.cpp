/*
 * Copies terminal bytes through while tracking the CSI sequences that may be open, and replaces a
 * final byte that would end a harmful one. Take records what each parameter byte reveals, Harmful
 * judges that record at the final byte, and Filter drives both. The state lives between calls, so
 * a sequence split over several reads is judged as a whole.
 */
#include "csi_guard.h"

#include <algorithm>
#include <string_view>
#include <tuple>

namespace {

constexpr char kEscape = 0x1B;
constexpr unsigned char kCsi8Bit = 0x9B;
// A final byte that no handler of libtermkey knows.
constexpr char kHarmlessFinal = 'z';
constexpr std::string_view kCrashingFinals = "ABCDEFHPQRSZ";
// No terminal sends a longer number; libtermkey reads one that overflows as a negative index.
constexpr int kMostParameterDigits = 9;
// The longest sequences terminals send (mouse reports, modified keys) stay well below this.
constexpr int kLongestSequence = 48;

bool IsFinal(unsigned char c) { return c >= 0x40 && c < 0x80; }
bool IsIntermediate(unsigned char c) { return c >= 0x20 && c <= 0x2F; }
bool IsPrivateMarker(unsigned char c) { return c >= 0x3C && c <= 0x3F; }
bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool CsiGuard::Harmful(const Sequence& s, char final) {
  if (s.numberTooLong) return true;
  // A marked sequence is judged by its final alone, so an SGR mouse report such as "\e[<0;5;7M"
  // passes although it ends in M.
  if (s.marked) return kCrashingFinals.find(final) != std::string_view::npos;
  // Counts a last parameter only if it has digits: "\e[0;5;7M" has two separators plus one, 3, and
  // passes; a bare "\e[M" has 0 and is rewritten.
  if (final == 'M') return s.parameters + (s.parameterHasDigit ? 1 : 0) < 3;
  return final == 'u' && !s.firstParameterHasDigit;
}

void CsiGuard::Take(Sequence& s, unsigned char c) {
  if ((s.atStart && IsPrivateMarker(c)) || IsIntermediate(c)) s.marked = true;
  s.atStart = false;
  // The first non-digit closes the first parameter for good. In "\e[;5u" that is the semicolon, so
  // the later 5 does not count as a code.
  if (s.inFirstParameter) {
    s.firstParameterHasDigit = s.firstParameterHasDigit || IsDigit(c);
    s.inFirstParameter = IsDigit(c);
  }
  if (IsDigit(c)) {
    s.parameterHasDigit = true;
    // The tenth digit in a row sets the flag, which then stays set for the rest of the sequence.
    s.numberTooLong = s.numberTooLong || ++s.parameterDigits > kMostParameterDigits;
  } else if (c == ';') {
    ++s.parameters;
    s.parameterHasDigit = false;
    s.parameterDigits = 0;
  }
}

void CsiGuard::Open() {
  if (std::find(open_.begin(), open_.end(), Sequence{}) == open_.end()) open_.push_back(Sequence{});
}

void CsiGuard::Filter(std::string& bytes) {
  std::string filtered;
  filtered.reserve(bytes.size());
  for (char byte : bytes) {
    const auto c = static_cast<unsigned char>(byte);
    if (IsFinal(c)) {
      // Every open sequence ends here.
      if (std::any_of(open_.begin(), open_.end(), [&](const Sequence& s) { return Harmful(s, byte); })) {
        byte = kHarmlessFinal;
      }
      open_.clear();
      // '[' is itself a final byte, so it first ends what was open and only then starts a new
      // sequence.
      if (afterEscape_ && c == '[') Open();
    } else {
      for (Sequence& s : open_) Take(s, c);
      // Sequences that now know the same are one.
      std::sort(open_.begin(), open_.end(), [](const Sequence& a, const Sequence& b) {
        return std::tie(a.atStart, a.marked, a.parameters, a.parameterHasDigit, a.inFirstParameter,
                        a.firstParameterHasDigit, a.parameterDigits, a.numberTooLong) <
               std::tie(b.atStart, b.marked, b.parameters, b.parameterHasDigit, b.inFirstParameter,
                        b.firstParameterHasDigit, b.parameterDigits, b.numberTooLong);
      });
      // unique drops only neighbouring equals, which is why the sort comes first.
      open_.erase(std::unique(open_.begin(), open_.end()), open_.end());
      // At the 49th byte the extra final goes out ahead of it, and the byte itself still follows.
      if (!open_.empty() && ++openBytes_ > kLongestSequence) {
        filtered += kHarmlessFinal;
        open_.clear();
      }
      // Opened after the Take loop, so that the introducer is not read as part of its own
      // sequence.
      if (c == kCsi8Bit) Open();
    }
    if (open_.empty()) openBytes_ = 0;
    filtered += byte;
    afterEscape_ = byte == kEscape;
  }
  bytes = std::move(filtered);
}

void CsiGuard::Reset() {
  open_.clear();
  openBytes_ = 0;
  afterEscape_ = false;
}
