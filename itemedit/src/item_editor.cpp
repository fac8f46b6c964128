#include "item_editor.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "console/clock.h"
#include "console/events.h"
#include "console/key_codes.h"
#include "console/lifecycle.h"
#include "console/make_or_report.h"
#include "console/mouse.h"
#include "console/scroll_tap.h"
#include "field_editor.h"
#include "item_commands.h"
#include "item_file.h"
#include "item_form.h"
#include "program/message_line.h"
#include "text_editor.h"
#include "window/dialog_event.h"
#include "window/message_box.h"

namespace {

constexpr const char* kFunctionName = "RunItemEditor";
constexpr int kHoldStepPauseMs = 350;
constexpr const char* kReferenceFileName = "items.ref";
constexpr std::string_view kCannotSave = "UNABLE TO SAVE ITEM FILE";

void ShowError(std::string_view message) { MessageBox(message, 15, 14, 4); }

// The terminal's or the session's end saves the current record and closes the file, as
// finishing does; the action is withdrawn once the form has done that itself.
class InterruptSave {
 public:
  explicit InterruptSave(std::function<void()> save) { SetInterruptAction(std::move(save)); }
  ~InterruptSave() { SetInterruptAction(nullptr); }
  InterruptSave(const InterruptSave&) = delete;
  InterruptSave& operator=(const InterruptSave&) = delete;
};

class ItemEditor {
 public:
  ItemEditor(ScreenBuffer* background, std::unique_ptr<ItemRecord> anItem, ItemFile file)
      : anItem_(std::move(anItem)),
        file_(std::move(file)),
        tempString_(MakeArrayOrReport<char>(kFunctionName, "tempString", kTempStringBytes)) {
    form_.emplace(background, TempString());
    Load();
  }

  EditorOutcome Run() {
    std::optional<EditorOutcome> outcome;
    {
      const InterruptSave interruptSave([this] {
        WriteIfChanged();
        CloseItemFile(file_);
      });
      while (!outcome) {
        form_->Show(*anItem_, index_);
        form_->Present();
        outcome = Step();
      }
    }
    TearDown();
    return *outcome;
  }

 private:
  std::span<char> TempString() { return {tempString_.get(), kTempStringBytes}; }

  void Load() {
    ReadItem(file_, index_, *anItem_);
    asRead_ = *anItem_;
  }

  // A record the form did not change is not written back: another program may have changed it
  // in the file meanwhile, and it is not this editor's to undo that.
  bool WriteIfChanged(FileFailure* failure = nullptr) {
    if (*anItem_ == asRead_) return true;
    if (!WriteItem(file_, index_, *anItem_, Flush::kToDisk, failure)) return false;
    asRead_ = *anItem_;
    return true;
  }

  // A failure that no later save made good is said again once the form is gone.
  bool Save() {
    FileFailure why;
    if (WriteIfChanged(&why)) {
      unsaved_.reset();
      return true;
    }
    ShowError(kCannotSave);
    unsaved_ = MessageLine("itemedit", kCannotSave, kItemFileName, why.Reason());
    return false;
  }

  // Leaves the record for the one delta away, wrapping within the 99; stays when the save fails.
  // A held button steps at a pace; a key or a tap steps once, at once.
  void Move(int delta, const DialogEvent& event) {
    if (Save()) {
      index_ = static_cast<std::int8_t>((index_ + delta + kItemCount) % kItemCount);
      Load();
    }
    if (mouse_action::IsHeld(event.action)) DelayMs(kHoldStepPauseMs);
  }

  void EditReference() {
    HideMouse();
    const bool started = RunTextEditor(kReferenceFileName);
    ShowMouse();
    if (!started) ShowError("UNABLE TO START EDITOR");
  }

  // One event and its command; the outcome once the form is finished.
  std::optional<EditorOutcome> Step() {
    DialogEvent event = NextDialogEvent(0, true);
    event.tap = tap_.EndsTap(event.action);
    const Command command = FindCommand(event, *form_);
    switch (command.kind) {
      case Command::Kind::kPrevious: Move(-1, event); break;
      case Command::Kind::kNext: Move(+1, event); break;
      case Command::Kind::kFinish: return Save() ? EditorOutcome::kSaved : EditorOutcome::kSaveFailed;
      case Command::Kind::kToggle: ToggleFlag(*anItem_, command.flagOffset); break;
      case Command::Kind::kEditRef: EditReference(); break;
      case Command::Kind::kEditField:
        form_->PresentEmptyValue(command.field->value);
        EditField(*anItem_, *command.field, form_->WindowOf(command.field->value), TempString());
        break;
      case Command::Kind::kNone: break;
    }
    return std::nullopt;
  }

  // Nothing typed or clicked while the form closed reaches the caller.
  void TearDown() {
    if (file_.Created()) {
      KeepForAfterDialogs(
          MessageLine("itemedit", "created a new item file", kItemFileName, "there was none; it holds 99 blank items"));
    }
    if (unsaved_) KeepForAfterDialogs(std::move(*unsaved_));
    CloseItemFile(file_);
    tempString_.reset();
    form_.reset();
    FlushMouseEvents();
    while (PollKey() != key::kNone) {
    }
  }

  std::unique_ptr<ItemRecord> anItem_;
  ItemRecord asRead_{};
  ItemFile file_;
  std::optional<std::string> unsaved_;  // the line of the last save that failed
  std::unique_ptr<char[]> tempString_;
  std::optional<ItemForm> form_;
  std::int8_t index_ = 0;
  ScrollTap tap_;
};

}  // namespace

EditorOutcome RunItemEditor(ScreenBuffer* background) {
  std::unique_ptr<ItemRecord> anItem = MakeOrReport<ItemRecord>(kFunctionName, "anItem");
  std::optional<ItemFile> file = OpenItemFile();
  if (!file) {
    ShowError("ITEM FILE IS IN USE");
    return EditorOutcome::kInUse;
  }
  return ItemEditor(background, std::move(anItem), std::move(*file)).Run();
}
