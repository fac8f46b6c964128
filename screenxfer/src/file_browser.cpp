/*
 * Runs the modal file dialog on the process's own working directory. Run repeats one cycle: reload
 * the lists if the directory changed, bring the selections into range, paint, read one event and
 * hand it to the key, wheel or mouse handler. Handlers may push a selection out of range, since
 * BringIntoRange corrects it before the next picture, and they ask for new lists by setting
 * reload_. The place recorded at construction is what typed names are translated from and what
 * Finish goes back to.
 */
#include "file_browser.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include "browser_layout.h"
#include "console/events.h"
#include "console/key_codes.h"
#include "console/make_or_report.h"
#include "console/mouse.h"
#include "console/scroll_tap.h"
#include "directory_listing.h"
#include "drive_paths.h"
#include "drives.h"
#include "shown_name.h"
#include "typed_name.h"
#include "util/utf8_path.h"
#include "window/canvas.h"
#include "window/dialog_event.h"

namespace {

constexpr std::size_t kInputRoom = 201;  // 200 characters and the terminator
constexpr std::size_t kInputCapacity = kInputRoom - 1;
constexpr std::size_t kNameLineLimit = 51;
constexpr std::size_t kNameLineTail = 49;
constexpr char kLeftArrow = 27;
constexpr char kCutMark = 26;
// Also the greatest distance BringIntoRange allows between the first row and the selection, so the
// list must show at least ten rows.
constexpr int kPageStep = 9;
constexpr int kPauseMs = 50;  // paces the held scroll buttons
constexpr int kLastDrive = kDriveCount - 1;

// The order matters: Tab and Shift+Tab step through the values modulo 4, and ShowPicture uses the
// value as an index into its labels.
enum Focus { kNameLineFocus, kDirectoryFocus, kFileFocus, kDriveFocus };

struct ListState {
  NameList names;
  int top = 0;
  int selection = 0;
};

void SetText(Window& window, std::string_view text) {
  window.ClearText();
  window.AddText(text.data(), static_cast<std::int16_t>(text.size()));
}

// A name cut to the cells of a left-aligned row that the scroll buttons do not cover.
std::string FittedToRow(const Window& row, std::string_view name) {
  std::int8_t left, top, right, bottom;
  row.GetRect(left, top, right, bottom);
  // With left 5 and right 17 the room is 12: a name of 12 characters is kept whole, one of 13
  // becomes its first 11 and the cut mark.
  const std::size_t room = static_cast<std::size_t>(right - left);  // text starts one cell in
  if (name.size() <= room) return std::string(name);
  return std::string(name.substr(0, room - 1)) + kCutMark;
}

// What the name line shows of a text: the end of it when it is too long.
std::string NameLineText(std::string text) {
  if (text.size() <= kNameLineLimit) return text;
  // A text of 60 characters shows as three arrows and its last 49 characters.
  return std::string(3, kLeftArrow) + text.substr(text.size() - kNameLineTail);
}

// The label and the scroll buttons count as part of the list, so a click there gives it the focus
// and the wheel works over them.
bool HitsList(const ListWindows& list, const DialogEvent& e) {
  return e.On(*list.label) || e.On(*list.box) ||
         std::any_of(list.buttons.begin(), list.buttons.end(), [&](const auto& b) { return e.On(*b); });
}

// Gives the first window hit, or -1; it serves rows, scroll buttons and drive letters alike.
template <typename Windows>
int HitIndex(const Windows& windows, const DialogEvent& e) {
  for (std::size_t i = 0; i < windows.size(); ++i) {
    if (e.On(*windows[i])) return static_cast<int>(i);
  }
  return -1;
}

// The moves of the four scroll buttons, in their order.
constexpr std::array<int, 4> kButtonSteps = {-kPageStep, -1, 1, kPageStep};
constexpr int kEntriesPerNotch = 3;

class FileBrowser {
 public:
  FileBrowser(ScreenBuffer& canvas, const char* prompt)
      : canvas_(canvas), start_(CurrentPlace()), windows_(CreateBrowserWindows(canvas, prompt)) {
    // start_ is already recorded at this point. FirstUsableDrive may change the working directory,
    // and Finish has to return to the place from before that.
    currentDrive_ = start_.drive ? *start_.drive : FirstUsableDrive();
    selectedDrive_ = currentDrive_;
    input_ = MakeArrayOrReport<char>("BrowseFiles", "inputString", kInputRoom);
  }

  std::optional<std::string> Run() {
    Outcome outcome = Outcome::kGoOn;
    while (outcome == Outcome::kGoOn) {
      if (reload_) Reload();
      BringIntoRange();
      ShowPicture();
      DialogEvent event = NextDialogEvent(kPauseMs, false, WheelTurns::kCounted);
      // Asked for every event, whatever its kind, so that scrollTap_ can follow a press through to
      // its release.
      event.tap = scrollTap_.EndsTap(event.action);
      if (event.key != key::kNone) {
        outcome = OnKey(event.key);
      } else if (event.wheelNotches != 0) {
        OnWheel(event);
      } else if (event.action != mouse_action::kNone) {
        outcome = OnMouse(event);
      }
    }
    Finish();
    // An accepted dialog may give none as well: Enter on an empty name line accepts without
    // setting chosen_.
    if (outcome == Outcome::kCancel) return std::nullopt;
    return chosen_;
  }

 private:
  enum class Outcome { kGoOn, kAccept, kCancel };

  // Where the dialog stands when the working directory lies on no drive.
  static int FirstUsableDrive() {
    for (int drive = 0; drive < kDriveCount; ++drive) {
      if (MakeDriveCurrent(drive)) return drive;
    }
    return 0;
  }

  void Reload() {
    DirectoryListing listing = ReadWorkingDirectory(AtDriveRoot(currentDrive_));
    directories_.names.Assign(std::move(listing.directories));
    files_.names.Assign(std::move(listing.files));
    // The old positions belong to the former directory.
    for (ListState* list : {&directories_, &files_}) list->top = list->selection = 0;
    windows_.nameLine->BufferDisplay();
    windows_.directories.box->BufferDisplay();
    windows_.files.box->BufferDisplay();
    ShowCanvas(canvas_);
    reload_ = false;
  }

  // The selection is clamped first and top then follows it by the least amount: with 30 names, top
  // 0 and selection 12, top becomes 3 and the tenth row holds the selection. An empty list ends
  // with both at -1.
  void BringIntoRange() {
    for (ListState* list : {&directories_, &files_}) {
      list->selection = std::max(list->selection, 0);
      if (list->selection >= list->names.Count()) list->selection = list->names.Count() - 1;
      if (list->top > list->selection) list->top = list->selection;
      if (list->top < list->selection - kPageStep) list->top = list->selection - kPageStep;
    }
    // Stepping past either end of the drive row stops here, before ShowDriveLetters uses the
    // number as an index.
    selectedDrive_ = std::clamp(selectedDrive_, 0, kLastDrive);
  }

  void ShowPicture() {
    Window* labels[] = {windows_.promptLabel.get(), windows_.directories.label.get(), windows_.files.label.get(),
                        windows_.drivesLabel.get()};
    for (Window* label : labels) label->SetColors(kBlack, kLightGrey);
    labels[focus_]->SetColors(kRed, kLightGrey);
    ShowNameLine();
    ShowRows(windows_.directories, directories_);
    ShowRows(windows_.files, files_);
    ShowDriveLetters();

    windows_.promptLabel->BufferDisplay();
    windows_.nameLine->BufferDisplay();
    for (const ListWindows* list : {&windows_.directories, &windows_.files}) {
      list->label->BufferDisplay();
      for (const auto& row : list->rows) row->BufferDisplay();
    }
    windows_.drivesLabel->BufferDisplay();
    for (const auto& letter : windows_.driveLetters) letter->BufferDisplay();
    ShowCanvas(canvas_);
  }

  void ShowNameLine() {
    // A copy, so showing the directory in place of an empty line leaves the typed text alone.
    std::string text = input_.get();
    if (focus_ == kNameLineFocus) {
      SetCursorShape(CursorShape::Normal);
    } else {
      SetCursorShape(CursorShape::Hidden);
      if (text.empty()) text = DirectoryPath();
    }
    const std::string shown = NameLineText(std::move(text));
    SetText(*windows_.nameLine, shown);
    std::int8_t left, top, right, bottom;
    windows_.nameLine->GetRect(left, top, right, bottom);
    // Just behind the text: with left 10 and five characters shown in columns 11 to 15, the cursor
    // goes to column 16.
    MoveCursor(left + 1 + static_cast<int>(shown.size()), top);
  }

  static void ShowRows(ListWindows& windows, ListState& list) {
    const ListNode* node = list.names.RowsFrom(list.top, kListRows);
    for (auto& row : windows.rows) {
      row->ClearText();
      row->SetColors(kYellow, kCyan);
      // Rows past the last name have been cleared by now, which wipes what a longer list left
      // there.
      if (node == nullptr) continue;
      SetText(*row, FittedToRow(*row, list.names.ShownOf(*node)));
      node = node->GetNext();
    }
    // For an empty list this is -1 - -1 = 0, so the first row is highlighted even without a name.
    const int selectedRow = list.selection - list.top;
    if (selectedRow >= 0 && selectedRow < kListRows) windows.rows[selectedRow]->SetColors(kLightMagenta, kBlack);
  }

  void ShowDriveLetters() {
    for (int drive = 0; drive < kDriveCount; ++drive) {
      // Asked again in each pass, so a drive that becomes available or goes away changes colour
      // without a reload.
      windows_.driveLetters[drive]->SetColors(CanMakeDriveCurrent(drive) ? kYellow : kDarkGrey, kCyan);
    }
    windows_.driveLetters[selectedDrive_]->SetColors(kLightMagenta, kBlack);
  }

  // The current directory as the name line shows it: "C:\" for a root, else "C:\GAMES\".
  std::string DirectoryPath() const {
    std::string path = ShownName(DosPathOf(currentDrive_));
    if (path.back() != '\\') path += '\\';
    return path;
  }

  // A tap (the release of a press too quick to be seen held) moves a scroll button once.
  Outcome OnMouse(const DialogEvent& e) {
    if (e.Scrolls()) {
      // Does not return, so an event that is also a click goes on to set the focus below.
      if (!Scrolled(windows_.directories, directories_, e)) Scrolled(windows_.files, files_, e);
    }
    if (!mouse_action::IsClick(e.action)) return Outcome::kGoOn;  // a press does nothing by itself
    if (e.On(*windows_.promptLabel) || e.On(*windows_.nameLine)) {
      focus_ = kNameLineFocus;
    } else if (HitsList(windows_.directories, e)) {
      focus_ = kDirectoryFocus;
      const int index = ClickedIndex(windows_.directories, directories_, e);
      if (index >= 0) EnterListedDirectory(index);
    } else if (HitsList(windows_.files, e)) {
      focus_ = kFileFocus;
      const int index = ClickedIndex(windows_.files, files_, e);
      if (index >= 0) files_.selection = index;
    } else if (e.On(*windows_.drivesLabel) || e.On(*windows_.driveBar)) {
      focus_ = kDriveFocus;
      const int drive = HitIndex(windows_.driveLetters, e);
      if (drive >= 0) ChangeDrive(drive);
    } else if (e.On(*windows_.cancel)) {
      return Outcome::kCancel;
    } else if (e.On(*windows_.ok)) {
      // OK on an empty name line takes the selected file, whereas Enter in that line accepts with
      // nothing chosen.
      return input_[0] != '\0' ? AcceptTypedName() : AcceptSelectedFile();
    }
    return Outcome::kGoOn;
  }

  // The index of the name on the row clicked, or -1 when no name is there.
  static int ClickedIndex(const ListWindows& windows, const ListState& list, const DialogEvent& e) {
    const int hitRow = HitIndex(windows.rows, e);
    const int index = list.top + hitRow;
    // Both tests are needed. A miss gives hitRow -1, which with top 5 would look like the valid
    // index 4; an empty list has top -1, so its first row gives index -1.
    return hitRow >= 0 && index >= 0 && index < list.names.Count() ? index : -1;
  }

  // The wheel moves the list under the pointer, a notch as far as three clicks on an arrow.
  void OnWheel(const DialogEvent& e) {
    for (auto [windows, list] :
         {std::pair{&windows_.directories, &directories_}, std::pair{&windows_.files, &files_}}) {
      // Two notches down add 6; whatever runs past the end is cut back by BringIntoRange.
      if (HitsList(*windows, e)) list->selection += kEntriesPerNotch * e.wheelNotches;
    }
  }

  // Moves the selection when one of the list's scroll buttons is held.
  static bool Scrolled(const ListWindows& windows, ListState& list, const DialogEvent& e) {
    const int button = HitIndex(windows.buttons, e);
    if (button < 0) return false;
    list.selection += kButtonSteps[button];
    return true;
  }

  Outcome OnKey(KeyCode code) {
    // These keys work wherever the focus is; the others are left to the part that has it.
    switch (code) {
      case key::kEsc: return Outcome::kCancel;
      case key::kTab: focus_ = (focus_ + 1) % 4; return Outcome::kGoOn;
      // Adding 3 modulo 4 steps back by one without going negative: 0 becomes 3.
      case key::kShiftTab: focus_ = (focus_ + 3) % 4; return Outcome::kGoOn;
      case key::kCtrlBackspace: input_[0] = '\0'; return Outcome::kGoOn;
      default: break;
    }
    switch (focus_) {
      case kNameLineFocus: return OnNameLineKey(code);
      case kDirectoryFocus:
        if (code == key::kEnter) {
          // An empty list has selection -1, which must not reach RealAt.
          if (directories_.names.Count() > 0) EnterListedDirectory(directories_.selection);
          return Outcome::kGoOn;
        }
        MoveInList(directories_, code);
        return Outcome::kGoOn;
      case kFileFocus:
        if (code == key::kEnter) return AcceptSelectedFile();
        MoveInList(files_, code);
        return Outcome::kGoOn;
      default: OnDriveRowKey(code); return Outcome::kGoOn;
    }
  }

  Outcome OnNameLineKey(KeyCode pressed) {
    const KeyCode code = TypedCharacter(pressed);
    const std::size_t length = std::strlen(input_.get());
    if (code == key::kEnter) return length > 0 ? AcceptTypedName() : Outcome::kAccept;
    if (code == key::kBackspace) {
      if (length > 0) input_[length - 1] = '\0';
    } else if (code >= 1 && code <= 255 && length < kInputCapacity) {
      // The length is at most 199 here, so the new terminator lands at index 200 at the latest,
      // the last of the 201 places.
      input_[length] = static_cast<char>(code);
      input_[length + 1] = '\0';
    }
    return Outcome::kGoOn;
  }

  static void MoveInList(ListState& list, KeyCode code) {
    switch (code) {
      case key::kDown:
      case key::kRight: ++list.selection; break;
      case key::kUp:
      case key::kLeft: --list.selection; break;
      case key::kPageDown: list.selection += kPageStep; break;
      case key::kPageUp: list.selection -= kPageStep; break;
      case key::kEnd: list.selection = list.names.Count() - 1; break;
      case key::kHome: list.selection = 0; break;
      default: break;
    }
  }

  // The arrows move just the highlight; the drive itself changes on Enter.
  void OnDriveRowKey(KeyCode code) {
    switch (code) {
      case key::kDown:
      case key::kRight: ++selectedDrive_; break;
      case key::kUp:
      case key::kLeft: --selectedDrive_; break;
      case key::kEnd: selectedDrive_ = kLastDrive; break;
      case key::kHome: selectedDrive_ = 0; break;
      case key::kEnter: ChangeDrive(selectedDrive_); break;
      default: break;
    }
  }

  void EnterListedDirectory(int index) {
    // Entered by the real name, since the row may show another or a shortened one. On failure the
    // lists stay as they are.
    if (EnterDirectory(directories_.names.RealAt(index))) reload_ = true;
  }

  void ChangeDrive(int drive) {
    // Left before any field changes, so currentDrive_ keeps matching the working directory and the
    // lists.
    if (!MakeDriveCurrent(drive)) return;
    currentDrive_ = selectedDrive_ = drive;
    reload_ = true;
  }

  // The selected file by its real name in the real directory, whatever both show as.
  Outcome AcceptSelectedFile() {
    if (files_.names.Count() == 0) return Outcome::kGoOn;
    chosen_ = HostPathIn(DriveDirectory(currentDrive_), files_.names.RealAt(files_.selection));
    return Outcome::kAccept;
  }

  // The typed name, seen from the starting directory; a directory is entered instead.
  Outcome AcceptTypedName() {
    const std::string path = HostPathOf(Utf8OfTyped(input_.get()), start_);
    // Looked at through the UTF-8 path: a narrow stat on Windows reads it in the ANSI code page.
    std::error_code error;
    // EnterHostDirectory is tried last because it changes the working directory. A directory that
    // cannot be entered falls through and is returned as the chosen path. With the error code,
    // is_directory answers false for a missing path instead of throwing.
    if (!path.empty() && std::filesystem::is_directory(PathOfUtf8(path), error) && EnterHostDirectory(path)) {
      // The call above has just made the drive that holds the directory current, so there is a
      // value to take.
      currentDrive_ = selectedDrive_ = *CurrentDrive();
      input_[0] = '\0';
      reload_ = true;
      return Outcome::kGoOn;
    }
    chosen_ = path;
    return Outcome::kAccept;
  }

  // Runs for cancel and accept alike, after chosen_ has been built from the directory that was
  // current in the dialog.
  void Finish() {
    SetCursorShape(CursorShape::Hidden);
    HideMouse();
    windows_.main->RestoreWindowToBuffer();
    // The canvas has its former picture back by now, so this write takes the dialog off the
    // screen.
    WriteScreenRect(1, 1, kScreenColumns, kScreenRows, canvas_);
    ReturnTo(start_);
  }

  ScreenBuffer& canvas_;
  const Place start_;
  BrowserWindows windows_;
  int currentDrive_ = 0;
  int selectedDrive_ = 0;
  int focus_ = kNameLineFocus;
  ScrollTap scrollTap_;
  std::unique_ptr<char[]> input_;
  // Set by AcceptSelectedFile and AcceptTypedName alone.
  std::optional<std::string> chosen_;
  ListState directories_;
  ListState files_;
  // True from the start, so that the first cycle fills the lists.
  bool reload_ = true;
};

}  // namespace

std::optional<std::string> BrowseFiles(ScreenBuffer& canvas, const char* prompt) {
  HideMouse();
  // Drops waiting mouse events, so that clicks from before the dialog do not act on it.
  FlushMouseEvents();
  return FileBrowser(canvas, prompt).Run();
}
