#pragma once
// Which command of the item form an event triggers: the first of the form's table whose
// condition holds for the key, the mouse action and the pointer cell.

#include <cstddef>
#include <cstdint>

#include "form_fields.h"
#include "item_form.h"
#include "window/dialog_event.h"

struct Command {
  enum class Kind { kNone, kPrevious, kNext, kFinish, kToggle, kEditRef, kEditField };
  Kind kind = Kind::kNone;
  std::size_t flagOffset = 0;        // kToggle
  const FormField* field = nullptr;  // kEditField

  bool operator==(const Command&) const = default;
};

Command FindCommand(const DialogEvent& event, const ItemForm& form);
