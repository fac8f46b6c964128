// Arbitrary argument vectors through itemedit's option reading, checked against the option
// table walked here: "-help", "--help", "--version" and an unknown option (a minus sign, no
// such file) stop the examination and drop what came before, a pointer option takes the next
// argument whatever it is (and is ignored when last), its value is the low 16 bits of the
// decimal reading, "--" ends the examination and keeps what came before, the table commands
// ("-export FILE", "-import FILE", "-json", "-text [FILE]") are one command ("-json" may join
// "-export" once), a second or a file-less one ends the examination with a usage error, "-file
// ITEMS" goes with "-export" or "-import" (without a value it ends the examination, and beside no
// table command or "-text" it is a usage error at the end), as are "-plain" without a CSV export
// and "-force" without an import, and every other argument is ignored.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "argument_vector.h"
#include "options.h"

namespace {

ItemEditorOptions UsageError() {
  ItemEditorOptions ended;
  ended.usageError = "";
  return ended;
}

ItemEditorOptions Expected(std::span<const std::string_view> arguments) {
  ItemEditorOptions options;
  bool exportFile = false;
  bool json = false;
  bool otherTable = false;
  bool text = false;
  bool imports = false;
  bool itemFile = false;
  bool plain = false;
  bool force = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view a = arguments[i];
    if (a == "--") break;
    if (a == "-plain" || a == "-force") {
      (a == "-plain" ? plain : force) = true;
      continue;
    }
    if (a == "-file") {
      if (i + 1 == arguments.size()) return UsageError();
      itemFile = true;
      ++i;
      continue;
    }
    if (a == "-export" || a == "-import" || a == "-json" || a == "-text") {
      if ((a == "-export" || a == "-import") && i + 1 == arguments.size()) return UsageError();
      const bool joins = (a == "-export" && json && !exportFile && !otherTable) ||
                         (a == "-json" && exportFile && !json && !otherTable);
      if ((exportFile || json || otherTable) && !joins) return UsageError();
      if (a == "-export") exportFile = true;
      if (a == "-json") json = true;
      if (a == "-import" || a == "-text") otherTable = true;
      if (a == "-text") text = true;
      if (a == "-import") imports = true;
      if (a != "-json" && i + 1 < arguments.size()) ++i;
      options.table = TableCommand{};
      continue;
    }
    if (IsIgnoringCase(a, {"-help", "-h", "-?"}) || a == "--help" || a == "--version") {
      ItemEditorOptions ended;
      ended.help = a != "--version";
      ended.version = a == "--version";
      return ended;
    }
    if (IsIgnoringCase(a, {"-capture", "-c"})) {
      options.actions.push_back({OptionAction::Kind::kCapture});
      continue;
    }
    const bool column = Is(a, {"-mouseX", "-mX", "-X"});
    const bool row = Is(a, {"-mouseY", "-mY", "-Y"});
    if ((column || row) && i + 1 < arguments.size()) {
      options.actions.push_back({column ? OptionAction::Kind::kMouseColumn : OptionAction::Kind::kMouseRow,
                                 LowSixteenBitsOfDecimal(arguments[++i])});
    } else if (!column && !row && a.starts_with('-') && !ExistsWhenEven(a)) {
      ItemEditorOptions ended;
      ended.unknownOption = std::string(a);
      return ended;
    }
  }
  if (itemFile && (!options.table || text)) return UsageError();
  if ((plain && (!exportFile || json)) || (force && !imports)) return UsageError();
  return options;
}

bool Same(const ItemEditorOptions& a, const ItemEditorOptions& b) {
  return a.help == b.help && a.version == b.version && a.unknownOption == b.unknownOption &&
         a.usageError.has_value() == b.usageError.has_value() && a.table.has_value() == b.table.has_value() &&
         std::ranges::equal(a.actions, b.actions, [](const OptionAction& x, const OptionAction& y) {
           return x.kind == y.kind && x.value == y.value;
         });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const ArgumentVector vector(data, size);
  const std::vector<std::string_view> arguments(vector.Arguments().begin(), vector.Arguments().end());
  if (!Same(ParseOptions(arguments, ExistsWhenEven), Expected(vector.Arguments()))) std::abort();
  return 0;
}
