/*
 * Carries one field from the record through an entry field and back. EditField formats the stored
 * value into tempString, lets the user edit it, and hands both the result and the starting text to
 * StoreField, so tempString must still hold the starting text after the entry. The exact flag
 * links the two halves: it tells whether writing an untouched text back would reproduce the stored
 * value.
 */
#include "field_editor.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "field_text.h"
#include "util/decimal.h"
#include "window/text_entry.h"

namespace {

constexpr std::uint8_t kEntryForeground = 15;
constexpr std::uint8_t kEntryBackground = 0;

char ToUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

namespace {

// Leaves out the characters the field does not take (the sign of a negative number), so that
// the entry field never starts with text it could not have produced itself.
std::size_t KeepAllowed(const FormField& field, std::span<char> text, std::size_t length) {
  if (field.allowed == nullptr) return length;
  const std::string_view allowed(field.allowed);
  // remove_if just moves the kept characters forward; InitialText terminates them afterwards.
  const auto kept = std::remove_if(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(length),
                                   [&](char c) { return allowed.find(c) == std::string_view::npos; });
  return static_cast<std::size_t>(kept - text.begin());
}

}  // namespace

bool InitialText(const ItemRecord& record, const FormField& field, std::span<char> tempString) {
  // Plain "%ld" rather than the display format, so no leading zeros fill the entry field.
  const auto formatted = static_cast<std::size_t>(FormatField(record, field, "%ld", tempString));
  const bool noZeroByte = std::strlen(tempString.data()) == formatted;
  const std::size_t length = KeepAllowed(field, tempString, formatted);
  bool exact = noZeroByte && length == formatted && length <= static_cast<std::size_t>(field.size);
  // FormatField has already cut the text to the room, so a length byte that is too large shows up
  // here alone.
  if (field.kind == FormField::Kind::kText) exact = exact && record[field.text.lengthOffset] <= field.text.room;
  tempString[std::min(length, static_cast<std::size_t>(field.size))] = '\0';
  return exact;
}

void StoreField(ItemRecord& record, const FormField& field, std::string_view result, std::string_view initial,
                bool initialExact) {
  // A stored -25 starts as "25"; if "25" comes back the -25 stays, while "26" is written as 26.
  if (!initialExact && result == initial) return;
  if (field.kind == FormField::Kind::kNumber) {
    WriteNumber(record, field.number, ParseDecimal(result));
    return;
  }
  std::string text(result);
  if (field.upperCase) std::ranges::transform(text, text.begin(), ToUpper);
  std::uint8_t* room = record.data() + field.text.lengthOffset + 1;
  TextToCounted(text.c_str(), room, record[field.text.lengthOffset]);
}

void EditField(ItemRecord& record, const FormField& field, const Window& valueWindow, std::span<char> tempString) {
  std::int8_t left = 0;
  std::int8_t top = 0;
  std::int8_t right = 0;
  std::int8_t bottom = 0;
  valueWindow.GetRect(left, top, right, bottom);
  const bool exact = InitialText(record, field, tempString);
  const auto size = static_cast<std::uint16_t>(field.size);
  // left is the column of the opening bracket, so the text starts just inside it.
  const std::unique_ptr<char[]> result =
      GetInput(tempString.data(), size, size, field.allowed, static_cast<std::uint8_t>(left + 1),
               static_cast<std::uint8_t>(top), kEntryForeground, kEntryBackground);
  StoreField(record, field, result.get(), tempString.data(), exact);
}
