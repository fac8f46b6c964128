#pragma once
// Input that was already on its way when a dialog first showed itself was meant for what came
// before it: a second click of a double click, Enter pressed twice. Such input must not choose
// anything in the new dialog, which waits for a fresh choice instead.

#include <cstdint>

#include "console/events.h"
#include "console/key_codes.h"

// How long after a dialog's first picture input still counts as sent before the user saw it.
inline constexpr int kFreshInputAfterMs = 300;

class FreshInput {
 public:
  // At the dialog's first picture.
  FreshInput();

  // Whether the event was sent for this dialog: no key or button action from the first
  // kFreshInputAfterMs, and nothing more of a press that came then (its holding, its release).
  bool Accepts(MouseAction action, KeyCode key);

 private:
  std::int64_t shownAtMs_;
  bool leftStale_ = false;
  bool rightStale_ = false;
};
