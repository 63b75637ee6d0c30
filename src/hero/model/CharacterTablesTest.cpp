/*
 * Checks the character, class, level, fate and event tables by loading small CSV texts and
 * comparing what the lookups return. Two fixtures build on HeroModelTest: one fills the character
 * table, the other fills only the attribute rows that the class, level and fate tables refer to,
 * and its tests load those tables themselves. Many expected sums therefore come from the rows P1
 * and P2 in that second SetUp. Attribute results are compared as a text of the fields that differ
 * from their defaults.
 */
#include "battle/model/SkillStaticData.h"
#include "engine/testing/LogCapture.h"
#include "hero/model/AttributeData.h"
#include "hero/model/CharacterClassRefrenceStaticData.h"
#include "hero/model/CharacterEvent.h"
#include "hero/model/CharacterFateStaticData.h"
#include "hero/model/CharacterLevelRefrenceStaticData.h"
#include "hero/model/CharacterStaticData.h"
#include "hero/model/SkillTableSource.h"
#include "hero/model/testing/HeroModelFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

using engine::testing::LogCapture;
using hero_testing::HeroModelTest;
using hero_testing::NonDefaultFields;
using E = CharacterElement;

// Each winning pair of the circle is tried in both directions, giving 1 and then -1; Light and
// Dark give 1 both ways. Thunder, None and equal elements have no advantage.
TEST(CharacterElementAdvantage, FollowsTheElementCircle) {
  struct Case {
    E a;
    E b;
    int32_t expected;
  };
  const Case cases[] = {
      {E::Fire, E::Wind, 1},   {E::Wind, E::Fire, -1},   {E::Water, E::Fire, 1},   {E::Fire, E::Water, -1},
      {E::Wind, E::Water, 1},  {E::Water, E::Wind, -1},  {E::Light, E::Dark, 1},   {E::Dark, E::Light, 1},
      {E::Light, E::Light, 0}, {E::Thunder, E::Fire, 0}, {E::Dark, E::Thunder, 0}, {E::None, E::Water, 0},
      {E::Fire, E::Fire, 0},   {E::Light, E::Fire, 0},
  };
  for (const Case& c : cases) {
    // Packs the pair into one number for the failure message: Fire (11) against Wind (14) shows as
    // 1114.
    SCOPED_TRACE(static_cast<int>(c.a) * 100 + static_cast<int>(c.b));
    EXPECT_EQ(CharacterStaticData::CompareElement(c.a, c.b), c.expected);
  }
}

// Rows 1 to 3 vary the type text, the list cells and the model names. Rows 10 to 12 form the level
// chain of type "2" with 100 experience per step, and row 13 is a chain of its own with a single
// level.
class CharacterTable : public HeroModelTest {
 protected:
  void SetUp() override {
    // The base fixture is set up before any table is loaded.
    HeroModelTest::SetUp();
    ASSERT_TRUE(CharacterStaticData::InitStaticData(
        "ID,NAME,Description,MODEL_NAME,TYPE,LEVEL,EXP,ATTRIBUTE_ID,NormalSkills,Skills,CollectTimes,DashSkill\n"
        "1,CHAR_1,DESC_1,P_Knight,3,,,ATTR_1,N1-N2,K1-K2,0.5-x-1.25,K1\n"
        "2,CHAR_2,,P_Knight,03,,,,N1--N3,,,\n"
        "3,CHAR_3,,Slime,x,,,,,,,\n"
        "10,,,Slime,2,1,100,,,,,\n"
        "11,,,Wolf,2,2,100,,,,,\n"
        "12,,,Wolf,2,3,100,,,,,\n"
        "13,,,Boss,1,1,50,,,,,\n",
        false));
  }
};

// Covers the text "3", the same number written "03", and "x", which is no number and counts as
// None. A Boss is neither player nor monster.
TEST_F(CharacterTable, ParsesTheTypeTextAsANumber) {
  struct Case {
    const char* id;
    CharacterType type;
    bool player;
    bool monster;
  };
  const Case cases[] = {
      {"1", CharacterType::Player, true, false}, {"2", CharacterType::Player, true, false},
      {"3", CharacterType::None, false, false},  {"10", CharacterType::Monster, false, true},
      {"13", CharacterType::Boss, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    const CharacterStaticData* row = CharacterStaticData::GetStaticData(c.id);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->CharacterType(), c.type);
    EXPECT_EQ(row->IsPlayer(), c.player);
    EXPECT_EQ(row->IsMonster(), c.monster);
  }
  std::vector<std::string> players;
  for (const CharacterStaticData* row : CharacterStaticData::GetAllPlayer()) players.push_back(row->ID);
  // Row 2 is listed although its text is "03", because players are picked by number and not by
  // text.
  EXPECT_EQ(players, (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(CharacterStaticData::GetIDList(CharacterType::Monster), (std::vector<std::string>{"10", "11", "12"}));
  EXPECT_EQ(CharacterStaticData::GetIDList(CharacterType::None), (std::vector<std::string>{"3"}));
}

TEST_F(CharacterTable, SplitsItsListCells) {
  const CharacterStaticData& hero = *CharacterStaticData::GetStaticData("1");
  const CharacterStaticData& other = *CharacterStaticData::GetStaticData("2");
  // Only N1 is taken from the normal attacks N1-N2, while both skills follow.
  EXPECT_EQ(hero.GetCreateRoleAutoLearnSkillList(), (std::vector<std::string>{"N1", "K1", "K2"}));
  // The empty entry between the two dashes is kept, so N3 stays at index 2.
  EXPECT_EQ(other.NormalSkillList(), (std::vector<std::string>{"N1", "", "N3"}));
  // The "x" between the two times is left out.
  EXPECT_EQ(hero.CollectTimeList(), (std::vector<float>{0.5f, 1.25f}));
  EXPECT_TRUE(hero.IsOwnGenre("K2"));
  // N1 is a normal attack of this hero, but only the Skills cell counts as its own genres.
  EXPECT_FALSE(hero.IsOwnGenre("N1"));
  // The table text has no DROP_ID column; the cell stays empty and splits into one empty entry.
  EXPECT_EQ(other.DropList(), (std::vector<std::string>{""}));
}

TEST_F(CharacterTable, NamesModelsAndTexts) {
  // The texts must be set before the first non-empty DESC call, which caches its result in the
  // row.
  SetTexts({{"CHAR_1", "Knight"}, {"DESC_1", "A knight."}});
  const CharacterStaticData& hero = *CharacterStaticData::GetStaticData("1");
  EXPECT_EQ(hero.FullModelName(), "Player/P_Knight");
  EXPECT_EQ(CharacterStaticData::GetStaticData("3")->FullModelName(), "Monster/Slime");
  EXPECT_EQ(CharacterStaticData::GetFullModelName("pet"), "Monster/pet");
  EXPECT_EQ(hero.CHAR_NAME(), "Knight");
  EXPECT_EQ(hero.DESC(), "A knight.");

  std::vector<std::string> firstOfModel;
  for (const CharacterStaticData* row : CharacterStaticData::GetAllModelStatic()) firstOfModel.push_back(row->ID);
  // Row 2 shares its model with row 1, row 10 with row 3, and row 12 with row 11, so only the
  // first of each pair is listed.
  EXPECT_EQ(firstOfModel, (std::vector<std::string>{"1", "3", "11", "13"}));
  EXPECT_EQ(CharacterStaticData::GetIDNameList()[0], "1-Knight");
}

// Guards the rule that a character row keeps no reference to its attribute row, since a reload
// replaces the attribute rows.
TEST_F(CharacterTable, ReadsItsAttributeRowAtEachCall) {
  const CharacterStaticData& hero = *CharacterStaticData::GetStaticData("1");
  // ATTR_1 has no row yet, so the lookup yields an attribute row with every field at its default.
  EXPECT_EQ(NonDefaultFields(hero.AttributeStaticData()), "");
  ASSERT_TRUE(AttributeStaticData::InitStaticData("ID,ATTACK\nATTR_1,100\n", true));
  EXPECT_EQ(hero.AttributeStaticData().ATTACK, 100);
  // The second forced load changes 100 to 120 under the same ID; a value remembered from the call
  // before would fail the next check.
  ASSERT_TRUE(AttributeStaticData::InitStaticData("ID,ATTACK\nATTR_1,120\n", true));
  EXPECT_EQ(hero.AttributeStaticData().ATTACK, 120);
}

TEST_F(CharacterTable, FindsSkillRowsThroughTheSkillTable) {
  // Only the addresses matter here; the rows are never read.
  static const std::array<SkillStaticData, 3> rows{};
  // The array is static, so the lambda can use it without a capture and the addresses it hands out
  // stay valid after the test body ends.
  SkillTableSource::Install([](std::string_view id) -> const SkillStaticData* {
    if (id == "N1") return &rows[0];
    if (id == "K1") return &rows[1];
    if (id == "K2") return &rows[2];
    return nullptr;
  });
  const CharacterStaticData& hero = *CharacterStaticData::GetStaticData("1");
  const SkillStaticData* n1 = &rows[0];
  const SkillStaticData* k1 = &rows[1];
  const SkillStaticData* k2 = &rows[2];
  // N2 has no row and keeps its place as nullptr; GetMonsterSkills would leave such an entry out.
  EXPECT_EQ(hero.GetNormalAttacks(), (std::vector<const SkillStaticData*>{n1, nullptr}));
  EXPECT_EQ(hero.GetMonsterSkills(), (std::vector<const SkillStaticData*>{k1, k2}));
  EXPECT_EQ(hero.GetChargeSkill(), k1);
  EXPECT_EQ(hero.GetChangeSkill(), nullptr);
}

TEST_F(CharacterTable, WalksTheLevelChainOfItsTypeText) {
  EXPECT_EQ(CharacterStaticData::GetStaticDataByLevel("2", 2)->ID, "11");
  // Rows of level 2 exist for the text "2" only; "02" is the same number but another chain.
  EXPECT_EQ(CharacterStaticData::GetStaticDataByLevel("02", 2), nullptr);
  EXPECT_EQ(CharacterStaticData::GetStaticData("10")->GetNextLevel()->ID, "11");
  EXPECT_EQ(CharacterStaticData::GetStaticData("12")->GetNextLevel(), nullptr);

  struct Case {
    const char* from;
    int32_t exp;
    int32_t amount;
    const char* reached;
    int32_t left;
  };
  // In the first case 30 + 250 = 280 pays 100 on row 10 and 100 on row 11, leaving 80 on row 12.
  // The next two cases sit on either side of the limit: 99 stays, and exactly 100 moves on with
  // nothing left.
  const Case cases[] = {
      {"10", 30, 250, "12", 80},
      {"10", 0, 99, "10", 99},
      {"10", 0, 100, "11", 0},
      // The end of the chain takes all the experience.
      {"11", 50, 500, "12", 0},
      // A row without a next row changes nothing.
      {"12", 40, 500, "12", 40},
      {"13", 10, 500, "13", 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.from) + "+" + std::to_string(c.amount));
    int32_t exp = c.exp;
    // AddExp changes exp in place, so both the row returned and the remainder are checked.
    const CharacterStaticData* reached = CharacterStaticData::GetStaticData(c.from)->AddExp(exp, c.amount);
    EXPECT_EQ(reached->ID, c.reached);
    EXPECT_EQ(exp, c.left);
  }
}

// Supplies two attribute rows whose sum is easy to check: ATTACK 10 + 5, CRT_RATE from P1 alone,
// and one skill each. P9, which several tests refer to, has no row here.
class CharacterClassTable : public HeroModelTest {
 protected:
  void SetUp() override {
    HeroModelTest::SetUp();
    ASSERT_TRUE(
        AttributeStaticData::InitStaticData("ID,ATTACK,CRT_RATE,SKILLUP\n"
                                            "P1,10,0.05,S1\n"
                                            "P2,5,,S2\n",
                                            false));
  }
};

TEST_F(CharacterClassTable, LooksUpClassesPerHero) {
  ASSERT_TRUE(
      CharacterClassRefrenceStaticData::InitStaticData("ID,Class,LevelGroup,StatusOnStart,PassiveAttribute\n"
                                                       "H1,2,LG2,ST1--ST2,P1-P9-P2\n"
                                                       "H1,1,LG1,,\n"
                                                       "H1,3,LG3,,\n"
                                                       "H2,5,LG5,,P1\n",
                                                       false));
  // Class 2 is the first H1 row in the text, and it is expected here rather than the lowest class.
  EXPECT_EQ(CharacterClassRefrenceStaticData::GetDefaultClassData("H1")->Class, 2);
  EXPECT_EQ(CharacterClassRefrenceStaticData::GetDefaultClassData("H9"), nullptr);
  EXPECT_EQ(CharacterClassRefrenceStaticData::GetStaticData("H1", 1)->LevelGroup, "LG1");
  EXPECT_EQ(CharacterClassRefrenceStaticData::GetStaticData("H1", 4), nullptr);
  EXPECT_EQ(CharacterClassRefrenceStaticData::CharacterClassDataMap("H1").size(), 3u);
  EXPECT_TRUE(CharacterClassRefrenceStaticData::CharacterClassDataMap("H9").empty());

  const CharacterClassRefrenceStaticData& second = *CharacterClassRefrenceStaticData::GetStaticData("H1", 2);
  EXPECT_FALSE(second.IsMaxClass());
  // H1 has no class 4, so class 3 is its last; the class 5 row belongs to H2 and does not matter.
  EXPECT_TRUE(CharacterClassRefrenceStaticData::GetStaticData("H1", 3)->IsMaxClass());
  // The empty entry between the dashes is dropped here, whereas the list cells of the character
  // table keep theirs.
  EXPECT_EQ(second.StatusOnStartIDs(), (std::vector<std::string>{"ST1", "ST2"}));
  // P1-P9-P2 names three rows, but P9 does not exist and is left out.
  EXPECT_EQ(second.PassiveAttributeStaticDatas().size(), 2u);
  // ATTACK is 10 + 5, and the skill texts are joined with a dash before each one.
  EXPECT_EQ(NonDefaultFields(second.AttributeStaticData()), "ATTACK=15 CRT_RATE=0.05 SKILLUP=-S1-S2");
  EXPECT_EQ(NonDefaultFields(CharacterClassRefrenceStaticData::GetStaticData("H1", 1)->AttributeStaticData()), "");
}

// The third row repeats H1 class 1. Loading stops there: the first H1 row keeps LG1, H2 stays, and
// H3, which comes after the repeat, is not stored.
TEST_F(CharacterClassTable, RepeatedHeroAndClassFailsTheLoadAndKeepsTheRowsBefore) {
  LogCapture log;
  EXPECT_FALSE(
      CharacterClassRefrenceStaticData::InitStaticData("ID,Class,LevelGroup\n"
                                                       "H1,1,LG1\n"
                                                       "H2,1,LG1\n"
                                                       "H1,1,LGX\n"
                                                       "H3,1,LG1\n",
                                                       false));
  EXPECT_TRUE(log.Contains("repeats hero \"H1\" class 1"));
  EXPECT_EQ(CharacterClassRefrenceStaticData::GetStaticData("H1", 1)->LevelGroup, "LG1");
  EXPECT_NE(CharacterClassRefrenceStaticData::GetStaticData("H2", 1), nullptr);
  EXPECT_EQ(CharacterClassRefrenceStaticData::GetStaticData("H3", 1), nullptr);
}

// The rows come in the order 2, 1, 3, so the ascending list shows that it is sorted. One row has
// no group and one names the missing P9.
TEST_F(CharacterClassTable, LevelRowsSortAndCountAtTheirRate) {
  ASSERT_TRUE(
      CharacterLevelRefrenceStaticData::InitStaticData("Group,Level,Exp,BasicAttributeID,LevelRate\n"
                                                       "LG1,2,300,P1,0.5\n"
                                                       "LG1,1,100,P1,\n"
                                                       "LG1,3,600,P2,0\n"
                                                       ",4,900,P1,2\n"
                                                       "LG2,1,50,P9,3\n",
                                                       false));
  std::vector<int32_t> levels;
  for (const auto* row : CharacterLevelRefrenceStaticData::GetStaticDataList("LG1")) levels.push_back(row->Level);
  EXPECT_EQ(levels, (std::vector<int32_t>{1, 2, 3}));
  EXPECT_TRUE(CharacterLevelRefrenceStaticData::GetStaticDataList("").empty());

  const auto* first = CharacterLevelRefrenceStaticData::GetStaticData("LG1", 1);
  const auto* second = CharacterLevelRefrenceStaticData::GetStaticData("LG1", 2);
  const auto* third = CharacterLevelRefrenceStaticData::GetStaticData("LG1", 3);
  EXPECT_EQ(first->LevelRate, 1.0f);
  // The cell holds 0, which keeps the default rate of 1 just as the empty cell of level 1 does.
  EXPECT_EQ(third->LevelRate, 1.0f);
  // Half of P1: ATTACK 10 x 0.5 = 5 and CRT_RATE 0.05 x 0.5 = 0.025. The skill text is not scaled.
  EXPECT_EQ(NonDefaultFields(second->AttributeStaticData()), "ATTACK=5 CRT_RATE=0.025 SKILLUP=-S1");
  // A rate of 3 on a missing attribute row still adds up to nothing.
  EXPECT_EQ(NonDefaultFields(CharacterLevelRefrenceStaticData::GetStaticData("LG2", 1)->AttributeStaticData()), "");
  EXPECT_FALSE(second->IsMaxLevel());
  // The only level 4 row has no group and was skipped, so level 3 remains the last of LG1.
  EXPECT_TRUE(third->IsMaxLevel());

  LogCapture log;
  // The flag must be true: rows are already stored, and without it the call would return true and
  // never reach the repeated level.
  EXPECT_FALSE(CharacterLevelRefrenceStaticData::InitStaticData("Group,Level\nLG1,1\nLG1,2\nLG1,1\n", true));
  EXPECT_TRUE(log.Contains("repeats group \"LG1\" level 1"));
  // Levels 1 and 2 of the new text remain; level 3 of the earlier load is gone, because the refill
  // starts from an empty table.
  EXPECT_EQ(CharacterLevelRefrenceStaticData::GetStaticDataList("LG1").size(), 2u);
}

TEST_F(CharacterClassTable, FatesGroupPerHeroAndSumTheirAttributes) {
  ASSERT_TRUE(
      CharacterFateStaticData::InitStaticData("ID,RoleID,PartnerID,Attribute\n"
                                              "7,H1,H2,P1\n"
                                              "3,H1,H3,P2\n"
                                              "5,H2,H1,P9\n",
                                              false));
  const auto* fates = CharacterFateStaticData::GetFateListByRole("H1");
  ASSERT_NE(fates, nullptr);
  ASSERT_EQ(fates->size(), 2u);
  // Fates keep table order within a hero, so 7 comes before 3.
  EXPECT_EQ((*fates)[0]->ID, 7);
  EXPECT_EQ((*fates)[1]->ID, 3);
  // An unknown hero gives nullptr here, while an unknown level group gives an empty list.
  EXPECT_EQ(CharacterFateStaticData::GetFateListByRole("H9"), nullptr);
  EXPECT_EQ(CharacterFateStaticData::GetStaticData(5)->PartnerID, "H1");

  // Fates 7 and 3 bring P1 and P2. 99 is no fate and 5 refers to the missing P9, so neither adds
  // anything.
  const int32_t met[] = {7, 3, 99, 5};
  EXPECT_EQ(NonDefaultFields(CharacterFateStaticData::GetAllAttribute(met)), "ATTACK=15 CRT_RATE=0.05 SKILLUP=-S1-S2");

  LogCapture log;
  // The repeated ID belongs to another hero, yet it still fails: a fate ID must be unique in the
  // whole table. The rejected row must not show up in the list of H2 either.
  EXPECT_FALSE(CharacterFateStaticData::InitStaticData("ID,RoleID\n1,H1\n1,H2\n", true));
  EXPECT_TRUE(log.Contains("repeats fate 1"));
  EXPECT_NE(CharacterFateStaticData::GetStaticData(1), nullptr);
  EXPECT_EQ(CharacterFateStaticData::GetFateListByRole("H2"), nullptr);
}

TEST_F(CharacterClassTable, GroupedTablesHonourTheForceFlag) {
  ASSERT_TRUE(CharacterClassRefrenceStaticData::InitStaticData("ID,Class\nH1,1\n", false));
  // Without the flag a filled table counts as success and the text is not loaded, so H1 is still
  // found; the forced load below replaces it.
  ASSERT_TRUE(CharacterClassRefrenceStaticData::InitStaticData("ID,Class\nH2,1\n", false));
  EXPECT_NE(CharacterClassRefrenceStaticData::GetStaticData("H1", 1), nullptr);
  ASSERT_TRUE(CharacterClassRefrenceStaticData::InitStaticData("ID,Class\nH2,1\n", true));
  EXPECT_EQ(CharacterClassRefrenceStaticData::GetStaticData("H1", 1), nullptr);

  LogCapture log;
  EXPECT_FALSE(CharacterLevelRefrenceStaticData::InitStaticData("", true));
  EXPECT_FALSE(CharacterFateStaticData::InitStaticData("", true));
  // One message from each of the two tables.
  EXPECT_EQ(log.Count("InitStaticData failed: empty text"), 2);
}

TEST_F(CharacterClassTable, CharacterEventSplitsAddedPoints) {
  ASSERT_TRUE(CharacterEvent::InitStaticData("Type,StrRate,AgiRate,StaRate,KingStatus\n3,0.5,0.3,0.2,K1\n", false));
  // The rates 0.5, 0.3 and 0.2 add up to 1, so all 10 points are shared out as 5, 3 and 2.
  const RoleCultivateData points = CharacterEvent::GetCurrentPointDistribution("3", 10.0f);
  EXPECT_EQ(points.Strength, 5.0f);
  EXPECT_EQ(points.Agility, 3.0f);
  EXPECT_EQ(points.Stamina, 2.0f);
  // Type "2" has no row, so no points are given out.
  const RoleCultivateData none = CharacterEvent::GetCurrentPointDistribution("2", 10.0f);
  EXPECT_EQ(none.Strength + none.Agility + none.Stamina, 0.0f);
  const RoleCultivateData ints = CharacterEvent::GetCurrentPointDistribution("3", 4, 10);
  EXPECT_EQ(ints.Strength + ints.Agility + ints.Stamina, 0.0f);
  EXPECT_EQ(CharacterEvent::GetStaticData("3")->KingStatus, "K1");
}

}  // namespace
