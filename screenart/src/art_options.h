#pragma once
// The options of screenart's commands, in any place after the command, each with the commands
// it belongs to; what is not an option is a plain argument.

#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "art_formats.h"
#include "art_reading.h"
#include "png_look.h"
#include "sauce.h"

// A command line that cannot be run as it stands; said with a pointer to -help.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct ArtOptions {
  std::optional<std::string> name;  // UTF-8, as typed
  ArtReading reading;
  std::optional<ArtFormat> format;
  PngLook look;
  SauceCredits credits;  // code page 437
};

// "--" ends the options: what follows it is plain, whatever it looks like.
inline constexpr std::string_view kOptionsEnd = "--";

struct CommandLine {
  std::vector<std::string> plain;
  std::size_t beforeOptionsEnd = 0;  // the plain ones before "--", which alone may be mistyped options
  ArtOptions options;
};

// Throws UsageError for an option without its value, a value it cannot take, or an option that
// does not belong to the command.
CommandLine ReadCommandLine(std::string_view command, std::span<const std::string_view> arguments);
