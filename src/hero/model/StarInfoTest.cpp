/*
 * Tests the star chart and its node table together on a small table of one role type with three
 * pages. The fixture loads the attribute groups and the nodes before each test, and the tests then
 * open nodes through SaveData and read the result back through the checks, lists and sums.
 * Expected Base64 texts, prices and bonus values follow from the rows in SetUp, so changing a row
 * there can change several tests.
 */
#include "hero/model/StarInfo.h"

#include "hero/model/StarStaticData.h"
#include "hero/model/testing/HeroModelFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using hero_testing::Fill;
using hero_testing::HeroModelTest;

StarData Node(const std::string& id, const std::string& role = "R") {
  StarData node;
  node.StarID = id;
  node.RoleID = role;
  return node;
}

class StarChart : public HeroModelTest {
 protected:
  void SetUp() override {
    // The base class empties the tables, so it has to run before the rows are filled in.
    HeroModelTest::SetUp();
    Fill<AttributeGroupStaticData>(
        "GroupID,AttributeName,AddupValue,AddupValue2\n"
        "ATK,ATTACK,8,\n"
        "SKILL_A,SKILLUP,,1001\n"
        "SKILL_B,SKILLUP,,1002\n"
        "HP_THEN_SKILL,BONUS_SKILL,3,\n"
        "HP_THEN_SKILL,BONUS_SKILL,,77\n");
    // Nodes 1 to 4 form a chain on page 1, with 4 at position 99 as the closing node. Page 2
    // starts with a row on switch 40, and page 3 holds the row "x", whose ID has no bit number.
    // Empty NeedCount cells are there to test the default price.
    Fill<StarStaticData>(
        "StarID,RoleID,Page,Level,StarPosition,Junction,NeedCount,AttributeID,VERSION_SWITCH\n"
        "1,R,1,1,1,-1,10,ATK,\n"
        "2,R,1,5,2,1,20,SKILL_A,\n"
        "3,R,1,1,32,2,,SKILL_B,\n"
        "4,R,1,1,99,3,,ATK,\n"
        "5,R,2,1,1,4,5,HP_THEN_SKILL,40\n"
        "6,R,2,1,99,5,,ATK,\n"
        "7,R,3,1,99,-1,,ATK,\n"
        "x,R,3,1,1,-1,1,ATK,\n");
  }

  // Opens a node made on the spot (not a table row).
  bool Open(const std::string& role, const std::string& id) {
    // A local node is enough, because SaveData reads only its StarID and keeps no pointer to it.
    const StarData node = Node(id, role);
    return chart.SaveData(role, &node);
  }

  StarInfo chart;
};

TEST_F(StarChart, OpenNodesAreBase64BitsThatOnlyGrow) {
  EXPECT_TRUE(Open("R", "0"));
  // Bits fill each byte from the lowest up: node 0 makes the byte 01, and node 9 is bit 1 of the
  // second byte, so the bytes become 01 02, or "AQI=".
  EXPECT_EQ(chart.RoleStarMap["R"], "AQ==");
  EXPECT_TRUE(Open("R", "9"));
  EXPECT_EQ(chart.RoleStarMap["R"], "AQI=");
  EXPECT_TRUE(Open("Q", "16"));
  // Node 16 is bit 0 of the third byte, so two zero bytes come first.
  EXPECT_EQ(chart.RoleStarMap["Q"], "AAAB");
  EXPECT_TRUE(chart.IsEquip("R", "9"));
  EXPECT_FALSE(chart.IsEquip("R", "1"));
  EXPECT_FALSE(chart.IsEquip("other", "0"));

  EXPECT_FALSE(Open("R", "x"));
  EXPECT_FALSE(chart.SaveData("R", nullptr));
  EXPECT_EQ(chart.RoleStarMap["R"], "AQI=") << "refused nodes change nothing";
  chart.RoleStarMap["R"] = "not base64!";
  EXPECT_FALSE(chart.IsEquip("R", "0")) << "a damaged text reads as no node open";
}

TEST_F(StarChart, ANodeOpensOnlyFromItsOpenParentWithLevelAndPoints) {
  const StarData* root = StarStaticData::GetStarData("R", "1");
  const StarData* child = StarStaticData::GetStarData("R", "2");
  const StarData* closing = StarStaticData::GetStarData("R", "4");
  ASSERT_TRUE(root && child && closing);
  chart.DKP = 15;
  EXPECT_TRUE(chart.IsCanUpgrade(root, 1)) << "a root's parent condition holds by itself";
  EXPECT_FALSE(chart.IsCanUpgrade(root, 0)) << "account level";
  EXPECT_FALSE(chart.IsParentEquip(child));
  chart.SaveData("R", root);
  EXPECT_FALSE(chart.IsCanEquip(root)) << "open already";
  EXPECT_TRUE(chart.IsParentEquip(child));
  EXPECT_FALSE(chart.IsCanUpgrade(child, 5)) << "15 points of 20";
  chart.DKP = 20;
  EXPECT_TRUE(chart.IsCanUpgrade(child, 5));
  EXPECT_EQ(closing->NeedCount, 9999999) << "an empty price";
  // One point below the default price, so the comparison is tested at its edge.
  chart.DKP = 9999998;
  EXPECT_FALSE(chart.IsMeetDKP(closing));
  EXPECT_FALSE(chart.IsCanUpgrade(nullptr, 99));
}

TEST_F(StarChart, TheClosingNodeWaitsForEveryOtherNodeOfItsPage) {
  const StarData* third = StarStaticData::GetStarData("R", "3");
  chart.SaveData("R", StarStaticData::GetStarData("R", "1"));
  chart.SaveData("R", StarStaticData::GetStarData("R", "2"));
  // Nodes 1 and 2 are open and 3 is not; node 4 is the closing node and is not counted, so opening
  // 3 is enough.
  EXPECT_FALSE(chart.IsCanOpenLastStar(third));
  chart.SaveData("R", third);
  EXPECT_TRUE(chart.IsCanOpenLastStar(third));
  EXPECT_EQ(chart.GetLastStarData(third), StarStaticData::GetStarData("R", "4"));
  EXPECT_FALSE(chart.IsCanOpenLastStar(StarStaticData::GetStarData("R", "7")))
      << "page 3 also holds a node whose ID is no integer, which can never open";
  EXPECT_FALSE(chart.IsCanOpenLastStar(nullptr));
}

TEST_F(StarChart, APageIsShownByItsFirstRowsSwitch) {
  const BaseBitData none;
  const std::optional<StarStaticData::PageView> shown = StarStaticData::GetStarDatas("R", none);
  ASSERT_TRUE(shown);
  EXPECT_TRUE(shown->contains("1"));
  EXPECT_FALSE(shown->contains("2")) << "its first row names switch 40, off; its closing row names none";
  EXPECT_TRUE(shown->contains("3"));
  BaseBitData on;
  on.SetIndex(40);
  EXPECT_TRUE(StarStaticData::GetStarDatas("R", on)->contains("2"));
  EXPECT_EQ(StarStaticData::GetStarDatas("R")->size(), 3u) << "unfiltered";
  EXPECT_FALSE(StarStaticData::GetStarDatas("nobody", on));
}

TEST_F(StarChart, TheBonusMapAddsNumbersAndJoinsTexts) {
  // SaveData refuses "x", and nodes 6 and 7 are left closed, so five of the eight rows are
  // expected back.
  for (const char* id : {"1", "2", "3", "4", "5", "x"}) chart.SaveData("R", StarStaticData::GetStarData("R", id));
  std::vector<std::string> open;
  for (const StarData* node : chart.GetEquipStarDatas("R")) open.push_back(node->StarID);
  EXPECT_EQ(open, (std::vector<std::string>{"1", "2", "3", "4", "5"})) << "switched-off pages count too";

  const AttributeValueMap bonuses = chart.GetEquipAttributeGroupDatas("R");
  ASSERT_NE(bonuses.Find("ATTACK"), nullptr);
  // Each of the two nodes adds the ATK group's 8, and both numbers are exact as floats, so
  // equality can be tested directly.
  EXPECT_EQ(bonuses.Find("ATTACK")->AddupValue, 16.0f) << "nodes 1 and 4";
  ASSERT_NE(bonuses.Find("SKILLUP"), nullptr);
  EXPECT_EQ(bonuses.Find("SKILLUP")->AddupValue2, "1001-1002");
  ASSERT_NE(bonuses.Find("BONUS_SKILL"), nullptr);
  EXPECT_EQ(bonuses.Find("BONUS_SKILL")->AddupValue2, "-77") << "an entry begun by a number has no text yet";
  EXPECT_TRUE(chart.GetEquipAttributeGroupDatas("nobody").empty());
}

}  // namespace
