#include "console/backend.h"

#include <algorithm>
#include <memory>

#include "console_state.h"
#include "null_backend.h"

void KeyboardBuffer::Push(std::uint16_t word) {
  if (count_ == kCapacity) return;
  words_[(first_ + count_) % kCapacity] = word;
  ++count_;
}

std::uint16_t KeyboardBuffer::Pop() {
  const std::uint16_t word = words_[first_];
  first_ = (first_ + 1) % kCapacity;
  --count_;
  return word;
}

void ConsoleBackend::PumpInput() {
  CollectInput();
  input_.Release(keyboard_, mouse_);
}

void ConsoleBackend::Pause(int milliseconds) {
  Present();
  BlockForInput(NowMs() + std::max(milliseconds, 0));
}

void ConsoleBackend::WaitForInput(std::int64_t deadlineMs) {
  Present();
  PumpInput();
  if (!keyboard_.Empty() || mouse_.EventsPending()) return;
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

ScopedBackend::ScopedBackend(ConsoleBackend& backend)
    : state_(std::make_unique<ConsoleState>()), previous_(activeBackend), previousState_(activeState) {
  activeBackend = &backend;
  activeState = state_.get();
}

ScopedBackend::~ScopedBackend() {
  activeBackend = previous_;
  activeState = previousState_;
}
