#include "console/events.h"

#include <cstdint>
#include <limits>

#include "console/backend.h"
#include "console/clock.h"
#include "console/mouse.h"
#include "console_state.h"

namespace {

// A held button is reported on every call; a caller that does not pause in between gets the
// repeats at most this often instead of spinning.
constexpr std::int64_t kHeldRepeatMs = 20;

// Ticks past the idle start at which the saver starts: the first whole tick count that, at
// 18.2 ticks a second, is more than the idle limit. The wait and the test both use it, so the
// poller never wakes before the limit, nor sleeps past it.
constexpr std::int64_t kIdleTicks = kIdleSecondsBeforeSaver * 182 / 10 + 1;
static_assert(static_cast<double>(kIdleTicks) / kTicksPerSecond > kIdleSecondsBeforeSaver &&
              static_cast<double>(kIdleTicks - 1) / kTicksPerSecond <= kIdleSecondsBeforeSaver);

// The first millisecond at which ClockTicks reaches the given tick count.
std::int64_t MillisecondOfTick(std::int64_t tick) { return (tick * 10000 + 181) / 182; }

bool IdleLimitReached(std::int32_t idleStart) { return ClockTicks() - idleStart >= kIdleTicks; }

// Keys that drive the pointer: arrows move it one cell with wrap-around, Enter and Ctrl+Enter
// click. Gives the key back when it is none of them.
void DrivePointer(MouseAction& action, KeyCode& key) {
  const int column = GetMouseColumn();
  const int row = GetMouseRow();
  switch (key) {
    case key::kEnter: action = mouse_action::kLeftReleased; break;
    case key::kCtrlEnter: action = mouse_action::kRightReleased; break;
    case key::kUp: SetMouseRow(static_cast<std::int16_t>((row + 24) % 25)); break;
    case key::kDown: SetMouseRow(static_cast<std::int16_t>((row + 1) % 25)); break;
    case key::kLeft: SetMouseColumn(static_cast<std::int16_t>((column + 79) % 80)); break;
    case key::kRight: SetMouseColumn(static_cast<std::int16_t>((column + 1) % 80)); break;
    default: return;
  }
  key = 0;
}

MouseAction ButtonAction() {
  if (LeftPressCount() != 0) return mouse_action::kLeftPressed;
  if (RightPressCount() != 0) return mouse_action::kRightPressed;
  if (LeftReleaseCount() != 0) return mouse_action::kLeftReleased;
  if (RightReleaseCount() != 0) return mouse_action::kRightReleased;
  if (IsLeftButtonDown()) return mouse_action::kLeftHeld;
  if (IsRightButtonDown()) return mouse_action::kRightHeld;
  return mouse_action::kNone;
}

void PaceHeldButton() {
  ConsoleBackend& backend = ActiveBackend();
  std::int64_t& reportedAt = ActiveConsoleState().heldReportedAtMs;
  const std::int64_t due = reportedAt + kHeldRepeatMs;
  // Only new input cuts the wait short: the movement that a held report leaves unread must not.
  if (reportedAt != std::numeric_limits<std::int64_t>::min() && backend.NowMs() < due) backend.BlockForInput(due);
  reportedAt = backend.NowMs();
}

}  // namespace

// wheelNotches: where to report a turn of the wheel; without it a turn is dropped.
static void WaitForEvent(MouseAction& action, KeyCode& key, int pauseMs, bool keysDrivePointer,
                         std::int16_t* wheelNotches) {
  std::int32_t idleStart = ClockTicks();
  action = mouse_action::kNone;
  key = key::kNone;
  if (wheelNotches != nullptr) *wheelNotches = 0;
  for (;;) {
    if (IdleLimitReached(idleStart)) {
      RunScreenSaver();
      idleStart = ClockTicks();
    }
    key = PollKey();
    if (key != key::kNone) {
      if (keysDrivePointer) DrivePointer(action, key);
      return;
    }
    // The pause bounds how often an idle dialog polls; input that arrives meanwhile ends it, so
    // that the pause adds nothing to how soon a key is answered.
    if (pauseMs > 0) ActiveBackend().Pause(pauseMs);
    action = ButtonAction();
    if (mouse_action::IsHeld(action)) PaceHeldButton();
    if (action != mouse_action::kNone) return;
    const std::int16_t notches = WheelNotches();
    if (notches != 0 && wheelNotches != nullptr) {
      *wheelNotches = notches;
      return;
    }
    if (MouseMoved()) return;
    // Nothing happened: sleep until input arrives or the idle limit comes, instead of polling.
    ActiveBackend().WaitForInput(MillisecondOfTick(idleStart + kIdleTicks));
  }
}

void GetEvent(MouseAction& action, KeyCode& key, int pauseMs, bool keysDrivePointer) {
  WaitForEvent(action, key, pauseMs, keysDrivePointer, nullptr);
}

void GetEvent(MouseAction& action, KeyCode& key, int pauseMs, bool keysDrivePointer, std::int16_t& wheelNotches) {
  WaitForEvent(action, key, pauseMs, keysDrivePointer, &wheelNotches);
}
