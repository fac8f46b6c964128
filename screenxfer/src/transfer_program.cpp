#include "transfer_program.h"

#include <cstdint>
#include <ctime>
#include <iostream>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "command_line.h"
#include "console/clock.h"
#include "console/console.h"
#include "console/make_or_report.h"
#include "console/mouse.h"
#include "console/screen.h"
#include "drive_paths.h"
#include "entry_list.h"
#include "file_browser.h"
#include "help_text.h"
#include "program/message_line.h"
#include "program/usage_answers.h"
#include "source_entry_check.h"
#include "transfer.h"
#include "user_message.h"
#include "window/canvas.h"

namespace {

// The canvas that every dialog draws into, and the clean background put back before each.
struct Stage {
  ScreenBuffer& canvas;
  const ScreenBuffer& cleanCopy;

  void Clear() const { ShowCanvas(cleanCopy); }
};

// Without a terminal, or on one that cannot show the dialogs, there is nobody to answer a dialog.
bool CanAsk(std::string_view what) {
  if (ConsoleIsInteractive()) return true;
  if (const std::string_view why = WhyNoDialogs(); !why.empty()) {
    std::cerr << "screenxfer: " << why << "\n";
  } else {
    std::cerr << "screenxfer: the " << what << " is not given and there is no terminal to ask for it\n";
  }
  return false;
}

bool AskForFile(const Stage& stage, std::string_view what, const char* prompt, std::optional<std::string>& file) {
  if (file) return true;
  if (!CanAsk(what)) return false;
  stage.Clear();
  file = BrowseFiles(stage.canvas, prompt);
  return file.has_value();
}

bool AskForEntry(const Stage& stage, std::string_view what, std::string_view file, std::string_view title,
                 bool appendAllowed, bool sourceMode, std::int16_t lowest, std::int16_t& entry) {
  if (entry >= lowest) return true;
  if (!CanAsk(what)) return false;
  stage.Clear();
  const std::int16_t chosen = GetListEntry(stage.canvas, file, title, appendAllowed, sourceMode);
  if (chosen < lowest) return false;
  entry = chosen;
  return true;
}

// Before the user is asked about the destination: a source entry that cannot be copied ends the
// run with its message now rather than after those dialogs.
bool SourceEntryAvailable(const CommandLine& line) {
  if (line.destinationFile && line.destinationEntry >= 0) return true;  // the transfer itself reports it
  const std::optional<ScreenFileFailure> problem = SourceEntryProblem(*line.sourceFile, line.sourceEntry);
  if (problem) ShowTransferFailure(*problem);
  return !problem;
}

// True when every value of the transfer is known; false when the run has stopped.
bool CompleteTransfer(CommandLine& line, const Stage& stage) {
  return AskForFile(stage, "source file", "Source File Name:", line.sourceFile) &&
         AskForEntry(stage, "source entry", *line.sourceFile, "Select Source Entry", false, true, 1,
                     line.sourceEntry) &&
         SourceEntryAvailable(line) &&
         AskForFile(stage, "destination file", "Destination File Name:", line.destinationFile) &&
         AskForEntry(stage, "destination entry", *line.destinationFile, "Select Destination Entry", line.appendAllowed,
                     false, 0, line.destinationEntry);
}

void MovePointer(const std::vector<PointerMove>& moves) {
  for (const PointerMove& move : moves) {
    if (move.axis == PointerMove::Axis::kColumn) {
      SetMouseColumn(move.cell);
    } else {
      SetMouseRow(move.cell);
    }
  }
}

// The names are translated once, here; everything after opens host paths. A letter that stands
// for no place fails as the file's opening would, naming the file as it was written.
bool TranslateNames(CommandLine& line) {
  const std::pair<std::optional<std::string>*, std::string_view> names[] = {
      {&line.sourceFile, user_message::kCannotOpenSource},
      {&line.destinationFile, user_message::kCannotOpenDestination},
  };
  for (const auto& [file, message] : names) {
    if (!*file) continue;
    std::string hostPath = HostPathOfArgument(**file);
    if (hostPath.empty()) {
      ShowUserMessage(message, **file, "no place is set up for that drive letter");
      return false;
    }
    **file = std::move(hostPath);
  }
  return true;
}

void SeedFromTimeOfDay() { SeedRandom(static_cast<std::uint16_t>(std::time(nullptr))); }

}  // namespace

int RunTransferProgram(std::span<const std::string_view> arguments) {
  SeedFromTimeOfDay();
  // Value-initialised: both start as a black screen of zero bytes.
  const std::unique_ptr<ScreenBuffer[]> screens = MakeArrayOrReport<ScreenBuffer>("main", "screens", 2);
  ScreenBuffer& canvas = screens[0];
  ScreenBuffer& cleanCopy = screens[1];
  // Before the options, so that the pointer options act on a started mouse.
  InitMouse();

  CommandLine line = ParseCommandLine(arguments, NameExistsInFileSystem);
  MovePointer(line.pointerMoves);
  if (const std::optional<int> status = AnswerUsageRequests(
          "screenxfer", kHelpText, {line.unknownOption, line.helpRequested, line.versionRequested}, LeaveTerminal)) {
    return *status;
  }
  if (line.capture) {
    DrawOverStartupScreen();
    ReadScreenRect(1, 1, kScreenColumns, kScreenRows, canvas);
    cleanCopy = canvas;
  }
  ShowMouse();
  SetCursorShape(CursorShape::Hidden);

  const Stage stage{canvas, cleanCopy};
  const bool complete = TranslateNames(line) && CompleteTransfer(line, stage);
  stage.Clear();
  const bool copied =
      complete && TransferEntry(*line.sourceFile, line.sourceEntry, *line.destinationFile, line.destinationEntry);
  if (!line.capture) {
    SetTextColor(7);
    SetTextBackground(0);
    SetCursorShape(CursorShape::Normal);
    ClearScreen();
    // Their caller redraws over the captured screen; the shell keeps what the dialogs said.
    LeaveTerminal();
    WriteLinesAfterDialogs(std::cerr);
  }
  return copied ? kExitCopied : kExitNothingCopied;
}
