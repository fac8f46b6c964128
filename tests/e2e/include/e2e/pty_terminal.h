#pragma once
// A program run on a pseudo-terminal, with libvterm as the terminal that shows its output: tests
// type keys and click, then read the screen the way a person would see it.

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <sys/types.h>
#include <termios.h>

#include <csignal>

struct VTerm;
struct VTermScreen;

class PtyTerminal {
 public:
  struct Options {
    std::vector<std::string> argv;
    std::string workingDirectory;
    std::vector<std::pair<std::string, std::string>> environment;
    int columns = 80;
    int rows = 25;
    // The terminal answers queries as libvterm does (device attributes, cursor position), or
    // never at all.
    bool answers = true;
    // Answers libvterm does not give: whenever the program's output holds the query (first),
    // the terminal sends the answer (second).
    std::vector<std::pair<std::string, std::string>> scriptedAnswers;
    // As GNU screen does: an Esc that ends what is sent is held back until more is sent.
    bool holdsLoneEsc = false;
  };

  // Starts argv[0] (searched on PATH) on a new pseudo-terminal with TERM=xterm-256color and
  // LANG=C.UTF-8 (the environment given may change both).
  explicit PtyTerminal(const Options& options);
  // Kills and reaps the program if it still runs.
  ~PtyTerminal();
  PtyTerminal(const PtyTerminal&) = delete;
  PtyTerminal& operator=(const PtyTerminal&) = delete;

  // Bytes as the terminal sends them for keys (e.g. "\x1b[A" for Up).
  void Send(std::string_view bytes);
  // SGR mouse reports at a 1-based cell: press and release of button 0 (left) or 2 (right).
  void Click(int column, int row, int button = 0);
  void MoveMouse(int column, int row);
  // Text as a terminal pastes it where the program asked for bracketed paste.
  void Paste(std::string_view text);

  // Reads the program's output until the condition holds or the time is up.
  bool WaitForText(std::string_view utf8, std::chrono::milliseconds timeout = std::chrono::seconds(5));
  bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout = std::chrono::seconds(5));
  // Reads whatever output is there now, without waiting.
  void Drain();

  // 1-based cells; a row as UTF-8 with its trailing blanks.
  std::string RowText(int row) const;
  std::string ScreenText() const;  // all rows, joined with '\n'
  char32_t Glyph(int column, int row) const;
  // Colours as PC colours 0-15 where the terminal's colour is exactly one of them, else -1.
  struct CellStyle {
    int foreground;
    int background;
    bool blink;
    bool reverse;
  };
  CellStyle Style(int column, int row) const;

  bool AlternateScreen() const { return alternateScreen_; }
  bool CursorVisible() const { return cursorVisible_; }
  bool MouseReporting() const { return mouseReporting_; }
  int CursorColumn() const;  // 1-based
  int CursorRow() const;
  // The terminal's line discipline settings as the program left them.
  termios Modes() const;

  // Changes the terminal's size; the program gets SIGWINCH.
  void Resize(int columns, int rows);
  void Signal(int signalNumber);
  // Stops the program and returns once it has stopped, so that what is sent and signalled until
  // Continue reaches it in one wake-up.
  void Stop();
  // Waits until what was sent while stopped is there for the program to read (the kernel hands
  // typed bytes on in the background, a resize at once), then lets it run.
  void Continue();
  // Bytes there for the program to read that it has not read yet.
  std::size_t Unread() const;
  // Waits until the program has read all that reached its side.
  bool WaitUntilRead(std::chrono::milliseconds timeout = std::chrono::seconds(5));
  // Closes the terminal's side: the program's terminal hangs up.
  void HangUp();
  // The exit status, or 128 + the signal that ended it; nothing if it still runs after timeout.
  std::optional<int> WaitForExit(std::chrono::milliseconds timeout);
  pid_t ProcessId() const { return child_; }

  // Every byte the program wrote.
  const std::string& RawOutput() const { return rawOutput_; }

 private:
  // Reads output for at most waitMs (0: only what is there); false when the output has ended.
  bool ReadOutput(int waitMs);
  void OnTermProp(int prop, int value);
  void Answer(std::string_view bytes);
  void AnswerScriptedQueries();
  friend struct PtyTerminalCallbacks;

  int master_ = -1;
  pid_t child_ = -1;
  std::optional<int> exitStatus_;
  VTerm* vterm_ = nullptr;
  VTermScreen* screen_ = nullptr;
  std::string rawOutput_;
  // The start of a UTF-8 character whose last bytes have not been read yet: libvterm takes a
  // character only whole, within one write.
  std::string partialCharacter_;
  bool answers_ = true;
  bool stopped_ = false;
  std::size_t sentWhileStopped_ = 0;
  std::vector<std::pair<std::string, std::string>> scriptedAnswers_;
  bool holdsLoneEsc_ = false;
  bool escHeld_ = false;
  std::size_t scannedForQueries_ = 0;
  // What the terminal answers to the output read last: libvterm's answers and the scripted ones.
  std::string answersToSend_;
  bool alternateScreen_ = false;
  bool cursorVisible_ = true;
  bool mouseReporting_ = false;
};
