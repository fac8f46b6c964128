#pragma once
// The command line of itemedit, read without side effects: what main is to do, in order.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "item_file.h"
#include "program/unknown_option.h"

inline constexpr std::string_view kHelpText =
    "\n\nOptions:\n\n"
    "\t-capture   -- display dialog over current screen\n"
    "\t-mouseX ## -- set mouse X position on dialog popup\n"
    "\t-mouseY ## -- set mouse Y position on dialog popup\n"
    "\t-help      -- display this information\n";

// What a table command works on: export's output ("-" the standard output), import's input,
// text's item file; export's and import's item file ("-file").
struct TableCommand {
  enum class Kind { kExport, kImport, kText };
  Kind kind;
  std::string file;
  bool json = false;
  std::string itemFile = kItemFileName;
  // A CSV export writes texts as they are, without the quote that keeps a spreadsheet from
  // taking them for formulas (csv_guard.h).
  bool plain = false;
  // An import goes into an item file of another length than 99 records.
  bool force = false;
};

struct OptionAction {
  enum class Kind { kCapture, kMouseColumn, kMouseRow };
  Kind kind;
  std::int16_t value = 0;  // the 0-based cell for the pointer options
};

struct ItemEditorOptions {
  // "-help" (or "--help") was met: print the help text and end; the actions before it are
  // dropped. Likewise "--version", and an unknown option, which is reported.
  bool help = false;
  bool version = false;
  std::optional<std::string> unknownOption;
  // Set when the command line holds more than one table command, or one without its file.
  std::optional<std::string> usageError;
  std::optional<TableCommand> table;
  std::vector<OptionAction> actions;
  // "-plain" and "-force", which go with "-export" and "-import" wherever they stand.
  bool plain = false;
  bool force = false;
};

// Arguments after the program name, first to last. Arguments that are no option are ignored,
// except one that begins with a minus sign and names no existing file: an unknown option. A
// pointer option given last, without its value, is ignored too. "-text" takes the next argument
// as its item file when there is one. "-file PATH" names export's or import's item file; the form
// always edits "items.dat".
ItemEditorOptions ParseOptions(const std::vector<std::string_view>& arguments, const NameExists& exists);
