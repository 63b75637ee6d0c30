// The six rune tables: loading, lookups and the rolls of a fresh rune, with
// the shared generator scripted so each draw is named.

#include "foundation/core/MathHelper.h"
#include "items/model/ItemStaticData.h"
#include "items/model/RuneBasicStaticData.h"
#include "items/model/RuneData.h"
#include "items/model/RuneLevelGroupStaticData.h"
#include "items/model/RuneMainAttrRefrenceStaticData.h"
#include "items/model/RuneMajorAttrGroupStaticData.h"
#include "items/model/RuneSetStaticData.h"
#include "items/model/RuneSubAttrGroupStaticData.h"
#include "items/model/testing/ItemTablesFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using item_testing::Fill;

// Rows, indexes and scripted draws are static state, so the inherited reset before and after a
// test keeps one test's tables out of the next.
class RuneTablesTest : public item_testing::ItemModelTest {};

// Collects the keys in iteration order, so a test can check the order in which entries were rolled
// and not just which ones are there.
std::vector<std::string> Keys(const InsertionOrderedMap<float>& map) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : map) keys.push_back(key);
  return keys;
}

TEST_F(RuneTablesTest, AnEmptyOrZeroRateCellMeansOneAndOnlyAWrittenZeroZeroes) {
  Fill<AttributeStaticData>("ID,ATTACK\nATK10,10\n");
  Fill<RuneMainAttrRefrenceStaticData>(
      "ID,Level,AttributeID,AttributeRate\n"
      "EMPTY,1,ATK10,\n"
      "ZERO,1,ATK10,0\n"
      "ZEROZERO,1,ATK10,0.0\n"
      "TWO,1,ATK10,2\n");
  // The rate scales ATK10's ATTACK of 10, so 2 gives 20. The text "0" reads like an empty cell and
  // gives 1, hence 10, while "0.0" is kept as a real zero and gives 0.
  const std::vector<std::pair<std::string, std::pair<float, int32_t>>> cases = {
      {"EMPTY", {1.0f, 10}}, {"ZERO", {1.0f, 10}}, {"ZEROZERO", {0.0f, 0}}, {"TWO", {2.0f, 20}}};
  for (const auto& [id, expected] : cases) {
    const RuneMainAttrRefrenceStaticData* row = RuneMainAttrRefrenceStaticData::GetStaticData(id, 1);
    // ASSERT ends the test here on a null row, because the next lines dereference it.
    ASSERT_NE(row, nullptr) << id;
    EXPECT_EQ(row->AttributeRate, expected.first) << id;
    EXPECT_EQ(row->AttributeStaticData().ATTACK, expected.second) << id;
  }
  // A row is found by ID and level together, and TWO exists at level 1 alone.
  EXPECT_EQ(RuneMainAttrRefrenceStaticData::GetStaticData("TWO", 2), nullptr);
  // ID and AttributeID are both known here, but level 7 is not in the table, so the result is 0
  // and not 10 * 5 = 50.
  RuneMainAttrRefrenceStaticData loose{.ID = "TWO", .Level = 7, .AttributeID = "ATK10", .AttributeRate = 5};
  EXPECT_EQ(loose.AttributeStaticData().ATTACK, 0) << "a row the table does not hold gives an empty vector";
}

TEST_F(RuneTablesTest, TheLevelRollDrawsByWeightAndFallsBackToLevelOne) {
  // G's weights sum to 1 + 3 + 0 = 4, so r comes from [0, 4) and level 3 takes no share. Z has no
  // weight at all.
  Fill<RuneLevelGroupStaticData>(
      "GroupID,Level,Weight,CostExp\n"
      "G,1,1,100\nG,2,3,200\nG,3,0,300\n"
      "Z,3,0,10\nZ,4,0,0\n");
  EXPECT_TRUE(RuneLevelGroupStaticData::GetStaticDataList("none").empty());
  EXPECT_EQ(RuneLevelGroupStaticData::GetStaticData("none", 1), nullptr);
  EXPECT_EQ(RuneLevelGroupStaticData::GetStaticData("G", 4), nullptr);
  EXPECT_EQ(RuneLevelGroupStaticData::CreateLevelByGroup("none"), 1) << "nothing to draw from";
  EXPECT_EQ(MathHelper::ScriptedLeft(), 0u);

  // r = 1 takes the first row to exactly 0: that row is drawn.
  MathHelper::ScriptRandomFloat({1.0f, 1.5f, 3.99f});
  EXPECT_EQ(RuneLevelGroupStaticData::CreateLevelByGroup("G"), 1);
  // 1.5 - 1 leaves 0.5, and taking off 3 goes below 0, so level 2 is drawn. 3.99 ends at -0.01 on
  // the same row, just inside its share.
  EXPECT_EQ(RuneLevelGroupStaticData::CreateLevelByGroup("G"), 2);
  EXPECT_EQ(RuneLevelGroupStaticData::CreateLevelByGroup("G"), 2);
  // Z starts at level 3, so this result can't be mistaken for the fallback level 1 of an unknown
  // group.
  EXPECT_EQ(RuneLevelGroupStaticData::CreateLevelByGroup("Z"), 3) << "all weights 0: the first row";

  const RuneLevelGroupStaticData* top = RuneLevelGroupStaticData::GetStaticData("G", 3);
  ASSERT_NE(top, nullptr);
  // Weight 0 keeps level 3 out of the draw, yet it still counts as the group's highest level.
  EXPECT_EQ(top->MaxLevel(), 3);
  EXPECT_TRUE(top->IsMaxLevel());
  EXPECT_FALSE(RuneLevelGroupStaticData::GetStaticData("G", 2)->IsMaxLevel());
}

TEST_F(RuneTablesTest, TheMainAttributeRollDrawsByWeightAndAnEmptyGroupGivesNothing) {
  Fill<RuneMajorAttrGroupStaticData>("ID,GroupID,MainAttrRefrence,Weight\nA,G,REF_A,1\nB,G,REF_B,3\nC,H,REF_C,\n");
  EXPECT_EQ(RuneMajorAttrGroupStaticData::CreateIDByGroup("none"), "");
  EXPECT_EQ(MathHelper::ScriptedLeft(), 0u);
  // 0.5 - 1 is below 0 and gives A. 1.01 - 1 leaves about 0.01, so B's weight is needed to get
  // below 0. With r = 0 the first row of H is taken, although its weight cell is empty.
  MathHelper::ScriptRandomFloat({0.5f, 1.01f, 0.0f});
  EXPECT_EQ(RuneMajorAttrGroupStaticData::CreateIDByGroup("G"), "A");
  EXPECT_EQ(RuneMajorAttrGroupStaticData::CreateIDByGroup("G"), "B");
  EXPECT_EQ(RuneMajorAttrGroupStaticData::CreateIDByGroup("H"), "C");
  ASSERT_NE(RuneMajorAttrGroupStaticData::GetStaticData("B"), nullptr);
  EXPECT_EQ(RuneMajorAttrGroupStaticData::GetStaticData("B")->MainAttrRefrence, "REF_B");
  EXPECT_EQ(RuneMajorAttrGroupStaticData::GetStaticDataList("G").size(), 2u);
}

// LOW and HIGH have an Absolute above 0 and are taken without a weighted draw, the higher one
// first. LOW stands before HIGH in the table so that rank order and table order give different
// results. W1, W2 and W3, with Absolute empty or 0, form the weighted pool.
constexpr const char* kSubPool =
    "ID,GroupID,AttributeID,ValueMin,ValueMax,Weight,Absolute\n"
    "LOW,G,x,1,2,,2\n"
    "W1,G,x,10,20,1,\n"
    "HIGH,G,x,3,4,,5\n"
    "W2,G,x,10,20,1,0\n"
    "W3,G,x,10,20,2,\n";

TEST_F(RuneTablesTest, TheSubAttributeRollTakesFixedRowsByRankThenDrawsWithoutRepeats) {
  Fill<RuneSubAttrGroupStaticData>(kSubPool);
  // HIGH's value, LOW's value, then draw r, value, draw r, value. The
  // second draw's r = 0.5 would pick W1 again were it still in the pool.
  MathHelper::ScriptRandomFloat({3.5f, 1.5f, 0.5f, 15.0f, 0.5f, 16.0f});
  // Of the four entries asked for, two are the fixed rows and two are drawn. The pool starts with
  // weights 1, 1, 2, and r = 0.5 picks W1. Without W1 the weights are 1, 2, and the same r picks
  // W2.
  const InsertionOrderedMap<float> rolled = RuneSubAttrGroupStaticData::CreateRuneValueDataByGroup("G", 4);
  EXPECT_THAT(Keys(rolled), ::testing::ElementsAre("HIGH", "LOW", "W1", "W2"));
  EXPECT_EQ(*rolled.Find("HIGH"), 3.5f);
  EXPECT_EQ(*rolled.Find("W2"), 16.0f);
  // Two fixed rows at one draw each and two weighted rows at two draws each use up the six
  // scripted values.
  EXPECT_EQ(MathHelper::ScriptedLeft(), 0u);
  // The EXPECT above does not stop the test on failure, so this keeps leftover scripted values out
  // of the seeded part.
  MathHelper::ClearScript();

  // A fixed seed makes the unscripted rolls below repeatable.
  MathHelper::Seed(7);
  const InsertionOrderedMap<float> all = RuneSubAttrGroupStaticData::CreateRuneValueDataByGroup("G", 9);
  EXPECT_EQ(all.size(), 5u) << "one entry per row, however many are asked";
  for (const auto& [id, value] : all) {
    const RuneSubAttrGroupStaticData* row = RuneSubAttrGroupStaticData::GetStaticData(id);
    ASSERT_NE(row, nullptr) << id;
    // Rolled values lie in a half-open range: ValueMin can occur, ValueMax can't.
    EXPECT_GE(value, row->ValueMin) << id;
    EXPECT_LT(value, row->ValueMax) << id;
  }
  // The count limits the fixed rows too: with 0 asked, even HIGH and LOW stay out.
  EXPECT_TRUE(RuneSubAttrGroupStaticData::CreateRuneValueDataByGroup("G", 0).empty());
  EXPECT_TRUE(RuneSubAttrGroupStaticData::CreateRuneValueDataByGroup("none", 3).empty());
}

TEST_F(RuneTablesTest, AFreshRuneRollsItsLevelThenMainThenSubAttributes) {
  Fill<RuneBasicStaticData>(
      "ID,SetID,LevelGroup,MajorAttrGroup,SubAttrGroup,SubAttrCount,Icon\nR1,S,LG,MG,SG,1,rune_r1\n");
  Fill<RuneLevelGroupStaticData>("GroupID,Level,Weight\nLG,1,1\nLG,2,1\n");
  Fill<RuneMajorAttrGroupStaticData>("ID,GroupID,Weight\nMA,MG,1\nMB,MG,1\n");
  Fill<RuneSubAttrGroupStaticData>("ID,GroupID,ValueMin,ValueMax,Weight\nSA,SG,1,2,1\nSB,SG,1,2,1\n");
  EXPECT_EQ(RuneBasicStaticData::CreateRuneData("none"), nullptr);

  // The order of these values is what the test checks. 1.5 against weights 1, 1 gives level 2, 0.5
  // gives MA, 1.5 gives SB, and 1.25 is SB's value. A roll made in another order would read the
  // wrong number.
  MathHelper::ScriptRandomFloat({1.5f, 0.5f, 1.5f, 1.25f});
  std::shared_ptr<RuneData> rune = RuneBasicStaticData::CreateRuneData("R1");
  ASSERT_NE(rune, nullptr);
  EXPECT_EQ(rune->RuneID, "R1");
  EXPECT_EQ(rune->Level, 2);
  EXPECT_EQ(rune->MainAttrID, "MA");
  // Comparing the whole map also checks that SubAttrCount = 1 yields a single entry.
  EXPECT_EQ(rune->SubAttrMap, (InsertionOrderedMap<float>{{"SB", 1.25f}}));
  EXPECT_EQ(rune->Exp, 0);
}

TEST_F(RuneTablesTest, EveryLoadRefillsAndARepeatedKeyReplacesTheRowInItsPlace) {
  // The third row repeats A: its cells replace those of the first row, but A keeps its place ahead
  // of B.
  Fill<RuneSetStaticData>("SetID,SetStatus_2,Info\nA,S_A,UI_RuneSet_A\nB,S_B,\nA,S_A2,\n");
  EXPECT_EQ(RuneSetStaticData::GetAllSetIDs(), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(RuneSetStaticData::GetStaticData("A")->SetStatus_2, "S_A2");
  EXPECT_EQ(RuneSetStaticData::GetStaticData("B")->SetName(), "") << "an empty key has an empty text";

  // Fill passes true as the second argument, so InitStaticData is called directly here to cover
  // false.
  ASSERT_TRUE(RuneSetStaticData::InitStaticData("SetID,Icon,Info\nC,set_c,UI_NoSuchKey\n", false));
  EXPECT_EQ(RuneSetStaticData::GetAllSetIDs(), (std::vector<std::string>{"C"})) << "a load refills without force";
  EXPECT_EQ(RuneSetStaticData::GetStaticData("C")->IconFullName(), "Icon/Item/set_c");
  EXPECT_EQ(RuneSetStaticData::GetStaticData("C")->SetName(), "UI_NoSuchKey") << "a key without a text shows itself";

  Fill<RuneLevelGroupStaticData>("GroupID,Level\nOLD,1\n");
  // The lookup by group has to be rebuilt as well, or OLD would still list its row after the
  // reload.
  ASSERT_TRUE(RuneLevelGroupStaticData::InitStaticData("GroupID,Level\nNEW,1\n", false));
  EXPECT_TRUE(RuneLevelGroupStaticData::GetStaticDataList("OLD").empty());
  EXPECT_EQ(RuneLevelGroupStaticData::GetStaticDataList("NEW").size(), 1u);

  Fill<RuneMajorAttrGroupStaticData>("ID,GroupID\nM1,G\n");
  ASSERT_TRUE(RuneMajorAttrGroupStaticData::InitStaticData("ID,GroupID\nM2,H\n", false));
  EXPECT_EQ(RuneMajorAttrGroupStaticData::GetStaticData("M1"), nullptr);
  EXPECT_TRUE(RuneMajorAttrGroupStaticData::GetStaticDataList("G").empty()) << "the group index empties too";
}

TEST_F(RuneTablesTest, ARuneIsNamedByTheFirstRuneItemThatCarriesItsID) {
  // not_rune comes first and carries R1 too, but its TYPE is 2, so it must be passed over. Both
  // TYPE 10 rows match, and the earlier one gives the name. No item carries R2, so its name is
  // empty.
  Fill<ItemStaticData>("ID,TYPE,Value,NAME\nnot_rune,2,R1,Sword\nrune_a,10,R1,Ember Rune\nrune_b,10,R1,Other\n");
  Fill<RuneBasicStaticData>("ID\nR1\nR2\n");
  EXPECT_EQ(RuneBasicStaticData::GetStaticData("R1")->RuneName(), "Ember Rune");
  EXPECT_EQ(RuneBasicStaticData::GetStaticData("R2")->RuneName(), "");
}

}  // namespace
