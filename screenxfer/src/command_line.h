#pragma once
// The command line of screenxfer: [srceFile [destFile]] [options], in any order. Reading it
// has no effects; the program applies what it found.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "program/unknown_option.h"

// "-mouseX" / "-mouseY": a 0-based cell for one coordinate of the pointer, the other kept.
struct PointerMove {
  enum class Axis { kColumn, kRow };
  Axis axis;
  std::int16_t cell;
  bool operator==(const PointerMove&) const = default;
};

struct CommandLine {
  // "-help" (or "--help"), "--version" and an unknown option end the reading: what follows
  // them is not looked at.
  bool helpRequested = false;
  bool versionRequested = false;
  std::optional<std::string> unknownOption;
  std::optional<std::string> sourceFile;
  std::optional<std::string> destinationFile;
  // Below 1 (source) and below 0 (destination) count as not given; destination 0 appends.
  std::int16_t sourceEntry = -1;
  std::int16_t destinationEntry = -1;
  bool capture = false;
  bool appendAllowed = true;
  std::vector<PointerMove> pointerMoves;  // in the order given
  bool operator==(const CommandLine&) const = default;
};

// The arguments after the program's name. An option that takes a value consumes the next
// argument whatever it is; one given last, without a value, is left out. A plain argument that
// begins with a minus sign is an unknown option unless a file of that name exists.
CommandLine ParseCommandLine(std::span<const std::string_view> arguments, const NameExists& exists);
