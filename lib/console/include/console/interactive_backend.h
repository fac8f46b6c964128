#pragma once
// The life cycle that every backend on a real display shares: set up only when the program first
// shows its picture or waits (a run that only prints its help text leaves the display alone), the
// clock, the waits, handing the display to another program and taking it back, and the order of
// the shutdown, also on the exit() paths. A backend gives only its own steps: open, enter, leave,
// wait once, draw (Present) and close.

#include <chrono>
#include <cstdint>

#include "console/backend.h"

class InteractiveBackend : public ConsoleBackend {
 public:
  InteractiveBackend() = default;
  ~InteractiveBackend() override;
  InteractiveBackend(const InteractiveBackend&) = delete;
  InteractiveBackend& operator=(const InteractiveBackend&) = delete;

  std::int64_t NowMs() final;
  void Sleep(int milliseconds) final;
  void BlockForInput(std::int64_t deadlineMs) final;
  bool Interactive() const final { return true; }
  // A backend's destructor calls it: its own steps are gone by the time this one's runs.
  void Shutdown() final;
  void Suspend() final;
  void Resume() final;

 protected:
  // Sets the display up the first time; after the shutdown, or when the display cannot be set
  // up, it stays as it is and Active() is false.
  void Activate();
  bool Active() const { return active_; }
  // Another program has the display meanwhile.
  bool HandedOver() const { return handedOver_; }
  // New input has arrived: a wait for it ends.
  void NoteInputArrived() { ++inputArrivals_; }

 private:
  void CollectInput() final;

  // What the display needs once, before the first Enter; false when it is no display after all.
  virtual bool Open() = 0;
  // The display in the program's modes, the whole picture shown anew; and back in the user's.
  virtual void Enter() = 0;
  virtual void Leave() = 0;
  // One wait for input, a signal or the deadline, whichever comes first; then acts on it.
  virtual void WaitOnce(std::int64_t deadlineMs) = 0;
  // Takes the input that has arrived, never waiting.
  virtual void TakeWaitingInput() = 0;
  // A wait asked for when the display could not be set up.
  virtual void WaitWithoutDisplay(std::int64_t /*deadlineMs*/) {}
  // What the other program was sent while it had the display was its own.
  virtual void ForgetHandedOverSignals() = 0;
  // The last picture shown, the display given back and released.
  virtual void Close() = 0;

  bool active_ = false;
  bool finished_ = false;
  bool handedOver_ = false;
  std::uint64_t inputArrivals_ = 0;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};
