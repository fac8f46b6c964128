/*
 * Writes items.dat as kItemCount records back to back, with no header between or before them.
 * SampleItems describes the filled records through chained Item calls, and WriteItemSamples copies
 * them into the first slots of a blank set before writing it out. A record's place in the file is
 * therefore its place in that list.
 */
#include "item_samples.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <ios>
#include <stdexcept>
#include <string>
#include <vector>

#include "item_record.h"
#include "window/text_entry.h"

namespace {

// One item being filled in, field by field.
class Item {
 public:
  // The characters start right after the field's length byte, and TextToCounted is handed both
  // places. Like the other setters it returns the item itself, so calls can be chained.
  Item& Text(TextFieldLayout field, const std::string& text) {
    TextToCounted(text.c_str(), record_.data() + field.lengthOffset + 1, record_[field.lengthOffset]);
    return *this;
  }
  Item& Flag(std::size_t flagOffset) {
    record_[flagOffset] = 1;
    return *this;
  }
  Item& Number(NumberFieldLayout field, std::int32_t value) {
    WriteNumber(record_, field, value);
    return *this;
  }
  const ItemRecord& Record() const { return record_; }

 private:
  // Value-initialised, so fields that no setter touches keep their blank value.
  ItemRecord record_{};
};

// Each chain ends in a reference to a temporary Item, which is copied into the list before the
// temporary goes away.
std::vector<Item> SampleItems() {
  using namespace item_layout;
  return {
      Item()
          .Text(kName, "Short Sword")
          .Text(kDescription, "A plain blade of good steel")
          .Text(kOnAttack, "The blade bites deep.")
          .Flag(kWeapon)
          .Number(kWeaponPower, 12)
          .Number(kBreaksOneIn, 250)
          .Flag(kSellable)
          .Number(kGoldValue, 35),
      Item()
          .Text(kName, "Chain Mail")
          .Text(kDescription, "Riveted rings over leather")
          .Flag(kArmour)
          .Number(kArmourDefense, 8)
          .Flag(kSellable)
          .Number(kGoldValue, 120),
      Item()
          .Text(kName, "Silver Key")
          .Text(kDescription, "Cold to the touch")
          .Text(kRefLabel, "CRYPTKEY")
          .Text(kToUse, "It turns in the crypt's lock.")
          .Flag(kQuestItem),
      Item()
          .Text(kName, "Healing Potion")
          .Text(kDescription, "A red draught in a vial")
          .Text(kRefLabel, "HEAL")
          .Text(kToUse, "You feel your wounds close.")
          .Flag(kUseOnce)
          .Flag(kSellable)
          .Number(kGoldValue, 25),
  };
}

}  // namespace

void WriteItemSamples(const std::filesystem::path& folder) {
  // All slots start blank; the four samples take indexes 0 to 3.
  std::vector<ItemRecord> records(kItemCount);
  const std::vector<Item> items = SampleItems();
  // The index is not checked against records, so SampleItems must not return more than kItemCount
  // items.
  for (std::size_t i = 0; i < items.size(); ++i) records[i] = items[i].Record();
  std::ofstream out(folder / "items.dat", std::ios::binary | std::ios::trunc);
  for (const ItemRecord& record : records) {
    out.write(reinterpret_cast<const char*>(record.data()), static_cast<std::streamsize>(record.size()));
  }
  if (!out) throw std::runtime_error("cannot write " + (folder / "items.dat").string());
}
