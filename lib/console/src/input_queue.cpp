/*
 * Keeps keyboard and mouse input in the order it arrived and lets it through step by step, so that
 * the program sees a click and the keys around it in their true sequence. The Push methods turn
 * each event into an Entry at the back of a ring; Release moves entries from the front into the
 * KeyboardBuffer or MouseDriver for as long as MayGo agrees. A front entry that may not go holds
 * back everything behind it, until the program has read the keys or mouse state that block it and
 * Release is called again.
 */
#include "console/input_queue.h"

#include <algorithm>
#include <cstdint>

#include "console/keyboard_buffer.h"

void InputQueue::Add(const Entry& entry) {
  // A full queue drops the new event; those already waiting keep their places.
  if (count_ == kCapacity) return;
  entries_[(first_ + count_) % kCapacity] = entry;
  ++count_;
}

void InputQueue::PushKey(std::uint16_t word) { Add({.kind = Entry::Kind::kKey, .word = word}); }

void InputQueue::PushMouse(const MouseReport& report) {
  // Starts as a move, so a press or release of the middle button still carries the pointer to its
  // cell.
  Entry entry{.kind = Entry::Kind::kMove, .column = report.column, .row = report.row};
  const bool right = report.button == MouseReport::Button::kRight;
  const bool pcButton = right || report.button == MouseReport::Button::kLeft;
  entry.button = right ? MouseDriver::kRight : MouseDriver::kLeft;
  switch (report.action) {
    case MouseReport::Action::kMove: break;
    case MouseReport::Action::kPress:
      if (pcButton) entry.kind = Entry::Kind::kPress;
      break;
    case MouseReport::Action::kRelease:
      // A release that names no button stands for both buttons; Apply then releases each of them.
      if (pcButton || report.button == MouseReport::Button::kNone) entry.kind = Entry::Kind::kRelease;
      entry.anyButton = report.button == MouseReport::Button::kNone;
      break;
    case MouseReport::Action::kWheelUp:
    case MouseReport::Action::kWheelDown:
      entry.kind = Entry::Kind::kWheel;
      entry.notches = report.action == MouseReport::Action::kWheelUp ? -1 : 1;
      break;
  }
  Add(entry);
}

void InputQueue::PushButton(MouseDriver::Button button, bool down) {
  Add({.kind = down ? Entry::Kind::kPress : Entry::Kind::kRelease, .atPointer = true, .button = button});
}

void InputQueue::PushWheel(int notches) {
  Add({.kind = Entry::Kind::kWheel,
       .atPointer = true,
       .notches = static_cast<std::int16_t>(std::clamp(notches, -32768, 32767))});
}

void InputQueue::PushButtonLifted(MouseReport::Button button) {
  Add({.kind = Entry::Kind::kLift,
       .atPointer = true,
       .anyButton = button == MouseReport::Button::kNone,
       .button = button == MouseReport::Button::kRight ? MouseDriver::kRight : MouseDriver::kLeft});
}

bool InputQueue::MayGo(const Entry& entry, const KeyboardBuffer& keyboard, const MouseDriver& mouse) {
  // Keys wait for mouse events before them to be seen, and mouse events for keys before them to
  // be read; keys behind keys wait in the keyboard buffer, in order, as typed.
  switch (entry.kind) {
    case Entry::Kind::kKey: return mouse.Settled();
    // A move need not wait for an earlier move to be seen, only for button events, whose position
    // it would otherwise overwrite.
    case Entry::Kind::kMove: return keyboard.Empty() && !mouse.ButtonEventUnseen();
    default: return keyboard.Empty() && mouse.Settled();
  }
}

void InputQueue::Apply(const Entry& entry, KeyboardBuffer& keyboard, MouseDriver& mouse) {
  if (entry.kind == Entry::Kind::kKey) {
    keyboard.Push(entry.word);
    return;
  }
  // The pointer moves before the button changes, so that a press is counted at its own cell.
  if (!entry.atPointer) mouse.PointerMovedToCell(entry.column, entry.row);
  switch (entry.kind) {
    case Entry::Kind::kPress: mouse.ButtonChanged(entry.button, true); break;
    case Entry::Kind::kRelease:
      if (entry.anyButton) {
        // ButtonChanged ignores a button that is already up, so only held buttons count a release.
        mouse.ButtonChanged(MouseDriver::kLeft, false);
        mouse.ButtonChanged(MouseDriver::kRight, false);
      } else {
        mouse.ButtonChanged(entry.button, false);
      }
      break;
    case Entry::Kind::kLift:
      if (entry.anyButton) {
        // Lifting clears the held state without adding to the release count.
        mouse.ButtonLifted(MouseDriver::kLeft);
        mouse.ButtonLifted(MouseDriver::kRight);
      } else {
        mouse.ButtonLifted(entry.button);
      }
      break;
    case Entry::Kind::kWheel: mouse.WheelMoved(entry.notches); break;
    default: break;
  }
}

void InputQueue::Release(KeyboardBuffer& keyboard, MouseDriver& mouse) {
  // Checked afresh for each entry, because the one just applied may block the next: a key put in
  // the buffer stops a mouse event behind it.
  while (count_ != 0 && MayGo(entries_[first_], keyboard, mouse)) {
    Apply(entries_[first_], keyboard, mouse);
    first_ = (first_ + 1) % kCapacity;
    --count_;
  }
}
