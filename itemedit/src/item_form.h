#pragma once
// The item form: 29 windows bound to the background buffer, showing one record. The form is
// rebuilt in the buffer from the record each time and then copied to the screen whole, so the
// screen never shows a half-drawn form.

#include <array>
#include <cstdint>
#include <memory>
#include <span>

#include "console/screen.h"
#include "form_layout.h"
#include "item_record.h"
#include "window/window.h"

inline constexpr std::size_t kTempStringBytes = 100;

class ItemForm {
 public:
  // Creates and sets up the windows; a window that cannot be created is a fatal memory error.
  // tempString (100 bytes) is the scratch text in which captions and values are formatted.
  ItemForm(ScreenBuffer* background, std::span<char> tempString);

  // Draws the record, shown as item index + 1, into the background buffer only. The record is
  // only read.
  void Show(const ItemRecord& record, int index);
  // Copies the whole background buffer to the screen with the pointer hidden.
  void Present() const;
  // Shows the value window empty, so that no character of a value wider than its entry field
  // (a sign, say) stands beside the entry field opened over it.
  void PresentEmptyValue(FormWindow window);

  bool On(FormWindow window, std::int8_t column, std::int8_t row) const;
  const Window& WindowOf(FormWindow window) const { return *windows_[IndexOf(window)]; }

 private:
  Window& At(FormWindow window) { return *windows_[IndexOf(window)]; }
  void Replace(FormWindow window, int length);

  ScreenBuffer* background_;
  std::span<char> tempString_;
  std::array<std::unique_ptr<Window>, kFormWindowCount> windows_;
};
