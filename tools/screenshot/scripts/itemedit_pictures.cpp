#include "itemedit_pictures.h"

#include "console/mouse.h"
#include "console/screen.h"
#include "console/us_keyboard.h"
#include "item_editor.h"

namespace {

constexpr int kSettleMs = 1000;

// Ends the form with Esc (which saves) once the picture is taken.
Shot RunForm(PictureScript& script) {
  script.Console().Key(KeyWord(PcKey::kEsc));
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
  script.Console().MoveMouse(60, 4).Wait(kSettleMs);  // on NEXT
  script.TakePictureHere();
  return RunForm(script);
}

Shot FieldEditPicture() {
  PictureScript script;
  // A click on the caption, so that the pointer stays clear of the text; press and release at
  // one moment, as the form polls without a pause.
  script.Console().MoveMouse(14, 12).Press().Wait(0).Release();
  script.Console().Key(*WordForKey(PcKey::kBackspace, {.ctrl = true})).Type("Cuts clean through leather");
  script.Console().Wait(kSettleMs);
  script.TakePictureHere();
  script.Console().Key(KeyWord(PcKey::kEsc));  // gives the old text back
  return RunForm(script);
}
