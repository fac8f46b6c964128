#include <functional>
#include <optional>

#include "files/write_steps.h"
#include "write_cases.h"

namespace {

struct Stopped {};

}  // namespace

// Windows has no fork: the work runs here and an exception stops it after the step. The files
// are then as a crash there leaves them, since nothing of the file layer writes while it unwinds:
// its handles and locks only close.
int RunStoppedAfter(std::optional<WriteStep> step, const std::function<bool()>& work) {
  SetWriteStepObserver([step](WriteStep passed) {
    if (passed == step) throw Stopped();
  });
  int status = kStopped;
  try {
    status = work() ? 0 : 1;
  } catch (const Stopped&) {
    status = kStopped;
  }
  SetWriteStepObserver({});
  return status;
}
