#include "itemedit_pictures.h"

#include <cstddef>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "console/mouse.h"
#include "console/screen.h"
#include "item_editor.h"
#include "item_file.h"
#include "item_record.h"
#include "window/text_entry.h"

namespace {

constexpr int kSettleMs = 1000;
constexpr int kWeaponIndex = 2;

void PutText(ItemRecord& record, TextFieldLayout field, const std::string& text) {
  TextToCounted(text.c_str(), record.data() + field.lengthOffset + 1, record[field.lengthOffset]);
}

ItemRecord HealingPotion() {
  ItemRecord record{};
  PutText(record, item_layout::kName, "Healing Potion");
  PutText(record, item_layout::kDescription, "A small flask of red liquid");
  record[item_layout::kUseOnce] = 1;
  record[item_layout::kSellable] = 1;
  WriteNumber(record, item_layout::kGoldValue, 25);
  return record;
}

ItemRecord TowerKey() {
  ItemRecord record{};
  PutText(record, item_layout::kName, "Tower Key");
  PutText(record, item_layout::kDescription, "An iron key, cold to the touch");
  record[item_layout::kQuestItem] = 1;
  return record;
}

ItemRecord WesternSword() {
  ItemRecord record{};
  PutText(record, item_layout::kName, "Sword of the Western Gate");
  PutText(record, item_layout::kDescription, "A long blade, well balanced");
  PutText(record, item_layout::kOnAttack, "Strikes with a flash of cold blue light");
  PutText(record, item_layout::kToUse, "Wield it from the pack");
  PutText(record, item_layout::kRefLabel, "SWORD_WEST");
  record[item_layout::kWeapon] = 1;
  record[item_layout::kSellable] = 1;
  WriteNumber(record, item_layout::kGoldValue, 1250);
  WriteNumber(record, item_layout::kBreaksOneIn, 40);
  WriteNumber(record, item_layout::kWeaponPower, 18);
  return record;
}

// A fresh "items.dat": the sample items first, blank records after them.
void WriteSampleItems() {
  std::remove(kItemFileName);
  std::optional<ItemFile> file = OpenItemFile();
  if (!file) throw PictureScriptError("items.dat is in use");
  const std::vector<ItemRecord> items = {HealingPotion(), TowerKey(), WesternSword()};
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (!WriteItem(*file, static_cast<int>(i), items[i])) throw PictureScriptError("cannot write items.dat");
  }
  CloseItemFile(*file);
}

// To the sword, by key, as a user pages through the items.
void StepToTheSword(HeadlessBackend& console) {
  for (int i = 0; i < kWeaponIndex; ++i) console.Type("]");
}

// Ends the form with Esc (which saves) once the picture is taken.
Shot RunForm(PictureScript& script) {
  script.Console().Key(KeyWord(PcKey::kEsc));
  WriteSampleItems();
  return script.Run([] {
    ScreenBuffer background{};
    InitMouse();
    ShowMouse();
    SetCursorShape(CursorShape::Hidden);
    RunItemEditor(&background);
  });
}

}  // namespace

Shot ItemFormPicture() {
  PictureScript script;
  StepToTheSword(script.Console());
  script.Console().MoveMouse(60, 4).Wait(kSettleMs);  // on NEXT
  script.TakePictureHere();
  return RunForm(script);
}

Shot FieldEditPicture() {
  PictureScript script;
  StepToTheSword(script.Console());
  // A click on the caption, so that the pointer stays clear of the text; press and release at
  // one moment, as the form polls without a pause.
  script.Console().MoveMouse(14, 12).Press().Wait(0).Release();
  script.Console().Key(*WordForKey(PcKey::kBackspace, {.ctrl = true})).Type("Burns with a cold blue fire");
  script.Console().Wait(kSettleMs);
  script.TakePictureHere();
  script.Console().Key(KeyWord(PcKey::kEsc));  // gives the old text back
  return RunForm(script);
}
