// ImportJson (item_import.h): each object of the array is a table of one row under its own
// member names, read as the CSV rows are.
#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "input_quote.h"
#include "item_import.h"

namespace {

using Json = nlohmann::ordered_json;

// Where the byte at offset stands.
CsvPlace PlaceOf(std::string_view text, std::size_t offset) {
  CsvPlace place;
  for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte == '\n') {
      ++place.line;
      place.column = 1;
    } else if ((byte & 0xC0) != 0x80) {
      ++place.column;
    }
  }
  return place;
}

// A table is two levels deep: an array of objects of strings and numbers.
constexpr int kTableDepth = 2;
// The parser's account of an error ends with what it last read, which may be a long string.
constexpr std::size_t kLongestParserWords = 120;

struct ObjectScan {
  std::vector<CsvPlace> places;  // where each object of the top-level array begins
  std::optional<ImportRefusal> tooDeep;
};

// Read without the parser, which would nest as deep as the text does.
ObjectScan ScanObjects(std::string_view text) {
  ObjectScan scan;
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') ++i;
      if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (depth == kTableDepth) {
        scan.tooDeep = ImportRefusal{PlaceOf(text, i), "a value nested deeper than a table's array of objects"};
        return scan;
      }
      if (c == '{' && depth == 1) scan.places.push_back(PlaceOf(text, i));
      ++depth;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return scan;
}

// A member's value as the table's cell: strings as they are, whole numbers in decimal.
std::optional<std::string> CellText(const Json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_number_integer()) return value.dump();
  return std::nullopt;
}

}  // namespace

std::optional<ImportRefusal> ImportJson(std::string_view text, std::span<ItemRecord> records) {
  ObjectScan scan = ScanObjects(text);
  if (scan.tooDeep) return std::move(scan.tooDeep);
  const std::vector<CsvPlace>& places = scan.places;
  Json document;
  try {
    document = Json::parse(text);
  } catch (const Json::parse_error& error) {
    // Its own words, without its own account of the place.
    const std::string what = error.what();
    return ImportRefusal{PlaceOf(text, error.byte == 0 ? 0 : error.byte - 1),
                         ShortenedInput(what.substr(what.find(": ") + 2), kLongestParserWords)};
  } catch (const Json::out_of_range& error) {
    // A number too large for any type, which the parser names without a place.
    const std::string what = error.what();
    return ImportRefusal{{}, ShortenedInput(what.substr(what.find("] ") + 2), kLongestParserWords)};
  }
  if (!document.is_array()) return ImportRefusal{{}, "not an array of one object per item"};
  TableImport import(records);
  for (std::size_t i = 0; i < document.size(); ++i) {
    const Json& object = document[i];
    const CsvPlace place = i < places.size() ? places[i] : CsvPlace{};
    if (!object.is_object()) return ImportRefusal{place, "element " + std::to_string(i + 1) + " is not an object"};
    CsvRecord names;
    CsvRecord values;
    for (const auto& [name, value] : object.items()) {
      const std::optional<std::string> cell = CellText(value);
      if (!cell) {
        return ImportRefusal{place, ShortenedInput(name, kQuotedCharacters) + ": " +
                                        ShortenedInput(value.dump(), kQuotedCharacters) +
                                        " is neither a string nor a whole number"};
      }
      names.push_back({name, place});
      values.push_back({*cell, place});
    }
    if (names.empty()) continue;
    if (auto refusal = import.Columns(names)) return refusal;
    if (auto refusal = import.Row(values)) return refusal;
  }
  import.Finish();
  return std::nullopt;
}
