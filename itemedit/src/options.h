#pragma once
// The command line of itemedit, read without side effects: what main is to do, in order.

#include <cstdint>
#include <string_view>
#include <vector>

inline constexpr std::string_view kHelpText =
    "\n\nOptions:\n\n"
    "\t-capture   -- display dialog over current screen\n"
    "\t-mouseX ## -- set mouse X position on dialog popup\n"
    "\t-mouseY ## -- set mouse Y position on dialog popup\n"
    "\t-help      -- display this information\n";

struct OptionAction {
  enum class Kind { kCapture, kMouseColumn, kMouseRow };
  Kind kind;
  std::int16_t value = 0;  // the 0-based cell for the pointer options
};

struct ItemEditorOptions {
  // "-help" was met: print the help text and end; the actions before it are dropped.
  bool help = false;
  std::vector<OptionAction> actions;
};

// Arguments after the program name, first to last. Arguments that are no option are ignored; a
// pointer option given last, without its value, is ignored too.
ItemEditorOptions ParseOptions(const std::vector<std::string_view>& arguments);
