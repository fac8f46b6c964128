#include "options.h"

#include <algorithm>
#include <initializer_list>

#include "program/option_words.h"
#include "util/decimal.h"

namespace {

// What an argument that ends the reading leaves: the actions before it are dropped.
ItemEditorOptions EndedBy(auto mark) {
  ItemEditorOptions options;
  mark(options);
  return options;
}

}  // namespace

ItemEditorOptions ParseOptions(const std::vector<std::string_view>& arguments, const NameExists& exists) {
  ItemEditorOptions options;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    // What follows "--" is no option, and itemedit takes no other arguments.
    if (argument == "--") break;
    if (IsAnyOfIgnoringCase(argument, {"-help", "-h", "-?"}) || argument == "--help") {
      return EndedBy([](ItemEditorOptions& ended) { ended.help = true; });
    }
    if (argument == "--version") return EndedBy([](ItemEditorOptions& ended) { ended.version = true; });
    if (IsAnyOfIgnoringCase(argument, {"-capture", "-c"})) {
      options.actions.push_back({OptionAction::Kind::kCapture});
      continue;
    }
    const bool column = IsAnyOf(argument, {"-mouseX", "-mX", "-X"});
    const bool row = IsAnyOf(argument, {"-mouseY", "-mY", "-Y"});
    if (column || row) {
      if (i + 1 < arguments.size()) {
        const auto value = static_cast<std::int16_t>(ParseDecimal(arguments[++i]));
        options.actions.push_back({column ? OptionAction::Kind::kMouseColumn : OptionAction::Kind::kMouseRow, value});
      }
    } else if (IsUnknownOption(argument, exists)) {
      return EndedBy([&](ItemEditorOptions& ended) { ended.unknownOption = std::string(argument); });
    }
  }
  return options;
}
