/*
 * Checks the table parser, the mapping of records onto described structs, and the keyed static
 * tables built on top of them. Most DataTable tests parse a small literal text and compare the
 * mapped rows or the cells with the expected values; many go through FirstRow, which wants exactly
 * one record. The row types start some fields at unusual values, so that a field left alone can be
 * told from one that was written. The static table tests share class-wide maps, so they clear them
 * or force a reload to stay independent of each other. Log captures count the error messages of
 * failed loads.
 */
#include "foundation/core/DataTable.h"

#include "engine/testing/LogCapture.h"
#include "foundation/core/StaticDataTable.h"
#include "tables/StandardStaticData.h"

#include <boost/describe.hpp>
#include <gtest/gtest.h>

#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using engine::LogLevel;
using engine::testing::LogCapture;

// The gap between 2 and 7 leaves numbers that name no member.
enum class Element { None = 0, Fire = 1, Water = 2, Wind = 7 };
BOOST_DESCRIBE_ENUM(Element, None, Fire, Water, Wind)

// Not described: only numbers reach it.
enum class Plain : uint8_t { A = 0, B = 1 };

// Count, Ratio and Note start at values other than zero or empty, so a test can see whether the
// mapper touched them. The field names double as column names.
struct MixedRow {
  std::string Name;
  int32_t Count = 1;
  float Rate = 0.0f;
  int64_t Big = 0;
  bool Flag = false;
  Element Kind = Element::None;
  Plain Grade = Plain::A;
  double Ratio = 2.5;  // not a mapped type
  std::string Note = "note";
};
BOOST_DESCRIBE_STRUCT(MixedRow, (), (Name, Count, Rate, Big, Flag, Kind, Grade, Ratio, Note))

MixedRow FirstRow(std::string_view text) {
  // The checks here are the non-fatal kind, because the fatal ASSERT macros need a function that
  // returns void. After a failure the caller gets a default row. The returned row owns its
  // strings, so it outlives the table.
  auto table = DataTable::Parse(text);
  EXPECT_TRUE(table);
  if (!table) return {};
  auto rows = table->CreateDataObjectByTable<MixedRow>();
  EXPECT_EQ(rows.size(), 1u);
  return rows.empty() ? MixedRow{} : rows[0];
}

TEST(DataTable, EmptyTextHasNoHeaderAndFails) {
  EXPECT_FALSE(DataTable::Parse(""));
  // The text is not empty as passed in; it becomes so once the mark is dropped.
  EXPECT_FALSE(DataTable::Parse("\xEF\xBB\xBF"));
}

TEST(DataTable, HeaderOnlyGivesNoRecords) {
  // The closing line end must not count as a record, so the count is 0 and not 1.
  auto table = DataTable::Parse("Name,Count\r\n");
  ASSERT_TRUE(table);
  EXPECT_EQ(table->RecordCount(), 0);
  EXPECT_EQ(table->ColumnCount(), 2);
  EXPECT_TRUE(table->CreateDataObjectByTable<MixedRow>().empty());
}

TEST(DataTable, HeaderNamesLoseBlanksTextCellsKeepThem) {
  // The literal is split before "Count" because C is a hexadecimal digit and would be read as part
  // of the \x80 escape. The three bytes before it are U+3000, which header trimming drops as well.
  // The number 3 is parsed from its own cell, while the blanks around "padded" survive in the text
  // field.
  auto table = DataTable::Parse(" Name \t,\xE3\x80\x80" "Count\n  padded  ,3\n");
  ASSERT_TRUE(table);
  EXPECT_EQ(table->FindColumn("Name"), 0);
  EXPECT_EQ(table->FindColumn("Count"), 1);
  auto rows = table->CreateDataObjectByTable<MixedRow>();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].Name, "  padded  ");
  EXPECT_EQ(rows[0].Count, 3);
}

TEST(DataTable, EmptyAndZeroCellsKeepConstructorDefaults) {
  // The record has four cells: "1.5", "", "0" and "0". The mapper skips the last three before any
  // conversion, so Count stays at 1 and does not become 0.
  MixedRow row = FirstRow("Rate,Name,Count,Note\n1.5,,0,0\n");
  EXPECT_FLOAT_EQ(row.Rate, 1.5f);
  EXPECT_EQ(row.Name, "");
  EXPECT_EQ(row.Count, 1);
  EXPECT_EQ(row.Note, "note");  // a text column cannot hold "0"
}

TEST(DataTable, ShortRecordSetsOnlyItsCells) {
  // The record has one cell for three columns. Count and Rate have a column but no cell in this
  // record, which leaves them as constructed.
  MixedRow row = FirstRow("Name,Count,Rate\nsolo\n");
  EXPECT_EQ(row.Name, "solo");
  EXPECT_EQ(row.Count, 1);
  EXPECT_FLOAT_EQ(row.Rate, 0.0f);
}

TEST(DataTable, ExtraCellsHaveNoColumn) {
  auto table = DataTable::Parse("Name\na,b,c\n");
  ASSERT_TRUE(table);
  EXPECT_EQ(table->CellCount(0), 3);
  // Cells beyond the header can still be read by index, though no name leads to them.
  EXPECT_EQ(table->GetDataByIndex(0, 2), "c");
  EXPECT_EQ(table->CreateDataObjectByTable<MixedRow>()[0].Name, "a");
}

// The default is the opposite of MixedRow's Flag: with a default of false, a stored false would
// look the same as a skipped cell.
struct DefaultTrueRow {
  bool Flag = true;
};
BOOST_DESCRIBE_STRUCT(DefaultTrueRow, (), (Flag))

TEST(DataTable, BoolCells) {
  struct Case {
    const char* cell;
    bool expected;
  };
  // The field defaults to true, so a stored false shows.
  const Case cases[] = {
      {"1", true},      {"true", true}, {"TRUE", true},   {"tRuE", true}, {"yes", false},
      {" true", false}, {"2", false},   {"false", false}, {"-1", false},  {"0", true},
  };
  // "0" expects true because the mapper skips that cell and the default stays; ParseBool itself
  // would answer false for it. " true" is false since flags are compared without trimming.
  for (const Case& c : cases) {
    auto table = DataTable::Parse(std::string("Flag\n") + c.cell + "\n");
    ASSERT_TRUE(table);
    EXPECT_EQ(table->CreateDataObjectByTable<DefaultTrueRow>()[0].Flag, c.expected) << c.cell;
  }
}

TEST(DataTable, BoolZeroOrEmptyKeepsDefaultOtherTextStoresFalse) {
  // The empty line gives no record, whereas the line holding only "," gives one with two empty
  // cells. That makes three rows from four lines after the header.
  auto table = DataTable::Parse("Flag\n0\n\n,\nno\n");
  ASSERT_TRUE(table);
  auto rows = table->CreateDataObjectByTable<DefaultTrueRow>();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_TRUE(rows[0].Flag);   // "0"
  EXPECT_TRUE(rows[1].Flag);   // empty cell
  EXPECT_FALSE(rows[2].Flag);  // "no"
}

TEST(DataTable, BadNumberKeepsDefaultOtherFieldsStillSet) {
  // Each text fails in its own way: a point or letters after the digits, no digits at all, a value
  // too large for 32 bits, or a doubled sign. "0x10" reads as 0 and then stops at the x. The empty
  // cell is skipped before conversion.
  const char* bad[] = {"2.5", "abc", "12abc", "99999999999", "+-3", "--3", "0x10", ""};
  for (const char* cell : bad) {
    // The bad cell sits between two good ones, which shows that a failed conversion stops neither
    // the record nor the columns after it.
    MixedRow row = FirstRow(std::string("Name,Count,Rate\nx,") + cell + ",2.5\n");
    EXPECT_EQ(row.Count, 1) << cell;
    EXPECT_EQ(row.Name, "x") << cell;
    EXPECT_FLOAT_EQ(row.Rate, 2.5f) << cell;
  }
}

TEST(DataTable, IntegerCellsTakeSignAndBlanks) {
  struct Case {
    const char* cell;
    int32_t expected;
  };
  // The two limits of the type are valid values. Leading zeros do not switch to another base, so
  // "00012" is 12.
  const Case cases[] = {{"42", 42}, {"-7", -7}, {"+8", 8}, {"  9 ", 9}, {"2147483647", 2147483647},
                        {"-2147483648", INT32_MIN}, {"00012", 12}};
  for (const Case& c : cases) {
    EXPECT_EQ(FirstRow(std::string("Count\n") + c.cell + "\n").Count, c.expected) << c.cell;
  }
}

TEST(DataTable, Int64AndFloatCells) {
  // The first value is far above the 32-bit range, so it shows that the field is parsed as 64-bit.
  // The exponent form gives -2.25 times 10, which is -22.5.
  MixedRow row = FirstRow("Big,Rate\n9000000000000000000,-2.25e1\n");
  EXPECT_EQ(row.Big, 9000000000000000000LL);
  EXPECT_FLOAT_EQ(row.Rate, -22.5f);

  struct Case {
    const char* cell;
    float expected;
  };
  // The rejected texts expect 0 because Rate starts at 0. "1e99" is well formed but too large for
  // a float, and "1.2.3" leaves ".3" unread.
  const Case cases[] = {{".5", 0.5f},  {"3.", 3.0f},   {" 1.25 ", 1.25f}, {"+4", 4.0f}, {"-.5", -0.5f},
                        {"inf", 0.0f}, {"nan", 0.0f}, {"1e99", 0.0f},   {"1.2.3", 0.0f}};
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(FirstRow(std::string("Rate\n") + c.cell + "\n").Rate, c.expected) << c.cell;
  }
}

TEST(DataTable, EnumByNameIgnoringCaseOrByNumber) {
  struct Case {
    const char* cell;
    Element expected;
  };
  // A cell that starts with a digit or a sign is read as a number and gets no second try as a
  // name, so "1.5" fails outright. Numbers are checked against the underlying type only, not
  // against the members, which is why 42 is stored.
  const Case cases[] = {
      {"water", Element::Water}, {"WIND", Element::Wind}, {" Fire ", Element::Fire},
      {"2", Element::Water},     {"42", static_cast<Element>(42)},  // a number naming no member
      {"Earth", Element::None},  {"1.5", Element::None},  {"Fire2", Element::None},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FirstRow(std::string("Kind\n") + c.cell + "\n").Kind, c.expected) << c.cell;
  }
}

TEST(DataTable, UndescribedEnumTakesNumbersOnly) {
  // Without a description there are no names to compare, so "B" leaves the default while 1 is cast
  // to B. 300 parses as an integer but exceeds the 255 that uint8_t can hold.
  EXPECT_EQ(FirstRow("Grade\n1\n").Grade, Plain::B);
  EXPECT_EQ(FirstRow("Grade\nB\n").Grade, Plain::A);
  EXPECT_EQ(FirstRow("Grade\n300\n").Grade, Plain::A);  // outside uint8_t
}

TEST(DataTable, OtherFieldTypesKeepTheirDefault) {
  // The Ratio column exists and its cell is a valid number, but double is not among the mapped
  // types. The Name column next to it is still filled.
  MixedRow row = FirstRow("Ratio,Name\n9.5,n\n");
  EXPECT_DOUBLE_EQ(row.Ratio, 2.5);
  EXPECT_EQ(row.Name, "n");
}

TEST(DataTable, LineEndsOfEveryKindAndEmptyLines) {
  // Mixes CRLF, a lone CR and a lone LF, with empty lines between them. The tail "\r\r\n" is one
  // CR followed by one CRLF, so it closes the record and then an empty line. Four records remain,
  // counted 1 to 4 in the second column.
  auto table = DataTable::Parse("Name,Count\r\na,1\r\n\r\nb,2\rc,3\n\n\nd,4\r\r\n");
  ASSERT_TRUE(table);
  auto rows = table->CreateDataObjectByTable<MixedRow>();
  ASSERT_EQ(rows.size(), 4u);
  const char* names[] = {"a", "b", "c", "d"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(rows[static_cast<size_t>(i)].Name, names[i]);
    EXPECT_EQ(rows[static_cast<size_t>(i)].Count, i + 1);
    // A CR left in a cell would show here; text fields keep their blanks, so nothing later would
    // remove it.
    for (int32_t c = 0; c < table->CellCount(i); ++c) {
      EXPECT_EQ(table->GetDataByIndex(i, c)->find('\r'), std::string_view::npos);
    }
  }
}

TEST(DataTable, BlankLineIsARecord) {
  // Only a line without characters is skipped. Three blanks form a record with one cell, kept
  // untrimmed.
  auto table = DataTable::Parse("Name\n   \n");
  ASSERT_TRUE(table);
  ASSERT_EQ(table->RecordCount(), 1);
  EXPECT_EQ(table->GetDataByIndex(0, 0), "   ");
}

TEST(DataTable, QuotesAreOrdinaryCharacters) {
  // The comma inside the quotes still splits, so the record has two cells, each holding one of the
  // quote characters.
  auto table = DataTable::Parse("Name,Note\n\"a,b\"\n");
  ASSERT_TRUE(table);
  EXPECT_EQ(table->GetData(0, "Name"), "\"a");
  EXPECT_EQ(table->GetData(0, "Note"), "b\"");
}

TEST(DataTable, RepeatedColumnNameFindsTheLaterColumn) {
  // The lookup by name moves on to column 2, while the map by index still lists column 0 under the
  // same name. The mapper goes through the name, so it stores the 2 and ignores the 1.
  auto table = DataTable::Parse("Count,Name,Count\n1,x,2\n");
  ASSERT_TRUE(table);
  EXPECT_EQ(table->FindColumn("Count"), 2);
  EXPECT_EQ(table->NameIndexColumnMap().at(0), "Count");
  EXPECT_EQ(table->CreateDataObjectByTable<MixedRow>()[0].Count, 2);
}

TEST(DataTable, ColumnNamesAreCaseSensitive) {
  // The column "count" matches no field, so Count keeps its starting value of 1.
  EXPECT_EQ(FirstRow("count\n5\n").Count, 1);
}

TEST(DataTable, CellReaders) {
  // The second record is one cell short and holds a text that is no number, so both kinds of
  // failure can be read from it.
  auto table = DataTable::Parse("Id,Rate,Name\n7,1.5,x\n-3,bad\n");
  ASSERT_TRUE(table);
  EXPECT_EQ(table->RecordCount(), 2);
  EXPECT_EQ(table->GetIntData(0, "Id"), 7);
  EXPECT_EQ(table->GetIntDataByIndex(1, 0), -3);
  EXPECT_FLOAT_EQ(table->GetFloatData(0, "Rate"), 1.5f);
  // The cell "bad" exists but does not convert, which gives the same 0 as an absent column.
  // GetData tells the two apart by returning nullopt for the absent one.
  EXPECT_FLOAT_EQ(table->GetFloatDataByIndex(1, 1), 0.0f);
  EXPECT_EQ(table->GetIntData(0, "Missing"), 0);
  EXPECT_FLOAT_EQ(table->GetFloatData(0, "Missing"), 0.0f);
  EXPECT_EQ(table->GetData(0, "Missing"), std::nullopt);
  EXPECT_EQ(table->GetData(1, "Name"), std::nullopt);  // past the record's cells
  EXPECT_EQ(table->GetDataByIndex(-1, 0), std::nullopt);
  EXPECT_EQ(table->GetDataByIndex(2, 0), std::nullopt);
  EXPECT_EQ(table->GetDataByIndex(0, -1), std::nullopt);
  EXPECT_EQ(table->GetIntDataByIndex(5, 5), 0);
}

TEST(DataTable, OtherSplitCharacter) {
  auto table = DataTable::Parse("Name\tCount\na,b\t5\n", '\t');
  ASSERT_TRUE(table);
  EXPECT_EQ(table->SplitChar(), '\t');
  // The row is copied out because the vector is a temporary that ends with this statement.
  MixedRow row = table->CreateDataObjectByTable<MixedRow>()[0];
  EXPECT_EQ(row.Name, "a,b");
  EXPECT_EQ(row.Count, 5);
  EXPECT_FALSE(DataTable::Parse("a\nb", '\n'));
  // As a signed char this byte is negative; the parser compares it as unsigned to see that it lies
  // outside ASCII.
  EXPECT_FALSE(DataTable::Parse("a\nb", static_cast<char>(0xE3)));
}

TEST(DataTable, ByteOrderMarkIsDropped) {
  auto table = DataTable::Parse("\xEF\xBB\xBFName\nx\n");
  ASSERT_TRUE(table);
  // With the mark still in front, the first column would have a different name and this lookup
  // would give -1.
  EXPECT_EQ(table->FindColumn("Name"), 0);
}

TEST(DataTable, HandMadeSplit) {
  // Two pieces for three cells: the third is absent, which differs from a cell that is present but
  // empty.
  auto three = DataTable::HandMadeSplit("a,b", ',', 3);
  ASSERT_TRUE(three);
  ASSERT_EQ(three->size(), 3u);
  EXPECT_EQ((*three)[0], "a");
  EXPECT_EQ((*three)[1], "b");
  EXPECT_EQ((*three)[2], std::nullopt);

  // A split character at either end yields an empty cell that is present, so this input fills all
  // three cells.
  auto full = DataTable::HandMadeSplit(",x,", ',', 3);
  ASSERT_TRUE(full);
  EXPECT_EQ((*full)[0], "");
  EXPECT_EQ((*full)[1], "x");
  EXPECT_EQ((*full)[2], "");

  EXPECT_FALSE(DataTable::HandMadeSplit("a,b,c,d", ',', 3));  // does not fit
  EXPECT_FALSE(DataTable::HandMadeSplit("a", ',', 0));
  EXPECT_FALSE(DataTable::HandMadeSplit("a", ',', -1));
  // An empty input still has one piece, which fills the single cell.
  auto one = DataTable::HandMadeSplit("", ',', 1);
  ASSERT_TRUE(one);
  EXPECT_EQ((*one)[0], "");
}

TEST(DataTable, SplitCellKeepsEveryPiece) {
  EXPECT_EQ(DataTable::SplitCell("1-2-30"), (std::vector<std::string_view>{"1", "2", "30"}));
  EXPECT_EQ(DataTable::SplitCell("1--2"), (std::vector<std::string_view>{"1", "", "2"}));
  EXPECT_EQ(DataTable::SplitCell(""), (std::vector<std::string_view>{""}));
  EXPECT_EQ(DataTable::SplitCell("a|b", '|'), (std::vector<std::string_view>{"a", "b"}));
}

// Combines the cases a plain struct does not cover: an enumeration nested in the class, a static
// field and a private member that is described too.
class DescribedClass {
 public:
  enum Mode { Off = 0, On = 5 };
  BOOST_DESCRIBE_NESTED_ENUM(Mode, Off, On)

  Mode State = Off;
  std::string Name;
  static inline int32_t Shared = 0;
  int32_t Secret() const { return m_Secret; }

 private:
  int32_t m_Secret = 3;
  BOOST_DESCRIBE_CLASS(DescribedClass, (), (State, Name, Shared), (), (m_Secret))
};

struct BaseRow {
  int32_t Id = 0;
};
BOOST_DESCRIBE_STRUCT(BaseRow, (), (Id))
struct DerivedRow : BaseRow {
  std::string Name;
};
// Naming BaseRow as a base here is what lets the mapper find Id in a DerivedRow.
BOOST_DESCRIBE_STRUCT(DerivedRow, (BaseRow), (Name))

TEST(DataTable, NestedEnumStaticFieldAndPrivateField) {
  // Each described member has a column, the private one included. The mapper asks only for public
  // members, so the 9 never reaches m_Secret and Secret() still gives 3.
  auto table = DataTable::Parse("State,Name,Shared,m_Secret\non,a,11,9\nOFF,b,12,9\n");
  ASSERT_TRUE(table);
  auto rows = table->CreateDataObjectByTable<DescribedClass>();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].State, DescribedClass::On);
  EXPECT_EQ(rows[1].State, DescribedClass::Off);
  EXPECT_EQ(rows[0].Secret(), 3);
  EXPECT_EQ(DescribedClass::Shared, 12);  // class-wide fields are set too; the last record wins
}

TEST(DataTable, InheritedFieldsAreMapped) {
  auto table = DataTable::Parse("Id,Name\n4,x\n");
  ASSERT_TRUE(table);
  DerivedRow row = table->CreateDataObjectByTable<DerivedRow>()[0];
  EXPECT_EQ(row.Id, 4);
  EXPECT_EQ(row.Name, "x");
}

// Outside input must never crash the parser or the mapper.
TEST(DataTable, RandomTextNeverCrashes) {
  // The fixed seed gives the same texts on each run, so a failure can be repeated.
  std::mt19937 random(1234);
  // Characters are drawn one byte at a time, so multi-byte spaces and the mark often come out cut
  // short. Separators, signs and digits are included to reach the number and enumeration parsers.
  const std::string alphabet = "ab01-+.,e \t\r\n\"\xE3\x80\x80\xC2\xA0\xEF\xBB\xBF" "Name" "Count" "Kind";
  for (int i = 0; i < 2000; ++i) {
    std::string text;
    size_t length = random() % 80;
    for (size_t j = 0; j < length; ++j) text += alphabet[random() % alphabet.size()];
    // Random text seldom forms a real column name. Giving every third text a proper header makes
    // sure that the conversions run as well.
    if (i % 3 == 0) text = "Name,Count,Rate,Big,Flag,Kind,Grade\n" + text;
    auto table = DataTable::Parse(text);
    if (!table) {
      // With ',' as the split character and texts this short, an empty text or a lone byte-order
      // mark is the only ground for failing.
      EXPECT_TRUE(text.empty() || text == "\xEF\xBB\xBF");
      continue;
    }
    auto rows = table->CreateDataObjectByTable<MixedRow>();
    EXPECT_EQ(static_cast<int32_t>(rows.size()), table->RecordCount());
    for (int32_t r = 0; r < table->RecordCount(); ++r) {
      // The range runs one step past the record's cells on both sides, so the bounds checks are
      // exercised along with the valid cells.
      for (int32_t c = -1; c <= table->CellCount(r); ++c) {
        (void)table->GetIntDataByIndex(r, c);
        (void)table->GetFloatDataByIndex(r, c);
      }
    }
    (void)DataTable::HandMadeSplit(text, ',', static_cast<int32_t>(random() % 6));
  }
}

// --- The row-class contract ------------------------------------------------

class StandardStaticDataTest : public ::testing::Test {
 protected:
  // The rows live in static storage that outlasts a single test, so it is cleared before and after
  // each one.
  void SetUp() override { StandardStaticData::ClearStaticData(); }
  void TearDown() override { StandardStaticData::ClearStaticData(); }
};

TEST_F(StandardStaticDataTest, FightValueByLevel) {
  ASSERT_TRUE(StandardStaticData::InitStaticData("Level,Points\n1,10.5\n2,20\n", false));
  EXPECT_FLOAT_EQ(StandardStaticData::GetFightValueByLV(1), 10.5f);
  EXPECT_FLOAT_EQ(StandardStaticData::GetFightValueByLV(2), 20.0f);
  // A level without a row gives 0 from the value lookup and null from the row lookup.
  EXPECT_FLOAT_EQ(StandardStaticData::GetFightValueByLV(3), 0.0f);
  EXPECT_EQ(StandardStaticData::GetStaticData(3), nullptr);
}

TEST_F(StandardStaticDataTest, UnforcedLoadKeepsAFilledTableForcedLoadReplacesIt) {
  ASSERT_TRUE(StandardStaticData::InitStaticData("Level,Points\n1,10\n2,20\n", false));
  // The unforced load reports success although its text is not used: level 1 keeps 10, not 99.
  EXPECT_TRUE(StandardStaticData::InitStaticData("Level,Points\n1,99\n", false));
  EXPECT_FLOAT_EQ(StandardStaticData::GetFightValueByLV(1), 10.0f);
  EXPECT_TRUE(StandardStaticData::InitStaticData("Level,Points\n1,99\n", true));
  EXPECT_FLOAT_EQ(StandardStaticData::GetFightValueByLV(1), 99.0f);
  // Level 2 was only in the first text, so its absence shows that a forced load replaces the whole
  // table and does not merge.
  EXPECT_EQ(StandardStaticData::GetStaticData(2), nullptr);
}

TEST_F(StandardStaticDataTest, LaterRowReplacesEarlierAndKeepsRecordOrder) {
  // Level 5 occurs first and third. Its later value 3 wins, but it keeps the place of its first
  // occurrence, which gives the order 5, 2, 9.
  ASSERT_TRUE(StandardStaticData::InitStaticData("Level,Points\n5,1\n2,2\n5,3\n9,4\n", true));
  std::vector<std::pair<int32_t, float>> seen;
  for (const auto& [level, row] : StandardStaticData::s_StaticDataMap) seen.emplace_back(level, row.Points);
  EXPECT_EQ(seen, (std::vector<std::pair<int32_t, float>>{{5, 3.0f}, {2, 2.0f}, {9, 4.0f}}));
}

TEST_F(StandardStaticDataTest, EmptyTextFailsWithAnErrorAndLeavesTheTableEmpty) {
  // Filling the table first gives the failing load something to remove; on an empty table the last
  // check would prove nothing.
  ASSERT_TRUE(StandardStaticData::InitStaticData("Level,Points\n1,10\n", true));
  LogCapture log;
  EXPECT_FALSE(StandardStaticData::InitStaticData("", true));
  EXPECT_EQ(log.Count(LogLevel::Error, "StandardStaticData"), 1);
  EXPECT_TRUE(StandardStaticData::s_StaticDataMap.empty());
}

TEST_F(StandardStaticDataTest, HeaderOnlyLeavesTheMapEmpty) {
  // No records is a valid result, unlike an empty text, so the load succeeds.
  EXPECT_TRUE(StandardStaticData::InitStaticData("Level,Points", true));
  EXPECT_TRUE(StandardStaticData::s_StaticDataMap.empty());
}

// Integer keys have no "nothing": a missing Level stores under 0.
TEST_F(StandardStaticDataTest, MissingIntegerKeyStoresUnderZero) {
  // The Level cell is empty and is skipped by the mapper, so the row's key is the field's starting
  // value.
  EXPECT_TRUE(StandardStaticData::InitStaticData("Level,Points\n,7\n", true));
  EXPECT_FLOAT_EQ(StandardStaticData::GetFightValueByLV(0), 7.0f);
}

// A row keyed by text; KeyField tells the table which member holds the key.
struct NamedRow : StaticDataTable<NamedRow, std::string> {
  std::string Key;
  int32_t Value = 0;
  static constexpr auto KeyField = &NamedRow::Key;
};
BOOST_DESCRIBE_STRUCT(NamedRow, (), (Key, Value))

TEST(StaticDataTable, TextKeysLookUpByView) {
  ASSERT_TRUE(NamedRow::InitStaticData("Key,Value\nalpha,1\nbeta,2\n", true));
  std::string_view key = "beta";
  ASSERT_NE(NamedRow::GetStaticData(key), nullptr);
  EXPECT_EQ(NamedRow::GetStaticData(key)->Value, 2);
  EXPECT_EQ(NamedRow::GetStaticData("gamma"), nullptr);
  NamedRow::ClearStaticData();
}

TEST(StaticDataTable, RowWithoutKeyFailsTheTable) {
  LogCapture log;
  // The second text uses "0" as its key. The mapper treats that cell as unset, so Key stays empty
  // just as in the first text. The valid "alpha" row before it must not remain in the map either.
  for (const char* text : {"Key,Value\nalpha,1\n,2\n", "Key,Value\nalpha,1\n0,2\n"}) {
    EXPECT_FALSE(NamedRow::InitStaticData(text, true)) << text;
    EXPECT_TRUE(NamedRow::s_StaticDataMap.empty());
  }
  // One message for each text. Records are numbered from 0, so record 1 is the second one.
  EXPECT_EQ(log.Count(LogLevel::Error, "record 1 has no key"), 2);
}

struct FirstWinsRow : StaticDataTable<FirstWinsRow, int32_t> {
  int32_t Id = 0;
  int32_t Value = 0;
  static constexpr auto KeyField = &FirstWinsRow::Id;
  static constexpr StaticDataDuplicateKey DuplicateKeyRule = StaticDataDuplicateKey::KeepFirst;
};
BOOST_DESCRIBE_STRUCT(FirstWinsRow, (), (Id, Value))

struct StrictRow : StaticDataTable<StrictRow, int32_t> {
  int32_t Id = 0;
  static constexpr auto KeyField = &StrictRow::Id;
  // Under this rule a repeated key makes the load fail, where the other rows keep one of the two
  // records.
  static constexpr StaticDataDuplicateKey DuplicateKeyRule = StaticDataDuplicateKey::Fail;
};
BOOST_DESCRIBE_STRUCT(StrictRow, (), (Id))

TEST(StaticDataTable, DuplicateKeyRules) {
  ASSERT_TRUE(FirstWinsRow::InitStaticData("Id,Value\n1,10\n1,20\n", true));
  EXPECT_EQ(FirstWinsRow::GetStaticData(1)->Value, 10);
  FirstWinsRow::ClearStaticData();

  LogCapture log;
  EXPECT_FALSE(StrictRow::InitStaticData("Id\n1\n1\n", true));
  // The first record was valid by itself, yet nothing of the failed load stays.
  EXPECT_TRUE(StrictRow::s_StaticDataMap.empty());
  EXPECT_EQ(log.Count(LogLevel::Error, "repeats a key"), 1);
}

// A row class with grouped containers, a computed key and every hook.
struct GroupedRow : StaticDataTable<GroupedRow, int64_t> {
  int32_t Group = 0;
  int32_t Index = 0;
  std::string Items;  // '-'-separated ids

  // Widened before the multiplication so that a large group cannot overflow 32 bits. Group 1 with
  // index 2 gives 1002; keys stay distinct as long as Index is between 0 and 999.
  int64_t StaticDataKey() const { return static_cast<int64_t>(Group) * 1000 + Index; }
  std::vector<int32_t> GetItems() const {
    std::vector<int32_t> ids;
    // Splitting an empty text gives one empty piece, which does not parse as a number, so a row
    // without items yields no ids.
    for (std::string_view piece : DataTable::SplitCell(Items)) {
      int32_t id = 0;
      if (DataTable::TryParseInt32(piece, id)) ids.push_back(id);
    }
    return ids;
  }

  static constexpr bool AlwaysReload = true;
  static inline std::map<int32_t, std::vector<const GroupedRow*>> s_Groups;
  static inline int s_Loads = 0;
  // s_Groups holds pointers to the stored rows, so it has to be emptied whenever those rows are
  // dropped.
  static void OnStaticDataCleared() { s_Groups.clear(); }
  // Can refuse a row in two ways, by returning false or by throwing, and the test below expects
  // either to fail the load.
  static bool OnStaticDataAdded(GroupedRow& row) {
    if (row.Group < 0) return false;
    if (row.Group == 99) throw std::runtime_error("group 99");
    s_Groups[row.Group].push_back(&row);
    return true;
  }
  static void OnStaticDataLoaded() { ++s_Loads; }
};
BOOST_DESCRIBE_STRUCT(GroupedRow, (), (Group, Index, Items))

TEST(StaticDataTable, HooksComputedKeyAndAlwaysReload) {
  GroupedRow::s_Loads = 0;
  ASSERT_TRUE(GroupedRow::InitStaticData("Group,Index,Items\n1,1,5-6\n1,2,7\n2,1,\n", false));
  // The same text again, not forced: AlwaysReload makes it load a second time, as s_Loads shows.
  // Group 1 then holds two rows and not four, so the clearing hook ran in between.
  ASSERT_TRUE(GroupedRow::InitStaticData("Group,Index,Items\n1,1,5-6\n1,2,7\n2,1,\n", false));
  EXPECT_EQ(GroupedRow::s_Loads, 2);
  ASSERT_EQ(GroupedRow::s_Groups[1].size(), 2u);
  // The same address on both sides means that the hook received the row as stored in the table,
  // not a temporary copy.
  EXPECT_EQ(GroupedRow::s_Groups[1][0], GroupedRow::GetStaticData(1001));
  EXPECT_EQ(GroupedRow::GetStaticData(1001)->GetItems(), (std::vector<int32_t>{5, 6}));
  EXPECT_TRUE(GroupedRow::GetStaticData(2001)->GetItems().empty());

  LogCapture log;
  // The first record is accepted and enters s_Groups before the negative group is refused. The
  // empty map afterwards shows that the failure clears the grouped data too.
  EXPECT_FALSE(GroupedRow::InitStaticData("Group,Index\n1,1\n-1,1\n", true));
  EXPECT_TRUE(GroupedRow::s_Groups.empty());
  EXPECT_FALSE(GroupedRow::InitStaticData("Group,Index\n99,1\n", true));
  EXPECT_TRUE(GroupedRow::s_StaticDataMap.empty());
  EXPECT_EQ(log.Count(LogLevel::Error, "group 99"), 1);
  GroupedRow::ClearStaticData();
}

}  // namespace

TEST(StaticDataMap, CopyKeepsWorkingAfterTheOriginalIsGone) {
  // Declared outside the inner block so that it outlives the map it is assigned from.
  auto copy = std::make_unique<StaticDataMap<std::string, int>>();
  {
    StaticDataMap<std::string, int> original;
    // One long key and one short one: a short std::string usually keeps its characters inside the
    // object, a long one on the heap. A copy that still referred to the original's keys could go
    // wrong in either case once the original is destroyed.
    original.insert_or_assign("a-key-long-enough-to-live-on-the-heap", 1);
    original.insert_or_assign("b", 2);
    *copy = original;
    // Covers copy construction, as the line above covers copy assignment.
    StaticDataMap<std::string, int> constructed(original);
    ASSERT_NE(constructed.get("b"), nullptr);
    EXPECT_EQ(*constructed.get("b"), 2);
  }
  ASSERT_NE(copy->get("a-key-long-enough-to-live-on-the-heap"), nullptr);
  EXPECT_EQ(*copy->get("a-key-long-enough-to-live-on-the-heap"), 1);
  EXPECT_EQ(*copy->get("b"), 2);
  EXPECT_EQ(copy->get("c"), nullptr);
}
