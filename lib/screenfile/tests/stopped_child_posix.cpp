/*
 * Runs the work in a forked child, so that ending at a step leaves the test process alive.
 */
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <optional>

#include "files/write_steps.h"
#include "write_cases.h"

int RunStoppedAfter(std::optional<WriteStep> step, const std::function<bool()>& work) {
  const pid_t child = ::fork();
  if (child == 0) {
    SetWriteStepObserver([step](WriteStep passed) {
      // An empty step equals no passed step, so the work then runs to its end.
      if (passed == step) ::_exit(kStopped);
    });
    ::_exit(work() ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
