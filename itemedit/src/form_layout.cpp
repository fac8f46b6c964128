/*
 * Computes where the form's windows stand, what they say and under which condition they apply, and
 * picks their colours by look. Small helpers turn a position and a text into a placement,
 * BuildLayout files each placement under its window's index, and FormLayout hands out the one
 * finished table. Positions are counted from the frame's edges, so the form moves with those
 * constants. Rectangles include both their edges.
 */
#include "form_layout.h"
#include <array>
#include <cstdint>
#include <string_view>

namespace {

constexpr int kX0 = 12;
constexpr int kY0 = 4;
constexpr int kX1 = 69;
constexpr int kBottom = 22;

// The rows of the form: the item number bar, then the field rows two apart.
constexpr int kBarRow = kY0 + 1;
constexpr int FieldRow(int line) { return kY0 + 1 + 2 * line; }  // line 1: row 7 ... line 8: row 21

constexpr WindowPlacement Fixed(int left, int top, int right, int bottom, int foreground, int background,
                                std::string_view text) {
  // The colours travel in the style because ColorsOf returns them unchanged for this look;
  // captions, values and boxes leave theirs empty.
  const WindowColors colors{static_cast<std::uint8_t>(foreground), static_cast<std::uint8_t>(background)};
  return {{left, top, right, bottom, {colors}, text}, Look::kFixed, Condition::kAlways};
}

// The form's frame, the only window with a frame and a shadow.
constexpr WindowPlacement Frame() {
  return {{kX0, kY0, kX1, kBottom, {{14, 4}, FrameStyle::kDouble, true}}, Look::kFixed, Condition::kAlways};
}

constexpr WindowPlacement Button(int left, int right, int row, std::string_view text) {
  return Fixed(left, row, right, row, 1, 7, text);
}

constexpr WindowPlacement Box(int left, int right, Condition condition, std::string_view text) {
  const int row = FieldRow(5);
  return {{left, row, right, row, {}, text}, Look::kBox, condition};
}

constexpr WindowPlacement CaptionFrom(int left, int row, Condition condition, std::string_view text) {
  // The right edge is inclusive, hence the -1: "Gold Value: [XXXXXXXXX]" has 23 characters and
  // from column 19 ends at 41.
  const int right = left + static_cast<int>(text.size()) - 1;
  return {{left, row, right, row, {}, text}, Look::kCaption, condition};
}

// Places a caption by its last column: "Breaks: 1 in [xxxx]" has 19 characters, so to end at
// column 62 it starts at 44.
constexpr WindowPlacement CaptionTo(int right, int row, Condition condition, std::string_view text) {
  return CaptionFrom(right - static_cast<int>(text.size()) + 1, row, condition, text);
}

// The value window covers the caption's bracketed room, from its "[" to its "]".
constexpr WindowPlacement ValueOf(const WindowPlacement& caption) {
  // The caption's text must hold a "[". In "Gold Value: [XXXXXXXXX]" it stands at index 12, so a
  // caption from column 19 has its value window at 31 to 41: nine characters and two brackets.
  const int left = caption.left + static_cast<int>(caption.text.find('['));
  return {{left, caption.top, caption.right, caption.bottom, {}}, Look::kValue, caption.condition};
}

std::array<WindowPlacement, kFormWindowCount> BuildLayout() {
  std::array<WindowPlacement, kFormWindowCount> layout{};
  const auto put = [&](FormWindow window, const WindowPlacement& placement) { layout[IndexOf(window)] = placement; };
  const auto putField = [&](FormWindow caption, const WindowPlacement& placement) {
    put(caption, placement);
    // Relies on the value window following its caption in FormWindow, as form_fields.cpp does;
    // another enumerator between them would send the value to the wrong slot.
    layout[IndexOf(caption) + 1] = ValueOf(placement);
  };

  put(FormWindow::kFrame, Frame());
  put(FormWindow::kItemNumber, Fixed(kX0 + 12, kBarRow, kX1 - 12, kBarRow, 15, 1, "Item Number: XX"));
  put(FormWindow::kLast, Button(kX0 + 4, kX0 + 9, kBarRow, "LAST"));
  put(FormWindow::kNext, Button(kX1 - 9, kX1 - 4, kBarRow, "NEXT"));
  putField(FormWindow::kNameCaption,
           CaptionFrom(kX0 + 6, FieldRow(1), Condition::kAlways, "Name:        [XXXXXXXXXXXXXXXXXXXXXXXXXXXXXX]"));
  putField(FormWindow::kDescriptionCaption,
           CaptionFrom(kX0 + 6, FieldRow(2), Condition::kAlways, "Description: [XXXXXXXXXXXXXXXXXXXXXXXXXXXXXX]"));
  putField(FormWindow::kOnAttackCaption, CaptionFrom(kX0 + 3, FieldRow(4), Condition::kWeapon,
                                                     "On Attack: [XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX]"));
  putField(FormWindow::kToUseCaption,
           CaptionFrom(kX0 + 6, FieldRow(3), Condition::kRefLabel, "To Use:      [XXXXXXXXXXXXXXXXXXXXXXXXXXXXXX]"));
  // Each box is two columns wider than its text, with one column between neighbours, so a longer
  // word means shifting the boxes to its right.
  put(FormWindow::kUseOnceBox, Box(kX0 + 3, kX0 + 12, Condition::kUseOnce, "Use Once"));
  put(FormWindow::kWeaponBox, Box(kX0 + 14, kX0 + 21, Condition::kWeapon, "Weapon"));
  put(FormWindow::kQuestItemBox, Box(kX0 + 23, kX0 + 34, Condition::kQuestItem, "Quest Item"));
  put(FormWindow::kArmourBox, Box(kX0 + 36, kX0 + 43, Condition::kArmour, "Armour"));
  put(FormWindow::kSellableBox, Box(kX0 + 45, kX0 + 54, Condition::kSellable, "Sellable"));
  putField(FormWindow::kGoldValueCaption,
           CaptionFrom(kX0 + 7, FieldRow(6), Condition::kSellable, "Gold Value: [XXXXXXXXX]"));
  // Ends at column 62, as Armour Defense does on the next field row, so the closing brackets line
  // up.
  putField(FormWindow::kBreaksCaption, CaptionTo(kX1 - 7, FieldRow(6), Condition::kBreaks, "Breaks: 1 in [xxxx]"));
  putField(FormWindow::kWeaponPowerCaption,
           CaptionFrom(kX0 + 7, FieldRow(7), Condition::kWeapon, "Weapon Power: [XXXX]"));
  putField(FormWindow::kArmourDefenseCaption,
           CaptionTo(kX1 - 7, FieldRow(7), Condition::kArmour, "Armour Defense: [XXXX]"));
  putField(FormWindow::kRefLabelCaption,
           CaptionFrom(kX0 + 4, FieldRow(8), Condition::kAlways, "REF Label: [XXXXXXXXXXXX]"));
  put(FormWindow::kEditRef, Button(kX0 + 32, kX0 + 41, FieldRow(8), "Edit REF"));
  put(FormWindow::kFinished, Button(kX0 + 44, kX0 + 53, FieldRow(8), "Finished"));
  return layout;
}

}  // namespace

const std::array<WindowPlacement, kFormWindowCount>& FormLayout() {
  // Built on the first call; later calls return the same table, so callers may keep the reference.
  static const std::array<WindowPlacement, kFormWindowCount> layout = BuildLayout();
  return layout;
}

WindowColors ColorsOf(const WindowPlacement& placement, bool enabled) {
  switch (placement.look) {
    case Look::kCaption: return enabled ? WindowColors{14, 4} : WindowColors{6, 4};
    case Look::kValue:
    case Look::kBox: return enabled ? WindowColors{15, 0} : WindowColors{8, 0};
    // A fixed window looks the same enabled or not.
    case Look::kFixed: break;
  }
  return placement.style.colors;
}
