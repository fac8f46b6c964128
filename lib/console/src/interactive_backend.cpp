#include "console/interactive_backend.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>

namespace {

// The backend whose display is set up, for the exit() paths.
InteractiveBackend* liveBackend = nullptr;

void LeaveLiveBackend() {
  if (liveBackend != nullptr) liveBackend->Shutdown();
}

}  // namespace

InteractiveBackend::~InteractiveBackend() {
  if (liveBackend == this) liveBackend = nullptr;
}

std::int64_t InteractiveBackend::NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start_).count();
}

void InteractiveBackend::Activate() {
  if (active_ || finished_) return;
  if (!Open()) {
    finished_ = true;
    return;
  }
  active_ = true;
  if (liveBackend == nullptr) {
    static const bool registered = std::atexit(&LeaveLiveBackend) == 0;
    static_cast<void>(registered);
  }
  liveBackend = this;
  Enter();
}

void InteractiveBackend::CollectInput() {
  // Before the display is set up it is still the user's, and a run that only prints its help
  // text must not set it up.
  if (!active_) return;
  TakeWaitingInput();
}

void InteractiveBackend::BlockForInput(std::int64_t deadlineMs) {
  Activate();
  if (!active_) {
    WaitWithoutDisplay(deadlineMs);
    return;
  }
  // New input only: what has arrived but is still unread was already seen by the caller.
  const std::uint64_t arrivals = inputArrivals_;
  while (inputArrivals_ == arrivals && NowMs() < deadlineMs) WaitOnce(deadlineMs);
}

void InteractiveBackend::Sleep(int milliseconds) {
  Present();
  const std::int64_t deadline = NowMs() + std::max(milliseconds, 0);
  do {
    WaitOnce(deadline);
  } while (NowMs() < deadline);
}

void InteractiveBackend::Suspend() {
  if (!active_ || handedOver_) return;
  handedOver_ = true;
  Leave();
}

void InteractiveBackend::Resume() {
  if (!active_ || !handedOver_) return;
  handedOver_ = false;
  ForgetHandedOverSignals();
  Enter();
}

void InteractiveBackend::Shutdown() {
  if (finished_) return;
  finished_ = true;
  if (!active_) return;
  Close();
  active_ = false;
  if (liveBackend == this) liveBackend = nullptr;
}
