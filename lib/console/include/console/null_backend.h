#pragma once
// No display and no input: the console of a program that runs without a terminal. Nothing is
// shown, no key ever comes, and the clock is real.

#include <chrono>

#include "console/backend.h"

class NullBackend : public ConsoleBackend {
 public:
  // Input that can never come is a terminal that has gone away: the session ends as on SIGHUP.
  void BlockForInput(std::int64_t deadlineMs) override;
  std::int64_t NowMs() override;
  void Sleep(int milliseconds) override;
  void Present() override {}
  void DrawOverStartupScreen() override {}
  bool Interactive() const override { return false; }

 protected:
  void CollectInput() override {}

 private:
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};
