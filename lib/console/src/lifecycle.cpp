#include "console/lifecycle.h"

#include <functional>
#include <utility>

#include "console/console.h"
#include "signal_end.h"

namespace {

std::function<void()>& InterruptAction() {
  static std::function<void()> action;
  return action;
}

}  // namespace

void SetInterruptAction(std::function<void()> action) { InterruptAction() = std::move(action); }

void EndSession(int signalNumber) {
  // Taken out first, so that a second signal during the action cannot run it again.
  const std::function<void()> action = std::exchange(InterruptAction(), nullptr);
  if (action) action();
  LeaveTerminal();
  EndAsSignalled(signalNumber);
}
