#pragma once
// Each dialog of screenxfer, reached from the command line in a folder that holds src.dat and
// dst.dat (see ScreenxferDialogFolder), with a text that shows once it waits.

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "e2e/pty_terminal.h"
#include "testsupport/file_bytes.h"
#include "testsupport/scratch_folder.h"
#include "testsupport/screen_files.h"

struct ScreenxferDialog {
  const char* name;
  std::vector<std::string> arguments;
  const char* shows;
  // What a user does there first, and how the picture shows it done.
  std::string keys;
  std::function<bool(const PtyTerminal&)> showsKeysDone;
};

// The entry list's row (0-9) is highlighted, magenta on black.
inline bool ListRowHighlighted(const PtyTerminal& terminal, int row) {
  const PtyTerminal::CellStyle style = terminal.Style(40, 8 + row);
  return style.foreground == 5 && style.background == 0;
}

inline const ScreenxferDialog kScreenxferDialogs[] = {
    {"FileBrowser",
     {},
     "Source File Name:",
     "abc",
     [](const PtyTerminal& terminal) { return terminal.RowText(6).find("abc") != std::string::npos; }},
    {"SourceList",
     {"src.dat", "dst.dat"},
     "Select Source Entry",
     "\x1b[F",  // End
     [](const PtyTerminal& terminal) { return terminal.RowText(17).find("Entry 12") != std::string::npos; }},
    {"DestinationList",
     {"src.dat", "dst.dat", "-sE", "2"},
     "Select Destination Entry",
     "\x1b[B\x1b[B",
     [](const PtyTerminal& terminal) { return ListRowHighlighted(terminal, 2); }},
    {"MessageBox",
     {"src.dat", "dst.dat", "-sE", "40", "-dE", "0"},
     "SOURCE ENTRY DOES NOT EXIST",
     "",
     [](const PtyTerminal&) { return true; }},
};

inline void PrintTo(const ScreenxferDialog& dialog, std::ostream* out) { *out << dialog.name; }

// src.dat of 12 entries and dst.dat of 3; the drive table's C: is the folder itself.
class ScreenxferDialogFolder {
 public:
  ScreenxferDialogFolder() {
    WriteScreenFile(folder_ / "src.dat", NumberedRecords(12));
    WriteScreenFile(folder_ / "dst.dat", NumberedRecords(3));
  }
  const ScratchFolder& Folder() const { return folder_; }
  std::string Path() const { return folder_.Path().string(); }
  std::string Drives() const { return "C=" + Path(); }
  std::vector<std::uint8_t> Destination() const { return ReadBytes(folder_ / "dst.dat"); }

 private:
  ScratchFolder folder_;
};
