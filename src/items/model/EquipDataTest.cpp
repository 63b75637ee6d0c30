/*
 * Checks EquipData's derived values and its feeding against small tables written as
 * comma-separated text. The fixture fills equipment, level group and account level rows before
 * each test; tests that need attributes, gems or another level group fill those tables themselves.
 * Most pieces come from the Piece helper, while one test goes through
 * EquipStaticData::CreateEquipData. Gaps in the tables are tested for both the result and the
 * number of log lines.
 */
#include "items/model/EquipData.h"

#include "engine/testing/LogCapture.h"
#include "items/model/testing/ItemTablesFixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using item_testing::Fill;

namespace {

// One piece kind with holes 1-2-3 in a group whose levels 1 to 3 cost 100,
// 150 and 200 and whose top is level 4; the account caps equipment at
// level 10 (account level 1) or 3 (account level 2).
class EquipDataTest : public item_testing::ItemModelTest {
 protected:
  void SetUp() override {
    ItemModelTest::SetUp();
    // E1 has every cell filled, BARE has a level group but no holes or attribute groups, and LOST
    // names a level group that has no rows.
    Fill<EquipStaticData>(
        "ID,LevelGroup,MajorAttrGroup,SubAttrGroup,SubAttrCount,GemHole\n"
        "E1,LG,MG,SG,1,1-2-3\n"
        "BARE,LG,,,,\n"
        "LOST,NOGROUP,,,,\n");
    Fill<EquipLevelGroupStaticData>("GroupID,Level,CostExp\nLG,1,100\nLG,2,150\nLG,3,200\nLG,4,0\n");
    Fill<LevelEventStaticData>("Level,EuipLvRestrict\n1,10\n2,3\n");
  }

  // Leaves the gem slots and sub attributes empty, so tests that need them set them afterwards.
  static EquipData Piece(const std::string& equipID, int32_t level, int32_t exp) {
    EquipData piece;
    piece.ItemID = "item_" + equipID;
    piece.EquipID = equipID;
    piece.Level = level;
    piece.Exp = exp;
    return piece;
  }
};

TEST_F(EquipDataTest, TotalExperienceAddsTheCostOfEveryLevelBelow) {
  // 40 + 100 + 150: the cost of level 3 itself is not yet paid.
  EXPECT_EQ(Piece("E1", 3, 40).TotalExp(), 290);
  EXPECT_EQ(Piece("E1", 1, 7).TotalExp(), 7);
  // The three costs below the top, 100 + 150 + 200.
  EXPECT_EQ(Piece("E1", 4, 0).TotalExp(), 450);
}

TEST_F(EquipDataTest, FeedingClimbsLevelByLevelUnderTheCap) {
  struct Case {
    int32_t level, exp, fed;
    // An account level to look up, or nullopt to pass a null row.
    std::optional<int32_t> accountLevel;
    int32_t wantLevel, wantExp;
    const char* why;
  };
  // Climbing from level 1 to 3 costs 250, so 300 leaves 50, unless account level 2 caps the piece
  // at 3 and clears it. Feeding 1000 pays 450 to reach level 4 and drops the other 550. In the
  // fifth case the piece starts at the cap, so 20 + 500 stays.
  const Case cases[] = {
      {1, 0, 300, 1, 3, 50, "the surplus toward level 4 stays"},
      {1, 0, 300, 2, 3, 0, "reaching the account's cap drops the surplus"},
      {1, 0, 300, std::nullopt, 3, 50, "no account: only the group's top caps"},
      {1, 0, 1000, std::nullopt, 4, 0, "reaching the top drops the surplus"},
      {3, 20, 500, 2, 3, 520, "already at the cap before the feed: everything is kept"},
      {2, 10, 100, 1, 2, 110, "too little for the next level"},
      {1, 60, 40, 1, 2, 0, "exactly the cost"},
  };
  for (const Case& c : cases) {
    EquipData piece = Piece("E1", c.level, c.exp);
    piece.ProcessAddExp(c.fed, c.accountLevel ? LevelEventStaticData::GetStaticData(*c.accountLevel) : nullptr);
    EXPECT_EQ(piece.Level, c.wantLevel) << c.why;
    EXPECT_EQ(piece.Exp, c.wantExp) << c.why;
  }
}

TEST_F(EquipDataTest, ANewPieceStartsAtLevelOneWithAnEmptySlotPerHoleAndItsRoll) {
  Fill<EquipSubAttrGroupStaticData>("ID,GroupID,AttributeID,ValueMin,ValueMax,Absolute\nS1,SG,x,2,4,1\n");
  // Scripts the roll inside the row's range of 2 to 4, so the expected sub attribute is an exact
  // 3.
  MathHelper::ScriptRandomFloat({3.0f});
  const auto piece = EquipStaticData::CreateEquipData("E1", "sword");
  ASSERT_NE(piece, nullptr);
  EXPECT_EQ(piece->EquipID, "E1");
  EXPECT_EQ(piece->ItemID, "sword");
  EXPECT_EQ(piece->Level, 1);
  EXPECT_EQ(piece->Exp, 0);
  EXPECT_EQ(piece->GemItemIDList, (std::vector<std::string>{"", "", ""}));
  EXPECT_EQ(piece->SubAttrMap, (InsertionOrderedMap<float>{{"S1", 3.0f}}));

  const auto bare = EquipStaticData::CreateEquipData("BARE", "plain");
  ASSERT_NE(bare, nullptr);
  EXPECT_TRUE(bare->GemItemIDList.empty()) << "no holes, no slots";
  EXPECT_TRUE(bare->SubAttrMap.empty());
  EXPECT_EQ(EquipStaticData::CreateEquipData("NONE", "x"), nullptr);
}

TEST_F(EquipDataTest, EmptyHolesAreTheColoursOfTheSlotsWithoutAGem) {
  EquipData piece = Piece("E1", 1, 0);
  // Two slots for three holes: the first is filled, the second is empty and the third has no entry
  // at all.
  piece.GemItemIDList = {"G", ""};
  EXPECT_EQ(piece.EmptyHoles(), (std::vector<int32_t>{2, 3})) << "an empty slot and a missing one";
  EXPECT_TRUE(piece.HasAnyGem());
  piece.GemItemIDList = {"", "", ""};
  EXPECT_EQ(piece.EmptyHoles(), (std::vector<int32_t>{1, 2, 3}));
  EXPECT_FALSE(piece.HasAnyGem());
}

TEST_F(EquipDataTest, AttributesSumTheMainAttributeTheRolledOnesAndTheSocketedGems) {
  Fill<AttributeStaticData>("ID,ATTACK,DEFENSE\nATK,10,\nDEF,,1\n");
  // M2 has the larger Weight but stands second, so a choice by weight would show up as DEFENSE
  // instead of ATTACK.
  Fill<EquipMajorAttrGroupStaticData>("ID,GroupID,MainAttrRefrence,Weight\nM1,MG,MAIN,1\nM2,MG,OTHER,5\n");
  Fill<EquipMainAttrRefrenceStaticData>(
      "ID,Level,AttributeID,AttributeRate\nMAIN,1,ATK,2\nMAIN,2,ATK,0\nOTHER,1,DEF,1\n");
  Fill<EquipSubAttrGroupStaticData>("ID,GroupID,AttributeID\nS1,SG,DEF\n");
  Fill<AttributeGroupStaticData>("GroupID,AttributeName,AddupValue\nGEM_ATK,ATTACK,7\n");
  Fill<GemStaticData>("GemID,Color,AttributeGroup\nRUBY,1,GEM_ATK\nPLAIN,2,\n");
  Fill<ItemStaticData>("ID,TYPE,Value\nruby,1,RUBY\nplain,1,PLAIN\nore,16,RUBY\n");

  EquipData piece = Piece("E1", 1, 0);
  EXPECT_EQ(piece.MainAttributeStaticData().ATTACK, 20) << "the group's first row, at rate 2";
  EXPECT_EQ(piece.MainAttributeStaticData().DEFENSE, 0);
  piece.Level = 2;
  EXPECT_EQ(piece.MainAttributeStaticData().ATTACK, 10) << "a rate cell \"0\" reads as 1";
  piece.Level = 3;
  EXPECT_EQ(piece.MainAttributeStaticData().ATTACK, 0) << "no main-attribute row at this level: an empty vector";
  EXPECT_EQ(Piece("BARE", 1, 0).MainAttributeStaticData().ATTACK, 0) << "no major group";
  EXPECT_EQ(Piece("NONE", 1, 0).MainAttributeStaticData().ATTACK, 0) << "no equipment row";

  piece.Level = 1;
  // GONE has no sub-attribute row, so its 9 must not reach the sum; S1 gives DEFENSE 1 x 4.
  piece.SubAttrMap = {{"S1", 4.0f}, {"GONE", 9.0f}};
  // One slot for each case: a gem, an empty slot, an item of another type whose Value still names
  // RUBY, a gem without an attribute group, and an ID with no item row.
  piece.GemItemIDList = {"ruby", "", "ore", "plain", "nothing"};
  const AttributeStaticData sum = piece.AttributeStaticData();
  EXPECT_EQ(sum.ATTACK, 27) << "20 of the main attribute and 7 of the ruby; the ore is no gem";
  EXPECT_EQ(sum.DEFENSE, 4) << "the rolled sub attribute; the one without a row adds nothing";
}

// The server sends only pieces whose rows exist; a piece that meets a gap
// anyway reads as having no rows and says so once.
TEST_F(EquipDataTest, APieceWithoutItsRowsKeepsItsExperienceAndLevelAndLogsOnce) {
  // Starts capturing before the first lookup, since a missing row is reported only once and a
  // later capture would miss it.
  engine::testing::LogCapture log;
  // NONE fails at the equipment row, LOST one step later at the level group; both must end the
  // same way, with 30 + 500 kept as experience.
  for (const char* kind : {"NONE", "LOST"}) {
    SCOPED_TRACE(kind);
    EquipData piece = Piece(kind, 2, 30);
    piece.GemItemIDList = {""};
    EXPECT_EQ(piece.TotalExp(), 30);
    EXPECT_EQ(piece.EquipLevelGroupStaticData(), nullptr);
    piece.ProcessAddExp(500, nullptr);
    EXPECT_EQ(piece.Level, 2);
    EXPECT_EQ(piece.Exp, 530);
    EXPECT_EQ(piece.TotalExp(), 530);
  }
  EXPECT_TRUE(Piece("NONE", 1, 0).EmptyHoles().empty()) << "no row, no holes";
  // One line each, although several calls above ran into the same gap.
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "no row \"NONE\" in Equipment"), 1);
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "no row \"NOGROUP\" in EquipLevelGroup"), 1);

  // Here the group exists but ends at level 4, so the lookup fails at the last step, the level
  // row.
  EquipData beyond = Piece("E1", 9, 30);
  EXPECT_EQ(beyond.TotalExp(), 30) << "a level the group has no row for";
  EXPECT_EQ(beyond.EquipLevelGroupStaticData(), nullptr);
  beyond.ProcessAddExp(500, nullptr);
  EXPECT_EQ(beyond.Level, 9);
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "no row \"LG level 9\" in EquipLevelGroup"), 1);

  // Levels 3 and 4 are left out. The 400 fed at level 2 covers the cost of 150, yet nothing is
  // spent because there is no level 3 to enter.
  Fill<EquipLevelGroupStaticData>("GroupID,Level,CostExp\nLG,1,100\nLG,2,150\nLG,5,0\n");
  EquipData gap = Piece("E1", 2, 0);
  gap.ProcessAddExp(400, nullptr);
  EXPECT_EQ(gap.Level, 2) << "a level without a row is never entered";
  EXPECT_EQ(gap.Exp, 400);
}

}  // namespace
