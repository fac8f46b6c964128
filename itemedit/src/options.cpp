/*
 * Reads the arguments once, first to last, into an ItemEditorOptions. Capture and pointer options
 * are queued as actions in their order, while table options pass through AddTableCommand, which
 * lets one command stand, or one export given in two halves. "-file", "-plain" and "-force" are
 * only noted in the loop and checked against the table command after it, so they may come before
 * or after the option they belong to. Help, version and errors return at once, so the first of
 * them met in the loop decides the result.
 */
#include "options.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "item_file.h"
#include "program/option_words.h"
#include "util/decimal.h"

namespace {

// What an argument that ends the reading leaves: the actions before it are dropped.
ItemEditorOptions EndedBy(auto mark) {
  // Starts from a fresh object, so a table command and modifiers already read are dropped as well,
  // and the caller finds just the one mark set.
  ItemEditorOptions options;
  mark(options);
  return options;
}

// "-json" alone is an export to the standard output; with "-export" it picks the form, once.
std::optional<std::string> AddTableCommand(ItemEditorOptions& options, TableCommand command, bool& joined) {
  if (!options.table) {
    options.table = std::move(command);
    return std::nullopt;
  }
  TableCommand& table = *options.table;
  // Two exports join only if exactly one of them is JSON: "-json -export a" and "-export a -json"
  // both end as JSON written to a, while "-export a -export b" is refused.
  const bool jsonMeetsExport = !joined && table.kind == TableCommand::Kind::kExport &&
                               command.kind == TableCommand::Kind::kExport && (table.json != command.json);
  if (!jsonMeetsExport) return "use one of -export, -import and -text";
  // The joined mark stops a third part: in "-json -export a -export b" the last option differs in
  // form from the joined command again and would otherwise replace a with b.
  joined = true;
  // Depends on which half came second. "-json" changes the form and keeps the file; "-export"
  // brings the file that replaces the "-" set by "-json".
  if (command.json) {
    table.json = true;
  } else {
    table.file = std::move(command.file);
  }
  return std::nullopt;
}

// "-plain" and "-force" go with the one table command they change.
ItemEditorOptions WithTableModifiers(ItemEditorOptions options) {
  TableCommand* table = options.table ? &*options.table : nullptr;
  // Must be worked out after the whole command line is read, since a later "-json" can still turn
  // a CSV export into JSON: "-export a -plain -json" is refused. Without a table command both
  // tests are false, so either modifier alone is refused too.
  const bool exportsCsv = table != nullptr && table->kind == TableCommand::Kind::kExport && !table->json;
  const bool imports = table != nullptr && table->kind == TableCommand::Kind::kImport;
  if (options.plain && !exportsCsv) {
    return EndedBy([](ItemEditorOptions& ended) { ended.usageError = "-plain goes with a CSV -export"; });
  }
  if (options.force && !imports) {
    return EndedBy([](ItemEditorOptions& ended) { ended.usageError = "-force goes with -import"; });
  }
  if (table != nullptr) {
    table->plain = options.plain;
    table->force = options.force;
  }
  return options;
}

}  // namespace

ItemEditorOptions ParseOptions(const std::vector<std::string_view>& arguments, const NameExists& exists) {
  ItemEditorOptions options;
  bool tableJoined = false;
  std::optional<std::string> itemFile;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    // What follows "--" is no option, and itemedit takes no other arguments.
    if (argument == "--") break;
    // The single-minus spellings match in any letter case, "--help" only as written.
    if (IsAnyOfIgnoringCase(argument, {"-help", "-h", "-?"}) || argument == "--help") {
      return EndedBy([](ItemEditorOptions& ended) { ended.help = true; });
    }
    if (argument == "--version") return EndedBy([](ItemEditorOptions& ended) { ended.version = true; });
    if (IsAnyOfIgnoringCase(argument, {"-capture", "-c"})) {
      options.actions.push_back({OptionAction::Kind::kCapture});
      continue;
    }
    if (argument == "-plain" || argument == "-force") {
      (argument == "-plain" ? options.plain : options.force) = true;
      continue;
    }
    std::optional<TableCommand> table;
    if (argument == "-file") {
      if (i + 1 == arguments.size()) {
        return EndedBy([](ItemEditorOptions& ended) { ended.usageError = "-file needs a file"; });
      }
      // The next argument is the file whatever it looks like, so "-file -json" names a file
      // "-json". Given twice, the last one counts.
      itemFile = std::string(arguments[++i]);
      continue;
    }
    if (IsAnyOf(argument, {"-export", "-import"})) {
      if (i + 1 == arguments.size()) {
        return EndedBy([&](ItemEditorOptions& ended) { ended.usageError = std::string(argument) + " needs a file"; });
      }
      table = TableCommand{argument == "-export" ? TableCommand::Kind::kExport : TableCommand::Kind::kImport,
                           std::string(arguments[++i])};
    } else if (argument == "-json") {
      table = TableCommand{TableCommand::Kind::kExport, "-", true};
    } else if (argument == "-text") {
      // Here too the next argument is taken without a look at it: "-text -plain" reads a file
      // called "-plain". Only as the last argument does "-text" fall back to the default name.
      table = TableCommand{TableCommand::Kind::kText,
                           i + 1 < arguments.size() ? std::string(arguments[++i]) : kItemFileName};
    }
    if (table) {
      if (auto error = AddTableCommand(options, std::move(*table), tableJoined)) {
        return EndedBy([&](ItemEditorOptions& ended) { ended.usageError = std::move(error); });
      }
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
  if (itemFile) {
    // Quietly editing items.dat instead would change a file that was not meant.
    if (!options.table || options.table->kind == TableCommand::Kind::kText) {
      return EndedBy([](ItemEditorOptions& ended) {
        ended.usageError = "-file goes with -export or -import (the form edits ./items.dat, -text reads its FILE)";
      });
    }
    options.table->itemFile = std::move(*itemFile);
  }
  // The modifiers are checked after "-file", so when both are misplaced the message is about
  // "-file".
  return WithTableModifiers(std::move(options));
}
