#include "options.h"

#include <algorithm>
#include <initializer_list>

#include "util/decimal.h"

namespace {

char FoldToUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool EqualsFolded(std::string_view argument, std::string_view name) {
  return std::ranges::equal(argument, name, [](char a, char b) { return FoldToUpper(a) == FoldToUpper(b); });
}

bool IsAnyOf(std::string_view argument, std::initializer_list<std::string_view> names, bool foldCase) {
  return std::ranges::any_of(
      names, [&](std::string_view name) { return foldCase ? EqualsFolded(argument, name) : argument == name; });
}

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
    if (IsAnyOf(argument, {"-help", "-h", "-?"}, true) || argument == "--help") {
      return EndedBy([](ItemEditorOptions& ended) { ended.help = true; });
    }
    if (argument == "--version") return EndedBy([](ItemEditorOptions& ended) { ended.version = true; });
    if (IsAnyOf(argument, {"-capture", "-c"}, true)) {
      options.actions.push_back({OptionAction::Kind::kCapture});
      continue;
    }
    const bool column = IsAnyOf(argument, {"-mouseX", "-mX", "-X"}, false);
    const bool row = IsAnyOf(argument, {"-mouseY", "-mY", "-Y"}, false);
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
