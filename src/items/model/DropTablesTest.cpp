/*
 * Checks the drop tables by filling them from small CSV texts, scripting the random values and
 * comparing exact results. The fixture loads a common item table before each test, and the tests
 * add the drop, group, manager and extra-drop rows they need. Scripted values are used up in the
 * order the code draws, so the expected results also fix that order. Where a test scripts nothing,
 * its chances of 1 and equal or inverted bounds make the result independent of the generator.
 */
#include "items/model/DropMainStaticData.h"

#include "engine/testing/LogCapture.h"
#include "foundation/core/BaseBitData.h"
#include "items/model/testing/ItemTablesFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using item_testing::Fill;
using item_testing::IDs;

namespace {

using Amounts = InsertionOrderedMap<int32_t>;
using Rolled = DropMainStaticData::DropData;

// A version text with only feature 7 on, which makes the item "off" active.
std::string Bit7() {
  BaseBitData bits;
  bits.SetIndex(7);
  return bits.GetBitString();
}

// An item table for the drops: plain materials, a piece that does not
// stack, a currency, a box, an item behind feature 7 and a tagged piece.
class DropTablesTest : public item_testing::ItemModelTest {
 protected:
  // The base class sets up first. "T16" in the tests matches the rows of TYPE 16 and "T9" the box,
  // while "boss" comes from gold's DropTag cell.
  void SetUp() override {
    ItemModelTest::SetUp();
    Fill<ItemStaticData>(
        "ID,TYPE,Color,STACK_LIMIT,VersionControl,DropTag\n"
        "A,16,0,,,\n"
        "B,16,0,,,\n"
        "X,16,0,,,\n"
        "piece,2,4,1,,\n"
        "coin,0,0,,,\n"
        "box,9,0,,,\n"
        "off,16,0,,7,\n"
        "gold,2,4,1,,boss\n");
  }

  // Rows must follow this column order. Blank cells keep the field's default, so a blank Count
  // means 1.
  static void Main(const std::string& rows) {
    Fill<DropMainStaticData>("ID,DropType,DropRefrence,Rate,Count,Min,Max\n" + rows);
  }
  static void Groups(const std::string& rows) {
    Fill<DropGroupStaticData>("GROUP,ITEM,PROBABILITY,MINCOUNT,MAXCOUNT\n" + rows);
  }
};

// Both "0" and blank cells leave defaults in place: the Count cell of 0 reads as 1, and the blank
// DropRefrence as "0".
TEST_F(DropTablesTest, CellsOfZeroKeepTheDefaults) {
  Main("d,Item,A,1,0,0,0\nd,Drop,,0.5,,,\n");
  Fill<DropManagerStaticData>("ID,IsMergeShow,MainDropMax\nm0,0,\nmf,false,2\nmt,TRUE,\n");
  Groups("g,,,,\n");
  Fill<ExtraDropStaticData>("ID,Item\ne,\n");
  const std::vector<DropMainStaticData>& rows = *DropMainStaticData::GetStaticData("d");
  EXPECT_EQ(rows[0].Count, 1);
  EXPECT_EQ(rows[1].DropRefrence, "0");
  EXPECT_TRUE(DropManagerStaticData::GetStaticData("m0")->IsMergeShow);
  EXPECT_FALSE(DropManagerStaticData::GetStaticData("mf")->IsMergeShow);
  EXPECT_TRUE(DropManagerStaticData::GetStaticData("mt")->IsMergeShow);
  EXPECT_EQ(DropManagerStaticData::GetStaticData("mf")->MainDropMax, 2);
  const DropGroupStaticData& outcome = DropGroupStaticData::GetStaticData("g").front();
  EXPECT_EQ(outcome.ITEM, "0");
  EXPECT_EQ(outcome.MAXCOUNT, 1);
  EXPECT_EQ(outcome.ItemStaticData(), nullptr);
  EXPECT_EQ(ExtraDropStaticData::GetExtraDrop("e").front().Item, "0");
  EXPECT_EQ(DropMainStaticData::GetStaticData("none"), nullptr);
  EXPECT_TRUE(DropGroupStaticData::GetStaticData("none").empty());
  EXPECT_FALSE(DropGroupStaticData::GetStaticListByGroup("none").has_value());
  // A single stored row forms a single run.
  EXPECT_EQ(DropGroupStaticData::GetStaticListByGroup("g")->size(), 1u);
}

TEST_F(DropTablesTest, TagExpressionsSplitAlternativesAndTagsWithoutTrimming) {
  using TagList = DropMainStaticData::TagList;
  EXPECT_EQ(DropMainStaticData::GetTagsByString("T2-Gold|T10"), (TagList{{"T2", "Gold"}, {"T10"}}));
  // An empty text still gives one alternative with one empty tag.
  EXPECT_EQ(DropMainStaticData::GetTagsByString(""), (TagList{{""}}));
  EXPECT_EQ(DropMainStaticData::GetTagsByString(" a|"), (TagList{{" a"}, {""}}));
}

TEST_F(DropTablesTest, AGroupRollWalksTheWeightsAndAMissingItemStandsForNothing) {
  // In g the rows with an item come first: A covers 0 to 1, B 1 to 3, and the missing ghost the
  // last stretch from 3 to 4. That is why 1.5 gives B although ghost stands before it in the file.
  // A draw of exactly 1 still gives A.
  Groups(
      "g,A,1,2,4\n"
      "g,ghost,1,,\n"
      "g,B,2,1,1\n"
      "z,ghost,0,,\n"
      "z,X,0,1,1\n"
      "z,B,0,1,1\n"
      "v,off,2,1,1\n"
      "v,A,2,1,1\n");
  struct Case {
    const char* groups;
    float draw;
    std::string version;
    Amounts expected;
  };
  const Case cases[] = {
      {"g", 0.5f, "", {{"A", 3}}},          {"g", 1.0f, "", {{"A", 3}}},  {"g", 1.5f, "", {{"B", 1}}},
      {"g", 2.9f, "", {{"B", 1}}},          {"g", 3.5f, "", {}} /* the missing row's quarter */,
      {"z", 0.0f, "", {{"X", 1}}} /* all weights 0: the first row with an item */,
      {"v", 1.9f, "", {{"A", 1}}} /* the inactive row is not a candidate */,
      {"v", 1.9f, Bit7(), {{"off", 1}}},  {"nothing", 0.3f, "", {}},
  };
  for (const Case& c : cases) {
    MathHelper::ScriptRandomFloat({c.draw});
    // Only A in g has differing bounds, 2 to 4, so only there is the 3 drawn.
    MathHelper::ScriptRandomInt({3});
    EXPECT_EQ(DropGroupStaticData::RandDropData(c.groups, c.version, nullptr), c.expected) << c.groups << " " << c.draw;
    // Cases that draw no whole number leave the 3 behind; clearing keeps it out of the next case.
    MathHelper::ClearScript();
  }

  const DropGroupStaticData::IgnoreSet ignore{"A"};
  // With A ignored and "off" inactive, v has no row left to pick in either roll.
  MathHelper::ScriptRandomFloat({0.5f, 0.5f, 0.5f});
  EXPECT_EQ(DropGroupStaticData::RandDropData("v-v", "", &ignore), Amounts{}) << "A ignored, off inactive";
  MathHelper::ScriptRandomFloat({0.5f, 0.5f});
  // Both rolls land on A, with 2 and 4, which add up to 6.
  MathHelper::ScriptRandomInt({2, 4});
  EXPECT_EQ(DropGroupStaticData::RandDropData("g-g", "", nullptr), (Amounts{{"A", 6}})) << "one pick per group, summed";
}

TEST_F(DropTablesTest, MainDropMaxPicksWithReplacementAndNeverTestsThePicksAgain) {
  // The rows with a known item weigh 0.5, 0.5 and 1, a total of 2. The draw 0.2 picks A, while 1.5
  // and 1.9 both pick X, whose two amounts of 1 merge into 2.
  Main(
      "d,Item,A,0.5,,1,1\n"
      "d,Item,B,0.5,,1,1\n"
      "d,Item,X,1,,1,1\n"
      "d,Item,ghost,5,,1,1\n"
      "zero,Item,A,0,,1,1\n");
  Fill<DropManagerStaticData>("ID,MainDropMax\nd,3\nzero,2\n");
  // Three picks, then three values a per-row test would take.
  MathHelper::ScriptRandomFloat({0.2f, 1.5f, 1.9f, 0.9f, 0.9f, 0.9f});
  EXPECT_EQ(DropMainStaticData::RandDropData("d", "", nullptr), (Rolled{{"A", {1}}, {"X", {2}}}))
      << "the missing item's weight is not in the total";
  // A test of 0.9 against A's Rate of 0.5 would have dropped A, and would have used up values.
  EXPECT_EQ(MathHelper::ScriptedLeft(), 3u) << "a picked row is not tested against its Rate";

  // Taking a weight of 0 from a draw of 0 leaves 0, which is not below 0. A per-row test would
  // have let the row pass, as 0 is not above its Rate.
  MathHelper::ScriptRandomFloat({0.0f, 0.0f});
  EXPECT_EQ(DropMainStaticData::RandDropData("zero", "", nullptr), Rolled{}) << "a total of 0 picks nothing";
}

TEST_F(DropTablesTest, PerRowTestsPassAtOrUnderTheRate) {
  Main("d,Item,A,0.5,,1,1\nd,Item,B,1.5,,1,1\nd,Item,X,0.5,,1,1\n");
  // A passes with a draw equal to its Rate, B passes because 1.5 is above any draw, and X fails
  // with 0.51 against 0.5.
  MathHelper::ScriptRandomFloat({0.5f, 0.999f, 0.51f});
  EXPECT_EQ(DropMainStaticData::RandDropData("d", "", nullptr), (Rolled{{"A", {1}}, {"B", {1}}}));
}

// The drop m has no settings row and merges by default, while n keeps amounts apart.
TEST_F(DropTablesTest, MergingFollowsTheDropBeingRolled) {
  Main(
      "m,Item,X,1,,2,2\n"
      "m,Item,X,1,,3,3\n"
      "n,Item,X,1,,4,4\n"
      "n,Item,X,1,,6,6\n");
  Fill<DropManagerStaticData>("ID,IsMergeShow\nn,false\n");
  // m leaves 2 + 3 = 5 as one amount, then n appends 4 and 6.
  const Rolled mThenN = DropMainStaticData::RandDropData("m-n", "", nullptr);
  EXPECT_EQ(mThenN, (Rolled{{"X", {5, 4, 6}}}));
  // n leaves 4 and 6, then m adds 2 and 3 to the first, giving 9.
  EXPECT_EQ(DropMainStaticData::RandDropData("n-m", "", nullptr), (Rolled{{"X", {9, 6}}}))
      << "m merges into the first amount that n left";
  EXPECT_EQ(DropMainStaticData::GetMergeData(mThenN), (Amounts{{"X", 15}}));
}

TEST_F(DropTablesTest, DropAndTagLinesAndExtraDrops) {
  Groups("g,B,1,2,2\n");
  // The Drop line gives B 2 in each of its four group rolls, 8 in total. The Tag line chooses two
  // items at 7 each. The "Other" line takes a draw and gives nothing.
  Main(
      "d,Drop,g-g,1,2,,\n"
      "d,Tag,T16,1,7,2,2\n"
      "d,Other,A,1,,1,1\n");
  Fill<ExtraDropStaticData>(
      "ID,Item,Probability,MinCount,MaxCount,VersionControl\n"
      "d,A,1,1,1,abc\n"
      "d,B,1,1,1,7\n"
      "d,X,0.5,3,3,\n"
      "lonely,A,1,1,1,\n");
  // The Drop line's test and its four group rolls (two times two groups),
  // the Tag and the other line's tests, then the two extra rows that count
  // without feature 7.
  MathHelper::ScriptRandomFloat({0.1f, 0.5f, 0.5f, 0.5f, 0.5f, 0.2f, 0.3f, 0.1f, 0.6f});
  // The one whole-number draw, index 1 of A, B, X. The equal bounds elsewhere take none.
  MathHelper::ScriptRandomInt({1});
  EXPECT_EQ(DropMainStaticData::RandDropData("d", "", nullptr), (Rolled{{"B", {8}}, {"A", {7 + 1}}, {"X", {7}}}))
      << "B from the groups; the cut to 2 of A, B, X drops B; the extra A joins A";
  // Nothing left over shows that the roll made the nine float draws listed above.
  EXPECT_EQ(MathHelper::ScriptedLeft(), 0u);
  EXPECT_EQ(DropMainStaticData::RandDropData("lonely", "", nullptr), Rolled{}) << "no lines: no extra drops either";

  // With feature 7 on, the extra row for B counts too and takes the second value. X passes with
  // 0.5 against 0.5.
  MathHelper::ScriptRandomFloat({0.1f, 0.2f, 0.5f});
  EXPECT_EQ(ExtraDropStaticData::RandExtraDropItem("d", Bit7()), (Amounts{{"A", 1}, {"B", 1}, {"X", 3}}));
  // Without the feature B takes no value, so 0.6 goes to X and fails.
  MathHelper::ScriptRandomFloat({0.1f, 0.6f});
  EXPECT_EQ(ExtraDropStaticData::RandExtraDropItem("d", ""), (Amounts{{"A", 1}}));
}

TEST_F(DropTablesTest, TagItemsAreCutAtRandomAndKeepTableOrder) {
  const DropMainStaticData::TagList materials = DropMainStaticData::GetTagsByString("T16");
  EXPECT_EQ(IDs(DropMainStaticData::GetTagItems(materials, "", nullptr)), (std::vector<std::string>{"A", "B", "X"}));
  // "off" joins at the end because it stands after the materials in the item table.
  EXPECT_EQ(IDs(DropMainStaticData::GetTagItems(materials, Bit7(), nullptr)),
            (std::vector<std::string>{"A", "B", "X", "off"}));
  // A count above the number of matches returns them all without a draw.
  EXPECT_EQ(IDs(DropMainStaticData::GetTagItems(materials, 9, "", nullptr)), (std::vector<std::string>{"A", "B", "X"}));
  // Index 1 removes B, and the remaining two keep their order.
  MathHelper::ScriptRandomInt({1});
  EXPECT_EQ(IDs(DropMainStaticData::GetTagItems(materials, 2, "", nullptr)), (std::vector<std::string>{"A", "X"}));
  EXPECT_TRUE(DropMainStaticData::GetTagItems(materials, 0, "", nullptr).empty());
  const DropMainStaticData::IgnoreSet ignore{"B"};
  EXPECT_EQ(IDs(DropMainStaticData::GetTagItems(materials, "", &ignore)), (std::vector<std::string>{"A", "X"}));
}

TEST_F(DropTablesTest, ContentsAndContainsLookAtEveryKindOfLine) {
  // Neither the unfilled group x nor the ghost row, which has no item, may add anything to the
  // list.
  Groups("g,B,1,,\ng,ghost,1,,\n");
  Main(
      "d,Item,off,1,,1,1\n"
      "d,Tag,boss,1,1,1,1\n"
      "d,Drop,x-g,1,,,\n"
      "t,Tag,T16,1,1,1,1\n");
  // "off" is listed although its feature is off, because an Item line is not tested for version.
  // The order follows the lines: Item, Tag, then Drop.
  EXPECT_EQ(IDs(DropMainStaticData::GetAllDropItems("d", "")), (std::vector<std::string>{"off", "gold", "B"}));
  EXPECT_TRUE(DropMainStaticData::GetAllDropItems("none", "").empty());
  struct Case {
    const char* drop;
    const char* item;
    std::string version;
    bool contains;
  };
  const Case cases[] = {
      {"d", "off", "", true} /* an Item line counts without the version test */,
      {"d", "gold", "", true},
      {"d", "B", "", true},
      {"d", "A", "", false},
      {"t", "off", "", false} /* a Tag line only with the item active */,
      {"t", "off", Bit7(), true},
      {"d", "ghost", "", false} /* not in the item table */,
      {"none", "A", "", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DropMainStaticData::IsContainsItem(c.drop, c.item, c.version), c.contains) << c.drop << "/" << c.item;
}

TEST_F(DropTablesTest, PreviewsShowItemLinesAndWhatTheShowSettingsAdd) {
  Main(
      "p,Item,piece,1,,5,9\n"
      "p,Item,coin,1,,5,9\n"
      "p,Item,A,1,,3,9\n"
      "p,Item,A,1,,2,9\n"
      "p,Item,box,1,,4,4\n"
      "p,Item,off,1,,4,4\n"
      "p,Tag,boss,1,1,1,1\n"
      "q,Item,B,1,,1,1\n");
  Fill<DropManagerStaticData>("ID,ShowItemsByDropTag,ShowItemsByItemTag\np,boss,T9\n");
  // The piece shows 1 despite a Min of 5, because it does not stack, while the coin shows its Min.
  // A adds 3 and 2. The box's own line is skipped, but T9 brings it in at 1, and gold comes from
  // the "boss" setting. "off" is inactive, and "none" has no rows.
  EXPECT_EQ(DropManagerStaticData::GetShowItemDrops("p-q-none", ""),
            (Amounts{{"piece", 1}, {"coin", 5}, {"A", 5}, {"gold", 1}, {"box", 1}, {"B", 1}}));
  EXPECT_EQ(DropManagerStaticData::GetShowItemDrops("", ""), Amounts{});
}

TEST_F(DropTablesTest, DropRateListsReadBracketedEntries) {
  // The byItem row fills both keys to show that DescKey wins. In the first list only the 25 and 10
  // entries can be read.
  Fill<DropManagerStaticData>(
      "ID,DescKey,DescTagKey\n"
      "byItem,[25%A-B][10%X-ghost][x%A][50],[5%T9]\n"
      "one,[25%7-8],\n"
      "byTag,,[5%T9|boss]\n"
      "bare,,\n");
  // This item table has ids 7 and 8 for the "one" row. Its gold has no DropTag, so "T9|boss" finds
  // the box alone.
  Fill<ItemStaticData>("ID,TYPE\n7,16\n8,16\nA,16\nB,16\nX,16\nbox,9\ngold,2\n");
  auto list = [](const char* id) { return DropManagerStaticData::GetStaticData(id)->UIShowDropRateList(""); };
  const std::vector<NewStoreDropInfo> byItem = list("byItem");
  ASSERT_EQ(byItem.size(), 2u) << "a rate that is no number and an entry without % are skipped";
  EXPECT_FLOAT_EQ(byItem[0].Rate, 25.0f);
  EXPECT_EQ(IDs(byItem[0].ItemList), (std::vector<std::string>{"A", "B"}));
  EXPECT_FLOAT_EQ(byItem[1].Rate, 10.0f);
  // The unknown ghost is left out, while its entry stays with X.
  EXPECT_EQ(IDs(byItem[1].ItemList), (std::vector<std::string>{"X"}));
  const std::vector<NewStoreDropInfo> one = list("one");
  ASSERT_EQ(one.size(), 1u);
  EXPECT_FLOAT_EQ(one[0].Rate, 25.0f);
  EXPECT_EQ(IDs(one[0].ItemList), (std::vector<std::string>{"7", "8"}));
  const std::vector<NewStoreDropInfo> byTag = list("byTag");
  ASSERT_EQ(byTag.size(), 1u);
  EXPECT_EQ(IDs(byTag[0].ItemList), (std::vector<std::string>{"box"}));
  EXPECT_TRUE(list("bare").empty());
}

// Each of the three sources gets a lower bound above its upper one: 5 and 2, 4 and 1, 3 and 0. The
// lower bound must come back each time.
TEST_F(DropTablesTest, BoundsThatBreakTheRuleGiveTheLowerBoundWithoutAnInvertedDraw) {
  Main("d,Item,A,1,,5,2\nd,Drop,g,1,,,\n");
  Groups("g,B,1,4,1\n");
  Fill<ExtraDropStaticData>("ID,Item,Probability,MinCount,MaxCount\nd,X,1,3,0\n");
  // The capture has to exist before the roll to see what the roll logs.
  engine::testing::LogCapture log;
  EXPECT_EQ(DropMainStaticData::RandDropData("d", "", nullptr), (Rolled{{"A", {5}}, {"B", {4}}, {"X", {3}}}));
  EXPECT_EQ(log.Count(engine::LogLevel::Error, ""), 0);
}

}  // namespace
