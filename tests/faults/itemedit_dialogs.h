#pragma once
// itemedit in a fresh folder, with one change made to item 01 (the Weapon box set), then taken
// into each of its dialogs: the form itself, a field being edited, the text editor of Edit REF,
// the message box. What the file must hold once the change is saved.

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "program_runs.h"
#include "testsupport/file_bytes.h"
#include "testsupport/scratch_folder.h"

struct ItemeditDialog {
  const char* name;
  std::string keys;  // sent once the change is made (a click, when clickColumn is set)
  int clickColumn, clickRow;
  const char* shows;  // once it waits there; nullptr: the entry field's cursor
  bool editorRuns;    // the terminal is the editor's until a line is typed
};

inline const ItemeditDialog kItemeditDialogs[] = {
    {"Form", "", 0, 0, "Item Number: 01", false},
    {"FieldBeingEdited", "half typed", 20, 9, "half typed", false},  // Description
    {"EditorRunning", "", 48, 21, "EDITOR RUNNING", true},           // Edit REF
    {"MessageBox", "", 48, 21, "UNABLE TO START EDITOR", false},     // Edit REF, no editor at all
};

inline void PrintTo(const ItemeditDialog& dialog, std::ostream* out) { *out << dialog.name; }

inline constexpr std::size_t kItemFileBytes = std::size_t{99} * 204;
inline constexpr std::size_t kWeaponOffset = 74;

class ItemeditInDialog {
 public:
  // Starts itemedit, sets Weapon on item 01 and enters the dialog; false when a step is not seen.
  bool Start(const ItemeditDialog& dialog) {
    const std::string editor = folder_ / "editor.sh";
    std::ofstream(editor) << "#!/bin/sh\nprintf 'EDITOR RUNNING\\n'\nread line\n";
    chmod(editor.c_str(), 0755);
    Environment environment = {{"VISUAL", ""}, {"TMUX_PANE", ""}};
    if (dialog.name == std::string("MessageBox")) {
      environment.insert(environment.end(), {{"EDITOR", folder_ / "no-such-editor"}, {"PATH", folder_ / "no-path"}});
    } else {
      environment.emplace_back("EDITOR", editor);
    }
    terminal_ = StartOnTerminal(ITEMEDIT, folder_.Path(), {}, environment);
    if (!terminal_->WaitForText("Item Number: 01")) return false;
    terminal_->Click(28, 15);  // Weapon
    if (!terminal_->WaitUntil([&] { return terminal_->Style(30, 15).foreground == 15; })) return false;
    if (dialog.clickColumn != 0) terminal_->Click(dialog.clickColumn, dialog.clickRow);
    if (!dialog.keys.empty()) {
      if (!terminal_->WaitUntil([&] { return terminal_->CursorVisible(); })) return false;
      terminal_->Send(dialog.keys);
    }
    return terminal_->WaitForText(dialog.shows);
  }

  PtyTerminal& Terminal() const { return *terminal_; }
  std::vector<std::uint8_t> ItemFile() const { return ReadBytes(folder_ / "items.dat"); }
  // A fresh file with the change saved: 99 records, all zero but item 01's Weapon flag.
  static std::vector<std::uint8_t> SavedChange() {
    std::vector<std::uint8_t> bytes(kItemFileBytes, 0);
    bytes[kWeaponOffset] = 1;
    return bytes;
  }
  const ScratchFolder& Folder() const { return folder_; }

 private:
  ScratchFolder folder_;
  std::unique_ptr<PtyTerminal> terminal_;
};
