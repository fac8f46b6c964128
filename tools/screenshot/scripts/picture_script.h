#pragma once
// A scripted run of a real dialog on the headless console, and the picture it showed at the
// moment the script names: the last one before the steps that follow the mark, so a picture can
// be kept while a text is still open for editing or before the key that closes the dialog.

#include <functional>
#include <optional>
#include <stdexcept>

#include "console/backend.h"
#include "console/headless_backend.h"
#include "console/us_keyboard.h"
#include "picture/screen_picture.h"

class PictureScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What the screen showed, with the pointer where it was shown.
struct Shot {
  ScreenModel screen;
  std::optional<PointerCell> pointer;
};

class PictureScript {
 public:
  PictureScript();
  PictureScript(const PictureScript&) = delete;
  PictureScript& operator=(const PictureScript&) = delete;

  // The script: steps added before TakePictureHere have been acted on in the picture; the
  // steps after it have not.
  HeadlessBackend& Console() { return console_; }
  void TakePictureHere();

  // Runs the dialog (with this console installed) through the whole script; throws
  // PictureScriptError when no picture was marked or none was shown by then.
  Shot Run(const std::function<void()>& dialog);

 private:
  HeadlessBackend console_;
  std::optional<std::size_t> stepsBeforePicture_;
};

// The keyboard word of a key without modifiers, for the scripts.
std::uint16_t KeyWord(PcKey key);
