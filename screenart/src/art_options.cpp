/*
 * Sorts a command's arguments into options and plain ones, driven by a table that holds each
 * option's name, commands and parser. ReadCommandLine walks the arguments once, and the table's
 * functions check each value and store it in ArtOptions. Whatever is wrong with an option ends the
 * walk with a UsageError. A repeated option overwrites its earlier value, except -comment, which
 * collects lines.
 */
#include "art_options.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "console/cp437_text.h"

namespace {

constexpr int kLargestScale = 8;
// Far wider and taller than any art, yet in the reader's range.
constexpr int kWidest = 9999;
constexpr int kLowestTop = 1000000;
constexpr std::size_t kAuthorRoom = 20;
constexpr std::size_t kGroupRoom = 20;
constexpr std::size_t kCommentRoom = 64;
// The message under -comment spells this number out, so the two must change together.
constexpr std::size_t kMostComments = 255;

// One row of the table. The value text completes the message "needs ...", and take parses the
// typed value, then stores it or throws.
struct Option {
  std::string_view name;
  std::string_view value;  // what it needs, as the message says it
  std::vector<std::string_view> commands;
  std::function<void(ArtOptions&, const std::string&)> take;
};

int WholeNumber(std::string_view option, std::string_view text, int smallest, int largest) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character that does not fit, so the end is compared too: "12x"
  // yields 12 and is still refused. A number too large for an int comes back as an error.
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < smallest || value > largest) {
    throw UsageError(std::string(option) + " takes a number from " + std::to_string(smallest) + " to " +
                     std::to_string(largest) + ", not \"" + std::string(text) + "\"");
  }
  return value;
}

[[noreturn]] void WrongWord(std::string_view option, std::string_view words, const std::string& value) {
  throw UsageError(std::string(option) + " takes " + std::string(words) + ", not \"" + value + "\"");
}

// SAUCE texts are code page 437 in a room of their own.
std::string SauceText(std::string_view option, const std::string& value, std::size_t room) {
  // Measured after conversion, when each character is one byte: twenty letters "é" are 40 bytes of
  // UTF-8 yet fit a room of 20.
  const std::optional<std::string> text = Cp437OfUtf8(value);
  if (!text) throw UsageError(std::string(option) + " \"" + value + "\" has characters that code page 437 lacks");
  if (text->size() > room) {
    throw UsageError(std::string(option) + " holds at most " + std::to_string(room) + " characters");
  }
  return *text;
}

// Returns the same array at each call, which ReadCommandLine needs when it compares an iterator
// from one call with the end from another.
const std::array<Option, 12>& Options() {
  static const std::array<Option, 12> options = {{
      {"-name", "a name", {"import", "new"}, [](ArtOptions& o, const std::string& v) { o.name = v; }},
      {"-encoding",
       "cp437 or utf8",
       {"import", "info"},
       [](ArtOptions& o, const std::string& v) {
         if (v == "cp437") o.reading.encoding = TextEncoding::kCp437;
         else if (v == "utf8") o.reading.encoding = TextEncoding::kUtf8;
         else WrongWord("-encoding", "cp437 or utf8", v);
       }},
      {"-width",
       "a number of columns",
       {"import", "info"},
       [](ArtOptions& o, const std::string& v) { o.reading.width = WholeNumber("-width", v, 1, kWidest); }},
      // From 1, as the art's rows and columns are counted.
      {"-top",
       "a row",
       {"import"},
       [](ArtOptions& o, const std::string& v) { o.reading.window.top = WholeNumber("-top", v, 1, kLowestTop) - 1; }},
      {"-left",
       "a column",
       {"import"},
       [](ArtOptions& o, const std::string& v) { o.reading.window.left = WholeNumber("-left", v, 1, kWidest) - 1; }},
      {"-format",
       "a format",
       {"export", "import", "info"},
       [](ArtOptions& o, const std::string& v) {
         // Borrows the file name lookup, so "XB" becomes "file.XB" and any case will do. "png"
         // passes here, and SourceFormat refuses it for standard input.
         o.format = FormatOfName("file." + v);
         if (!o.format) WrongWord("-format", "ans, bin, xb or png", v);
       }},
      {"-spacing",
       "8 or 9",
       {"export", "sheet"},
       [](ArtOptions& o, const std::string& v) {
         if (v != "8" && v != "9") WrongWord("-spacing", "8 or 9", v);
         // The value is a single digit by now, so subtracting '0' gives 8 or 9.
         o.look.spacing = v[0] - '0';
       }},
      {"-aspect",
       "dos or square",
       {"export", "sheet"},
       [](ArtOptions& o, const std::string& v) {
         if (v != "dos" && v != "square") WrongWord("-aspect", "dos or square", v);
         o.look.dosAspect = v == "dos";
       }},
      {"-scale",
       "a scale",
       {"export", "sheet"},
       [](ArtOptions& o, const std::string& v) {
         // Both fields are set each time, so a later "-scale 2" also undoes an earlier "-scale
         // 1/2".
         o.look.halved = v == "1/2";
         o.look.scale = o.look.halved ? 1 : WholeNumber("-scale", v, 1, kLargestScale);
       }},
      {"-author",
       "a name",
       {"export"},
       [](ArtOptions& o, const std::string& v) { o.credits.author = SauceText("-author", v, kAuthorRoom); }},
      {"-group",
       "a name",
       {"export"},
       [](ArtOptions& o, const std::string& v) { o.credits.group = SauceText("-group", v, kGroupRoom); }},
      {"-comment",
       "a line of text",
       {"export"},
       [](ArtOptions& o, const std::string& v) {
         // Tested before adding, so the 255th line is taken and the 256th refused.
         if (o.credits.comments.size() == kMostComments) throw UsageError("at most 255 -comment lines");
         o.credits.comments.push_back(SauceText("-comment", v, kCommentRoom));
       }},
  }};
  return options;
}

}  // namespace

CommandLine ReadCommandLine(std::string_view command, std::span<const std::string_view> arguments) {
  CommandLine line;
  std::size_t i = 0;
  for (; i < arguments.size() && arguments[i] != kOptionsEnd; ++i) {
    const auto option = std::ranges::find(Options(), arguments[i], &Option::name);
    // A word that is not in the table is no error here: a mistyped "-widht" becomes a plain
    // argument, counted in beforeOptionsEnd.
    if (option == Options().end()) {
      line.plain.emplace_back(arguments[i]);
      continue;
    }
    // Comes before the test for a value, so an option of another command is reported as such even
    // when its value is lacking too.
    if (std::ranges::find(option->commands, command) == option->commands.end()) {
      std::string commands;
      for (const std::string_view c : option->commands) commands += (commands.empty() ? "" : " and ") + std::string(c);
      throw UsageError(std::string(option->name) + " belongs to " + commands);
    }
    if (i + 1 >= arguments.size()) {
      throw UsageError(std::string(option->name) + " needs " + std::string(option->value));
    }
    // Steps over the value, whatever it looks like: in "-name -- x" the "--" becomes the name and
    // does not end the options.
    option->take(line.options, std::string(arguments[++i]));
  }
  // Must be taken before the rest is appended. For "a -- -top" it is 1, i stands at "--", and the
  // + 1 below skips that, leaving "a" and "-top" as plain.
  line.beforeOptionsEnd = line.plain.size();
  if (i < arguments.size())
    line.plain.insert(line.plain.end(), arguments.begin() + static_cast<std::ptrdiff_t>(i) + 1, arguments.end());
  return line;
}
