#pragma once
// The named fields of an item record as the columns of a table, in the record's order, each under
// its form label's name, and which bytes of a record they carry. Whatever they cannot carry goes
// into the last column, "raw" (raw_bytes.h).

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "item_record.h"

struct ItemColumn {
  enum class Kind { kText, kNumber, kFlag };
  std::string_view name;
  Kind kind;
  TextFieldLayout text;      // kText
  NumberFieldLayout number;  // kNumber
  std::size_t flag;          // kFlag
};

inline constexpr std::string_view kItemNumberColumn = "item";
inline constexpr std::string_view kRawColumn = "raw";

// name, onAttack, useOnce, armour, weapon, sellable, goldValue, breaksOneIn, armourDefense,
// weaponPower, refLabel, toUse, description, questItem.
std::span<const ItemColumn> ItemColumns();
const ItemColumn* FindItemColumn(std::string_view name);

// A text's characters as the text column carries them: up to its length byte, cut to its room
// and before the first zero byte (which no character of a typed text can be).
std::string_view CarriedText(const ItemRecord& record, TextFieldLayout field);

// The bytes the named columns carry: every number and flag byte, each text's characters, and a
// length byte that says exactly as many characters as the text carries.
using ByteMask = std::array<bool, kItemRecordBytes>;
ByteMask CarriedBytes(const ItemRecord& record);
