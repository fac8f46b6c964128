/*
 * Runs the program as a chain of early exits, ordered from what needs no form to what does. Help,
 * version and option errors are answered first, then a table command, then the checks that dialogs
 * can be shown at all. Only after these are the screen and mouse options applied and the form run.
 * One screen buffer passes through the whole run: zeroed at the start, filled by a capture if
 * asked for, then handed to the form as its background.
 */
#include "item_edit_program.h"

#include <cstdint>
#include <ctime>
#include <memory>
#include <optional>
#include <ostream>
#include <span>
#include <string_view>
#include <vector>

#include "console/clock.h"
#include "console/console.h"
#include "console/make_or_report.h"
#include "console/mouse.h"
#include "console/screen.h"
#include "item_editor.h"
#include "item_file.h"
#include "options.h"
#include "program/message_line.h"
#include "program/unknown_option.h"
#include "program/usage_answers.h"
#include "table_commands.h"

namespace {

constexpr int kNeedsTerminalStatus = 2;

void ApplyOption(const OptionAction& action, ScreenBuffer& screenBuffer, bool& capture) {
  switch (action.kind) {
    case OptionAction::Kind::kCapture:
      DrawOverStartupScreen();
      // Replaces the zeros in the buffer with the present screen, so this has to happen before the
      // form is run.
      ReadScreenRect(1, 1, kScreenColumns, kScreenRows, screenBuffer);
      capture = true;
      break;
    case OptionAction::Kind::kMouseColumn: SetMouseColumn(action.value); break;
    case OptionAction::Kind::kMouseRow: SetMouseRow(action.value); break;
  }
}

}  // namespace

int RunItemEditProgram(std::span<const std::string_view> arguments, std::ostream& out, std::ostream& err) {
  SeedRandom(static_cast<std::uint16_t>(std::time(nullptr)));
  std::unique_ptr<ScreenBuffer> screenBuffer = MakeOrReport<ScreenBuffer>("main", "screenBuffer");
  InitMouse();
  screenBuffer->fill(0);

  const ItemEditorOptions options =
      ParseOptions(std::vector<std::string_view>(arguments.begin(), arguments.end()), NameExistsInFileSystem);
  if (const std::optional<int> status = AnswerUsageRequests(
          "itemedit", kHelpText, {options.unknownOption, options.help, options.version}, LeaveTerminal)) {
    return *status;
  }
  if (options.usageError) {
    LeaveTerminal();
    err << "itemedit: " << *options.usageError << " (see -help)\n";
    return kExitUsage;
  }
  if (options.table) {
    LeaveTerminal();
    return RunTableCommand(*options.table, out, err);
  }
  if (const std::string_view why = WhyNoDialogs(); !why.empty()) {
    err << "itemedit: " << why << '\n';
    return kNeedsTerminalStatus;
  }
  if (!ConsoleIsInteractive()) {
    // A file in use is reported ahead of the missing terminal and gives status 1 instead of 2, so
    // a caller without a terminal can tell the two apart.
    if (ItemFileIsInUse(kItemFileName)) {
      err << "itemedit: ITEM FILE IS IN USE\n";
      return 1;
    }
    err << "itemedit: needs a terminal (standard input and output must be one)\n";
    return kNeedsTerminalStatus;
  }

  bool capture = false;
  // Actions run in the order of the list, so of two mouse column options the later one is set
  // last.
  for (const OptionAction& action : options.actions) ApplyOption(action, *screenBuffer, capture);
  ShowMouse();
  SetCursorShape(CursorShape::Hidden);

  const EditorOutcome outcome = RunItemEditor(screenBuffer.get());

  if (!capture) {
    SetTextColor(7);
    SetTextBackground(0);
    SetCursorShape(CursorShape::Normal);
    ClearScreen();
    // Their caller redraws over the captured screen; the shell keeps what the form said.
    LeaveTerminal();
    WriteLinesAfterDialogs(err);
  }
  // A failed save and a file in use both end in status 1.
  return outcome == EditorOutcome::kSaved ? 0 : 1;
}
