#pragma once
// Tables as comma-separated values (RFC 4180): fields separated by commas, records by line ends,
// a field that holds a comma, a quote or a line end written in quotes, with each quote doubled.
// Records are written with CRLF; CRLF and LF are read alike, and a UTF-8 byte order mark at the
// start is passed over, as spreadsheets write one.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

std::string CsvRecordText(std::span<const std::string> fields);

// Where a character of the text stands: line and column from 1, columns counted in characters.
struct CsvPlace {
  int line = 1;
  int column = 1;
};

struct CsvField {
  std::string text;
  CsvPlace place;  // of its first character (the opening quote of a quoted field)
};
using CsvRecord = std::vector<CsvField>;

struct CsvRefusal {
  CsvPlace place;
  std::string reason;
};

struct CsvTable {
  std::vector<CsvRecord> records;  // an empty line is a record of one empty field
  std::optional<CsvRefusal> refusal;
};
CsvTable ReadCsv(std::string_view text);
