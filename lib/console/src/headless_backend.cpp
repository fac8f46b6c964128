/*
 * Plays a scripted run of input against a simulated clock, so nothing really waits. The builder
 * calls append steps with rising due times; a wait moves the clock to the next step or its
 * deadline, and CollectInput then queues what has come due. A wait that nothing can end any more
 * throws HeadlessInputExhausted.
 */
#include "console/headless_backend.h"
#include "console/input_queue.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "console/key_codes.h"
#include "console/us_keyboard.h"

// A step falls due one gap after the step before it, 1 ms unless Wait set another. With the last
// step due at 10, Wait(100) and two keys give 110 and 111. The order of steps_ is thus the order
// of time, which CollectInput relies on.
HeadlessBackend& HeadlessBackend::Add(Step step) {
  lastDueMs_ += nextGapMs_;
  nextGapMs_ = 1;
  step.dueMs = lastDueMs_;
  steps_.push_back(step);
  return *this;
}

HeadlessBackend& HeadlessBackend::Key(std::uint16_t word) { return Add({Step::Kind::kKey, 0, word}); }

HeadlessBackend& HeadlessBackend::Type(std::string_view text) {
  for (const char c : text) {
    const auto word = WordForCharacter(static_cast<std::uint8_t>(c));
    // A character without a keyboard word is sent as its bare code.
    Key(word.value_or(static_cast<std::uint8_t>(c)));
  }
  return *this;
}

HeadlessBackend& HeadlessBackend::Paste(std::string_view text) {
  for (const char c : text) Key(PastedWord(static_cast<std::uint8_t>(c)));
  return *this;
}

HeadlessBackend& HeadlessBackend::MoveMouse(int column, int row) { return Add({Step::Kind::kMove, 0, 0, column, row}); }

HeadlessBackend& HeadlessBackend::Press(MouseDriver::Button button) {
  return Add({Step::Kind::kPress, 0, 0, 0, 0, button});
}

HeadlessBackend& HeadlessBackend::Release(MouseDriver::Button button) {
  return Add({Step::Kind::kRelease, 0, 0, 0, 0, button});
}

HeadlessBackend& HeadlessBackend::Wheel(int notches) {
  return Add({Step::Kind::kWheel, 0, 0, 0, 0, MouseDriver::kLeft, notches});
}

HeadlessBackend& HeadlessBackend::Click(int column, int row, MouseDriver::Button button) {
  // Click takes cells counted from 1, MoveMouse from 0.
  return MoveMouse(column - 1, row - 1).Press(button).Release(button);
}

// Sets the gap before the next step only; a second Wait in a row replaces the first.
HeadlessBackend& HeadlessBackend::Wait(int milliseconds) {
  nextGapMs_ = std::max(milliseconds, 0);
  return *this;
}

HeadlessBackend& HeadlessBackend::WaitFromNow(int milliseconds) {
  // If the clock has run past the last step, the gap counts from now; otherwise the new step would
  // already be overdue.
  lastDueMs_ = std::max(lastDueMs_, nowMs_);
  return Wait(milliseconds);
}

void HeadlessBackend::Deliver(const Step& step) {
  switch (step.kind) {
    case Step::Kind::kKey: Input().PushKey(step.word); break;
    case Step::Kind::kMove:
      Input().PushMouse({MouseReport::Action::kMove, MouseReport::Button::kNone, step.column, step.row});
      break;
    case Step::Kind::kPress: Input().PushButton(step.button, true); break;
    case Step::Kind::kRelease: Input().PushButton(step.button, false); break;
    case Step::Kind::kWheel: Input().PushWheel(step.notches); break;
  }
}

void HeadlessBackend::Present() {
  ++presentCount_;
  if (onPresent_) onPresent_(Screen());
}

void HeadlessBackend::CollectInput() {
  while (nextStep_ < steps_.size() && steps_[nextStep_].dueMs <= nowMs_) Deliver(steps_[nextStep_++]);
}

void HeadlessBackend::BlockForInput(std::int64_t deadlineMs) {
  ++waitCount_;
  if (nextStep_ == steps_.size()) {
    // A program that waits once the script is over would only idle into the screen saver: stop
    // it there, with the screen as it was. But input still queued, behind what the program has
    // just seen, goes on when a bounded wait ends, as on a real console.
    const std::size_t room = Input().Room();
    // Without a deadline, or with an empty queue, nothing could ever end this wait.
    if (Input().Empty() || deadlineMs == kNoDeadline) throw HeadlessInputExhausted();
    nowMs_ = std::max(nowMs_, deadlineMs);
    PumpInput();
    // Unchanged room means the pump released nothing from the queue, so further waits would not
    // help either.
    if (Input().Room() == room) throw HeadlessInputExhausted();
    return;
  }
  // Stops at the earlier of deadline and next step, but never goes back: at 50 with deadline 200,
  // a step due at 120 gives 120, and one due at 30 leaves the clock at 50.
  nowMs_ = std::max(nowMs_, std::min(deadlineMs, steps_[nextStep_].dueMs));
  PumpInput();
}

// Unlike BlockForInput, a pause after the script's end just lets the time pass and does not throw.
void HeadlessBackend::Pause(int milliseconds) {
  Present();
  ++waitCount_;
  std::int64_t end = nowMs_ + std::max(milliseconds, 0);
  if (nextStep_ < steps_.size()) end = std::min(end, std::max(nowMs_, steps_[nextStep_].dueMs));
  nowMs_ = end;
  PumpInput();
}

void HeadlessBackend::Sleep(int milliseconds) {
  Present();
  nowMs_ += std::max(milliseconds, 0);
  // As a terminal's input during a delay, the steps wait in the queue for the next poll.
  CollectInput();
}

std::uint8_t HeadlessBackend::Character(int column, int row) const {
  return Screen().cells[static_cast<std::size_t>(CellOffset(column, row))];
}

std::uint8_t HeadlessBackend::Attribute(int column, int row) const {
  return Screen().cells[static_cast<std::size_t>(CellOffset(column, row)) + 1];
}

// Stops at the right edge, so the result may be shorter than length; a 0 cell reads as a space.
std::string HeadlessBackend::Text(int column, int row, int length) const {
  std::string text;
  for (int c = column; c < column + length && c <= kScreenColumns; ++c) {
    const std::uint8_t ch = Character(c, row);
    text += ch == 0 ? ' ' : static_cast<char>(ch);
  }
  return text;
}
