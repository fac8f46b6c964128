#pragma once
// A field of the record as text, formatted into the scratch text: a text field's valid
// characters (cut to its room), or a number in the given printf format (taking a long).

#include <span>

#include "form_fields.h"
#include "item_record.h"

// Returns the number of characters; the text is terminated after them.
int FormatField(const ItemRecord& record, const FormField& field, const char* numberFormat, std::span<char> tempString);
