#pragma once
// Turns the bytes a terminal sends into PC keyboard words and mouse reports, in the order they
// came. An ECMA-48 state machine (ground, ESC, CSI, SS3, and the raw bytes of the old mouse
// report) delimits each sequence; terminfo's key strings for the terminal, then a table of final
// bytes and parameters, name the key. The decoder is a function of the bytes and the times they
// arrived: it reads no clock and no file, allocates nothing after construction, and never reads
// past the bytes it is given.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "console/input_event.h"
#include "terminal_input/terminal_answer.h"
#include "terminal_input/terminfo_keys.h"
#include "util/utf8.h"

// Where decoded events go, one at a time.
class InputEventSink {
 public:
  virtual void Take(const InputEvent& event) = 0;
  // Answers are no input: only the party that asked wants them.
  virtual void Answer(const TerminalAnswer& /*answer*/) {}

 protected:
  ~InputEventSink() = default;
};

// How long a lone Esc waits for the rest of a sequence: short enough that the dialog reacts
// within 50 ms, long enough for the next byte of a sequence sent in one go.
inline constexpr int kDefaultEscapeDelayMs = 35;
// Once a sequence has begun ("ESC [" or "ESC O"), how long each further byte may take.
inline constexpr int kSequenceGapMs = 500;
// Within a bracketed paste, how long the terminal may pause before the paste is taken as ended.
inline constexpr int kPasteGapMs = 1000;

// The Esc wait a user asks for in ESCDELAY (milliseconds, as ncurses reads it); unset or not a
// number gives the default.
int EscapeDelayMs(const char* escDelay);

class TerminalInputDecoder {
 public:
  // keys: the terminal's key strings; eraseCharacter: its termios VERASE, which tells Backspace
  // from Ctrl+Backspace; escapeDelayMs: see EscapeDelayMs.
  TerminalInputDecoder(const TerminfoKeys& keys, std::uint8_t eraseCharacter,
                       int escapeDelayMs = kDefaultEscapeDelayMs);

  // Bytes that arrived at nowMs (milliseconds, never going back). What waited beyond its time
  // before them is given up first.
  void Feed(std::string_view bytes, std::int64_t nowMs, InputEventSink& sink);
  // The clock reached nowMs: a sequence whose rest is overdue is given up (a lone Esc is Esc).
  void Expire(std::int64_t nowMs, InputEventSink& sink);
  // When Expire will have something to do, if a sequence waits.
  std::optional<std::int64_t> DeadlineMs() const;

 private:
  enum class State : std::uint8_t { kGround, kUtf8, kEscape, kCsi, kCsiIgnore, kSs3, kLinuxFunction, kOldMouse };
  static constexpr std::size_t kMostParameters = 8;
  static constexpr int kLargestParameter = 65535;

  void Take(std::uint8_t byte, InputEventSink& sink);
  // What the earliest deadline that has passed ends.
  void ExpireOnce(InputEventSink& sink);
  void Ground(std::uint8_t byte, InputEventSink& sink);
  void Utf8(std::uint8_t byte, InputEventSink& sink);
  void Escape(std::uint8_t byte, InputEventSink& sink);
  void Csi(std::uint8_t byte, InputEventSink& sink);
  void Ss3(std::uint8_t byte, InputEventSink& sink);
  void LinuxFunction(std::uint8_t byte, InputEventSink& sink);
  void OldMouse(std::uint8_t byte, InputEventSink& sink);
  void DispatchCsi(char final, InputEventSink& sink);
  // What the terminal sends of itself rather than for a key.
  bool IsReport(char final, std::span<const int> parameters, bool bare) const;
  void EscBeforeReport(InputEventSink& sink);
  // The answers a program asks for: device attributes, kitty keyboard flags, a private mode's state.
  void DispatchAnswer(char final, std::span<const int> parameters, InputEventSink& sink) const;
  // A byte that cannot go on the sequence: the sequence is dropped and the byte read afresh.
  void Abandon(std::uint8_t byte, InputEventSink& sink);

  void Begin(State state);
  void Record(std::uint8_t byte);
  bool Parameter(std::uint8_t byte);
  void Character(char32_t character, InputEventSink& sink);
  void Control(std::uint8_t byte, InputEventSink& sink);
  std::optional<std::uint16_t> WordForControl(std::uint8_t byte, bool alt) const;
  void Key(std::optional<std::uint16_t> word, InputEventSink& sink);
  // A key that an Esc may have come before (esc): withAlt is its word with Alt, plain its word.
  void KeyAfterEsc(bool esc, std::optional<std::uint16_t> withAlt, std::optional<std::uint16_t> plain,
                   InputEventSink& sink);
  // otherwiseWithAlt and otherwise: the key's words when terminfo does not name the sequence.
  void KeyOfSequence(InputEventSink& sink, std::optional<std::uint16_t> otherwiseWithAlt,
                     std::optional<std::uint16_t> otherwise);
  void KeyOfName(bool esc, const NamedKey& named, InputEventSink& sink);
  void Finish();

  TerminfoKeys keys_;
  std::uint8_t eraseCharacter_;
  int escapeDelayMs_;

  State state_ = State::kGround;
  bool alt_ = false;  // an Esc came first: Alt, or the Esc key pressed just before
  // Within a bracketed paste ("CSI 200 ~" to "CSI 201 ~"): characters are pasted text, and the
  // rest is dropped.
  bool pasting_ = false;
  static constexpr int kPasteBegins = 200;
  static constexpr int kPasteEnds = 201;
  std::int64_t lastByteMs_ = 0;
  // The sequence so far, as far as terminfo's strings reach.
  std::array<char, 16> sequence_{};
  std::size_t sequenceLength_ = 0;
  char marker_ = 0;        // a private parameter marker (< = > ?)
  char intermediate_ = 0;  // the last intermediate byte, 0 for none
  bool subParameter_ = false;
  std::array<int, kMostParameters> parameters_{};
  std::size_t parameterCount_ = 0;
  bool parameterStarted_ = false;
  Utf8Decoder utf8_;
  // The old mouse report's raw bytes.
  int bytesLeft_ = 0;
  std::array<std::uint8_t, 3> mouseBytes_{};
};
