// Arbitrary argument vectors through screenxfer's option reading, checked against the option
// table walked here: "-help", "--help", "--version" and an unknown option (a minus sign, no
// such file) stop the examination, a value option takes the next argument whatever it is (and
// is left out when last), values are the low 16 bits of their decimal reading, the first two
// plain arguments are the files and "-destFile" replaces the second; after "--" every argument
// is a plain one.
#include <algorithm>
#include <cstdlib>
#include <initializer_list>

#include "argument_vector.h"
#include "command_line.h"
#include "util/decimal.h"

namespace {

CommandLine Expected(std::span<const std::string_view> arguments) {
  CommandLine line;
  const auto takeFile = [&line](std::string_view a) {
    if (!line.sourceFile) {
      line.sourceFile = std::string(a);
    } else if (!line.destinationFile) {
      line.destinationFile = std::string(a);
    }
  };
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view a = arguments[i];
    if (a == "--") {
      std::ranges::for_each(arguments.subspan(i + 1), takeFile);
      return line;
    }
    if (IsIgnoringCase(a, {"-help", "-h", "-?"}) || a == "--help") {
      line.helpRequested = true;
      return line;
    }
    if (a == "--version") {
      line.versionRequested = true;
      return line;
    }
    const bool mouseX = Is(a, {"-mouseX", "-mX", "-X"});
    const bool mouseY = Is(a, {"-mouseY", "-mY", "-Y"});
    const bool destFile = Is(a, {"-destFile", "-dF"});
    const bool srceEntry = Is(a, {"-srceEntry", "-sE"});
    const bool destEntry = Is(a, {"-destEntry", "-dE"});
    if (IsIgnoringCase(a, {"-capture", "-c"})) {
      line.capture = true;
    } else if (Is(a, {"-noAppend", "-nA"})) {
      line.appendAllowed = false;
    } else if (mouseX || mouseY || destFile || srceEntry || destEntry) {
      if (i + 1 == arguments.size()) break;
      const std::string_view value = arguments[++i];
      const std::int16_t number = LowSixteenBitsOfDecimal(value);
      if (mouseX) line.pointerMoves.push_back({PointerMove::Axis::kColumn, number});
      if (mouseY) line.pointerMoves.push_back({PointerMove::Axis::kRow, number});
      if (destFile) line.destinationFile = std::string(value);
      if (srceEntry) line.sourceEntry = number;
      if (destEntry) line.destinationEntry = number;
    } else if (a.starts_with('-') && !ExistsWhenEven(a)) {
      line.unknownOption = std::string(a);
      return line;
    } else {
      takeFile(a);
    }
  }
  return line;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const ArgumentVector vector(data, size);
  const std::span<const std::string_view> arguments = vector.Arguments();
  if (ParseCommandLine(arguments, ExistsWhenEven) != Expected(arguments)) std::abort();
  for (std::string_view argument : arguments) {
    if (static_cast<std::int16_t>(ParseDecimal(argument)) != LowSixteenBitsOfDecimal(argument)) std::abort();
  }
  return 0;
}
