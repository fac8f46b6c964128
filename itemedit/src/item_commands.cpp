/*
 * Turns one event into at most one command by testing conditions in a fixed order and returning at
 * the first that holds. Stepping and finishing come first because keys can trigger them too;
 * toggles, the reference editor and the fields answer only to a click. Pointer hits are tested
 * against the form's own windows, and the command carries the flag offset or field that its
 * handler needs.
 */
#include "item_commands.h"

#include <array>
#include <cstddef>

namespace {

struct Toggle {
  FormWindow box;
  std::size_t flagOffset;
};

constexpr std::array kToggles = {
    Toggle{FormWindow::kUseOnceBox, item_layout::kUseOnce},     Toggle{FormWindow::kWeaponBox, item_layout::kWeapon},
    Toggle{FormWindow::kQuestItemBox, item_layout::kQuestItem}, Toggle{FormWindow::kArmourBox, item_layout::kArmour},
    Toggle{FormWindow::kSellableBox, item_layout::kSellable},
};

}  // namespace

Command FindCommand(const DialogEvent& event, const ItemForm& form) {
  const KeyCode key = event.key;
  const bool click = mouse_action::IsClick(event.action);
  const auto on = [&](FormWindow window) { return event.On(form.WindowOf(window)); };

  // LAST and NEXT act like scroll buttons: while held, and once for a quick tap.
  if (key == '[' || key == key::kShiftTab || (event.Scrolls() && on(FormWindow::kLast)))
    return {Command::Kind::kPrevious};
  if (key == ']' || key == key::kTab || (event.Scrolls() && on(FormWindow::kNext))) return {Command::Kind::kNext};
  if (key == key::kEsc || (click && on(FormWindow::kFinished))) return {Command::Kind::kFinish};
  // A key that matched nothing above ends here as kNone, even with the pointer over a box or
  // field.
  if (!click) return {};
  for (const Toggle& toggle : kToggles) {
    if (on(toggle.box)) return {Command::Kind::kToggle, toggle.flagOffset};
  }
  if (on(FormWindow::kEditRef)) return {Command::Kind::kEditRef};
  for (const FormField& field : FormFields()) {
    if (on(field.caption) || on(field.value)) return {Command::Kind::kEditField, 0, &field};
  }
  return {};
}
