#pragma once
// Writes stopped as a crash stops them: the work runs in a child that ends at once (no clean-up)
// after the chosen step of the all-or-nothing write.

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <optional>

#include "screenfile/screen_file.h"
#include "screenfile/write_steps.h"
#include "testsupport/screen_files.h"

inline constexpr int kStopped = 42;

inline ScreenRecordBytes AsRecord(const RecordBytes& bytes) {
  ScreenRecordBytes record;
  std::copy(bytes.begin(), bytes.end(), record.begin());
  return record;
}

// The child's exit status: kStopped when it got to the step, else 0 or 1 for the work's outcome.
inline int RunStoppedAfter(std::optional<WriteStep> step, const std::function<bool()>& work) {
  const pid_t child = ::fork();
  if (child == 0) {
    SetWriteStepObserver([step](WriteStep passed) {
      if (passed == step) ::_exit(kStopped);
    });
    ::_exit(work() ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
