/*
 * Runs the skill tables and the learned-skill list against small tables written inline as
 * comma-separated text. Fill loads a table for the test, and SetSkillRows supplies the skill rows
 * that the layout filter looks up. The inputs are chosen for their edge cases: rows out of level
 * order, duplicate levels, blank cells, unknown IDs and lists longer than the numerals.
 */
#include "hero/model/SkillDataList.h"
#include "hero/model/SkillLevelGroupStaticData.h"
#include "hero/model/SkillUIListStaticData.h"
#include "hero/model/SkillUpgradeStaticData.h"
#include "hero/model/testing/HeroModelFixture.h"
#include "startup/testing/AccountTables.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using hero_testing::Fill;
using hero_testing::HeroModelTest;
using hero_testing::SetSkillRows;

class HeroSkillTables : public HeroModelTest {};

TEST_F(HeroSkillTables, TheLevelGroupRateIsTheHighestListedLevelNotAbove) {
  // Level 10 is listed twice so that the later rate, 2.5, has to win. The blank group cell of the
  // last row falls back to the default group "1".
  Fill<SkillLevelGroupStaticData>(
      "Group,Level,Rate\n"
      "G,1,1.1\n"
      "G,5,1.5\n"
      "G,10,2\n"
      "G,10,2.5\n"
      ",3,4\n");
  struct Case {
    const char* group;
    int32_t level;
    float rate;
  };
  // Level 12 has no row and falls back to the last level 10 row, while level 0 lies below the
  // whole group and gives 1. The group "" is unknown because the blank cell was stored under "1",
  // where level 3 finds the rate 4.
  const Case cases[] = {{"G", 7, 1.5f}, {"G", 0, 1.0f}, {"G", 12, 2.5f}, {"G", 5, 1.5f},
                        {"G", 1, 1.1f}, {"H", 5, 1.0f}, {"", 5, 1.0f},   {"1", 3, 4.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.group) + " " + std::to_string(c.level));
    // The comparison is exact, so parsing a cell has to yield the very float of the literal.
    EXPECT_EQ(SkillLevelGroupStaticData::GetRate(c.group, c.level), c.rate);
  }
}

TEST_F(HeroSkillTables, UpgradeRowsKeepTheirChainsOrderAndOnlyRealMaterialsCount) {
  // There is deliberately no item row for "ghost", which the upgrade table below names as a
  // material.
  Fill<ItemStaticData>("ID,TYPE\nbook,1\ngem,1\n");
  // The rows of K stand in the order 1, 3, 2, which tells the last row apart from the highest
  // level.
  Fill<SkillUpgradeStaticData>(
      "Genre,SkillLevel,RoleLevel,CostMoney,mat1,cost1,mat2,cost2,mat3,cost3,SkillValue\n"
      "K,1,,,,,,,,,10\n"
      "K,3,5,900,book,2,gem,0,ghost,1,30\n"
      "K,2,3,500,gem,1,,,,,20\n"
      "J,1,,,,,,,,,5\n");
  EXPECT_EQ(SkillUpgradeStaticData::GetMaxLevel("K"), 2) << "the last row listed, not the highest level";
  EXPECT_EQ(SkillUpgradeStaticData::GetMaxLevel("none"), 1);
  ASSERT_NE(SkillUpgradeStaticData::GetStaticData("K", 3), nullptr);
  EXPECT_EQ(SkillUpgradeStaticData::GetStaticData("K", 3)->CostMoney, 900);
  EXPECT_EQ(SkillUpgradeStaticData::GetStaticData("K", 4), nullptr);
  const std::vector<std::pair<std::string, int32_t>> inForce = {{"book", 2}};
  EXPECT_EQ(SkillUpgradeStaticData::GetStaticData("K", 3)->MaterialsInForce(), inForce)
      << "a count of 0 and an id without an item row are not in force";
  // "ghost" drops out for want of an item row, and the blank material cells add nothing.
  EXPECT_EQ(SkillUpgradeStaticData::GetAllMaterialItemIDs(), (std::set<std::string>{"book", "gem"}))
      << "counts are not looked at";

  ASSERT_NE((SkillData{"K", 1}.UpgradeStaticData()), nullptr);
  // Level 1 asks for level 2, whose row stands third in K's list and costs 500.
  EXPECT_EQ((SkillData{"K", 1}.UpgradeStaticData()->CostMoney), 500) << "the next level's row";
  EXPECT_EQ((SkillData{"K", 3}.UpgradeStaticData()), nullptr) << "no row above level 3";
}

TEST_F(HeroSkillTables, RomanNumeralsGoByTheEntryItself) {
  SkillDataList skills;
  // Six entries give one place more than there are numerals.
  skills.SkillMap.Set("7", {{"A", 1}, {"B", 1}, {"C", 1}, {"D", 1}, {"E", 1}, {"F", 1}});
  skills.SkillMap.Set("8", {{"A", 1}});
  // The reference is taken after both Set calls, so adding hero "8" cannot move the entries whose
  // addresses are used below.
  const std::vector<SkillData>& list = *skills.SkillMap.Find("7");
  const char* expected[] = {"I", "II", "III", "IV", "V", ""};
  for (std::size_t i = 0; i < list.size(); ++i) EXPECT_EQ(skills.RomanNumText(&list[i]), expected[i]) << i;
  const SkillData copy = list[0];
  EXPECT_EQ(skills.RomanNumText(&copy), "") << "an equal copy is no entry of a list";
  // This entry equals the first one of hero "7", yet its place is counted in the list of hero "8".
  EXPECT_EQ(skills.RomanNumText(&skills.SkillMap.Find("8")->front()), "I");
  EXPECT_EQ(skills.RomanNumText(nullptr), "");

  std::vector<SkillData> used = skills.GetUsedSkills("7");
  ASSERT_EQ(used.size(), 6u);
  used[0].Level = 9;
  EXPECT_EQ(skills.GetSkillData("7", "A")->Level, 1) << "the caller's copies are its own";
  EXPECT_TRUE(skills.GetUsedSkills("9").empty());
  EXPECT_EQ(skills.GetSkillData("7", "Z"), nullptr);
  EXPECT_EQ(skills.GetSkillData("9", "A"), nullptr);
}

TEST_F(HeroSkillTables, TheScreenLayoutDependsOnTheBitStringAloneAndLeavesTheTableAlone) {
  // The second text is the row's switch list: A needs none, B and D need 12, and C needs both 13
  // and 12.
  SetSkillRows({{"A", ""}, {"B", "12"}, {"C", "13-12"}, {"D", "12"}});
  Fill<SkillUIListStaticData>(
      "ID,RoleType,Name,Genre\n"
      "1,3,Line1,A-B\n"
      "2,3,Line2,C-missing\n"
      "3,3,Line3,B\n"
      "4,3,Line4,D-B\n");
  auto chains = [](const std::vector<SkillUIListStaticData>& rows) {
    std::vector<std::vector<std::string>> out;
    for (const SkillUIListStaticData& row : rows) out.push_back(row.GenreList());
    return out;
  };
  const std::string off = account_testing::Switches({13});
  const std::string on = account_testing::Switches({12, 13});
  using Chains = std::vector<std::vector<std::string>>;
  // With only 13 on, B and C are off, C because one missing switch is enough. D needs 12 as well
  // but stays, since the fourth line is not filtered.
  EXPECT_EQ(chains(SkillUIListStaticData::GetUIList("3", off)), (Chains{{"A"}, {"missing"}, {}, {"D", "B"}}))
      << "chains switched off go from the first three lines; a chain without a skill row stays";
  EXPECT_EQ(chains(SkillUIListStaticData::GetUIList("3", on)),
            (Chains{{"A", "B"}, {"C", "missing"}, {"B"}, {"D", "B"}}))
      << "an earlier call took nothing away";
  // The table's own row must still list B after the filtered call.
  EXPECT_EQ(SkillUIListStaticData::s_StaticDataMap.get("3")->front().GenreList(), (std::vector<std::string>{"A", "B"}));
  // The lines end in A, missing, nothing and B; the emptied third line adds no end.
  EXPECT_EQ(SkillUIListStaticData::GetEndGenreList("3", off), (std::set<std::string>{"A", "missing", "B"}));
  EXPECT_TRUE(SkillUIListStaticData::GetUIList("4", on).empty());
}

}  // namespace
