/*
 * Chooses a picture by counting steps: TakePictureHere notes how many are queued, and Run compares
 * that with how many the console has used up each time the dialog presents a screen.
 */
#include "picture_script.h"
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

PictureScript::PictureScript() = default;

void PictureScript::TakePictureHere() { stepsBeforePicture_ = console_.PendingSteps(); }

Shot PictureScript::Run(const std::function<void()>& dialog) {
  if (!stepsBeforePicture_) throw PictureScriptError("the script marks no moment for its picture");
  const std::size_t steps = console_.PendingSteps();
  const std::size_t stepsBefore = *stepsBeforePicture_;
  std::optional<Shot> shot;
  console_.OnPresent([&](const ScreenModel& screen) {
    // With 10 steps in all and 7 before the mark, screens shown with 3 or more pending are kept,
    // each replacing the last; with 2 pending, 8 are used and the screen is passed over.
    if (steps - console_.PendingSteps() > stepsBefore) return;
    shot = Shot{screen, ShownPointer(console_.Mouse())};
  });
  {
    const ScopedBackend installed(console_);
    dialog();
  }
  // The handler refers to Run's local variables, so it must not stay set after Run returns.
  console_.OnPresent({});
  if (!shot) throw PictureScriptError("the dialog showed no picture before the marked moment");
  return *shot;
}

// Throws std::bad_optional_access for a key that has no word without modifiers.
std::uint16_t KeyWord(PcKey key) { return WordForKey(key, {}).value(); }
