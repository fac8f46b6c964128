#pragma once
// A write in a child process that stops after one of its steps until it is let go on, or killed
// there as a crash would.

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <utility>

#include "files/write_steps.h"

class PausedWriter {
 public:
  PausedWriter(WriteStep step, const std::function<bool()>& write) {
    if (::pipe(paused_) != 0 || ::pipe(resume_) != 0) return;
    child_ = ::fork();
    if (child_ == 0) {
      SetWriteStepObserver([this, step](WriteStep passed) {
        if (passed != step) return;
        char byte = 0;
        if (::write(paused_[1], &byte, 1) != 1 || ::read(resume_[0], &byte, 1) != 1) ::_exit(3);
      });
      ::_exit(write() ? 0 : 1);
    }
    ::close(paused_[1]);
    ::close(resume_[0]);
  }
  ~PausedWriter() {
    if (child_ > 0) Resume();
    ::close(paused_[0]);
    ::close(resume_[1]);
  }
  PausedWriter(const PausedWriter&) = delete;
  PausedWriter& operator=(const PausedWriter&) = delete;

  bool WaitUntilPaused() const {
    char byte = 0;
    return ::read(paused_[0], &byte, 1) == 1;
  }
  // The write's exit status once it is let go and has ended.
  int Resume() {
    const char byte = 0;
    if (::write(resume_[1], &byte, 1) != 1) return -1;
    return Reaped();
  }
  // Ends it where it stands, as a crash.
  void Crash() {
    ::kill(child_, SIGKILL);
    Reaped();
  }

 private:
  int Reaped() {
    int status = 0;
    ::waitpid(std::exchange(child_, -1), &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  int paused_[2] = {-1, -1};
  int resume_[2] = {-1, -1};
  pid_t child_ = -1;
};
