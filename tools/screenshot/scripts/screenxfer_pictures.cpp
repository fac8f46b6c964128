#include "screenxfer_pictures.h"

#include <string_view>
#include <vector>

#include "transfer_program.h"

namespace {

// Long enough for a dialog to be waiting with its picture shown before the next step.
constexpr int kSettleMs = 1000;
// A click is seen in the dialog's pause only when the next step comes after it.
constexpr int kAfterClickMs = 150;

Shot RunProgram(PictureScript& script, std::vector<std::string_view> arguments) {
  return script.Run([&] { RunTransferProgram(arguments); });
}

// Keeps the picture that stands after the script so far, then closes the dialog with Esc.
void PictureThenEsc(PictureScript& script) {
  script.Console().Wait(kSettleMs);
  script.TakePictureHere();
  script.Console().Key(KeyWord(PcKey::kEsc));
}

}  // namespace

Shot FileBrowserPicture() {
  PictureScript script;
  script.Console().Key(KeyWord(PcKey::kTab)).Key(KeyWord(PcKey::kTab)).Key(KeyWord(PcKey::kEnd));
  script.Console().MoveMouse(55, 9);  // on OK
  PictureThenEsc(script);
  return RunProgram(script, {});
}

Shot EntryListPicture() {
  PictureScript script;
  // Keys sent as the list appears would be taken for the dialog before: a person looks first.
  script.Console().Wait(kSettleMs).Key(KeyWord(PcKey::kPageDown)).Key(KeyWord(PcKey::kPageDown));
  script.Console().Click(30, 13).Wait(kAfterClickMs);  // list row 5
  script.Console().MoveMouse(66, 6);                   // on OK
  PictureThenEsc(script);
  return RunProgram(script, {"dungeon.dat"});
}

Shot MessageBoxPicture() {
  PictureScript script;
  PictureThenEsc(script);
  // The pointer out of the box's way, as a calling program may place it.
  return RunProgram(script, {"worlds.dat", "copy.dat", "-srceEntry", "99", "-mouseX", "70", "-mouseY", "20"});
}
