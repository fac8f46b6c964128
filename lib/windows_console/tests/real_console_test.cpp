// The backend's calls into a real console. They run where the test has one: under wine on a
// pseudo-terminal, whose console wine shows there (make test-windows runs them so); without a
// console each test is skipped, unless WINDOWS_CONSOLE_EXPECTED says the run has one. Wine's
// console takes no input records written to it, so input is left to the tests of the records.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "console/screen.h"
#include "windows_console/console_handles.h"
#include "windows_console/windows_console_backend.h"

namespace {

bool IsConsole(HANDLE handle) {
  DWORD mode = 0;
  return GetConsoleMode(handle, &mode) != 0;
}

struct Cells {
  std::wstring text;
  std::vector<WORD> attributes;
};

Cells Read(HANDLE buffer, int column, int row, int count) {
  Cells cells{std::wstring(static_cast<std::size_t>(count), L' '), std::vector<WORD>(static_cast<std::size_t>(count))};
  DWORD read = 0;
  const COORD at{static_cast<SHORT>(column), static_cast<SHORT>(row)};
  ReadConsoleOutputCharacterW(buffer, cells.text.data(), static_cast<DWORD>(count), at, &read);
  ReadConsoleOutputAttribute(buffer, cells.attributes.data(), static_cast<DWORD>(count), at, &read);
  return cells;
}

void WriteText(HANDLE buffer, int column, int row, const std::wstring& text) {
  DWORD written = 0;
  WriteConsoleOutputCharacterW(buffer, text.data(), static_cast<DWORD>(text.size()),
                               {static_cast<SHORT>(column), static_cast<SHORT>(row)}, &written);
}

void Draw(ScreenModel& screen, int column, int row, const std::string& text, std::uint8_t attribute) {
  for (const char character : text) {
    const auto offset = static_cast<std::size_t>(CellOffset(column++, row));
    screen.cells[offset] = static_cast<std::uint8_t>(character);
    screen.cells[offset + 1] = attribute;
  }
}

SMALL_RECT Window(HANDLE buffer) {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  GetConsoleScreenBufferInfo(buffer, &info);
  return info.srWindow;
}

COORD WindowOrigin(HANDLE buffer) { return {Window(buffer).Left, Window(buffer).Top}; }

std::wstring TextAtWindowRow(int row, int length) {
  const OwnedHandle shown = OpenActiveScreenBuffer();
  const COORD origin = WindowOrigin(shown.Get());
  return Read(shown.Get(), origin.X, origin.Y + row, length).text;
}

class RealConsole : public testing::Test {
 protected:
  void SetUp() override {
    if (IsConsole(input_) && IsConsole(user_)) return;
    // Where the run was given a console, losing it is a failure, not a reason to skip.
    if (std::getenv("WINDOWS_CONSOLE_EXPECTED") != nullptr) FAIL() << "no console";
    GTEST_SKIP() << "no console";
  }

  DWORD InputModes() const {
    DWORD modes = 0;
    GetConsoleMode(input_, &modes);
    return modes;
  }
  // The user's buffer marked, and its input modes noted, before the backend takes the console.
  void MarkUsersBuffer() {
    WriteText(user_, WindowOrigin(user_).X, WindowOrigin(user_).Y, L"USER");
    usersModes_ = InputModes();
  }
  void ExpectUsersBufferAndModes() const {
    EXPECT_EQ(TextAtWindowRow(0, 4), L"USER");
    // The extended flags come back set, so that Quick Edit can come back.
    EXPECT_EQ(InputModes() | ENABLE_EXTENDED_FLAGS, usersModes_ | ENABLE_EXTENDED_FLAGS);
  }
  void ExpectOurModes() const {
    const DWORD ours = InputModes();
    EXPECT_EQ(ours & ENABLE_QUICK_EDIT_MODE, 0U);
    EXPECT_NE(ours & ENABLE_MOUSE_INPUT, 0U);
    EXPECT_EQ(ours & (ENABLE_PROCESSED_INPUT | ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT), 0U);
  }
  static void ShowPicture(WindowsConsoleBackend& backend) {
    backend.Screen().cells.fill(0);
    Draw(backend.Screen(), 1, 1, "PICTURE\xB1", 0x9E);
    backend.Present();
  }

  HANDLE input_ = GetStdHandle(STD_INPUT_HANDLE);
  // The user's buffer as such: the standard output may follow the buffer shown (wine's does).
  OwnedHandle userBuffer_ = OpenActiveScreenBuffer();
  HANDLE user_ = userBuffer_.Get();
  DWORD usersModes_ = 0;
};

TEST_F(RealConsole, ThePictureGoesIntoABufferOfItsOwnAndTheUsersComesBackWithItsInputModes) {
  MarkUsersBuffer();
  {
    WindowsConsoleBackend backend(input_, OpenActiveScreenBuffer());
    ShowPicture(backend);
    EXPECT_EQ(TextAtWindowRow(0, 8), L"PICTURE\u2592");
    EXPECT_EQ(Read(OpenActiveScreenBuffer().Get(), 0, 0, 1).attributes.front(), 0x9E);
    EXPECT_EQ(Read(user_, WindowOrigin(user_).X, WindowOrigin(user_).Y, 4).text, L"USER");
    ExpectOurModes();
  }
  ExpectUsersBufferAndModes();
}

TEST_F(RealConsole, DrawingOverTheStartupScreenStartsFromItAndLeavesTheLastPictureThere) {
  const COORD origin = WindowOrigin(user_);
  WriteText(user_, origin.X, origin.Y, L"CALLER\u2554");
  {
    WindowsConsoleBackend backend(input_, OpenActiveScreenBuffer());
    backend.DrawOverStartupScreen();
    EXPECT_EQ(backend.Screen().cells[static_cast<std::size_t>(CellOffset(1, 1))], 'C');
    EXPECT_EQ(backend.Screen().cells[static_cast<std::size_t>(CellOffset(7, 1))], 0xC9);
    Draw(backend.Screen(), 1, 2, "LAST", 0x1F);
    backend.Present();
  }
  EXPECT_EQ(Read(user_, origin.X, origin.Y, 7).text, L"CALLER\u2554");
  const Cells last = Read(user_, origin.X, origin.Y + 1, 4);
  EXPECT_EQ(last.text, L"LAST");
  EXPECT_EQ(last.attributes.front(), 0x1F);
}

TEST_F(RealConsole, TheEditorGetsTheUsersBufferAndModesAndThePictureComesBackAfterIt) {
  MarkUsersBuffer();
  WindowsConsoleBackend backend(input_, OpenActiveScreenBuffer());
  ShowPicture(backend);
  backend.Suspend();
  ExpectUsersBufferAndModes();
  backend.Resume();
  EXPECT_EQ(TextAtWindowRow(0, 7), L"PICTURE");
  ExpectOurModes();
}

// The tests of a window of another size run on a pseudo-terminal of that size.
void ExpectWindowOf(HANDLE buffer, int columns, int rows) {
  const SMALL_RECT window = Window(buffer);
  ASSERT_EQ(window.Right - window.Left + 1, columns);
  ASSERT_EQ(window.Bottom - window.Top + 1, rows);
}

TEST_F(RealConsole, InAWindowOf80x24TheRowWithoutContentIsLeftOut) {
  ExpectWindowOf(user_, 80, 24);
  WindowsConsoleBackend backend(input_, OpenActiveScreenBuffer());
  backend.Screen().cells.fill(0);
  Draw(backend.Screen(), 1, 2, "SECOND", 0x1F);
  Draw(backend.Screen(), 1, kScreenRows, "BOTTOM", 0x1F);
  backend.Present();
  EXPECT_EQ(TextAtWindowRow(0, 6), L"SECOND");
  EXPECT_EQ(TextAtWindowRow(23, 6), L"BOTTOM");
}

TEST_F(RealConsole, InAWindowOf70x20TheNoticeStandsInsteadOfThePicture) {
  ExpectWindowOf(user_, 70, 20);
  WindowsConsoleBackend backend(input_, OpenActiveScreenBuffer());
  Draw(backend.Screen(), 1, 1, "PICTURE", 0x1F);
  backend.Present();
  EXPECT_EQ(TextAtWindowRow(0, 34), L"Please enlarge the window to 80x24");
  EXPECT_EQ(TextAtWindowRow(1, 23), L"or press Ctrl+C to quit");
}

}  // namespace
