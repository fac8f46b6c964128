#pragma once
// One 204-byte record of "items.dat", kept as the bytes of the file: fields at fixed offsets,
// numbers little-endian two's complement, texts as a length byte followed by a fixed room.
// Bytes the editor does not know (reserved ones, room past a text's length) are never touched.

#include <array>
#include <cstddef>
#include <cstdint>

inline constexpr std::size_t kItemRecordBytes = 204;
inline constexpr int kItemCount = 99;

using ItemRecord = std::array<std::uint8_t, kItemRecordBytes>;

// A length byte and the room that follows it.
struct TextFieldLayout {
  std::size_t lengthOffset;
  int room;
};

// A signed little-endian number of 2 or 4 bytes.
struct NumberFieldLayout {
  std::size_t offset;
  int bytes;
};

namespace item_layout {
inline constexpr TextFieldLayout kName{0, 30};
inline constexpr TextFieldLayout kOnAttack{31, 40};
inline constexpr std::size_t kUseOnce = 72;
inline constexpr std::size_t kArmour = 73;
inline constexpr std::size_t kWeapon = 74;
inline constexpr std::size_t kSellable = 75;
inline constexpr NumberFieldLayout kGoldValue{77, 4};
inline constexpr NumberFieldLayout kBreaksOneIn{81, 2};
inline constexpr NumberFieldLayout kArmourDefense{85, 2};
inline constexpr NumberFieldLayout kWeaponPower{87, 2};
inline constexpr TextFieldLayout kRefLabel{91, 12};
inline constexpr TextFieldLayout kToUse{104, 30};
inline constexpr TextFieldLayout kDescription{135, 30};
inline constexpr std::size_t kQuestItem = 166;
}  // namespace item_layout

// The number, sign-extended from its width.
std::int32_t ReadNumber(const ItemRecord& record, NumberFieldLayout field);
// The low bytes of value, as many as the field has.
void WriteNumber(ItemRecord& record, NumberFieldLayout field, std::int32_t value);

// How many characters of the room are valid: the length byte, cut to the room (a damaged file
// may hold a larger one).
int ShownLength(const ItemRecord& record, TextFieldLayout field);
const std::uint8_t* RoomOf(const ItemRecord& record, TextFieldLayout field);

bool FlagSet(const ItemRecord& record, std::size_t flagOffset);
// 1 when the flag was 0, else 0: the editor writes only these two values.
void ToggleFlag(ItemRecord& record, std::size_t flagOffset);
