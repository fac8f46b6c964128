/*
 * Keeps one window per layout entry and redraws them all from a record. The constructor sets the
 * windows up once; each Show then refills the texts, picks colours by the record's contents and
 * draws into the background buffer, and Present brings that buffer to the screen. All formatted
 * text passes through the one scratch buffer.
 */
#include "item_form.h"

#include <cstdint>
#include <cstdio>
#include <span>

#include "console/make_or_report.h"
#include "field_text.h"
#include "form_fields.h"
#include "window/canvas.h"

namespace {

bool Holds(Condition condition, const ItemRecord& record) {
  switch (condition) {
    case Condition::kAlways: return true;
    case Condition::kUseOnce: return FlagSet(record, item_layout::kUseOnce);
    case Condition::kWeapon: return FlagSet(record, item_layout::kWeapon);
    case Condition::kQuestItem: return FlagSet(record, item_layout::kQuestItem);
    case Condition::kArmour: return FlagSet(record, item_layout::kArmour);
    case Condition::kSellable: return FlagSet(record, item_layout::kSellable);
    // A label counts as present by its length byte alone, whatever its characters are.
    case Condition::kRefLabel: return record[item_layout::kRefLabel.lengthOffset] != 0;
    case Condition::kBreaks: return ReadNumber(record, item_layout::kBreaksOneIn) != 0;
  }
  return true;
}

}  // namespace

ItemForm::ItemForm(ScreenBuffer* background, std::span<char> tempString)
    : background_(background), tempString_(tempString) {
  for (auto& window : windows_) window = MakeOrReport<Window>("RunItemEditor", "windows");
  for (std::size_t i = 0; i < kFormWindowCount; ++i) {
    const WindowPlacement& placement = FormLayout()[i];
    // Copies only the window part of the placement, leaving look and condition behind. The enabled
    // colours are a start; Show sets the real ones for each window that is not kFixed.
    WindowDescription enabled = placement;
    enabled.style.colors = ColorsOf(placement, true);
    SetUpWindow(*windows_[i], background, enabled);
  }
}

// Takes its text from the scratch buffer, so the text must be formatted right before the call; the
// next value overwrites it.
void ItemForm::Replace(FormWindow window, int length) {
  At(window).ClearText();
  At(window).AddText(tempString_.data(), static_cast<std::int16_t>(length));
}

void ItemForm::Show(const ItemRecord& record, int index) {
  // Index 0 is shown as 01.
  Replace(FormWindow::kItemNumber,
          std::snprintf(tempString_.data(), tempString_.size(), "Item Number: %02d", index + 1));
  for (const FormField& field : FormFields()) {
    Replace(field.value, FormatField(record, field, field.displayFormat, tempString_));
  }
  for (std::size_t i = 0; i < kFormWindowCount; ++i) {
    const WindowPlacement& placement = FormLayout()[i];
    if (placement.look == Look::kFixed) continue;
    const WindowColors colors = ColorsOf(placement, Holds(placement.condition, record));
    windows_[i]->SetColors(colors.foreground, colors.background);
  }
  // Drawing comes last, after texts and colours are settled, and in enum order, so the frame goes
  // first and the others land on top of it.
  for (const auto& window : windows_) window->BufferDisplay();
}

void ItemForm::Present() const { ShowCanvas(*background_); }

void ItemForm::PresentEmptyValue(FormWindow window) {
  // The record is not touched; the value stays blank until the next Show fills it again.
  At(window).ClearText();
  At(window).BufferDisplay();
  Present();
}
