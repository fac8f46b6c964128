#pragma once
// Editing one field of the record in place: an entry field over its value window, starting one
// column right of the window's left edge, in white on black, with the field's size and allowed
// characters. Nothing is saved here; the record is written when it is left.

#include <span>
#include <string_view>

#include "form_fields.h"
#include "item_record.h"
#include "window/window.h"

// The text the entry field starts with, in tempString. False when it cannot stand for the
// stored value exactly (a length byte larger than the room, a zero byte among the characters,
// a number with more characters than the field holds, a negative one); it then keeps only the
// characters the field takes (a number's digits, without its sign), cut to the field's size.
// A number field thus only ever returns digits that fit, a value from 0 to the field's maximum.
bool InitialText(const ItemRecord& record, const FormField& field, std::span<char> tempString);

// Stores the text the entry field returned. When it is the initial text and that could not
// stand for the stored value, the field keeps its bytes.
void StoreField(ItemRecord& record, const FormField& field, std::string_view result, std::string_view initial,
                bool initialExact);

void EditField(ItemRecord& record, const FormField& field, const Window& valueWindow, std::span<char> tempString);
