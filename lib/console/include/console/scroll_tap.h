#pragma once
// Tells a quick tap on a scroll button from a held button. A held button scrolls on every held
// report; a press and release that both come between two polls (as a touchpad sends a tap) give
// a press and then a release and never a held report, so that release scrolls once instead.

#include "console/events.h"

class ScrollTap {
 public:
  // Fed every action that GetEvent returns; true for the release that ends a tap.
  bool EndsTap(MouseAction action) {
    if (action == mouse_action::kLeftPressed || action == mouse_action::kRightPressed) {
      heldSincePress_ = false;
    } else if (mouse_action::IsHeld(action)) {
      heldSincePress_ = true;
    } else if (mouse_action::IsClick(action)) {
      const bool tap = !heldSincePress_;
      heldSincePress_ = true;
      return tap;
    }
    return false;
  }

 private:
  // A release without a press seen before it is no tap.
  bool heldSincePress_ = true;
};
