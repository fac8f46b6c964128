#pragma once
// Which command of the item form an event triggers: the first of the form's table whose
// condition holds for the key, the mouse action and the pointer cell (1-based).

#include <cstddef>
#include <cstdint>

#include "console/events.h"
#include "console/key_codes.h"
#include "form_fields.h"
#include "item_form.h"

struct Command {
  enum class Kind { kNone, kPrevious, kNext, kFinish, kToggle, kEditRef, kEditField };
  Kind kind = Kind::kNone;
  std::size_t flagOffset = 0;        // kToggle
  const FormField* field = nullptr;  // kEditField

  bool operator==(const Command&) const = default;
};

Command FindCommand(KeyCode key, MouseAction action, std::int8_t column, std::int8_t row, const ItemForm& form);
