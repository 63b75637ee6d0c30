// The equipment, class-up, set, look and gem tables, their lookups and the
// sub-attribute roll.

#include "engine/testing/LogCapture.h"
#include "foundation/core/BaseBitData.h"
#include "items/model/testing/ItemTablesFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

using item_testing::Fill;

namespace {

using Roll = InsertionOrderedMap<float>;

// The tests load small literal tables and check the rows, lookups and rolls that come out of them.
// Seed and ScriptRandomFloat steer the shared generator, so a roll can be held to a range or to
// exact values.
class EquipTablesTest : public item_testing::ItemModelTest {};

// Two guaranteed rows and two weighted ones of weights 1 and 3.
constexpr const char* kPool =
    "ID,GroupID,AttributeID,ValueMin,ValueMax,Weight,Absolute\n"
    "LOW,P,x,1,2,,1\n"
    "HIGH,P,x,10,20,,3\n"
    "RARE,P,x,100,200,1,\n"
    "OFTEN,P,x,1000,2000,3,\n"
    "ELSE,Q,x,5,6,9,\n";

TEST_F(EquipTablesTest, TheRollTakesTheGuaranteedRowsFirstThenDrawsByWeightWithReplacement) {
  Fill<EquipSubAttrGroupStaticData>(kPool);
  // A fixed seed makes the 2000 rolls repeat from run to run, so the ratio bounds at the end give
  // the same verdict each time.
  MathHelper::Seed(20240611);
  std::map<std::string, int> draws;
  for (int roll = 0; roll < 2000; ++roll) {
    // Four picks from P: two go to HIGH and LOW, two to the weighted rows. The roll has three
    // entries when both weighted picks agree and four when they differ.
    const Roll rolled = EquipSubAttrGroupStaticData::CreateEquipSubAttrValueDataByGroup("P", 4, {});
    ASSERT_GE(rolled.size(), 3u);
    ASSERT_LE(rolled.size(), 4u);
    auto it = rolled.begin();
    ASSERT_EQ(it->first, "HIGH") << "the higher Absolute first";
    EXPECT_GE(it->second, 10.0f);
    EXPECT_LT(it->second, 20.0f);
    ++it;
    ASSERT_EQ(it->first, "LOW");
    EXPECT_GE(it->second, 1.0f);
    EXPECT_LT(it->second, 2.0f);
    // Two weighted picks: one row twice (its value the sum of two draws) or
    // both rows once.
    const float twice = rolled.size() == 3 ? 2.0f : 1.0f;
    // The iterator still stands on LOW, so the first step moves past it and the loop visits just
    // the weighted entries.
    for (++it; it != rolled.end(); ++it) {
      // Both weighted rows have a ValueMax of twice their ValueMin, so one lower bound gives the
      // upper one too: a doubled RARE lies in [200, 400), a single OFTEN in [1000, 2000).
      const float low = it->first == "RARE" ? 100.0f : 1000.0f;
      ASSERT_TRUE(it->first == "RARE" || it->first == "OFTEN") << it->first;
      EXPECT_GE(it->second, low * twice);
      EXPECT_LT(it->second, 2 * low * twice);
      // A roll of three entries counts its one weighted row twice, which keeps the tally at two
      // per roll and 4000 in all.
      draws[it->first] += rolled.size() == 3 ? 2 : 1;
    }
  }
  EXPECT_EQ(draws["RARE"] + draws["OFTEN"], 4000);
  // Weights 1 and 3 put about 1000 draws on RARE and 3000 on OFTEN. The factors 2.7 and 3.3 leave
  // ten percent of room on either side of 3 for chance.
  EXPECT_GT(draws["OFTEN"], 2.7 * draws["RARE"]) << "weight 3 against weight 1";
  EXPECT_LT(draws["OFTEN"], 3.3 * draws["RARE"]);
}

TEST_F(EquipTablesTest, TheRollsDrawsAreTheSharedGeneratorsInTheirOrder) {
  Fill<EquipSubAttrGroupStaticData>(kPool);
  // HIGH's value, LOW's value, then twice a weighted pick (r out of the total
  // weight 4, then the value): 0.5 is RARE, 0.99 RARE again.
  MathHelper::ScriptRandomFloat({15.0f, 1.5f, 0.5f, 120.0f, 0.99f, 130.5f});
  EXPECT_EQ(EquipSubAttrGroupStaticData::CreateEquipSubAttrValueDataByGroup("P", 4, {}),
            (Roll{{"HIGH", 15.0f}, {"LOW", 1.5f}, {"RARE", 250.5f}}));
  // Three picks need four numbers: a value for each of the two guaranteed rows, then a pick and a
  // value for the weighted one.
  MathHelper::ScriptRandomFloat({15.0f, 1.5f, 1.0f, 1500.0f});
  EXPECT_EQ(EquipSubAttrGroupStaticData::CreateEquipSubAttrValueDataByGroup("P", 3, {}),
            (Roll{{"HIGH", 15.0f}, {"LOW", 1.5f}, {"OFTEN", 1500.0f}}))
      << "r 1 is not below RARE's weight";
  // With nothing left, the last roll took as many numbers as it was given; a skipped draw would
  // leave one behind.
  EXPECT_EQ(MathHelper::ScriptedLeft(), 0u);
}

TEST_F(EquipTablesTest, TheRollsEdges) {
  Fill<EquipSubAttrGroupStaticData>(kPool);
  MathHelper::Seed(7);
  // LOW is guaranteed too, but the loop ends after one pick, before its turn comes.
  Roll one = EquipSubAttrGroupStaticData::CreateEquipSubAttrValueDataByGroup("P", 1, {});
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one.begin()->first, "HIGH") << "one pick: the highest Absolute only";

  // A listed guaranteed row joins the weighted draw, where its weight 0 never wins.
  MathHelper::ScriptRandomFloat({1.5f, 0.5f, 150.0f});
  // LOW is the one guaranteed row left and takes 1.5. Then 0.5 picks RARE out of HIGH, RARE and
  // OFTEN, and 150 becomes its value.
  EXPECT_EQ(EquipSubAttrGroupStaticData::CreateEquipSubAttrValueDataByGroup("P", 2, {"HIGH"}),
            (Roll{{"LOW", 1.5f}, {"RARE", 150.0f}}));

  // A count of 0 never enters the pick loop, and an unknown pool returns before any row is looked
  // at; both give an empty map.
  EXPECT_TRUE(EquipSubAttrGroupStaticData::CreateEquipSubAttrValueDataByGroup("P", 0, {}).empty());
  EXPECT_TRUE(EquipSubAttrGroupStaticData::CreateEquipSubAttrValueDataByGroup("NONE", 3, {}).empty());
  // Without their columns, Weight and Absolute stay 0, so both rows land in the weighted list and
  // neither can be drawn. Each of the three picks passes without adding an entry.
  Fill<EquipSubAttrGroupStaticData>("ID,GroupID,AttributeID,ValueMin,ValueMax\nZ1,Z,x,1,2\nZ2,Z,x,1,2\n");
  EXPECT_TRUE(EquipSubAttrGroupStaticData::CreateEquipSubAttrValueDataByGroup("Z", 3, {}).empty())
      << "only weight 0 and nothing guaranteed";
}

TEST_F(EquipTablesTest, TheMainAttributeComesFromTheGroupsFirstRowAndTheRandomPickByWeight) {
  // C's blank Weight reads as 0, which the pick from H relies on below.
  Fill<EquipMajorAttrGroupStaticData>("ID,GroupID,MainAttrRefrence,Weight\nA,G,REF_A,1\nB,G,REF_B,3\nC,H,REF_C,\n");
  ASSERT_NE(EquipMajorAttrGroupStaticData::GetStaticDataByGroupID("G"), nullptr);
  EXPECT_EQ(EquipMajorAttrGroupStaticData::GetStaticDataByGroupID("G")->ID, "A");
  EXPECT_EQ(EquipMajorAttrGroupStaticData::GetStaticDataByGroupID("X"), nullptr);
  // One number for each pick from G: 0.99 is below A's weight of 1, while 1.0 has reached it and
  // goes to B. No number is queued for H or X.
  MathHelper::ScriptRandomFloat({0.99f, 1.0f});
  EXPECT_EQ(EquipMajorAttrGroupStaticData::RandMajorAttrID("G"), "A");
  EXPECT_EQ(EquipMajorAttrGroupStaticData::RandMajorAttrID("G"), "B");
  EXPECT_EQ(EquipMajorAttrGroupStaticData::RandMajorAttrID("H"), "") << "weight 0: no row is picked";
  EXPECT_EQ(EquipMajorAttrGroupStaticData::RandMajorAttrID("X"), "");
}

TEST_F(EquipTablesTest, TheLevelCapIsTheGroupsTopUnderTheAccountsCap) {
  Fill<EquipLevelGroupStaticData>("GroupID,Level,CostExp\nG,1,10\nG,2,20\nG,3,0\nH,1,5\n");
  // The two account rows cap equipment at 2 and 9, one below and one above G's top level of 3.
  Fill<LevelEventStaticData>("Level,EuipLvRestrict\n1,2\n2,9\n");
  const LevelEventStaticData* capTwo = LevelEventStaticData::GetStaticData(1);
  const LevelEventStaticData* capNine = LevelEventStaticData::GetStaticData(2);
  const EquipLevelGroupStaticData* three = EquipLevelGroupStaticData::GetStaticData("G", 3);
  ASSERT_NE(three, nullptr);
  // The lower limit wins: 3 against 2 gives 2, 3 against 9 gives 3, and without an account row the
  // group's own top of 3 stands.
  EXPECT_EQ(three->MaxLevel(nullptr), 3);
  EXPECT_EQ(three->MaxLevel(capTwo), 2);
  EXPECT_EQ(three->MaxLevel(capNine), 3);
  // ClassUpLevel takes no account row, so the cap of 2 has no say in it; it is the group's top
  // level, 3 for G and 1 for H.
  EXPECT_EQ(three->ClassUpLevel(), 3);
  EXPECT_TRUE(three->IsMaxLevel(nullptr));
  EXPECT_FALSE(three->IsMaxLevel(capTwo)) << "above the account's cap: not at it";
  // Being at the cap means being equal to it: level 2 passes under the cap of 2, where level 3
  // does not.
  EXPECT_TRUE(EquipLevelGroupStaticData::GetStaticData("G", 2)->IsMaxLevel(capTwo));
  // A missing level in a known group gives a null row, and an unknown group gives a null list, so
  // callers have to check both.
  EXPECT_EQ(EquipLevelGroupStaticData::GetStaticData("G", 4), nullptr);
  EXPECT_EQ(EquipLevelGroupStaticData::GetStaticDataList("X"), nullptr);
  ASSERT_NE(EquipLevelGroupStaticData::GetStaticDataList("G"), nullptr);
  EXPECT_EQ(EquipLevelGroupStaticData::GetStaticDataList("G")->size(), 3u);
  EXPECT_EQ(EquipLevelGroupStaticData::GetStaticData("H", 1)->ClassUpLevel(), 1);
}

TEST_F(EquipTablesTest, HolesAreTheColourNumbersAndTheClassGroupsMostHolesWin) {
  // The capture has to be in place before the first HoleList call on B1, because the split happens
  // then and logs its error only that once.
  engine::testing::LogCapture log;
  Fill<EquipStaticData>(
      "ID,ClassGroup,GemHole\n"
      "A1,A,1\n"
      "A2,A,1-2--3\n"
      "A3,A,3-2-1\n"
      "A4,A,\n"
      "B1,B,x-4\n"
      "C1,C,\n");
  EXPECT_EQ(EquipStaticData::GetStaticData("A2")->HoleList(), (std::vector<int32_t>{1, 2, 3}))
      << "empty pieces skipped";
  EXPECT_EQ(EquipStaticData::GetStaticData("B1")->HoleList(), (std::vector<int32_t>{4}));
  EXPECT_TRUE(log.Contains("\"x\" is not a colour number"));
  // Comparing addresses, not contents, shows that the second call returns the cached vector.
  EXPECT_EQ(&EquipStaticData::GetStaticData("A2")->HoleList(), &EquipStaticData::GetStaticData("A2")->HoleList())
      << "split once per row";
  // The hole counts in A are 1, 3, 3 and none: A2 replaces A1, and A3 with an equal count does not
  // replace A2.
  EXPECT_EQ(EquipStaticData::GetMaxClassHoleList("A"), (std::vector<int32_t>{1, 2, 3}))
      << "a tie keeps the earlier row";
  // C has a row without holes and Z has no row at all; the caller gets an empty list for both and
  // cannot tell them apart.
  EXPECT_EQ(EquipStaticData::GetMaxClassHoleList("C"), std::vector<int32_t>{});
  EXPECT_EQ(EquipStaticData::GetMaxClassHoleList("Z"), std::vector<int32_t>{});
}

TEST_F(EquipTablesTest, AClassRowsMaterialsKeepTheirOrderAndTheFirstRowOfAnIDStays) {
  // The first w1 row covers the odd cases at once: A named twice, B with a count of 0, and a last
  // count of 9 without a name.
  Fill<EquipClassStaticData>(
      "ID,NextItemID,material_1,cost_1,material_2,cost_2,material_3,cost_3,material_4,cost_4,material_5,cost_5\n"
      "w1,w2,A,3,B,0,A,5,C,2,,9\n"
      "w1,other,D,1,,,,,,,,\n"
      "w2,,,,E,1,,,,,,\n");
  // The earlier row wins here, unlike in the sub-attribute table, whose ID map keeps the later row
  // of a repeated ID.
  const EquipClassStaticData* first = EquipClassStaticData::GetStaticData("w1");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->NextItemID, "w2") << "the first row of a repeated ID";
  EXPECT_EQ(first->EquipClassMaterialMap, (InsertionOrderedMap<int32_t>{{"A", 5}, {"C", 2}}))
      << "A keeps its place and its later count; a count 0 and a nameless material are left out";
  // B comes from the first w1 row and E from w2; the repeated w1 row has no second material to
  // add.
  EXPECT_EQ(EquipClassStaticData::GetAllMaterialItemIDs(), (std::set<std::string>{"B", "E"}))
      << "every row's second column, whatever its count, and none of the others";
}

TEST_F(EquipTablesTest, APieceIsAtItsTopClassWithoutAnOpenNextStep) {
  Fill<EquipClassStaticData>(
      "ID,NextItemID,VersionControl\n"
      "open,free,\n"
      "free,gated,\n"
      "gated,,12\n"
      "gone,missing,\n"
      "odd,weird,\n"
      "weird,,x\n");
  BaseBitData twelve;
  // Only index 12 is on, the number in gated's VersionControl, so these bits are what lets free
  // step up to gated.
  twelve.SetIndex(12);
  struct Case {
    const char* id;
    std::string bits;
    bool max;
  };
  // A case depends on the switch of the row after the one it names: open looks at free, free at
  // gated, odd at weird.
  const Case cases[] = {
      {"open", "", false},  // the next row has no switch
      {"free", "", true},   // the next row's switch is off
      {"free", twelve.GetBitString(), false},
      {"gated", twelve.GetBitString(), true},  // the top of the chain
      {"gone", "", true},                      // the next row is missing
      {"odd", twelve.GetBitString(), true},    // a switch that is no number
  };
  for (const Case& c : cases)
    EXPECT_EQ(EquipClassStaticData::GetStaticData(c.id)->IsMaxClass(c.bits), c.max) << c.id << " " << c.bits;
}

TEST_F(EquipTablesTest, ExclusiveGearIsFoundPerChainByColour) {
  // Colours come from the item table and chains from the class table, so the lookup needs both
  // filled with the same IDs. The item other belongs to role 8 and must stay out of the results
  // for 7.
  Fill<ItemStaticData>(
      "ID,TYPE,Color\n"
      "white,2,1\ngreen,2,2\nblue,2,3\npurple,2,4\n"
      "g1,2,1\ng2,2,2\n"
      "solo,2,4\n"
      "other,2,3\n");
  Fill<EquipClassStaticData>(
      "ID,NextItemID,ClassGroup,ExclusiveRole\n"
      "white,green,W,7\ngreen,blue,W,7\nblue,purple,W,7\npurple,,W,7\n"
      "g1,g2,G,7\ng2,,G,7\n"
      "solo,,S,7\n"
      "other,,O,8\n");
  EXPECT_EQ(EquipClassStaticData::GetExclusiveItems("7", true, 3), (std::vector<std::string>{"blue", "g1"}))
      << "the blue step; the lowest step of a chain without one; nothing of the lone purple top";
  // With -1 each chain gives its highest step: purple for W, g2 for G and solo for S.
  EXPECT_EQ(EquipClassStaticData::GetExclusiveItems("7", true, -1), (std::vector<std::string>{"purple", "g2", "solo"}));
  // W and S have a step of colour 4. G ends at colour 2, so it falls back to its lowest step, g1.
  EXPECT_EQ(EquipClassStaticData::GetExclusiveItems("7", true, 4), (std::vector<std::string>{"purple", "g1", "solo"}));
  // With the flag false the colour 3 has no effect: every step of role 7's chains is listed, in
  // table order.
  EXPECT_EQ(EquipClassStaticData::GetExclusiveItems("7", false, 3),
            (std::vector<std::string>{"white", "green", "blue", "purple", "g1", "g2", "solo"}));
  EXPECT_TRUE(EquipClassStaticData::GetExclusiveItems("9", false, -1).empty());
}

TEST_F(EquipTablesTest, SetsAreFoundByHeroAndKindAndSplitTheirListsOnce) {
  // D shares hero 7 and kind 1 with A, so a lookup that returns one row has to settle on A, and a
  // list has to hold both.
  Fill<EquipsetStaticData>(
      "SetID,RoleType,SetType,SetName,description,Icon,WholeBlueEffect,WholePurpleEffect,WholeGoldEffect,"
      "LobbyPurpleEffect,LobbyGoldEffect,SetReviewItemIDs\n"
      "A,7,1,SET_A,SET_A_DESC,Set_A,,p1-p2,,lp1,,i1-i2\n"
      "B,8,1,,,,b1,,g1-g2,,lg1,\n"
      "C,7,2,,,,,,,,,\n"
      "D,7,1,,,,,,,,,\n");
  ASSERT_NE(EquipsetStaticData::DefaultEquipsetData(), nullptr);
  EXPECT_EQ(EquipsetStaticData::DefaultEquipsetData()->SetID, "A");
  EXPECT_EQ(EquipsetStaticData::GetStaticDataByRoleType("7")->SetID, "A");
  EXPECT_EQ(EquipsetStaticData::GetStaticDataByRoleType("9"), nullptr);
  // Reduces the row pointers to their SetIDs, so one comparison checks both which rows came back
  // and in what order.
  auto ids = [](const std::vector<const EquipsetStaticData*>& rows) {
    std::vector<std::string> out;
    for (const EquipsetStaticData* row : rows) out.push_back(row->SetID);
    return out;
  };
  EXPECT_EQ(ids(EquipsetStaticData::GetSetStaticDataBySetType(1)), (std::vector<std::string>{"A", "B", "D"}));
  EXPECT_TRUE(EquipsetStaticData::GetSetStaticDataBySetType(5).empty());
  // The kind is the first argument and the hero the second, the reverse of the order in the
  // method's name.
  EXPECT_EQ(ids(EquipsetStaticData::GetSetStaticDataBySetRoleTypeAndSetType(1, "7")),
            (std::vector<std::string>{"A", "D"}));

  // The two rows fill opposite columns: a has purple names and no gold, b has gold names and no
  // purple. That shows the two empty cases, which differ: no names for gold, one empty name for
  // purple.
  const EquipsetStaticData& a = *EquipsetStaticData::GetStaticData("A");
  const EquipsetStaticData& b = *EquipsetStaticData::GetStaticData("B");
  EXPECT_EQ(a.GetSetName(), "SET_A") << "a key without a text reads as itself";
  EXPECT_EQ(a.GetDescription(), "SET_A_DESC");
  EXPECT_EQ(a.IconFullName(), "Icon/Item/Set_A");
  EXPECT_EQ(a.WholeBlueEffectList(), (std::vector<std::string>{""})) << "an empty blue column: one empty name";
  EXPECT_EQ(a.WholePurpleEffectList(), (std::vector<std::string>{"p1", "p2"}));
  EXPECT_EQ(&a.WholePurpleEffectList(), &a.WholePurpleEffectList()) << "the same list every time";
  EXPECT_TRUE(a.WholeGoldEffectList().empty()) << "an empty gold column: no names";
  EXPECT_EQ(b.WholeGoldEffectList(), (std::vector<std::string>{"g1", "g2"}));
  EXPECT_EQ(b.WholePurpleEffectList(), (std::vector<std::string>{""}));
  EXPECT_EQ(a.LobbyPurpleEffectList(), (std::vector<std::string>{"lp1"}));
  EXPECT_EQ(b.LobbyGoldEffectList(), (std::vector<std::string>{"lg1"}));
  EXPECT_EQ(a.SetReviewItemIDList(), (std::vector<std::string>{"i1", "i2"}));
  std::vector<std::string> copy = a.SetReviewItemIDList();
  copy.push_back("mine");
  EXPECT_EQ(a.SetReviewItemIDList().size(), 2u) << "each call a new list";

  // The new table holds Z alone, yet the default is still A, so the default is not simply the
  // first row of the current table.
  Fill<EquipsetStaticData>("SetID\nZ\n");
  EXPECT_EQ(EquipsetStaticData::DefaultEquipsetData()->SetID, "A") << "later loads keep the first default";
}

TEST_F(EquipTablesTest, LooksSplitTheirPartNamesAndNameTheirPortraits) {
  // s1 gives two part names, and s2 leaves its columns blank for the empty case.
  Fill<EquipShowStaticData>("ID,EQUIP_NAME,RoleImage,RoleCloseEye\ns1,head-arm,R1,R1_closed\ns2,,,\n");
  const EquipShowStaticData& look = *EquipShowStaticData::GetStaticData("s1");
  EXPECT_EQ(look.EquipNameList(), (std::vector<std::string>{"head", "arm"}));
  EXPECT_EQ(&look.EquipNameList(), &look.EquipNameList());
  // Empty pieces are kept here, in contrast to the gem holes, so a caller must be ready for an
  // empty part name.
  EXPECT_EQ(EquipShowStaticData::GetStaticData("s2")->EquipNameList(), (std::vector<std::string>{""}));
  // The folder is put in front and nothing is added behind, so the full name has no file extension
  // unless the table gives one.
  EXPECT_EQ(look.RoleImageFullName(), "Icon/character/R1");
  EXPECT_EQ(look.RoleCloseEyeFullName(), "Icon/character/R1_closed");
}

TEST_F(EquipTablesTest, AGemGivesItsGroupsVectorAndItsHoleColourIsNotItsQuality) {
  Fill<AttributeGroupStaticData>("GroupID,AttributeName,AddupValue\nGA,ATTACK,30\n");
  Fill<GemStaticData>(
      "GemID,Color,Icon,AttributeGroup,IsGeneric,RemoveCost,UpgradeItemID,MoneyCost\n"
      "R1,1,Icon/Gem/Red,GA,0,100,r2,500\n"
      "B1,2,Icon/Gem/Blue,,1,,,\n");
  // Both items have quality 3, and Value leads them to the gem rows R1 and B1, whose own Color is
  // 1 and 2.
  Fill<ItemStaticData>("ID,TYPE,Color,Value\nruby,1,3,R1\nsapphire,1,3,B1\n");
  const GemStaticData& ruby = *ItemStaticData::GetStaticData("ruby")->GemStaticData();
  EXPECT_EQ(ruby.Color, 1);
  EXPECT_EQ(ruby.Icon, "Icon/Gem/Red");
  EXPECT_FALSE(ruby.IsGeneric);
  EXPECT_EQ(ruby.RemoveCost, 100);
  EXPECT_EQ(ruby.UpgradeItemID, "r2");
  EXPECT_EQ(ruby.MoneyCost, 500);
  // The 30 comes from group GA, reached through the gem's AttributeGroup column.
  EXPECT_EQ(ruby.AttributeStaticData().ATTACK, 30);
  const GemStaticData& sapphire = *ItemStaticData::GetStaticData("sapphire")->GemStaticData();
  EXPECT_EQ(sapphire.Color, 2) << "the same quality, another hole colour";
  EXPECT_TRUE(sapphire.IsGeneric);
  EXPECT_EQ(sapphire.AttributeStaticData().ATTACK, 0) << "no group: an empty vector";
  EXPECT_EQ(GemStaticData::GetStaticData("none"), nullptr);
}

// The design-table loader hands every table its text again on a second
// load, with IsFouce false unless the game asks for a forced one.
TEST_F(EquipTablesTest, ASecondLoadKeepsGemsAndLooksButRebuildsTheEquipmentTables) {
  // The loaders share one signature, so a single list can drive them all. The two texts hold
  // different keys, which tells a kept table from a rebuilt one.
  struct Table {
    bool (*load)(std::string_view, bool);
    const char* first;
    const char* second;
  };
  const Table tables[] = {
      {&EquipStaticData::InitStaticData, "ID\nE1\n", "ID\nE2\n"},
      {&EquipLevelGroupStaticData::InitStaticData, "GroupID,Level\nL1,1\n", "GroupID,Level\nL2,1\n"},
      {&EquipMajorAttrGroupStaticData::InitStaticData, "ID,GroupID\nM,M1\n", "ID,GroupID\nM,M2\n"},
      {&EquipMainAttrRefrenceStaticData::InitStaticData, "ID,Level\nR1,1\n", "ID,Level\nR2,1\n"},
      {&EquipSubAttrGroupStaticData::InitStaticData, "ID,GroupID,Absolute\nS1,P1,1\n",
       "ID,GroupID,Absolute\nS2,P2,1\n"},
      {&EquipClassStaticData::InitStaticData, "ID\nC1\n", "ID\nC2\n"},
      {&EquipsetStaticData::InitStaticData, "SetID\nT1\n", "SetID\nT2\n"},
      {&GemStaticData::InitStaticData, "GemID\nG1\n", "GemID\nG2\n"},
      {&EquipShowStaticData::InitStaticData, "ID\nV1\n", "ID\nV2\n"},
  };
  // Two full passes: a table gets its second text only after all of them have had their first.
  for (const Table& table : tables) ASSERT_TRUE(table.load(table.first, false)) << table.first;
  // A load that keeps the old rows returns true as well, so the result says nothing about which
  // rows are held; the lookups below do.
  for (const Table& table : tables) ASSERT_TRUE(table.load(table.second, false)) << table.second;

  EXPECT_NE(EquipStaticData::GetStaticData("E2"), nullptr);
  EXPECT_EQ(EquipStaticData::GetStaticData("E1"), nullptr);
  EXPECT_NE(EquipLevelGroupStaticData::GetStaticData("L2", 1), nullptr);
  EXPECT_EQ(EquipLevelGroupStaticData::GetStaticDataList("L1"), nullptr);
  EXPECT_NE(EquipMajorAttrGroupStaticData::GetStaticDataByGroupID("M2"), nullptr);
  EXPECT_EQ(EquipMajorAttrGroupStaticData::GetStaticDataByGroupID("M1"), nullptr);
  EXPECT_NE(EquipMainAttrRefrenceStaticData::GetStaticData("R2", 1), nullptr);
  EXPECT_EQ(EquipMainAttrRefrenceStaticData::GetStaticData("R1", 1), nullptr);
  EXPECT_EQ(EquipSubAttrGroupStaticData::GetStaticData("S1"), nullptr);
  // P2's one row has Absolute 1, so the single pick is guaranteed and uses one number, for the
  // value; no weighted draw takes place.
  MathHelper::ScriptRandomFloat({1.0f});
  EXPECT_EQ(EquipSubAttrGroupStaticData::CreateEquipSubAttrValueDataByGroup("P2", 1, {}).size(), 1u)
      << "the pools are rebuilt with the rows";
  // P1 left the group map together with its rows, so this roll returns at once without drawing a
  // number.
  EXPECT_TRUE(EquipSubAttrGroupStaticData::CreateEquipSubAttrValueDataByGroup("P1", 1, {}).empty());
  EXPECT_NE(EquipClassStaticData::GetStaticData("C2"), nullptr);
  EXPECT_EQ(EquipClassStaticData::GetStaticData("C1"), nullptr);
  EXPECT_NE(EquipsetStaticData::GetStaticData("T2"), nullptr);
  EXPECT_EQ(EquipsetStaticData::GetStaticData("T1"), nullptr);

  // The second text was passed over as a whole: G2 and V2 did not join the rows already there.
  EXPECT_NE(GemStaticData::GetStaticData("G1"), nullptr) << "kept";
  EXPECT_EQ(GemStaticData::GetStaticData("G2"), nullptr);
  EXPECT_NE(EquipShowStaticData::GetStaticData("V1"), nullptr) << "kept";
  EXPECT_EQ(EquipShowStaticData::GetStaticData("V2"), nullptr);
  // The same text that was passed over before is taken with the flag set, and G1 is gone
  // afterwards, so a forced load replaces the rows and does not merge them.
  ASSERT_TRUE(GemStaticData::InitStaticData("GemID\nG2\n", true));
  EXPECT_EQ(GemStaticData::GetStaticData("G1"), nullptr) << "a forced load rebuilds";
  EXPECT_NE(GemStaticData::GetStaticData("G2"), nullptr);
}

}  // namespace
