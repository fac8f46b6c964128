/*
 * Formats one field into terminated text, from the counted characters or through snprintf, and
 * returns its length.
 */
#include "field_text.h"

#include <cstdio>
#include <span>

#include "window/text_entry.h"

int FormatField(const ItemRecord& record, const FormField& field, const char* numberFormat,
                std::span<char> tempString) {
  if (field.kind == FormField::Kind::kText) {
    const int length = ShownLength(record, field.text);
    CountedToText(RoomOf(record, field.text), length, tempString.data());
    return length;
  }
  const long value = ReadNumber(record, field.number);
  // snprintf counts the whole number, even where tempString is too short for it.
  return std::snprintf(tempString.data(), tempString.size(), numberFormat, value);
}
