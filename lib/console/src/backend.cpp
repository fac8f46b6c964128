#include "console/backend.h"

#include <algorithm>
#include <utility>

#include "console/null_backend.h"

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

}  // namespace

ConsoleBackend& ActiveBackend() {
  if (activeBackend == nullptr) {
    static NullBackend nullBackend;
    return nullBackend;
  }
  return *activeBackend;
}

ScopedBackend::ScopedBackend(ConsoleBackend& backend) : previous_(activeBackend) { activeBackend = &backend; }

ScopedBackend::~ScopedBackend() { activeBackend = previous_; }

CtrlCScope::CtrlCScope(CtrlC meaning) : previous_(std::exchange(ActiveBackend().CtrlCMeaning(), meaning)) {}

CtrlCScope::~CtrlCScope() { ActiveBackend().CtrlCMeaning() = previous_; }

void AwaitInput() { ActiveBackend().WaitForInput(kNoDeadline); }

void DrawOverStartupScreen() { ActiveBackend().DrawOverStartupScreen(); }

bool ConsoleIsInteractive() { return ActiveBackend().Interactive(); }
