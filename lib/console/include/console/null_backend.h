#pragma once
// No display and no input: the console of a program that runs without a terminal. Nothing is
// shown, no key ever comes, and the clock is real.

#include <chrono>
#include <string>
#include <utility>

#include "console/backend.h"

class NullBackend : public ConsoleBackend {
 public:
  NullBackend() = default;
  // Stands in for a terminal that cannot show the dialogs, for that reason.
  explicit NullBackend(std::string whyNoDialogs) : whyNoDialogs_(std::move(whyNoDialogs)) {}

  // Input that can never come is a terminal that has gone away: the session ends as on a hang-up.
  void BlockForInput(std::int64_t deadlineMs) override;
  std::int64_t NowMs() override;
  void Sleep(int milliseconds) override;
  void Present() override {}
  void DrawOverStartupScreen() override {}
  bool Interactive() const override { return false; }
  std::string_view WhyNoDialogs() const override { return whyNoDialogs_; }

 protected:
  void CollectInput() override {}

 private:
  std::string whyNoDialogs_;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};
