/*
 * Checks that item records survive a trip through the CSV and JSON tables, and that the refused
 * imports tried here leave the records as they were. The round-trip tests build records byte by
 * byte, export them, import the table over other records and compare whole records, so a lost or
 * altered byte fails the test. Further tests pin the exact output, the guard for formula-like
 * texts, the division of a record between named columns and raw, and the place and wording of
 * refusals. Random records come from generators with fixed seeds, so a failing round can be
 * repeated with the same bytes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "console/cp437_text.h"
#include "csv_table.h"
#include "item_columns.h"
#include "item_export.h"
#include "item_file_image.h"
#include "item_files.h"
#include "item_import.h"
#include "item_values.h"

namespace {

using Records = std::vector<ItemRecord>;
using namespace item_layout;

// Records of every kind of byte: length bytes within, at and past their room, zero bytes inside
// texts, numbers of every sign, flags of any value, reserved bytes set.
ItemRecord RandomRecord(std::mt19937& random) {
  ItemRecord record{};
  std::uniform_int_distribution<int> byte(0, 255);
  // The whole record is filled first, because the loop below replaces length bytes and nothing
  // else; text bytes, numbers, flags and reserved bytes stay as drawn here.
  for (std::uint8_t& b : record) b = static_cast<std::uint8_t>(byte(random));
  for (const ItemColumn& column : ItemColumns()) {
    if (column.kind != ItemColumn::Kind::kText || random() % 4 == 0) continue;
    // Gives a length from 0 to room + 2, so a room of 30 gets 0 to 32: mostly lengths that fit,
    // some just past the room. The one text in four skipped above keeps its random byte, which for
    // a room that small is usually far past it.
    record[column.text.lengthOffset] = static_cast<std::uint8_t>(random() % (column.text.room + 3));
  }
  // About one record in three ends in zeros from byte 167 on. Purely random bytes would
  // practically never give such a run, so the export would not be tried on an empty tail.
  if (random() % 3 == 0) std::fill(record.begin() + 167, record.end(), 0);
  return record;
}

Records RandomRecords(std::mt19937& random) {
  // The records are drawn one after another from the caller's generator, so two calls with the
  // same generator give different records, while the same seed gives the same sequence in the next
  // run.
  Records records(kItemCount);
  for (ItemRecord& record : records) record = RandomRecord(random);
  return records;
}

// The table imported over other records.
Records Imported(const std::string& table, Records onto) {
  // The import works on the parameter's own copy, so the caller's records stay as they were. The
  // message after EXPECT_FALSE is evaluated when the check fails, and then refusal holds a value,
  // so reading through it is valid. ASSERT_FALSE cannot be used in a function that returns a
  // value.
  const std::optional<ImportRefusal> refusal = ImportCsv(table, onto);
  EXPECT_FALSE(refusal) << refusal->place.line << ':' << refusal->place.column << ": " << refusal->reason;
  return onto;
}

TEST(ItemTable, RandomRecordsComeBackByteForByteOverAnyOthers) {
  std::mt19937 random(24);
  for (int round = 0; round < 60; ++round) {
    const Records records = RandomRecords(random);
    const std::string table = ItemsAsCsv(records);
    // Over random records, a byte that the table leaves out would keep the other record's value
    // and show up here. Over zeroed records, the next line catches an import that relies on what
    // was there before.
    EXPECT_EQ(Imported(table, RandomRecords(random)), records) << "round " << round;
    EXPECT_EQ(Imported(table, Records(kItemCount)), records) << "round " << round;
  }
}

TEST(ItemTable, RandomRecordsComeBackByteForByteThroughJsonToo) {
  std::mt19937 random(25);
  for (int round = 0; round < 30; ++round) {
    const Records records = RandomRecords(random);
    Records onto = RandomRecords(random);
    // The target already holds other random records, so the JSON has to carry zero bytes as well
    // as set ones for the comparison to hold.
    const std::optional<ImportRefusal> refusal = ImportJson(ItemsAsJson(records), onto);
    ASSERT_FALSE(refusal) << refusal->reason;
    EXPECT_EQ(onto, records) << "round " << round;
  }
}

TEST(ItemTable, TheSampleItemFileComesBackByteForByte) {
  FileFailure failure;
  // SAMPLES_DIR is a string literal supplied by the build and is joined to the path at compile
  // time. When the read fails, the optional is empty and failure gives the reason for the message
  // below.
  const std::optional<ItemFileImage> sample = ReadItemFileImage(SAMPLES_DIR "/items/items.dat", &failure);
  ASSERT_TRUE(sample) << failure.Reason();
  EXPECT_EQ(Imported(ItemsAsCsv(sample->records), Records(kItemCount)), sample->records);
}

// A record like one the form writes: a weapon with texts, some numbers and one reserved byte.
ItemRecord Sword() {
  ItemRecord record{};
  const std::string name = "Short Sword, \"Sting\"";
  // The length byte comes first and the text starts in the byte after it: 20 goes into byte 0 and
  // the characters into bytes 1 to 20. The rest of the room stays zero, so raw has nothing to
  // report for this name.
  record[kName.lengthOffset] = static_cast<std::uint8_t>(name.size());
  std::copy(name.begin(), name.end(), record.begin() + 1);
  record[kWeapon] = 1;
  // A flag is a whole byte. The value 7, neither 0 nor 1, shows that the export writes the stored
  // number and does not reduce it to yes or no.
  record[kSellable] = 7;
  WriteNumber(record, kGoldValue, -35);
  WriteNumber(record, kWeaponPower, 12);
  // These three bytes are shown by no named column and come out in raw as "76=ff 200=0a0b":
  // decimal offsets, lower-case hexadecimal digits, and neighbouring bytes 200 and 201 joined in
  // one entry.
  record[76] = 0xFF;
  record[200] = 0x0A;
  record[201] = 0x0B;
  return record;
}

TEST(ItemTable, CsvHasTheFormLabelsAndQuotesOnlyWhatNeedsIt) {
  // Of all the fields, the name alone is quoted, because it holds a comma and quotes, and its
  // inner quotes are doubled. Empty texts are empty fields, zero numbers are written as 0, and
  // both lines end in CR LF.
  const std::string table = ItemsAsCsv(Records{Sword()});
  EXPECT_EQ(table,
            "item,name,onAttack,useOnce,armour,weapon,sellable,goldValue,breaksOneIn,armourDefense,weaponPower,"
            "refLabel,toUse,description,questItem,raw\r\n"
            "1,\"Short Sword, \"\"Sting\"\"\",,0,0,1,7,-35,0,0,12,,,,0,76=ff 200=0a0b\r\n");
}

TEST(ItemTable, JsonAndTextHoldTheSameValues) {
  const Records records{Sword(), ItemRecord{}};
  const nlohmann::json json = nlohmann::json::parse(ItemsAsJson(records));
  // This has to be an ASSERT, since the lines below index both elements.
  ASSERT_EQ(json.size(), 2u);
  EXPECT_EQ(json[0]["name"], "Short Sword, \"Sting\"");
  EXPECT_EQ(json[0]["goldValue"], -35);
  EXPECT_EQ(json[0]["sellable"], 7);
  EXPECT_EQ(json[0]["raw"], "76=ff 200=0a0b");
  EXPECT_EQ(json[1]["item"], 2);
  EXPECT_EQ(json[1]["raw"], "");

  // An empty text leaves nothing after its colon, not even a space, and one blank line separates
  // two items. The searches include the neighbouring lines so that order and spacing are checked
  // too.
  const std::string text = ItemsAsText(records);
  EXPECT_NE(text.find("item: 1\nname: Short Sword, \"Sting\"\nonAttack:\nuseOnce: 0\n"), std::string::npos);
  EXPECT_NE(text.find("goldValue: -35\n"), std::string::npos);
  EXPECT_NE(text.find("raw: 76=ff 200=0a0b\n\nitem: 2\n"), std::string::npos);
}

// Texts that a spreadsheet would run as formulas are exported behind one quote, which the import
// takes off again; -plain writes them as they are.
TEST(ItemTable, FormulaLikeTextsAreGuardedAndComeBackByteForByte) {
  // The guard looks at the first character: "a=b" stays bare. A text that already begins with a
  // quote gets a second one, because the import takes one off; without that, "'a" would come back
  // as "a".
  const struct {
    std::string name;
    std::string guarded;
  } cases[] = {
      {"=1+2", "'=1+2"}, {"+1 Sword", "'+1 Sword"},
      {"-x", "'-x"},     {"@SUM(A1)", "'@SUM(A1)"},
      {"'a", "''a"},     {"''", "'''"},
      {"Axe", "Axe"},    {"a=b", "a=b"},
  };
  for (const auto& c : cases) {
    ItemRecord record{};
    const std::string cp437 = Cp437OfUtf8(c.name).value();
    record[kName.lengthOffset] = static_cast<std::uint8_t>(cp437.size());
    std::ranges::copy(cp437, record.begin() + 1);
    const std::string guarded = ItemsAsCsv(Records{record});
    // Skips the header, which ends at the first CR LF. In the row, the column after the name is an
    // empty onAttack, so the first ",," marks the end of the name.
    const std::string row = guarded.substr(guarded.find("\r\n") + 2);
    EXPECT_EQ(row.substr(0, row.find(",,")), "1," + c.guarded) << c.name;
    EXPECT_EQ(Imported(guarded, Records(1)), Records{record}) << c.name;
    // The plain form is checked for its output alone and is not imported again: a name such as
    // "'a" written bare looks the same as a guarded "a".
    const std::string plain = ItemsAsCsv(Records{record}, CsvTexts::kPlain);
    const std::string plainRow = plain.substr(plain.find("\r\n") + 2);
    EXPECT_EQ(plainRow.substr(0, plainRow.find(",,")), "1," + c.name) << c.name;
  }
  // Only texts: a negative number is a number.
  ItemRecord record{};
  // The minus sign would earn a text its quote; here the field has to be exactly -5 between its
  // commas.
  WriteNumber(record, kGoldValue, -5);
  EXPECT_NE(ItemsAsCsv(Records{record}).find(",-5,"), std::string::npos);
}

// Objects may hold only some members, in any order, and each says its own columns.
TEST(ItemTable, JsonObjectsNameTheirOwnColumns) {
  Records records{Sword(), Sword()};
  // The first object changes the gold value of item 2 alone. The second renames item 1 and empties
  // its raw, which clears bytes 76, 200 and 201 and what was left of the longer old name, while
  // the gold value it does not mention stays at -35.
  ASSERT_FALSE(ImportJson(R"([{"goldValue": 7, "item": 2}, {"item": 1, "name": "Bow", "raw": ""}])", records));
  EXPECT_EQ(ReadNumber(records[1], kGoldValue), 7);
  EXPECT_EQ(ColumnValue(records[0], *FindItemColumn("name")), "Bow");
  EXPECT_EQ(RawValue(records[0]), "");
  EXPECT_EQ(ReadNumber(records[0], kGoldValue), -35);
}

TEST(ItemTable, RefusedJsonSaysWhereTheObjectBegins) {
  // A bad value is reported at the opening brace of its object, a syntax error at the point where
  // reading stopped: the text cut off after 11 characters gives 1:12. Nesting is refused at its
  // third level, which is column 3 for bare brackets and column 22 where the brackets are the
  // value of "name".
  const struct {
    std::string json;
    std::string where;
    std::string message;
  } cases[] = {
      {"[\n  {\"item\": 1},\n  {\"item\": 1}\n]", "3:3", "item 1 is given twice (first on line 2)"},
      {"[\n {\"item\": 1, \"name\": 1.5}]", "2:2", "name: 1.5 is neither a string nor a whole number"},
      {"[{\"item\": 1, \"goldValue\": 4294967296}]", "1:2",
       "goldValue: 4294967296 is out of range (-2147483648 to 2147483647)"},
      {"[{\"name\": \"x\"}]", "1:2", "the header row has no column \"item\" for the item numbers"},
      {"[{\"item\": 1, \"price\": 3}]", "1:2",
       "\"price\" is no column of the item table (item, name, onAttack, useOnce, armour, weapon, sellable, "
       "goldValue, breaksOneIn, armourDefense, weaponPower, refLabel, toUse, description, questItem, raw)"},
      {"[{\"item\": 1", "1:12", "syntax error while parsing object - unexpected end of input; expected '}'"},
      {"{\"item\": 1}", "1:1", "not an array of one object per item"},
      {"[3]", "1:1", "element 1 is not an object"},
      {"[{\"item\": 1E400}]", "1:1", "number overflow parsing '1E400'"},
      // As deep as no table is: refused before the parser nests into it.
      {"[{\"item\": 1, \"name\": " + std::string(50000, '[') + std::string(50000, ']') + "}]", "1:22",
       "a value nested deeper than a table's array of objects"},
      {std::string(50000, '[') + std::string(50000, ']'), "1:3",
       "a value nested deeper than a table's array of objects"},
      // What the refusal quotes is cut short.
      {"[{\"item\": 1, \"" + std::string(50000, 'n') + "\": 1.5}]", "1:2",
       std::string(40, 'n') + "...: 1.5 is neither a string nor a whole number"},
      {"[{\"item\": 1, \"name\": \"x" + std::string(50000, 'y'), "1:50024",
       "syntax error while parsing value - invalid string: missing closing quote; last read: '\"x" +
           std::string(32, 'y') + "..."},
  };
  for (const auto& c : cases) {
    Records records{Sword()};
    const std::optional<ImportRefusal> refusal = ImportJson(c.json, records);
    ASSERT_TRUE(refusal) << c.json;
    EXPECT_EQ(std::to_string(refusal->place.line) + ':' + std::to_string(refusal->place.column), c.where) << c.json;
    EXPECT_EQ(refusal->reason, c.message) << c.json;
    // An object that was read without error before the refused one must not have been applied
    // either, so the record has to be the one from before the call.
    EXPECT_EQ(records, Records{Sword()});
  }
}

TEST(ItemTable, TextsAreCodePage437AsUtf8AndBack) {
  ItemRecord record{};
  // Each byte stands for one glyph, including those that are control codes in ASCII: 0x01 is the
  // smiling face and 0x7F the house. Byte 0xFF is the no-break space, which has to stay distinct
  // from the ordinary space 0x20 to come back as the same byte.
  const std::string cp437 = "\x01 Caf\x82 \xDB\xB0 \xE0\x7F\xFF";
  record[kDescription.lengthOffset] = static_cast<std::uint8_t>(cp437.size());
  std::copy(cp437.begin(), cp437.end(), record.begin() + static_cast<std::ptrdiff_t>(kDescription.lengthOffset + 1));
  const ItemColumn& description = *FindItemColumn("description");
  EXPECT_EQ(ColumnValue(record, description), "☺ Café █░ α⌂\u00A0");
  EXPECT_EQ(Imported(ItemsAsCsv(Records{record}), Records(1)), Records{record});
}

// A text's room past its length, a length byte past the room and a zero byte inside a text
// are kept in raw.
TEST(ItemTable, RawKeepsWhatTheTextsDoNotShow) {
  ItemRecord record{};
  record[kName.lengthOffset] = 3;
  std::copy_n("Axe!!", 5, record.begin() + 1);  // "!!" lies past the length
  record[kRefLabel.lengthOffset] = 200;         // past the room of 12
  std::fill_n(record.begin() + 92, 12, 'K');
  record[kToUse.lengthOffset] = 4;  // a zero byte inside: the text ends there
  // Copies by count, as a copy that stops at the zero would miss the 'c'. The bytes land at 105 to
  // 108, so 'c' is byte 108.
  std::copy_n("ab\0c", 4, record.begin() + 105);
  EXPECT_EQ(ColumnValue(record, *FindItemColumn("name")), "Axe");
  EXPECT_EQ(ColumnValue(record, *FindItemColumn("refLabel")), "KKKKKKKKKKKK");
  EXPECT_EQ(ColumnValue(record, *FindItemColumn("toUse")), "ab");
  // Raw lists what cannot be worked out from the shown texts: the two '!' at 4 and 5, the length
  // 200 where the shown text implies 12, the length 4 where "ab" implies 2, and the 'c' behind the
  // zero. The zero at 107 needs no entry.
  EXPECT_EQ(RawValue(record), "4=2121 91=c8 104=04 108=63");
  EXPECT_EQ(Imported(ItemsAsCsv(Records{record}), Records(1)), Records{record});
}

// A name made longer in a spreadsheet covers the room that raw kept: the name wins, and the
// length byte that raw holds stands only where it shows the same text.
TEST(ItemTable, NamedColumnsWinOverRaw) {
  Records records(1);
  // "Longsword" fills bytes 1 to 9 and so covers raw's bytes 4 and 5. Raw's length 5 would show
  // "Longs", so it gives way to 9, and nothing is left for raw to report.
  ASSERT_FALSE(ImportCsv("item,name,raw\n1,Longsword,4=2121 0=05\n", records));
  EXPECT_EQ(ColumnValue(records[0], *FindItemColumn("name")), "Longsword");
  EXPECT_EQ(records[0][kName.lengthOffset], 9);
  EXPECT_EQ(RawValue(records[0]), "");

  // The record still holds "Longsword" here. The room past "Ab" is cleared before raw's 'c' goes
  // into byte 4, and the zero in byte 3 ends the text, so length 5 still shows "Ab" and is kept.
  ASSERT_FALSE(ImportCsv("item,name,raw\n1,Ab,0=05 4=63\n", records));
  EXPECT_EQ(records[0][kName.lengthOffset], 5);  // bytes 3 and 4 of the room: zero, then 'c'
  EXPECT_EQ(ColumnValue(records[0], *FindItemColumn("name")), "Ab");
}

TEST(ItemTable, RowsMayBeMissingReorderedOrHoldSomeColumns) {
  std::mt19937 random(7);
  const Records before = RandomRecords(random);
  Records after = before;
  // The item number selects the record wherever its column stands, so 5 changes index 4 and 2
  // changes index 1. The row of empty fields is skipped and not refused for its missing number.
  ASSERT_FALSE(ImportCsv("goldValue,item,weapon\r\n120,5,1\r\n,,\r\n-7,2,0\r\n", after));
  Records expected = before;
  WriteNumber(expected[4], kGoldValue, 120);
  expected[4][kWeapon] = 1;
  WriteNumber(expected[1], kGoldValue, -7);
  expected[1][kWeapon] = 0;
  // The starting records are random, so comparing all of them also shows that columns and items
  // absent from the table kept their bytes.
  EXPECT_EQ(after, expected);
}

TEST(ItemTable, AnEmptyNumberOrFlagIsZeroAsInTheForm) {
  // The sword starts with gold value -35, weapon 1 and a name of 20 characters, so the zeros below
  // can only come from the import.
  Records records{Sword()};
  ASSERT_FALSE(ImportCsv("item,goldValue,weapon,name\n1,,,\n", records));
  EXPECT_EQ(ReadNumber(records[0], kGoldValue), 0);
  EXPECT_EQ(records[0][kWeapon], 0);
  EXPECT_EQ(records[0][kName.lengthOffset], 0);
  EXPECT_EQ(records[0][1], 'S');  // the room keeps its bytes, as the form leaves it
}

// One table that ImportCsv has to refuse, with the place and the exact reason it has to give.
struct Refusal {
  std::string table;
  std::string where;  // line:column
  std::string message;
};

// GoogleTest calls this to describe a parameter. It leaves out the table, which in some cases is
// over 50,000 characters long.
void PrintTo(const Refusal& refusal, std::ostream* out) { *out << refusal.where << ' ' << refusal.message; }

class RefusedTable : public ::testing::TestWithParam<Refusal> {};

TEST_P(RefusedTable, SaysWhereAndWhyAndChangesNothing) {
  const Refusal& c = GetParam();
  std::mt19937 random(3);
  // Random records make a stray write visible. Some tables have a good row before the bad one, so
  // this also shows that the good row is not applied on its own.
  const Records before = RandomRecords(random);
  Records records = before;
  const std::optional<ImportRefusal> refusal = ImportCsv(c.table, records);
  ASSERT_TRUE(refusal);
  EXPECT_EQ(std::to_string(refusal->place.line) + ':' + std::to_string(refusal->place.column), c.where);
  EXPECT_EQ(refusal->reason, c.message);
  EXPECT_EQ(records, before);
}

// Lines and columns count from 1, and the place is the start of the offending field, except for
// stray characters around quotes, where it is that character: in 1,"Axe"s it is the s in column 8.
// Many values lie just past a limit: 31 characters for a room of 30, -32769 for a 16-bit number,
// and two bytes at offset 203, where the last byte of the record is 203. In "76=01 75=0102" the
// second entry covers bytes 75 and 76, hence the repeat.
INSTANTIATE_TEST_SUITE_P(
    Inputs, RefusedTable,
    ::testing::Values(
        Refusal{"item,name\n1,ok\n2,Dragon Slayer of the North Wind\n", "3:3",
                "name: 31 characters, but the room holds 30"},
        Refusal{"item,refLabel\n1,\"EURO€\"\n", "2:3", "refLabel: € (U+20AC) has no code page 437 glyph"},
        Refusal{"item,name\n1,\"two\nlines\"\n", "2:3", "name: \n (U+000A) has no code page 437 glyph"},
        Refusal{"item,name\n1,\xC3(\n", "2:3", "name: not UTF-8"},
        Refusal{"item,goldValue\n1,2147483648\n", "2:3",
                "goldValue: 2147483648 is out of range (-2147483648 to 2147483647)"},
        Refusal{"item,weaponPower\n1,-32769\n", "2:3", "weaponPower: -32769 is out of range (-32768 to 32767)"},
        Refusal{"item,breaksOneIn\n1,12.5\n", "2:3", "breaksOneIn: \"12.5\" is not a whole number (-32768 to 32767)"},
        Refusal{"item,useOnce\n1,256\n", "2:3", "useOnce: 256 is out of range (0 to 255)"},
        Refusal{"item,raw\n1,76=f\n", "2:3", "raw: \"76=f\" needs two hexadecimal digits for each byte"},
        Refusal{"item,raw\n1,76=fg\n", "2:3", "raw: \"76=fg\" holds a digit that is not hexadecimal"},
        Refusal{"item,raw\n1,ff\n", "2:3", "raw: \"ff\" is not OFFSET=HEX"},
        Refusal{"item,raw\n1,203=0102\n", "2:3", "raw: \"203=0102\" goes past the record's 204 bytes"},
        Refusal{"item,raw\n1,76=01 75=0102\n", "2:3", "raw: byte 76 is given twice"},
        Refusal{"item,name\n0,x\n", "2:1", "item \"0\" is not a number from 1 to 99"},
        Refusal{"item,name\n100,x\n", "2:1", "item \"100\" is not a number from 1 to 99"},
        Refusal{"name,item\nx,4\n\"y\",4\n", "3:5", "item 4 is given twice (first on line 2)"},
        Refusal{"item,name\n1\n", "2:1", "1 fields, but the header row has 2"},
        Refusal{"item,price\n", "1:6",
                "\"price\" is no column of the item table (item, name, onAttack, useOnce, armour, weapon, sellable, "
                "goldValue, breaksOneIn, armourDefense, weaponPower, refLabel, toUse, description, questItem, raw)"},
        Refusal{"item,name,name\n", "1:11", "column \"name\" is named twice"},
        Refusal{"name\nx\n", "1:1", "the header row has no column \"item\" for the item numbers"},
        Refusal{"", "1:1",
                "no header row (the columns are item, name, onAttack, useOnce, armour, weapon, sellable, goldValue, "
                "breaksOneIn, armourDefense, weaponPower, refLabel, toUse, description, questItem, raw)"},
        Refusal{"item,name\n1,\"Axe\n", "2:3", "a quoted field that is never closed"},
        Refusal{"item,name\n1,A\"xe\n", "2:4", "a quote inside a field that does not begin with one"},
        Refusal{"item,name\n1,\"Axe\"s\n", "2:8", "text after a field's closing quote"},
        Refusal{"item,goldValue\n1," + std::string(50000, 'x') + "\n", "2:3",
                "goldValue: \"" + std::string(40, 'x') + "...\" is not a whole number (-2147483648 to 2147483647)"},
        Refusal{
            "item," + std::string(50000, 'p') + "\n", "1:6",
            "\"" + std::string(40, 'p') +
                "...\" is no column of the item table (item, name, onAttack, useOnce, armour, weapon, sellable, "
                "goldValue, breaksOneIn, armourDefense, weaponPower, refLabel, toUse, description, questItem, raw)"}));

}  // namespace
