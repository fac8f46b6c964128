#pragma once
// Input in the order it came, between the backends and the keyboard buffer and mouse driver.
// The next event reaches them only once the program has taken what came before it (a key read,
// a press or release counted, a movement seen), so that a click and a key sent together are
// read in their order and each of forty clicks counts: the driver and the keyboard service then
// behave exactly as with one event at a time. Movements in a row join, as a driver's do. Events
// are let in when the program polls the keyboard or waits (ConsoleBackend::PumpInput), never
// while it queries the mouse, so the pointer stays where the event it is reading left it.

#include <array>
#include <cstddef>
#include <cstdint>

#include "console/input_event.h"
#include "console/mouse_driver.h"

class KeyboardBuffer;

class InputQueue {
 public:
  // Beyond this many waiting events, new ones are dropped, like keys beyond a full keyboard.
  static constexpr std::size_t kCapacity = 512;

  void PushKey(std::uint16_t word);
  // A report in 0-based picture cells. A press or release moves the pointer there first; wheel
  // notches go to MouseDriver::WheelMoved (up negative); the middle button only moves it.
  void PushMouse(const MouseReport& report);
  // A button going down or up wherever the pointer is (scripted input).
  void PushButton(MouseDriver::Button button, bool down);
  // The wheel turning that many notches (negative: up) wherever the pointer is (scripted input).
  void PushWheel(int notches);
  // A button let go where the program cannot see (outside the picture, or while it is not
  // shown): it goes up without a release counted (MouseDriver::ButtonLifted). kNone, as the old
  // mouse report's release says, lifts both.
  void PushButtonLifted(MouseReport::Button button);

  // Hands on what may go now.
  void Release(KeyboardBuffer& keyboard, MouseDriver& mouse);
  bool Empty() const { return count_ == 0; }
  // How many more events it takes.
  std::size_t Room() const { return kCapacity - count_; }

 private:
  struct Entry {
    enum class Kind : std::uint8_t { kKey, kMove, kPress, kRelease, kLift, kWheel } kind;
    bool atPointer = false;  // a button change without a position of its own
    bool anyButton = false;  // a release or lift that does not say which button (old mouse reports)
    MouseDriver::Button button = MouseDriver::kLeft;
    std::int16_t notches = 0;
    std::uint16_t word = 0;
    int column = 0;
    int row = 0;
  };
  void Add(const Entry& entry);
  static bool MayGo(const Entry& entry, const KeyboardBuffer& keyboard, const MouseDriver& mouse);
  static void Apply(const Entry& entry, KeyboardBuffer& keyboard, MouseDriver& mouse);

  std::array<Entry, kCapacity> entries_{};
  std::size_t first_ = 0;
  std::size_t count_ = 0;
};
