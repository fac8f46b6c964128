/*
 * Times input against the first picture and marks a button stale when it acts too early, until its
 * release.
 */
#include "fresh_input.h"

#include "console/clock.h"

FreshInput::FreshInput() : shownAtMs_(ClockMs()) {}

bool FreshInput::Accepts(MouseAction action, KeyCode key) {
  using namespace mouse_action;
  if (key == key::kNone && action == kNone) return true;  // the pointer only moved
  const bool early = ClockMs() - shownAtMs_ < kFreshInputAfterMs;
  if (key != key::kNone) return !early;
  const bool left = action == kLeftPressed || action == kLeftHeld || action == kLeftReleased;
  bool& stale = left ? leftStale_ : rightStale_;
  if (early) stale = true;
  const bool accepted = !stale;
  // Reset only after the answer is taken, so the release ending a stale press is itself refused.
  if (action == kLeftReleased || action == kRightReleased) stale = false;
  return accepted;
}
