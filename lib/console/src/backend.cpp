/*
 * Joins a backend's input path and tracks which backend is active. CollectInput gathers reports
 * into the queue, and Release passes them on to the keyboard and mouse driver; the waits present
 * the screen first, so a person sees the current picture while the program blocks.
 */
#include "console/backend.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include "console/input_queue.h"
#include "console/mouse_driver.h"
#include "console/null_backend.h"
#include "console_state.h"

ConsoleBackend::ConsoleBackend() : mouse_(std::make_unique<MouseDriver>()), input_(std::make_unique<InputQueue>()) {}

// The mouse driver and queue sit behind pointers, so a copy needs its own; sharing them would let
// one backend consume the other's input.
ConsoleBackend::ConsoleBackend(const ConsoleBackend& other)
    : screen_(other.screen_),
      keyboard_(other.keyboard_),
      mouse_(std::make_unique<MouseDriver>(*other.mouse_)),
      input_(std::make_unique<InputQueue>(*other.input_)),
      ctrlC_(other.ctrlC_) {}

ConsoleBackend& ConsoleBackend::operator=(const ConsoleBackend& other) {
  screen_ = other.screen_;
  keyboard_ = other.keyboard_;
  *mouse_ = *other.mouse_;
  *input_ = *other.input_;
  ctrlC_ = other.ctrlC_;
  return *this;
}

ConsoleBackend::~ConsoleBackend() = default;

void ConsoleBackend::PumpInput() {
  CollectInput();
  input_->Release(keyboard_, *mouse_);
}

void ConsoleBackend::Pause(int milliseconds) {
  Present();
  BlockForInput(NowMs() + std::max(milliseconds, 0));
}

void ConsoleBackend::WaitForInput(std::int64_t deadlineMs) {
  Present();
  PumpInput();
  // Input already delivered ends the wait at once, even before a far deadline.
  if (!keyboard_.Empty() || mouse_->EventsPending()) return;
  BlockForInput(deadlineMs);
}

namespace {

ConsoleBackend* activeBackend = nullptr;
ConsoleState* activeState = nullptr;

}  // namespace

ConsoleBackend& ActiveBackend() {
  if (activeBackend == nullptr) {
    static NullBackend nullBackend;
    return nullBackend;
  }
  return *activeBackend;
}

ConsoleState& ActiveConsoleState() {
  if (activeState == nullptr) {
    static ConsoleState nullBackendState;
    return nullBackendState;
  }
  return *activeState;
}

// Remembers the backend and state it replaces, so scopes can nest; they must end in reverse order.
// The backend is only pointed to and must outlive the scope.
ScopedBackend::ScopedBackend(ConsoleBackend& backend)
    : state_(std::make_unique<ConsoleState>()), previous_(activeBackend), previousState_(activeState) {
  activeBackend = &backend;
  activeState = state_.get();
}

ScopedBackend::~ScopedBackend() {
  activeBackend = previous_;
  activeState = previousState_;
}
