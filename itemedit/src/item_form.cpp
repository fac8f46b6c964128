#include "item_form.h"

#include <cstdio>

#include "console/mouse.h"
#include "field_text.h"
#include "form_fields.h"
#include "window/allocation.h"
#include "window/fatal_error.h"

namespace {

bool Holds(Condition condition, const ItemRecord& record) {
  switch (condition) {
    case Condition::kAlways:
      return true;
    case Condition::kUseOnce:
      return FlagSet(record, item_layout::kUseOnce);
    case Condition::kWeapon:
      return FlagSet(record, item_layout::kWeapon);
    case Condition::kQuestItem:
      return FlagSet(record, item_layout::kQuestItem);
    case Condition::kArmour:
      return FlagSet(record, item_layout::kArmour);
    case Condition::kSellable:
      return FlagSet(record, item_layout::kSellable);
    case Condition::kRefLabel:
      return record[item_layout::kRefLabel.lengthOffset] != 0;
    case Condition::kBreaks:
      return ReadNumber(record, item_layout::kBreaksOneIn) != 0;
  }
  return true;
}

}  // namespace

ItemForm::ItemForm(ScreenBuffer* background, std::span<char> tempString)
    : background_(background), tempString_(tempString) {
  const std::string site = AllocationSite("RunItemEditor", "windows");
  for (auto& window : windows_) {
    window = TryMake<Window>(site);
    if (!window) ReportMemoryError("RunItemEditor", "windows");
  }
  for (std::size_t i = 0; i < kFormWindowCount; ++i) {
    const WindowPlacement& placement = FormLayout()[i];
    Window& window = *windows_[i];
    window.Init(background);
    if (i == IndexOf(FormWindow::kFrame)) {
      window.ShadowOn();
      window.FrameOn();
    } else {
      window.ShadowOff();
      window.FrameOff();
    }
    const ColorPair colors = ColorsOf(placement, true);
    window.SetColors(colors.foreground, colors.background);
    window.SetRect(placement.left, placement.top, placement.right, placement.bottom);
    if (!placement.text.empty()) {
      const int length = std::snprintf(tempString_.data(), tempString_.size(), "%.*s",
                                       static_cast<int>(placement.text.size()), placement.text.data());
      window.AddText(tempString_.data(), static_cast<std::int16_t>(length));
    }
  }
}

void ItemForm::Replace(FormWindow window, int length) {
  At(window).ClearText();
  At(window).AddText(tempString_.data(), static_cast<std::int16_t>(length));
}

void ItemForm::Show(const ItemRecord& record, int index) {
  Replace(FormWindow::kItemNumber,
          std::snprintf(tempString_.data(), tempString_.size(), "Item Number: %02d", index + 1));
  for (const FormField& field : FormFields()) {
    Replace(field.value, FormatField(record, field, field.displayFormat, tempString_));
  }
  for (std::size_t i = 0; i < kFormWindowCount; ++i) {
    const WindowPlacement& placement = FormLayout()[i];
    if (placement.look == Look::kFixed) continue;
    const ColorPair colors = ColorsOf(placement, Holds(placement.condition, record));
    windows_[i]->SetColors(colors.foreground, colors.background);
  }
  for (const auto& window : windows_) window->BufferDisplay();
}

void ItemForm::Present() const {
  HideMouse();
  WriteScreenRect(1, 1, kScreenColumns, kScreenRows, *background_);
  ShowMouse();
}

void ItemForm::PresentEmptyValue(FormWindow window) {
  At(window).ClearText();
  At(window).BufferDisplay();
  Present();
}

bool ItemForm::On(FormWindow window, std::int8_t column, std::int8_t row) const {
  return WindowOf(window).HitTest(column, row) != 0;
}
