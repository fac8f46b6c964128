/*
 * One constant table ties each column name to a kind and to the place of its bytes in the record,
 * and both the name lookup and the byte mask read it. CarriedText decides how much of a text its
 * column can express, and CarriedBytes uses that answer to mark what the named columns account
 * for. A byte left false is one they do not account for.
 */
#include "item_columns.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <string_view>

namespace {

constexpr ItemColumn Text(std::string_view name, TextFieldLayout layout) {
  return {name, ItemColumn::Kind::kText, layout, {}, 0};
}
constexpr ItemColumn Number(std::string_view name, NumberFieldLayout layout) {
  return {name, ItemColumn::Kind::kNumber, {}, layout, 0};
}
constexpr ItemColumn Flag(std::string_view name, std::size_t offset) {
  return {name, ItemColumn::Kind::kFlag, {}, {}, offset};
}

using namespace item_layout;
constexpr std::array kColumns = {
    Text("name", kName),
    Text("onAttack", kOnAttack),
    Flag("useOnce", kUseOnce),
    Flag("armour", kArmour),
    Flag("weapon", kWeapon),
    Flag("sellable", kSellable),
    Number("goldValue", kGoldValue),
    Number("breaksOneIn", kBreaksOneIn),
    Number("armourDefense", kArmourDefense),
    Number("weaponPower", kWeaponPower),
    Text("refLabel", kRefLabel),
    Text("toUse", kToUse),
    Text("description", kDescription),
    Flag("questItem", kQuestItem),
};

}  // namespace

std::span<const ItemColumn> ItemColumns() { return kColumns; }

const ItemColumn* FindItemColumn(std::string_view name) {
  const auto* found = std::ranges::find(kColumns, name, &ItemColumn::name);
  // Points into the constant table, so it stays valid for the whole run. The item number and raw
  // columns are not in the table and give null too.
  return found == kColumns.end() ? nullptr : found;
}

// The result is a view into the record and must not outlive it.
std::string_view CarriedText(const ItemRecord& record, TextFieldLayout field) {
  const auto* room = reinterpret_cast<const char*>(RoomOf(record, field));
  const std::string_view shown(room, static_cast<std::size_t>(ShownLength(record, field)));
  return shown.substr(0, shown.find('\0'));
}

ByteMask CarriedBytes(const ItemRecord& record) {
  ByteMask carried{};
  const auto mark = [&](std::size_t from, std::size_t count) {
    std::fill_n(carried.begin() + static_cast<std::ptrdiff_t>(from), count, true);
  };
  for (const ItemColumn& column : kColumns) {
    switch (column.kind) {
      case ItemColumn::Kind::kText: {
        // With length byte 5 and the characters A, B, zero, C, D, two are carried: their bytes are
        // marked, while the length byte stays false because 5 is not 2, as do the three bytes
        // after B.
        const std::size_t characters = CarriedText(record, column.text).size();
        mark(column.text.lengthOffset + 1, characters);
        carried[column.text.lengthOffset] = record[column.text.lengthOffset] == characters;
        break;
      }
      case ItemColumn::Kind::kNumber: mark(column.number.offset, static_cast<std::size_t>(column.number.bytes)); break;
      case ItemColumn::Kind::kFlag: carried[column.flag] = true; break;
    }
  }
  return carried;
}
