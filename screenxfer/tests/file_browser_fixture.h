#pragma once
// The file browser on a tree of a test's own, each run on a fresh headless console over a canvas
// of its own, and the trees its tests share.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "console/headless_backend.h"
#include "console/mouse.h"
#include "console/us_keyboard.h"
#include "drive_fixture.h"
#include "file_browser.h"
#include "util/utf8_path.h"

inline constexpr const char* kPrompt = "Source File Name:";
inline constexpr int kDirectoryColumn = 15;  // where the names of the rows start
inline constexpr int kFileColumn = 32;
inline constexpr int kFirstListRow = 9;
inline constexpr std::uint8_t kRedOnGrey = 0x74;
inline constexpr std::uint8_t kBlackOnGrey = 0x70;
inline constexpr std::uint8_t kYellowOnCyan = 0x3E;
inline constexpr std::uint8_t kGreyOnCyan = 0x38;
inline constexpr std::uint8_t kSelected = 0x0D;  // light magenta on black

// Pictures shown later than this come from the screen saver, which starts when the script is
// used up and the dialog idles.
inline constexpr std::int64_t kDialogTimeMs = 60'000;

inline std::string Trimmed(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

class FileBrowserTest : public DriveFixture {
 protected:
  void SetUp() override {
    for (std::size_t i = 0; i < canvas.size(); i += 2) {
      canvas[i] = static_cast<std::uint8_t>('a' + i / 2 % 26);
      canvas[i + 1] = static_cast<std::uint8_t>(i / 2 % 128);
    }
    FreshConsole();
  }

  // A click whose release the dialog sees before the steps that follow, which come later than
  // the pause in which the dialog looks at the buttons (keys are read before buttons).
  void Click(int column, int row) { console.Click(column, row).Wait(150); }
  void Press(PcKey pcKey, Modifiers modifiers = {}) { console.Key(*WordForKey(pcKey, modifiers)); }
  void PressCtrl(char letter) {
    console.Key(*WordForCharacter(static_cast<std::uint8_t>(letter), {false, true, false}));
  }

  std::optional<std::string> Browse() {
    std::optional<std::string> result = BrowseFiles(canvas, kPrompt);
    FreshConsole();
    return result;
  }
  // The file on that row of the file list, accepted with Enter.
  std::optional<std::string> PickFile(int row) {
    Press(PcKey::kTab);
    Press(PcKey::kTab);
    for (int i = 0; i < row; ++i) Press(PcKey::kDown);
    Press(PcKey::kEnter);
    return Browse();
  }
  void TypeCharacter(std::uint8_t character) { console.Key(*WordForCharacter(character)); }
  // Each row of the file list picks a file of its own, and the rows together the folder's files.
  void ExpectEachRowPicksItsFile(const std::string& folder, std::span<const char* const> names) {
    std::set<std::string> picked;
    for (std::size_t row = 0; row < names.size(); ++row) {
      const std::optional<std::string> path = PickFile(static_cast<int>(row));
      ASSERT_TRUE(path) << row;
      EXPECT_TRUE(std::filesystem::is_regular_file(PathOfUtf8(*path))) << *path;
      picked.insert(*path);
    }
    std::set<std::string> expected;
    for (const char* name : names) expected.insert(At(folder + "/" + name));
    EXPECT_EQ(picked, expected);
  }
  // Runs the dialog until the script is used up; `picture` is then the dialog's last one.
  void BrowseUntilInputEnds() {
    EXPECT_THROW(BrowseFiles(canvas, kPrompt), HeadlessInputExhausted);
    FreshConsole();
  }

  std::vector<std::string> Rows(int column) const {
    std::vector<std::string> rows;
    for (int i = 0; i < 10; ++i) {
      std::string text = Trimmed(Text(column, kFirstListRow + i, 13));
      if (!text.empty()) rows.push_back(text);
    }
    return rows;
  }
  // The row (0 to 9) shown selected, or -1.
  int SelectedRow(int column) const {
    for (int i = 0; i < 10; ++i) {
      if (Attribute(column, kFirstListRow + i) == kSelected) return i;
    }
    return -1;
  }
  std::string NameLine() const { return Trimmed(Text(15, 6, 52)); }
  // What the name line shows of a text: all of it, or after three arrows the end that fits.
  static std::string InNameLine(const std::string& text) {
    return text.size() <= 51 ? text : "\x1b\x1b\x1b" + text.substr(text.size() - 49);
  }

  // The name line as Tab leaves it in a folder of the tree's folder c.
  std::string NameLineIn(const std::string& relative) const {
    std::string path = PcPath(relative);
    if (path.back() != '\\') path += '\\';
    return InNameLine(path);
  }

  // Each system's own (file_browser_fixture_*.cpp). The drives of "C=c;G=g" with the roots taken
  // inside the tree, where the drive table can say so; on Windows the tree lies on the system's
  // drive that holds it, and no folder of it is a drive's root.
  void UseTreeDrives(const std::string& table) const;
  // The drive that holds the tree's folder c.
  int TreeDrive() const;
  // "C:\games": the PC's name of a place in the tree's folder c.
  std::string PcPath(const std::string& relative) const;
  // A folder's directory rows: those of the tree's folder c have ".." and "." only where it is
  // not a drive's root.
  std::vector<std::string> RowsOfFolderC(std::vector<std::string> rows) const;
  // A link to a file or folder of the same folder; where none can be made, a plain one of the
  // same name and kind stands in, so that the lists read the same.
  void MakeLink(const std::string& target, const std::string& link) const;

  std::uint8_t Character(int column, int row) const { return picture.cells[CellOffset(column, row)]; }
  std::uint8_t Attribute(int column, int row) const { return picture.cells[CellOffset(column, row) + 1]; }
  std::string Text(int column, int row, int length) const {
    std::string text;
    for (int i = 0; i < length; ++i) {
      const char c = static_cast<char>(Character(column + i, row));
      text += c == '\0' ? ' ' : c;
    }
    return text;
  }

  ScreenBuffer canvas{};
  ScreenModel picture;              // the dialog's last picture
  ScreenModel screenAfterLastRun;   // the screen as the last dialog left it
  std::function<void()> onPicture;  // called with each new picture
  HeadlessBackend console;

 private:
  // Every run of the dialog gets a console of its own, whose script starts with the run.
  void FreshConsole() {
    if (installed_) screenAfterLastRun = console.Screen();
    installed_.reset();
    console = HeadlessBackend();
    installed_.emplace(console);
    InitMouse();
    ShowMouse();
    WriteScreenRect(1, 1, kScreenColumns, kScreenRows, canvas);
    console.OnPresent([this](const ScreenModel& screen) {
      if (console.NowMs() > kDialogTimeMs) return;
      picture = screen;
      if (onPicture) onPicture();
    });
  }

  std::optional<ScopedBackend> installed_;
};

// C:\games with subdirectories, files, hidden ones of both, and links.
class GamesDirectoryTest : public FileBrowserTest {
 protected:
  void SetUp() override {
    FileBrowserTest::SetUp();
    MakeDirectory("c/games/levels");
    MakeDirectory("c/games/Maps");
    MakeDirectory("c/games/.hidden");
    MakeFile("c/games/Worlds.DAT");
    MakeFile("c/games/.config");
    MakeFile("c/games/b.dat");
    MakeFile("c/games/levels/one.dat");
    MakeFile("g/Levels/Two.Dat");
    MakeDirectory("h");
    MakeLink("b.dat", "c/games/link.dat");
    MakeLink("levels", "c/games/dirlink");
    UseTreeDrives("C=c;G=g;H=h");
    GoTo("c/games");
  }
};

class ManyNamesTest : public FileBrowserTest {
 protected:
  void SetUp() override {
    FileBrowserTest::SetUp();
    for (int i = 0; i < 25; ++i) {
      MakeDirectory("c/d" + std::string(1, static_cast<char>('a' + i)));
      MakeFile("c/f" + std::string(1, static_cast<char>('a' + i)));
    }
    UseTreeDrives("C=c");
    GoTo("c");
  }
};

class SmallTreeTest : public FileBrowserTest {};
