/*
 * Checks that ReadCsv splits text into the expected fields and places, and that what CsvRecordText
 * writes reads back unchanged. Texts reduces a table to its bare strings so that whole tables
 * compare in one step.
 */
#include "csv_table.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct Read {
  std::string text;
  std::vector<std::vector<std::string>> records;
};

std::vector<std::vector<std::string>> Texts(const CsvTable& table) {
  std::vector<std::vector<std::string>> texts;
  for (const CsvRecord& record : table.records) {
    texts.emplace_back();
    for (const CsvField& field : record) texts.back().push_back(field.text);
  }
  return texts;
}

// googletest finds this by the parameter's type and prints the CSV text for a failing case instead
// of the struct's raw bytes.
void PrintTo(const Read& read, std::ostream* out) { *out << ::testing::PrintToString(read.text); }

class CsvReading : public ::testing::TestWithParam<Read> {};

TEST_P(CsvReading, GivesTheFields) {
  const CsvTable table = ReadCsv(GetParam().text);
  ASSERT_FALSE(table.refusal) << table.refusal->reason;
  EXPECT_EQ(Texts(table), GetParam().records);
}

// An empty line is a record with one empty field, while an empty text has no records; a missing
// last line end changes nothing, and a leading byte order mark is dropped.
INSTANTIATE_TEST_SUITE_P(Texts, CsvReading,
                         ::testing::Values(Read{"a,b\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}}},
                                           Read{"a,b\nc,d", {{"a", "b"}, {"c", "d"}}},
                                           Read{"\xEF\xBB\xBFitem\n1\n", {{"item"}, {"1"}}},
                                           Read{",\n\n", {{"", ""}, {""}}},
                                           Read{"\"a,\"\"b\"\"\r\nc\",\"\"\n", {{"a,\"b\"\r\nc", ""}}},
                                           Read{" a , b \n", {{" a ", " b "}}}, Read{"", {}}));

TEST(CsvTable, FieldsKnowTheirLineAndColumnInCharacters) {
  const CsvTable table = ReadCsv("é,\"x\ny\",z\nab,ü€,c");
  ASSERT_FALSE(table.refusal);
  const auto place = [&](std::size_t record, std::size_t field) {
    const CsvPlace at = table.records[record][field].place;
    return std::to_string(at.line) + ':' + std::to_string(at.column);
  };
  EXPECT_EQ(place(0, 0), "1:1");
  EXPECT_EQ(place(0, 1), "1:3");
  EXPECT_EQ(place(0, 2), "2:4");
  EXPECT_EQ(place(1, 0), "3:1");
  // In bytes this would be column 10: ü takes two and € three, yet each counts as one column.
  EXPECT_EQ(place(1, 2), "3:7");
}

TEST(CsvTable, WrittenRecordsReadBackAsTheyWere) {
  const std::vector<std::string> fields = {"plain", "with, comma", "with \"quotes\"", "two\r\nlines", "", " spaced "};
  const std::string text = CsvRecordText(fields);
  // Commas, quotes and line breaks call for quoting; the empty and the spaced field go out bare.
  EXPECT_EQ(text, "plain,\"with, comma\",\"with \"\"quotes\"\"\",\"two\r\nlines\",, spaced \r\n");
  EXPECT_EQ(Texts(ReadCsv(text + text)), (std::vector<std::vector<std::string>>{fields, fields}));
}

}  // namespace
