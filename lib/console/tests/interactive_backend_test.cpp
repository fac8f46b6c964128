/*
 * Pins down which display steps InteractiveBackend triggers, and in what order, as a program
 * draws, waits, hands the display over and shuts down. Each table row runs a few public calls on a
 * StepsBackend, whose overrides append a word to one shared list, and the parameterised test
 * compares that list with the row's. Row order matters inside a script, but each row gets a fresh
 * backend. The exit path is tested apart, in a child process whose list the parent cannot read.
 */
#include "console/interactive_backend.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// A display that writes down each step the life cycle asks of it; new input arrives at the wait
// the test names.
class StepsBackend : public InteractiveBackend {
 public:
  explicit StepsBackend(bool opens = true) : opens_(opens) {}
  // Shutdown has to run here, while the overrides still exist: in the base destructor a virtual
  // call would no longer reach this class's Close.
  ~StepsBackend() override { Shutdown(); }
  StepsBackend(const StepsBackend&) = delete;
  StepsBackend& operator=(const StepsBackend&) = delete;

  void Present() override {
    Activate();
    // Active() stays false when Open failed or the backend was shut down, so such a Present leaves
    // no draw entry.
    if (Active()) steps.emplace_back(HandedOver() ? "draw while handed over" : "draw");
  }
  void DrawOverStartupScreen() override {}
  void InputAtWait(int wait) { inputAtWait_ = wait; }

  std::vector<std::string> steps;
  // Where the close step writes too, for the exit() path.
  std::FILE* closeNote = nullptr;

 private:
  bool Open() override {
    steps.emplace_back("open");
    return opens_;
  }
  void Enter() override { steps.emplace_back("enter"); }
  void Leave() override { steps.emplace_back("leave"); }
  void WaitOnce(std::int64_t /*deadlineMs*/) override {
    steps.emplace_back("wait");
    // Counts from 1, so the default 0 never matches and no wait brings input. With InputAtWait(3)
    // the third call reports it.
    if (++waits_ == inputAtWait_) NoteInputArrived();
  }
  void TakeWaitingInput() override {
    steps.emplace_back("take waiting input");
    NoteInputArrived();
  }
  void WaitWithoutDisplay(std::int64_t /*deadlineMs*/) override { steps.emplace_back("wait without display"); }
  void ForgetHandedOverSignals() override { steps.emplace_back("forget"); }
  void Close() override {
    steps.emplace_back("close");
    if (closeNote != nullptr) std::fputs("closed\n", closeNote);
  }

  bool opens_;
  int waits_ = 0;
  int inputAtWait_ = 0;
};

struct LifeCycleCase {
  const char* name;
  bool opens;
  std::function<void(StepsBackend&)> run;
  std::vector<std::string> steps;
};

// Googletest finds this overload by argument type and prints the name instead of the object's raw
// bytes.
void PrintTo(const LifeCycleCase& lifeCycle, std::ostream* out) { *out << lifeCycle.name; }

class InteractiveBackendLifeCycle : public testing::TestWithParam<LifeCycleCase> {};

TEST_P(InteractiveBackendLifeCycle, AsksTheDisplayForTheseStepsInThisOrder) {
  const LifeCycleCase& lifeCycle = GetParam();
  StepsBackend backend(lifeCycle.opens);
  lifeCycle.run(backend);
  // Compared before backend is destroyed, so a close made by the destructor is in no expected
  // list.
  EXPECT_EQ(backend.steps, lifeCycle.steps);
}

const LifeCycleCase kLifeCycles[] = {
    {"NothingBeforeThePictureOrAWait",
     true,
     [](StepsBackend& b) {
       b.PumpInput();
       b.Suspend();
       b.Resume();
       b.Shutdown();
     },
     {}},
    {"SetUpOnceAtTheFirstPicture",
     true,
     [](StepsBackend& b) {
       b.Present();
       b.Present();
     },
     {"open", "enter", "draw", "draw"}},
    {"NeverSetUpAfterTheShutdown",
     true,
     [](StepsBackend& b) {
       b.Shutdown();
       b.Present();
       // Even with deadline 0 the displayless wait is asked for once, whereas a working display
       // skips its wait.
       b.BlockForInput(0);
     },
     {"wait without display"}},
    {"ADisplayThatCannotBeSetUpIsNotTriedAgain",
     false,
     [](StepsBackend& b) {
       b.Present();
       b.BlockForInput(kNoDeadline);
       b.Sleep(0);
       b.Shutdown();
     },
     {"open", "wait without display", "wait"}},
    {"AWaitEndsAtTheFirstNewInput",
     true,
     [](StepsBackend& b) {
       b.InputAtWait(3);
       b.BlockForInput(kNoDeadline);
     },
     {"open", "enter", "wait", "wait", "wait"}},
    {"InputTakenBeforeAWaitDoesNotEndIt",
     true,
     [](StepsBackend& b) {
       b.Present();
       b.PumpInput();
       // Input noted by PumpInput must not count, so one wait is still expected; this arrival then
       // ends the wait, which has no deadline.
       b.InputAtWait(1);
       b.BlockForInput(kNoDeadline);
     },
     {"open", "enter", "draw", "take waiting input", "wait"}},
    {"ADeadlineThatHasPassedWaitsNot", true, [](StepsBackend& b) { b.BlockForInput(0); }, {"open", "enter"}},
    {"ASleepShowsThePictureAndWaitsAtLeastOnce",
     true,
     [](StepsBackend& b) { b.Sleep(0); },
     {"open", "enter", "draw", "wait"}},
    {"HandedOverOnceAndTakenBackOnce",
     true,
     [](StepsBackend& b) {
       b.Present();
       b.Suspend();
       b.Suspend();
       // Forgetting comes before entering again. It belongs to Resume: the next row suspends
       // without resuming and lists no forget.
       b.Resume();
       b.Resume();
     },
     {"open", "enter", "draw", "leave", "forget", "enter"}},
    {"TheShutdownClosesOnceAlsoWhileHandedOver",
     true,
     [](StepsBackend& b) {
       b.Present();
       b.Suspend();
       b.Present();
       b.Shutdown();
       b.Shutdown();
       // After the shutdown neither Resume nor Present adds a step.
       b.Resume();
       b.Present();
     },
     {"open", "enter", "draw", "leave", "draw while handed over", "close"}},
};

INSTANTIATE_TEST_SUITE_P(Steps, InteractiveBackendLifeCycle, testing::ValuesIn(kLifeCycles),
                         [](const testing::TestParamInfo<LifeCycleCase>& caseInfo) { return caseInfo.param.name; });

// A program that ends by exit() with the display set up gives it back on the way out.
TEST(InteractiveBackendDeathTest, ExitGivesTheDisplayBack) {
  // Never destroyed, so that only the exit path may close it; held here, so that it is no leak.
  static StepsBackend* backend = nullptr;
  // The block runs in a child process, so only its exit code and stderr can be checked, hence
  // closeNote.
  EXPECT_EXIT(
      {
        backend = new StepsBackend;
        backend->closeNote = stderr;
        backend->Present();
        std::exit(0);
      },
      testing::ExitedWithCode(0), "closed");
}

}  // namespace
