#include "terminal_backend/terminal_backend.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <utility>
#include <variant>

#include "console/input_queue.h"
#include "console/lifecycle.h"
#include "console/mouse_driver.h"
#include "terminal_backend/terminal_event_router.h"
#include "terminal_backend/terminfo_key_strings.h"
#include "terminal_backend/tmux_capture.h"
#include "terminal_output/terminal_modes.h"

namespace {

// Before leaving, how long to wait for the answer that shows no input is still in flight; on a
// terminal that does not answer, for how long input may go on arriving, and how long a quiet
// spell ends it.
constexpr int kDrainLimitMs = 1000;
constexpr int kQuietDrainLimitMs = 200;
constexpr int kQuietSpellMs = 20;
constexpr const char* kClear = "\x1b[0m\x1b[H\x1b[2J";

}  // namespace

TerminalBackend::TerminalBackend(int inputFd, int outputFd, TerminalAbilities abilities)
    : inputFd_(inputFd),
      outputFd_(outputFd),
      renderer_(abilities.colours, std::move(abilities.glyphs)),
      router_(std::make_unique<TerminalEventRouter>()) {}

TerminalBackend::~TerminalBackend() { Shutdown(); }

void TerminalBackend::DrawOverStartupScreen() {
  alternateScreen_ = false;
  Screen().cells.fill(0);
  const char* pane = std::getenv("TMUX_PANE");
  if (pane == nullptr) return;
  if (const auto capture = CaptureTmuxPane(pane)) Screen().cells = ParseCapturedPane(*capture);
}

bool TerminalBackend::Open() {
  tcgetattr(inputFd_, &savedModes_);
  const char* term = std::getenv("TERM");
  decoder_ = std::make_unique<TerminalInputDecoder>(ReadTerminfoKeys(term != nullptr ? term : "xterm"),
                                                    savedModes_.c_cc[VERASE], EscapeDelayMs(std::getenv("ESCDELAY")));
  signals_ = std::make_unique<TerminalSignals>(outputFd_, LeaveModes(alternateScreen_, kScreenRows), savedModes_);
  return true;
}

void TerminalBackend::Enter() {
  termios raw = savedModes_;
  cfmakeraw(&raw);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  tcsetattr(inputFd_, TCSANOW, &raw);
  Write(EnterModes(alternateScreen_) + (features_.Asked() ? "" : features_.Ask(NowMs())) + features_.KeysOn());
  Repaint();
}

void TerminalBackend::Leave() {
  Write(features_.KeysOff() + LeaveModes(alternateScreen_, std::min(rows_, kScreenRows)));
  tcsetattr(inputFd_, TCSANOW, &savedModes_);
}

void TerminalBackend::Repaint() {
  winsize size{};
  if (ioctl(outputFd_, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0) {
    rows_ = size.ws_row;
    router_->Resize(size.ws_col, size.ws_row);
  }
  renderer_.Invalidate();
  noticeShown_ = false;
  // On the screen the program draws over, what lies beyond the picture stays.
  PresentFrame(alternateScreen_ || router_->NoticeShown() ? kClear : "");
}

void TerminalBackend::Present() { PresentFrame(""); }

void TerminalBackend::PresentFrame(std::string_view first) {
  Activate();
  if (!Active()) return;
  if (router_->NoticeShown()) {
    if (!noticeShown_) {
      Write(TooSmallNotice());
      // A button held on the picture would go on acting on it unseen; the lift comes after what
      // is already queued, so that a press waiting there cannot hold it down again.
      Input().PushButtonLifted(MouseReport::Button::kNone);
    }
    noticeShown_ = true;
    return;
  }
  router_->FollowPicture(Screen().cells, Mouse().PointerShown(), Mouse().PointerRow());
  renderer_.SetView(router_->ViewTop(), router_->ViewRows());
  Write(features_.Frame(std::string(first) + renderer_.Render(VisibleFrame(Screen(), Mouse()))));
}

void TerminalBackend::Write(std::string_view bytes) {
  while (!bytes.empty() && !hungUp_) {
    const ssize_t written = write(outputFd_, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return;  // a terminal that cannot take output any more; its input tells the rest
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

void TerminalBackend::WaitOnce(std::int64_t deadlineMs) {
  if (!Active()) return;
  const auto sequenceDeadline = decoder_->DeadlineMs();
  const std::int64_t wakeMs = std::min(deadlineMs, sequenceDeadline.value_or(deadlineMs));
  const std::int64_t timeout = std::clamp<std::int64_t>(wakeMs - NowMs(), 0, 60'000);
  // Bytes that the queue has no room for stay with the terminal until the program catches up.
  const short readable = Input().Room() > 1 ? POLLIN : 0;
  pollfd fds[2] = {{inputFd_, readable, 0}, {signals_->WakeFd(), POLLIN, 0}};
  if (poll(fds, 2, static_cast<int>(timeout)) > 0) {
    // Input first: acting on a signal reads what waits, and this read would then block.
    if ((fds[0].revents & POLLIN) != 0) ReadInput();
    else if ((fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) HangUp();
    if ((fds[1].revents & POLLIN) != 0) ActOnSignals();
  }
  if (sequenceDeadline && NowMs() >= *sequenceDeadline) {
    decoder_->Expire(NowMs(), *this);
    NoteInputArrived();
  }
}

void TerminalBackend::ReadInput() {
  char buffer[4096];
  // A byte gives at most one event, and the Esc that it ends one more.
  const ssize_t n = read(inputFd_, buffer, std::min(sizeof buffer, Input().Room() - 1));
  if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
  if (n <= 0) HangUp();
  decoder_->Feed(std::string_view(buffer, static_cast<std::size_t>(n)), NowMs(), *this);
  NoteInputArrived();
}

void TerminalBackend::Take(const InputEvent& event) {
  const RoutedEvent routed = router_->Route(event, CtrlCMeaning());
  const auto* action = std::get_if<TerminalAction>(&routed);
  if (action == nullptr) {
    QueueRoutedEvent(routed, Input());
    return;
  }
  switch (*action) {
    case TerminalAction::kInterrupt: EndSession(SIGINT);
    case TerminalAction::kSuspend: StopForJobControl(); break;
    case TerminalAction::kRepaint: Repaint(); break;
  }
}

void TerminalBackend::Answer(const TerminalAnswer& answer) {
  const bool kittyKeys = features_.KittyKeys();
  features_.Take(answer);
  if (!kittyKeys && !HandedOver()) Write(features_.KeysOn());
}

void TerminalBackend::HangUp() {
  hungUp_ = true;
  EndSession(SIGHUP);
}

void TerminalBackend::ActOnSignals() {
  for (;;) {
    // What waits was sent before the signal is acted on, to the screen as it stands until then,
    // wherever the signal found the program.
    ReadWaitingInput();
    GiveUpWaitingSequence();
    const auto signalNumber = signals_->Take();
    if (!signalNumber) return;
    switch (*signalNumber) {
      case SIGTSTP: StopForJobControl(); break;
      case SIGCONT: Enter(); break;
      case SIGWINCH: Repaint(); break;
      default: EndSession(*signalNumber);
    }
  }
}

void TerminalBackend::ReadWaitingInput() {
  pollfd input{inputFd_, POLLIN, 0};
  while (Input().Room() > 1 && poll(&input, 1, 0) > 0 && (input.revents & POLLIN) != 0) ReadInput();
}

void TerminalBackend::GiveUpWaitingSequence() {
  if (const auto deadline = decoder_->DeadlineMs()) decoder_->Expire(*deadline, *this);
}

void TerminalBackend::StopForJobControl() {
  Leave();
  signals_->StopProcess();
  Enter();
}

void TerminalBackend::ForgetHandedOverSignals() { signals_->Forget(SIGTSTP); }

void TerminalBackend::DrainInFlightInput() {
  // The reports go off first. What the terminal sent before it took that is on its way; a
  // terminal that answers queries answers one more after all of it, and what arrives until that
  // answer is dropped, so that no report reaches the shell. One that has not answered in all
  // this time is not waited for: what comes within a short quiet spell is dropped.
  const bool answers = features_.Answered() || features_.AnswerPending(NowMs());
  Write(MouseReportsOff() + (answers ? TerminalFeatures::kAskDeviceAttributes : ""));
  struct Drained : InputEventSink {
    int answers = 0;
    void Take(const InputEvent& /*event*/) override {}
    void Answer(const TerminalAnswer& answer) override {
      if (answer.kind == TerminalAnswer::Kind::kDeviceAttributes) ++answers;
    }
  } drained;
  // The answer to the start's queries may still be on its way, before the one asked for now; a
  // terminal that has not given it when it is due is not waited for any longer.
  const bool pending = features_.AnswerPending(NowMs());
  const int awaited = pending ? 2 : 1;
  std::int64_t deadline = pending ? features_.AnswerDueMs() : NowMs() + (answers ? kDrainLimitMs : kQuietDrainLimitMs);
  for (;;) {
    const std::int64_t left = deadline - NowMs();
    const std::int64_t wait = answers ? left : std::min<std::int64_t>(left, kQuietSpellMs);
    pollfd input{inputFd_, POLLIN, 0};
    if (left <= 0 || poll(&input, 1, static_cast<int>(wait)) <= 0 || (input.revents & POLLIN) == 0) return;
    char buffer[512];
    const ssize_t n = read(inputFd_, buffer, sizeof buffer);
    if (n <= 0) return;
    decoder_->Feed(std::string_view(buffer, static_cast<std::size_t>(n)), NowMs(), drained);
    if (answers && drained.answers >= awaited) return;
    if (pending && drained.answers > 0) deadline = std::max(deadline, NowMs() + kDrainLimitMs);
  }
}

void TerminalBackend::Close() {
  if (!router_->NoticeShown()) Write(renderer_.Render(VisibleFrame(Screen(), Mouse())));
  if (!hungUp_) DrainInFlightInput();
  Leave();
  // What the terminal sent while the program ran was the program's, also what came after the
  // last answer (a second Esc): none of it is left for the shell to read.
  tcflush(inputFd_, TCIFLUSH);
  signals_.reset();
}
