#pragma once
// The 29 windows of the item form in drawing order: where each stands, how it is coloured and
// its fixed text. The form lies in columns 12 to 69 and rows 4 to 22; every button and field is
// placed at a fixed distance from that frame, and a caption window is as wide as its caption.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "window/window_description.h"

enum class FormWindow : std::uint8_t {
  kFrame,
  kItemNumber,
  kLast,
  kNext,
  kNameCaption,
  kNameValue,
  kDescriptionCaption,
  kDescriptionValue,
  kOnAttackCaption,
  kOnAttackValue,
  kToUseCaption,
  kToUseValue,
  kUseOnceBox,
  kWeaponBox,
  kQuestItemBox,
  kArmourBox,
  kSellableBox,
  kGoldValueCaption,
  kGoldValueValue,
  kBreaksCaption,
  kBreaksValue,
  kWeaponPowerCaption,
  kWeaponPowerValue,
  kArmourDefenseCaption,
  kArmourDefenseValue,
  kRefLabelCaption,
  kRefLabelValue,
  kEditRef,
  kFinished,
};
inline constexpr std::size_t kFormWindowCount = 29;

constexpr std::size_t IndexOf(FormWindow window) { return static_cast<std::size_t>(window); }

// What a window's colours follow.
enum class Look : std::uint8_t {
  kFixed,    // its own colours, always
  kCaption,  // 14 on 4 enabled, 6 on 4 disabled
  kValue,    // 15 on 0 enabled, 8 on 0 disabled
  kBox,      // 15 on 0 set, 8 on 0 clear
};

// What in the record enables a window.
enum class Condition : std::uint8_t {
  kAlways,
  kUseOnce,
  kWeapon,
  kQuestItem,
  kArmour,
  kSellable,
  kRefLabel,
  kBreaks,
};

// The window itself: its colours count for kFixed only; the text is empty for value windows and
// the frame.
struct WindowPlacement : WindowDescription {
  Look look;
  Condition condition;
};

const std::array<WindowPlacement, kFormWindowCount>& FormLayout();

// The colours of a window whose condition holds (or does not).
WindowColors ColorsOf(const WindowPlacement& placement, bool enabled);
