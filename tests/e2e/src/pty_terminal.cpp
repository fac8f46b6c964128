/*
 * Runs a program on a pseudo-terminal and feeds what it writes to libvterm, whose screen the tests
 * then read. The constructor forks the program; after that, output moves only when a method calls
 * ReadOutput, which records it, hands whole characters to libvterm and sends back the answers.
 * While libvterm parses, it calls back into the object to set the mode flags and collect its
 * answers. The waiting methods loop over reading and testing a condition. Once exitStatus_ is set
 * the process has been reaped, and its id is neither signalled nor waited for again.
 */
#include "e2e/pty_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vterm.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "pc_colour_of.h"
#include "util/utf8.h"

// libvterm holds the object's own address as the user pointer, so a PtyTerminal must stay where it
// was built; its deleted copy operations ensure that.
struct PtyTerminalCallbacks {
  static int SetTermProp(VTermProp prop, VTermValue* value, void* user) {
    const VTermValueType type = vterm_get_prop_type(prop);
    if (type == VTERM_VALUETYPE_BOOL || type == VTERM_VALUETYPE_INT) {
      static_cast<PtyTerminal*>(user)->OnTermProp(prop, type == VTERM_VALUETYPE_BOOL ? value->boolean : value->number);
    }
    // libvterm adopts a property change only if the callback returns nonzero.
    return 1;
  }
  // The terminal's answers to the program's queries (cursor position reports and the like).
  static void Output(const char* bytes, std::size_t length, void* user) {
    static_cast<PtyTerminal*>(user)->Answer(std::string_view(bytes, length));
  }
};

namespace {

using Clock = std::chrono::steady_clock;

// How much of the bytes ends on a whole UTF-8 character: all but a last character cut short.
std::size_t CompleteUtf8Length(std::string_view bytes) {
  // A character has at most four bytes, so one cut short shows at most three. For "ab\xE2\x98" the
  // byte 0x98 is passed over, 0xE2 announces three bytes where two are there, and the result is 4
  // - 2 = 2.
  for (std::size_t back = 1; back <= std::min<std::size_t>(3, bytes.size()); ++back) {
    const auto byte = static_cast<unsigned char>(bytes[bytes.size() - back]);
    if ((byte & 0xC0) == 0x80) continue;  // a continuation byte: look further back
    const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
    return length > back ? bytes.size() - back : bytes.size();
  }
  return bytes.size();
}

// Runs in the forked child and must not return into the test's code. Failures leave through _exit,
// which skips the exit handlers and stdio buffers copied from the test process.
[[noreturn]] void RunChild(const PtyTerminal::Options& options) {
  setenv("TERM", "xterm-256color", 1);
  // The locale of the machine the tests run on must not decide how the programs draw.
  setenv("LANG", "C.UTF-8", 1);
  // Either of these would take precedence over LANG.
  unsetenv("LC_ALL");
  unsetenv("LC_CTYPE");
  // Set last, so that a test's own values replace the defaults above.
  for (const auto& [name, value] : options.environment) setenv(name.c_str(), value.c_str(), 1);
  if (!options.workingDirectory.empty() && chdir(options.workingDirectory.c_str()) != 0) _exit(126);
  std::vector<char*> argv;
  argv.reserve(options.argv.size() + 1);
  for (const std::string& argument : options.argv) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  execvp(argv[0], argv.data());
  _exit(127);
}

int ExitCode(int status) {
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return WEXITSTATUS(status);
}

// The master does not block, so a full buffer gives EAGAIN: wait for room, then go on with the
// rest. Any other error drops what is left.
void WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      if (errno == EAGAIN) {
        pollfd p{fd, POLLOUT, 0};
        poll(&p, 1, 100);
        continue;
      }
      return;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

std::string SgrMouse(int button, int column, int row, char final) {
  return "\x1b[<" + std::to_string(button) + ";" + std::to_string(column) + ";" + std::to_string(row) + final;
}

}  // namespace

PtyTerminal::PtyTerminal(const Options& options) {
  if (options.argv.empty()) throw std::invalid_argument("PtyTerminal needs a program to run");
  winsize size{};
  size.ws_col = static_cast<unsigned short>(options.columns);
  size.ws_row = static_cast<unsigned short>(options.rows);
  // The size is passed here so that the program finds it right from its first look.
  child_ = forkpty(&master_, nullptr, nullptr, &size);
  if (child_ < 0) throw std::runtime_error("forkpty failed");
  if (child_ == 0) RunChild(options);
  fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
  // Without this, a program started later by another PtyTerminal would inherit this master, and
  // closing it here would no longer hang up the terminal.
  fcntl(master_, F_SETFD, FD_CLOEXEC);

  answers_ = options.answers;
  scriptedAnswers_ = options.scriptedAnswers;
  holdsLoneEsc_ = options.holdsLoneEsc;
  vterm_ = vterm_new(options.rows, options.columns);
  vterm_set_utf8(vterm_, 1);
  vterm_output_set_callback(vterm_, &PtyTerminalCallbacks::Output, this);
  screen_ = vterm_obtain_screen(vterm_);
  // Static because libvterm keeps the pointer, not a copy.
  static const VTermScreenCallbacks callbacks = [] {
    VTermScreenCallbacks c{};
    c.settermprop = &PtyTerminalCallbacks::SetTermProp;
    return c;
  }();
  vterm_screen_set_callbacks(screen_, &callbacks, this);
  // Without its second buffer libvterm refuses the switch to the alternate screen, and
  // alternateScreen_ would stay false.
  vterm_screen_enable_altscreen(screen_, 1);
  vterm_screen_reset(screen_, 1);
}

PtyTerminal::~PtyTerminal() {
  if (!exitStatus_) {
    kill(child_, SIGKILL);
    int status = 0;
    waitpid(child_, &status, 0);
  }
  if (master_ >= 0) close(master_);
  vterm_free(vterm_);
}

void PtyTerminal::OnTermProp(int prop, int value) {
  switch (prop) {
    case VTERM_PROP_ALTSCREEN: alternateScreen_ = value != 0; break;
    case VTERM_PROP_CURSORVISIBLE: cursorVisible_ = value != 0; break;
    case VTERM_PROP_MOUSE: mouseReporting_ = value != VTERM_PROP_MOUSE_NONE; break;
    default: break;
  }
}

// Only collects: AnswerScriptedQueries sends these together with the scripted answers, which do
// not depend on answers_.
void PtyTerminal::Answer(std::string_view bytes) {
  if (answers_) answersToSend_.append(bytes);
}

void PtyTerminal::AnswerScriptedQueries() {
  // With 10 bytes scanned and a query of 4, the search starts at 7: a match there needs at least
  // one new byte, so no query is answered twice.
  for (const auto& [query, answer] : scriptedAnswers_) {
    // A query may have come in two reads.
    std::size_t at = scannedForQueries_ >= query.size() ? scannedForQueries_ - query.size() + 1 : 0;
    while ((at = rawOutput_.find(query, at)) != std::string::npos) {
      answersToSend_.append(answer);
      at += query.size();
    }
  }
  scannedForQueries_ = rawOutput_.size();
  // In one write, as a terminal sends what it answers at once: a program that reads the first
  // answer finds what follows it there too.
  if (master_ >= 0 && !answersToSend_.empty()) WriteAll(master_, answersToSend_);
  answersToSend_.clear();
}

// With holdsLoneEsc_, sending "\x1b" writes nothing, and "\x1b[B" after it goes out as
// "\x1b\x1b[B". Two lone Escs in a row send one and hold the other.
void PtyTerminal::Send(std::string_view bytes) {
  if (master_ < 0) return;
  std::string sent(bytes);
  if (holdsLoneEsc_) {
    if (escHeld_) sent.insert(0, 1, '\x1b');
    escHeld_ = !sent.empty() && sent.back() == '\x1b';
    if (escHeld_) sent.pop_back();
  }
  WriteAll(master_, sent);
  // Counts what was really written, without a held Esc, since Continue waits for that many bytes.
  if (stopped_) sentWhileStopped_ += sent.size();
}

void PtyTerminal::Click(int column, int row, int button) {
  Send(SgrMouse(button, column, row, 'M') + SgrMouse(button, column, row, 'm'));
}

void PtyTerminal::Paste(std::string_view text) { Send("\x1b[200~" + std::string(text) + "\x1b[201~"); }

void PtyTerminal::MoveMouse(int column, int row) { Send(SgrMouse(35, column, row, 'M')); }

bool PtyTerminal::ReadOutput(int waitMs) {
  if (master_ < 0) return false;
  pollfd p{master_, POLLIN, 0};
  // A timeout or an interrupted poll is not the end of the output, hence true.
  if (poll(&p, 1, waitMs) <= 0) return true;
  char buffer[8192];
  for (;;) {
    const ssize_t n = read(master_, buffer, sizeof buffer);
    if (n > 0) {
      rawOutput_.append(buffer, static_cast<std::size_t>(n));
      // If "\xE2\x98" and "\xBA" come in two reads, the first passes nothing to libvterm and the
      // second passes all three bytes.
      std::string input = std::move(partialCharacter_) + std::string(buffer, static_cast<std::size_t>(n));
      partialCharacter_ = input.substr(CompleteUtf8Length(input));
      vterm_input_write(vterm_, input.data(), input.size() - partialCharacter_.size());
      AnswerScriptedQueries();
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    // False at end of file, or on EIO once the program's side is closed.
    return n < 0 && errno == EAGAIN;
  }
}

void PtyTerminal::Drain() { ReadOutput(0); }

// The condition is tested at least once, even with a zero timeout. Waits are cut into slices of 50
// ms so that conditions that do not depend on output, such as an exit or the unread count, are
// tested again too.
bool PtyTerminal::WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  for (;;) {
    Drain();
    if (condition()) return true;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return false;
    if (!ReadOutput(static_cast<int>(std::min<long long>(left, 50)))) {
      // No more output can come; only the program's end may still change the answer.
      if (condition()) return true;
      if (!exitStatus_) {
        int status = 0;
        if (waitpid(child_, &status, WNOHANG) == child_) exitStatus_ = ExitCode(status);
      }
      if (exitStatus_) return condition();
      // ReadOutput now returns at once, so this poll on nothing serves as a sleep that keeps the
      // loop from spinning.
      pollfd none{-1, 0, 0};
      poll(&none, 0, static_cast<int>(std::min<long long>(left, 10)));
    }
  }
}

bool PtyTerminal::WaitForText(std::string_view utf8, std::chrono::milliseconds timeout) {
  return WaitUntil([&] { return ScreenText().find(utf8) != std::string::npos; }, timeout);
}

// Waiting through WaitUntil keeps the output flowing, so a program blocked on a full terminal
// buffer can still reach its end.
std::optional<int> PtyTerminal::WaitForExit(std::chrono::milliseconds timeout) {
  WaitUntil(
      [&] {
        if (!exitStatus_) {
          int status = 0;
          if (waitpid(child_, &status, WNOHANG) == child_) exitStatus_ = ExitCode(status);
        }
        return exitStatus_.has_value();
      },
      timeout);
  Drain();
  return exitStatus_;
}

std::string PtyTerminal::RowText(int row) const {
  int rows = 0;
  int columns = 0;
  vterm_get_size(vterm_, &rows, &columns);
  std::string text;
  for (int column = 1; column <= columns; ++column) {
    const char32_t glyph = Glyph(column, row);
    // An empty cell holds 0; a space in its place keeps the later columns aligned.
    text += Utf8(glyph == 0 ? U' ' : glyph);
  }
  return text;
}

std::string PtyTerminal::ScreenText() const {
  int rows = 0;
  int columns = 0;
  vterm_get_size(vterm_, &rows, &columns);
  std::string text;
  for (int row = 1; row <= rows; ++row) text += RowText(row) + (row < rows ? "\n" : "");
  return text;
}

// Gives 0 outside the screen as well as for an empty cell, and only the first code point of a cell
// with combining marks.
char32_t PtyTerminal::Glyph(int column, int row) const {
  VTermScreenCell cell{};
  if (!vterm_screen_get_cell(screen_, VTermPos{row - 1, column - 1}, &cell)) return 0;
  return cell.chars[0];
}

PtyTerminal::CellStyle PtyTerminal::Style(int column, int row) const {
  VTermScreenCell cell{};
  vterm_screen_get_cell(screen_, VTermPos{row - 1, column - 1}, &cell);
  return {PcColourOf(cell.fg), PcColourOf(cell.bg), cell.attrs.blink != 0, cell.attrs.reverse != 0};
}

int PtyTerminal::CursorColumn() const {
  VTermPos position{};
  vterm_state_get_cursorpos(vterm_obtain_state(vterm_), &position);
  return position.col + 1;
}

int PtyTerminal::CursorRow() const {
  VTermPos position{};
  vterm_state_get_cursorpos(vterm_obtain_state(vterm_), &position);
  return position.row + 1;
}

termios PtyTerminal::Modes() const {
  termios modes{};
  // On a pseudo-terminal's master side these calls reach the program's side.
  if (master_ >= 0) tcgetattr(master_, &modes);
  return modes;
}

void PtyTerminal::Resize(int columns, int rows) {
  winsize size{};
  size.ws_col = static_cast<unsigned short>(columns);
  size.ws_row = static_cast<unsigned short>(rows);
  // libvterm is resized before the program hears of it, so what the program redraws meets a screen
  // of the new size.
  vterm_set_size(vterm_, rows, columns);
  if (master_ >= 0) ioctl(master_, TIOCSWINSZ, &size);
}

void PtyTerminal::Signal(int signalNumber) {
  if (!exitStatus_) kill(child_, signalNumber);
}

void PtyTerminal::Stop() {
  if (exitStatus_) return;
  kill(child_, SIGSTOP);
  int status = 0;
  // WUNTRACED reports a stop as well as an end. If the program ended instead, this call has reaped
  // it, so its status must be kept now.
  if (waitpid(child_, &status, WUNTRACED) == child_ && !WIFSTOPPED(status)) {
    exitStatus_ = ExitCode(status);
    return;
  }
  stopped_ = true;
  sentWhileStopped_ = 0;
}

void PtyTerminal::Continue() {
  // Must come before SIGCONT, or the program could wake to only part of the input. After the
  // default timeout it is continued anyway.
  if (stopped_) WaitUntil([&] { return Unread() >= sentWhileStopped_; });
  stopped_ = false;
  Signal(SIGCONT);
}

std::size_t PtyTerminal::Unread() const {
  if (master_ < 0) return 0;
  // Opened for the question only: a program side held open here would keep the terminal from
  // hanging up when the program ends. Through the master, not by name, which a chroot's own
  // /dev/pts may not show.
  const int programSide = ioctl(master_, TIOCGPTPEER, O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (programSide < 0) throw std::runtime_error("cannot open the program's side of the terminal");
  int count = 0;
  const int asked = ioctl(programSide, FIONREAD, &count);
  // Closed before the result is checked, so that the throw below leaves no descriptor open.
  close(programSide);
  if (asked != 0) throw std::runtime_error("cannot count what the program has not read");
  return static_cast<std::size_t>(count);
}

bool PtyTerminal::WaitUntilRead(std::chrono::milliseconds timeout) {
  return WaitUntil([&] { return Unread() == 0; }, timeout);
}

// The -1 turns later sends into no-ops and makes ReadOutput report the end, while the last screen
// stays readable.
void PtyTerminal::HangUp() {
  if (master_ >= 0) close(master_);
  master_ = -1;
}
