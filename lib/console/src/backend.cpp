#include "console/backend.h"

#include <chrono>
#include <csignal>
#include <thread>

#include "console/lifecycle.h"

void KeyboardBuffer::Push(std::uint16_t word) {
  if (words_.size() < kCapacity) words_.push_back(word);
}

std::uint16_t KeyboardBuffer::Pop() {
  const std::uint16_t word = words_.front();
  words_.pop_front();
  return word;
}

void ConsoleBackend::WaitForInput(std::int64_t deadlineMs) {
  Present();
  PumpInput();
  if (!keyboard_.Empty() || mouse_.EventsPending()) return;
  BlockForInput(deadlineMs);
}

namespace {

// No display and no input: what a program has when it runs without a terminal.
class NullBackend : public ConsoleBackend {
 public:
  void PumpInput() override {}
  void BlockForInput(std::int64_t deadlineMs) override {
    // Input that can never come is a terminal that has gone away.
    if (deadlineMs == kNoDeadline) EndSession(SIGHUP);
    const std::int64_t wait = deadlineMs - NowMs();
    if (wait > 0) std::this_thread::sleep_for(std::chrono::milliseconds(wait));
  }
  std::int64_t NowMs() override {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start_)
        .count();
  }
  void Sleep(int milliseconds) override {
    if (milliseconds > 0) std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
  }
  void Present() override {}
  void DrawOverStartupScreen() override {}
  bool Interactive() const override { return false; }

 private:
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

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

void AwaitInput() { ActiveBackend().WaitForInput(kNoDeadline); }

void DrawOverStartupScreen() { ActiveBackend().DrawOverStartupScreen(); }

bool ConsoleIsInteractive() { return ActiveBackend().Interactive(); }
