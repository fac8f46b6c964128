/*
 * Describes the form's fields in one table built at compile time, with a helper per kind that
 * leaves the other kind's members empty. Callers get a view of the table, which lives as long as
 * the program.
 */
#include "form_fields.h"

#include <array>
#include <span>

namespace {

constexpr const char* kDigits = "1234567890";

// The value window is the enumerator right after the caption, the same step by which the layout
// places it.
constexpr FormField Text(FormWindow caption, TextFieldLayout layout, bool upperCase = false) {
  return {FormField::Kind::kText,
          caption,
          static_cast<FormWindow>(IndexOf(caption) + 1),
          layout,
          {},
          layout.room,
          nullptr,
          upperCase,
          nullptr};
}

// size equals the width in displayFormat throughout the table: with 9 and "%09ld", 250 shows as
// 000000250, as many digits as the entry takes.
constexpr FormField Number(FormWindow caption, NumberFieldLayout layout, int size, const char* displayFormat) {
  return {FormField::Kind::kNumber,
          caption,
          static_cast<FormWindow>(IndexOf(caption) + 1),
          {},
          layout,
          size,
          kDigits,
          false,
          displayFormat};
}

constexpr std::array kFields = {
    Text(FormWindow::kNameCaption, item_layout::kName),
    Text(FormWindow::kDescriptionCaption, item_layout::kDescription),
    Text(FormWindow::kToUseCaption, item_layout::kToUse),
    Text(FormWindow::kOnAttackCaption, item_layout::kOnAttack),
    Text(FormWindow::kRefLabelCaption, item_layout::kRefLabel, true),
    Number(FormWindow::kGoldValueCaption, item_layout::kGoldValue, 9, "%09ld"),
    Number(FormWindow::kBreaksCaption, item_layout::kBreaksOneIn, 4, "%04ld"),
    Number(FormWindow::kWeaponPowerCaption, item_layout::kWeaponPower, 4, "%04ld"),
    Number(FormWindow::kArmourDefenseCaption, item_layout::kArmourDefense, 4, "%04ld"),
};

}  // namespace

std::span<const FormField> FormFields() { return kFields; }
