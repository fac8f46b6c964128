/*
 * Writes one record as CSV text, and reads CSV text into records whose fields know where they
 * began. Reading is one pass: the record loop asks for a field, then decides by the character that
 * stopped it whether the record goes on. Byte offset, line and column move together, so the place
 * of a field or a refusal needs no second scan. The first refusal ends the reading.
 */
#include "csv_table.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace {

bool NeedsQuotes(std::string_view field) { return field.find_first_of(",\"\r\n") != std::string_view::npos; }

class CsvReader {
 public:
  explicit CsvReader(std::string_view text) : text_(text) {
    // The mark goes before counting starts, so the first field still stands at column 1.
    if (text_.starts_with("\xEF\xBB\xBF")) text_.remove_prefix(3);
  }

  CsvTable Read() {
    CsvTable table;
    while (!AtEnd()) {
      CsvRecord record;
      while (true) {
        std::optional<CsvField> field = ReadField(table);
        // The record being read is dropped; those completed before the refusal stay in the table.
        if (!field) return table;
        record.push_back(std::move(*field));
        if (AtEnd()) break;
        if (Peek() == ',') {
          // A field follows a comma even at the end of the text: "a," gives "a" and an empty
          // field.
          Advance();
          continue;
        }
        SkipLineEnd();
        break;
      }
      table.records.push_back(std::move(record));
    }
    return table;
  }

 private:
  bool AtEnd() const { return at_ == text_.size(); }
  char Peek() const { return text_[at_]; }
  bool AtLineEnd() const {
    return Peek() == '\n' || (Peek() == '\r' && at_ + 1 < text_.size() && text_[at_ + 1] == '\n');
  }

  void Advance() {
    // UTF-8 continuation bytes and the CR of a CRLF add no column, so C3 A9 counts as one. at_ has
    // already moved on, so Peek() below sees the byte after this one.
    const auto byte = static_cast<std::uint8_t>(text_[at_++]);
    if (byte == '\n') {
      ++place_.line;
      place_.column = 1;
    } else if ((byte & 0xC0) != 0x80 && (byte != '\r' || AtEnd() || Peek() != '\n')) {
      ++place_.column;
    }
  }

  void SkipLineEnd() {
    if (Peek() == '\r') Advance();
    Advance();
  }

  std::nullopt_t Refuse(CsvTable& table, CsvPlace place, std::string reason) {
    table.refusal = CsvRefusal{place, std::move(reason)};
    return std::nullopt;
  }

  std::optional<CsvField> ReadField(CsvTable& table) {
    CsvField field{{}, place_};
    if (!AtEnd() && Peek() == '"') return ReadQuoted(table, field);
    while (!AtEnd() && Peek() != ',' && !AtLineEnd()) {
      if (Peek() == '"') return Refuse(table, place_, "a quote inside a field that does not begin with one");
      if (Peek() == '\r') return Refuse(table, place_, "a carriage return without a line feed outside quotes");
      field.text += Peek();
      Advance();
    }
    return field;
  }

  std::optional<CsvField> ReadQuoted(CsvTable& table, CsvField& field) {
    Advance();
    while (true) {
      if (AtEnd()) return Refuse(table, field.place, "a quoted field that is never closed");
      // The first quote of a pair is skipped and the second falls through to be appended; a lone
      // one ends the field.
      if (Peek() == '"') {
        Advance();
        if (AtEnd() || Peek() != '"') break;
      }
      field.text += Peek();
      Advance();
    }
    if (!AtEnd() && Peek() != ',' && !AtLineEnd()) return Refuse(table, place_, "text after a field's closing quote");
    return std::move(field);
  }

  std::string_view text_;
  std::size_t at_ = 0;
  CsvPlace place_;
};

}  // namespace

std::string CsvRecordText(std::span<const std::string> fields) {
  std::string text;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) text += ',';
    if (!NeedsQuotes(fields[i])) {
      text += fields[i];
      continue;
    }
    text += '"';
    for (char c : fields[i]) {
      if (c == '"') text += '"';
      text += c;
    }
    text += '"';
  }
  return text + "\r\n";
}

CsvTable ReadCsv(std::string_view text) { return CsvReader(text).Read(); }
