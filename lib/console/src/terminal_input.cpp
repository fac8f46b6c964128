#include "console/terminal_input.h"

#include <termkey.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "csi_guard.h"
#include "termkey_words.h"

namespace {

// A lone Esc must reach the program well within 50 ms.
constexpr int kEscapeWaitMs = 25;
// Bytes handed to libtermkey at a time; its buffer holds 256.
constexpr std::size_t kFeedChunk = 64;

// xterm's terminfo names "\e[<" as the mouse key, which makes libtermkey read SGR reports as an
// old-style report followed by text; and it names modified function keys F13-F63, which would hide
// their modifiers. Without these entries libtermkey's own CSI decoding handles both correctly. The
// erase key is told apart by its byte (DEL or ^H), not by terminfo.
const char* WithoutMisleadingEntries(const char* name, const char* value, void*) {
  if (std::strcmp(name, "key_mouse") == 0 || std::strcmp(name, "key_backspace") == 0) return nullptr;
  if (std::strncmp(name, "key_f", 5) == 0 && std::atoi(name + 5) >= 13) return nullptr;
  return value;
}

struct TermKeyDeleter {
  void operator()(TermKey* termKey) const { termkey_destroy(termKey); }
};

// libtermkey numbers the buttons 1-3 and reports the wheel as buttons 4 (up) and 5 (down).
MouseReport::Button ButtonOf(int termKeyButton) {
  switch (termKeyButton) {
    case 1: return MouseReport::Button::kLeft;
    case 2: return MouseReport::Button::kMiddle;
    case 3: return MouseReport::Button::kRight;
    default: return MouseReport::Button::kNone;
  }
}

MouseReport::Action ActionOf(TermKeyMouseEvent event, int button) {
  if (event == TERMKEY_MOUSE_PRESS && button == 4) return MouseReport::Action::kWheelUp;
  if (event == TERMKEY_MOUSE_PRESS && button == 5) return MouseReport::Action::kWheelDown;
  if (event == TERMKEY_MOUSE_PRESS) return MouseReport::Action::kPress;
  // Motion without a button held comes as the release of no button.
  if (event == TERMKEY_MOUSE_RELEASE && button != 0) return MouseReport::Action::kRelease;
  return MouseReport::Action::kMove;
}

using TermKeyHandle = std::unique_ptr<TermKey, TermKeyDeleter>;

TermKeyHandle NewTermKey(const std::string& term) {
  constexpr int kFlags = TERMKEY_FLAG_NOTERMIOS | TERMKEY_FLAG_UTF8 | TERMKEY_FLAG_NOSTART | TERMKEY_FLAG_CTRLC;
  TermKeyHandle termKey(termkey_new_abstract(term.c_str(), kFlags));
  // An unknown terminal type still gets the CSI sequences that nearly every terminal sends.
  if (!termKey) termKey.reset(termkey_new_abstract("xterm", kFlags));
  termkey_hook_terminfo_getstr(termKey.get(), &WithoutMisleadingEntries, nullptr);
  termkey_start(termKey.get());
  termkey_set_canonflags(termKey.get(), 0);
  termkey_set_waittime(termKey.get(), kEscapeWaitMs);
  return termKey;
}

}  // namespace

struct TerminalInputDecoder::State {
  std::string term;
  TermKeyHandle termKey;
  std::uint8_t eraseCharacter;
  bool pending = false;
  CsiGuard guard;
  // What libtermkey holds undecoded: the tail of the bytes it was given.
  std::string undecoded;

  void Handle(const TermKeyKey& key, std::vector<InputEvent>& events) {
    if (key.type == TERMKEY_TYPE_MOUSE) {
      events.emplace_back(MouseReportOf(key));
      return;
    }
    if (const auto word = KeyboardWordFor(key, eraseCharacter)) events.emplace_back(*word);
  }

  MouseReport MouseReportOf(const TermKeyKey& key) {
    TermKeyMouseEvent event = TERMKEY_MOUSE_UNKNOWN;
    int button = 0;
    int line = 0;
    int column = 0;
    termkey_interpret_mouse(termKey.get(), &key, &event, &button, &line, &column);
    MouseReport report;
    report.action = ActionOf(event, button);
    const bool wheel = report.action == MouseReport::Action::kWheelUp || report.action == MouseReport::Action::kWheelDown;
    report.button = wheel ? MouseReport::Button::kNone : ButtonOf(button);
    report.column = column - 1;
    report.row = line - 1;
    return report;
  }
};

TerminalInputDecoder::TerminalInputDecoder(const char* term, std::uint8_t eraseCharacter)
    : state_(std::make_unique<State>()) {
  state_->term = term;
  state_->eraseCharacter = eraseCharacter;
  state_->termKey = NewTermKey(state_->term);
}

TerminalInputDecoder::~TerminalInputDecoder() = default;

void TerminalInputDecoder::Feed(std::string_view bytes, std::vector<InputEvent>& events) {
  while (!bytes.empty()) {
    // What waits undecoded for this long is a broken sequence: it is given up.
    if (state_->undecoded.size() > kFeedChunk) Flush(events);
    const std::string_view piece = bytes.substr(0, kFeedChunk);
    std::string chunk(piece);
    state_->guard.Filter(chunk);
    // libtermkey loses count of its buffer when a sequence spans pushes, so a piece that
    // continues one goes to a fresh instance, with the bytes the last one still held in front.
    std::string input = std::move(state_->undecoded) + chunk;
    if (input.size() > chunk.size()) state_->termKey = NewTermKey(state_->term);
    TermKey* termKey = state_->termKey.get();
    const std::size_t pushed = termkey_push_bytes(termKey, input.data(), input.size());
    if (pushed != input.size()) input.resize(pushed == static_cast<std::size_t>(-1) ? 0 : pushed);
    bytes.remove_prefix(piece.size());
    Deliver(events, false);
    const std::size_t held = termkey_get_buffer_size(termKey) - termkey_get_buffer_remaining(termKey);
    state_->undecoded = input.substr(input.size() - std::min(held, input.size()));
  }
}

void TerminalInputDecoder::Flush(std::vector<InputEvent>& events) {
  Deliver(events, true);
  state_->undecoded.clear();
  state_->guard.Reset();
}

void TerminalInputDecoder::Deliver(std::vector<InputEvent>& events, bool flush) {
  TermKey* termKey = state_->termKey.get();
  state_->pending = false;
  TermKeyKey key{};
  for (;;) {
    TermKeyResult result = termkey_getkey(termKey, &key);
    if (result == TERMKEY_RES_AGAIN && flush) result = termkey_getkey_force(termKey, &key);
    if (result == TERMKEY_RES_KEY) {
      state_->Handle(key, events);
      continue;
    }
    state_->pending = result == TERMKEY_RES_AGAIN;
    return;
  }
}

std::optional<int> TerminalInputDecoder::PendingWaitMs() const {
  if (!state_->pending) return std::nullopt;
  return kEscapeWaitMs;
}
