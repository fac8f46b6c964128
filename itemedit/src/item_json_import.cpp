// ImportJson (item_import.h): each object of the array is a table of one row under its own
// member names, read as the CSV rows are.
#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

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

// Where each object of the top-level array begins.
std::vector<CsvPlace> ObjectPlaces(std::string_view text) {
  std::vector<CsvPlace> places;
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
      if (c == '{' && depth == 1) places.push_back(PlaceOf(text, i));
      ++depth;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return places;
}

// A member's value as the table's cell: strings as they are, whole numbers in decimal.
std::optional<std::string> CellText(const Json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_number_integer()) return value.dump();
  return std::nullopt;
}

}  // namespace

std::optional<ImportRefusal> ImportJson(std::string_view text, std::span<ItemRecord> records) {
  Json document;
  try {
    document = Json::parse(text);
  } catch (const Json::parse_error& error) {
    // Its own words, without its own account of the place.
    const std::string what = error.what();
    return ImportRefusal{PlaceOf(text, error.byte == 0 ? 0 : error.byte - 1), what.substr(what.find(": ") + 2)};
  }
  if (!document.is_array()) return ImportRefusal{{}, "not an array of one object per item"};
  const std::vector<CsvPlace> places = ObjectPlaces(text);
  TableImport import(records);
  for (std::size_t i = 0; i < document.size(); ++i) {
    const Json& object = document[i];
    const CsvPlace place = i < places.size() ? places[i] : CsvPlace{};
    if (!object.is_object()) return ImportRefusal{place, "element " + std::to_string(i + 1) + " is not an object"};
    CsvRecord names;
    CsvRecord values;
    for (const auto& [name, value] : object.items()) {
      const std::optional<std::string> cell = CellText(value);
      if (!cell) return ImportRefusal{place, name + ": " + value.dump() + " is neither a string nor a whole number"};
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
