#pragma once
// The nine editable fields of the item form: where they live in the record, the windows that
// show them, and how they are edited.

#include <span>

#include "form_layout.h"
#include "item_record.h"

struct FormField {
  enum class Kind { kText, kNumber };
  Kind kind;
  FormWindow caption;
  FormWindow value;
  TextFieldLayout text;       // kText
  NumberFieldLayout number;   // kNumber
  int size;                   // maximum length and width of the entry field
  const char* allowed;        // null: every character
  bool upperCase;             // stored in capitals
  const char* displayFormat;  // kNumber: how the form shows it
};

// In the order in which a click looks for them: Name, Description, To Use, On Attack, REF Label,
// Gold Value, Breaks, Weapon Power, Armour Defense.
std::span<const FormField> FormFields();
