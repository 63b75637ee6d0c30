// The sample design tables under content/ load and refer to each other.

#include "engine/testing/ShippedContent.h"
#include "foundation/core/DataTable.h"
#include "hero/model/AttributeData.h"
#include "hero/model/AttributeFields.h"
#include "hero/model/RoleData.h"
#include "hero/model/testing/HeroModelFixture.h"
#include "startup/model/AccountData.h"
#include "tables/catalogue/PublicVariableStaticData.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using hero_testing::HeroModelTest;
using hero_testing::NonDefaultFields;

// Takes a table's path without its ending, so the same helper reads either edition's folder.
std::string ReadContent(const std::string& path) {
  return engine::testing::ShippedText(path + ".txt");
}

// Loads the tables that the tests share from the shipped content; a test that needs more, such as
// levels, stars or skills, loads them itself. Each load is forced, so the rows replace what an
// earlier test left. A failed ASSERT in SetUp keeps GoogleTest from running the test body, so no
// check runs on tables that did not load.
class HeroContent : public HeroModelTest {
 protected:
  void SetUp() override {
    HeroModelTest::SetUp();
    ASSERT_TRUE(AttributeStaticData::InitStaticData(ReadContent("StaticData/Attribute"), true));
    ASSERT_TRUE(AttributeGroupStaticData::InitStaticData(ReadContent("StaticData/AttributeGroup"), true));
    ASSERT_TRUE(CharacterStaticData::InitStaticData(ReadContent("StaticData/Character"), true));
    ASSERT_TRUE(
        CharacterClassRefrenceStaticData::InitStaticData(ReadContent("StaticData/CharacterClassRefrence"), true));
    ASSERT_TRUE(CharacterFateStaticData::InitStaticData(ReadContent("StaticData/CharacterFate"), true));
    ASSERT_TRUE(CharacterEvent::InitStaticData(ReadContent("StaticData/CharacterEvent"), true));
  }

  static bool HasAttributeRow(const std::string& id) { return AttributeStaticData::s_StaticDataMap.contains(id); }
};

// Follows the references from three tables: characters, class rows and fates. A character needs
// its attribute row, and a playable one also a class row for its first class and an event row for
// its TYPE. Each entry is traced by its ID, so a failure names it.
TEST_F(HeroContent, CharactersAndClassesReferToExistingRows) {
  const CharacterStaticData* leader = CharacterStaticData::GetStaticData(CharacterStaticData::PlayerInitID_1);
  ASSERT_NE(leader, nullptr);
  EXPECT_TRUE(leader->IsPlayer());
  EXPECT_NE(CharacterEvent::GetStaticData("3"), nullptr);

  ASSERT_TRUE(CharacterLevelRefrenceStaticData::InitStaticData(ReadContent("StaticData/CharacterLevelRefrence"), true));
  for (const auto& [id, row] : CharacterStaticData::s_StaticDataMap) {
    SCOPED_TRACE(id);
    EXPECT_TRUE(HasAttributeRow(row.ATTRIBUTE_ID));
    if (row.IsPlayer()) {
      EXPECT_NE(CharacterClassRefrenceStaticData::GetStaticData(id, row.InitialClass), nullptr);
      EXPECT_NE(CharacterEvent::GetStaticData(row.TYPE), nullptr);
    }
  }
  for (const auto& [hero, classes] : CharacterClassRefrenceStaticData::s_StaticDataMap) {
    ASSERT_NE(CharacterStaticData::GetStaticData(hero), nullptr) << hero;
    for (const auto& [heroClass, row] : classes) {
      SCOPED_TRACE(hero + " class " + std::to_string(heroClass));
      // A level group without rows gives an empty list, so a misspelled group name is caught here.
      EXPECT_FALSE(CharacterLevelRefrenceStaticData::GetStaticDataList(row.LevelGroup).empty());
      // The cell may hold several attribute IDs joined by "-". Empty parts are skipped, so an
      // empty cell means a class without a passive and passes.
      for (std::string_view passive : DataTable::SplitCell(row.PassiveAttribute, '-')) {
        if (!passive.empty()) {
          EXPECT_TRUE(HasAttributeRow(std::string(passive)));
        }
      }
    }
  }
  for (const auto& [id, fate] : CharacterFateStaticData::s_NorlmalStaticDataMap) {
    SCOPED_TRACE(id);
    // Both ends of a fate must be playable heroes. The row is checked for null before it is asked,
    // so an unknown ID fails the check instead of crashing.
    EXPECT_TRUE(CharacterStaticData::GetStaticData(fate.RoleID) &&
                CharacterStaticData::GetStaticData(fate.RoleID)->IsPlayer());
    EXPECT_TRUE(CharacterStaticData::GetStaticData(fate.PartnerID) &&
                CharacterStaticData::GetStaticData(fate.PartnerID)->IsPlayer());
    EXPECT_TRUE(HasAttributeRow(fate.Attribute));
  }
}

TEST_F(HeroContent, BothEditionsHaveTheSameLevelGroups) {
  // Both editions load into the same table, the second replacing the first, so the checks have to
  // run inside the loop after each load.
  for (const char* path : {"StaticData/CharacterLevelRefrence", "StaticData_Global/CharacterLevelRefrence"}) {
    SCOPED_TRACE(path);
    ASSERT_TRUE(CharacterLevelRefrenceStaticData::InitStaticData(ReadContent(path), true));
    for (const char* group : {"LV_A", "LV_B"}) {
      const auto levels = CharacterLevelRefrenceStaticData::GetStaticDataList(group);
      ASSERT_EQ(levels.size(), 5u) << group;
      for (const auto* row : levels) EXPECT_TRUE(HasAttributeRow(row->BasicAttributeID));
      EXPECT_TRUE(levels.back()->IsMaxLevel());
    }
  }
}

TEST_F(HeroContent, AttributeGroupsNameFieldsOfTheirKind) {
  for (const auto& [group, rows] : AttributeGroupStaticData::s_StaticDataMap) {
    for (const AttributeGroupStaticData& row : rows) {
      SCOPED_TRACE(group + " " + row.AttributeName);
      const AttributeField* field = AttributeField::Find(row.AttributeName);
      ASSERT_NE(field, nullptr);
      // The two sides must agree: a text field needs AddupValue2 filled, and a field of another
      // kind needs it empty.
      EXPECT_EQ(row.AddupValue2.empty(), field->Kind != AttributeField::FieldKind::Text);
    }
  }
  // The starting hero's fight value below counts this node as 12 attack by hand, so the number is
  // pinned here.
  EXPECT_EQ(AttributeGroupStaticData::GetAttributeStaticData("STAR_NODE_1").ATTACK, 12);
}

// The skill, star, skin and voice tables of the two sample heroes load and
// name rows that exist.
TEST_F(HeroContent, HeroSkillStarSkinAndVoiceTablesReferToExistingRows) {
  ASSERT_TRUE(SkillUpgradeStaticData::InitStaticData(ReadContent("StaticData/SkillUpgrade"), true));
  ASSERT_TRUE(SkillLevelGroupStaticData::InitStaticData(ReadContent("StaticData/SkillLevelGroupStaticData"), true));
  ASSERT_TRUE(SkillUIListStaticData::InitStaticData(ReadContent("StaticData/SkillUIList"), true));
  ASSERT_TRUE(StarStaticData::InitStaticData(ReadContent("StaticData/Star"), true));
  ASSERT_TRUE(FashionStaticData::InitStaticData(ReadContent("StaticData/Fashion"), true));
  ASSERT_TRUE(RoleSoundStaticData::InitStaticData(ReadContent("StaticData/RoleSound"), true));
  // The two editions' upgrade tables must be the same text, so what is checked on the rows loaded
  // above holds for both.
  EXPECT_EQ(ReadContent("StaticData/SkillUpgrade"), ReadContent("StaticData_Global/SkillUpgrade"));

  for (const char* hero : {"1", "2"}) {
    SCOPED_TRACE(hero);
    const CharacterStaticData& row = *CharacterStaticData::GetStaticData(hero);
    for (const std::string& genre : row.SkillList()) {
      EXPECT_NE(SkillUpgradeStaticData::GetStaticData(genre, 1), nullptr) << genre;
      EXPECT_GT(SkillUpgradeStaticData::GetMaxLevel(genre), 1) << genre;
    }
    // With no switch bits only skins without a Version are listed, so each of these heroes must
    // have one that needs no switch.
    EXPECT_FALSE(FashionStaticData::GetStaticDataListByRole(hero, "").empty());
    EXPECT_NE(RoleSoundStaticData::GetStaticData(hero, "Attack"), nullptr);
  }
  for (const auto& [id, skin] : FashionStaticData::s_StaticDataMap) {
    ASSERT_NE(CharacterStaticData::GetStaticData(skin.Role), nullptr) << id;
    for (const std::string& group : skin.AttributeGroupList())
      EXPECT_NE(AttributeGroupStaticData::GetAttributeGroupData(group), nullptr) << id << " " << group;
  }
  const StarStaticData::PageMap* pages = StarStaticData::GetStarDatas(CharacterStaticData::GetStaticData("2")->TYPE);
  ASSERT_NE(pages, nullptr) << "the chart sits under the heroes' TYPE, where their sums read it";
  for (const auto& [page, nodes] : *pages) {
    SCOPED_TRACE(page);
    ASSERT_FALSE(nodes.empty());
    EXPECT_TRUE(nodes.back().IsLastStar()) << "a page ends with its closing node";
    for (const StarData& node : nodes) {
      EXPECT_NE(AttributeGroupStaticData::GetAttributeGroupData(node.AttributeID), nullptr) << node.StarID;
      // A Junction of "-1" marks a node without a parent; otherwise it must name a node that can
      // be found under the same RoleID.
      EXPECT_TRUE(node.Junction == "-1" || StarStaticData::GetStarData(node.RoleID, node.Junction)) << node.StarID;
    }
  }
}

// The chart the screen shows and the heroes read, under the heroes' type:
// two pages, each closing on its closing node, every parent a row of the
// table, and a road from page 1's place 32 on to page 2.
TEST_F(HeroContent, TheChartScreensTwoPagesCloseAndLinkUp) {
  ASSERT_TRUE(StarStaticData::InitStaticData(ReadContent("StaticData/Star"), true));
  const CharacterStaticData* leader = CharacterStaticData::GetStaticData(CharacterStaticData::PlayerInitID_1);
  ASSERT_NE(leader, nullptr);
  const std::string type = leader->TYPE;
  EXPECT_EQ(StarStaticData::GetStarDatas(""), nullptr) << "no chart that no hero reads";
  const StarStaticData::PageMap* pages = StarStaticData::GetStarDatas(type);
  ASSERT_NE(pages, nullptr);
  EXPECT_EQ(pages->size(), 2u);
  for (const char* page : {"1", "2"}) {
    SCOPED_TRACE(page);
    const std::vector<StarData>* nodes = StarStaticData::GetStarDatas(type, page);
    ASSERT_TRUE(nodes && !nodes->empty());
    EXPECT_TRUE(nodes->back().IsLastStar());
    for (const StarData& node : *nodes) {
      EXPECT_NE(AttributeGroupStaticData::GetAttributeGroupData(node.AttributeID), nullptr) << node.StarID;
      EXPECT_TRUE(node.Junction == "-1" || StarStaticData::GetStarData(type, node.Junction)) << node.StarID;
    }
  }
  // The loop above ends the test when page 2 is missing or empty, so data() points at a real first
  // node here.
  const StarData* next = StarStaticData::GetStarDatas(type, "2")->data();
  const StarData* parent = StarStaticData::GetStarData(type, next->Junction);
  ASSERT_NE(parent, nullptr);
  EXPECT_EQ(parent->StarPosition, 32);
}

// Levels scale only a class row's passive: each sample hero's first class
// has one, so a level-up raises the fight value.
TEST_F(HeroContent, EverySampleHerosFirstClassHasAPassiveThatLevelsRaise) {
  ASSERT_TRUE(CharacterLevelRefrenceStaticData::InitStaticData(ReadContent("StaticData/CharacterLevelRefrence"), true));
  ASSERT_TRUE(PublicVariableStaticData::InitStaticData(ReadContent("StaticData/PUBLIC_VARIABLE"), true));
  PublicVariableStaticData::Install();
  for (const char* id : {"1", "2", "3"}) {
    SCOPED_TRACE(id);
    const CharacterStaticData* hero = CharacterStaticData::GetStaticData(id);
    ASSERT_NE(hero, nullptr);
    const CharacterClassRefrenceStaticData* first = CharacterClassRefrenceStaticData::GetStaticData(id, hero->InitialClass);
    ASSERT_NE(first, nullptr);
    const std::vector<const CharacterLevelRefrenceStaticData*> levels =
        CharacterLevelRefrenceStaticData::GetStaticDataList(first->LevelGroup);
    ASSERT_GE(levels.size(), 2u);
    // Two empty sums take the same passive row and differ only in the rate, so a higher fight
    // value can come only from the level. The comparison is strict: equal rates, or a passive that
    // adds nothing to the fight value, fail the test.
    AttributeData low, high;
    low.CalculateAttr(first->AttributeStaticData(), levels[0]->LevelRate);
    high.CalculateAttr(first->AttributeStaticData(), levels[1]->LevelRate);
    EXPECT_GT(high.FightValue(), low.FightValue());
  }
  // The table is static, so its rows are dropped here rather than carried into the next test.
  PublicVariableStaticData::s_StaticDataMap.clear();
}

// The starting hero of the dev server's new accounts without its equipment:
// its base row, its class-1 passive at level 1's rate, the open first star
// node (12 attack) and its two skills at level 1 (12 and 8). The items' dev-server test adds the six pieces it
// wears, and the road test checks the game reports that sum.
TEST_F(HeroContent, TheStartingHerosFightValueFollowsTheSampleTables) {
  ASSERT_TRUE(CharacterLevelRefrenceStaticData::InitStaticData(ReadContent("StaticData/CharacterLevelRefrence"), true));
  ASSERT_TRUE(SkillUpgradeStaticData::InitStaticData(ReadContent("StaticData/SkillUpgrade"), true));
  ASSERT_TRUE(StarStaticData::InitStaticData(ReadContent("StaticData/Star"), true));
  ASSERT_TRUE(PublicVariableStaticData::InitStaticData(ReadContent("StaticData/PUBLIC_VARIABLE"), true));
  PublicVariableStaticData::Install();

  AccountData account;
  // Both skills stand at level 1, filed under the hero ID "2". The star entry below uses another
  // key, "3", since charts are kept by the heroes' TYPE and not by ID.
  account.Skills.SkillMap.Set("2", {{"2101", 1}, {"2102", 1}});
  account.StarInfo.RoleStarMap["3"] = "Ag==";
  RoleData hero(*CharacterStaticData::GetStaticData("2"));
  const float fightValue = hero.FightValue(&account, true);

  // Builds the same total by hand. Base row and class passive go in at rate 1, and the node's 12
  // is added to ATTACK before FightValue runs, so it counts as an attribute. The skills' 12 and 8
  // are added after it, as they are fight value already and not attributes.
  AttributeData expected;
  expected.CalculateAttr(AttributeStaticData::GetStaticData("CHAR_ATTR_2"), 1.0f);
  expected.CalculateAttr(AttributeStaticData::GetStaticData("CLASS_ATTR_2_1"), 1.0f);
  expected.AttributeStaticData().ATTACK += 12;
  EXPECT_EQ(fightValue, static_cast<float>(expected.FightValue() + 12 + 8));
  // Pins the total itself: 20377 from the attributes plus 20 from the skills. The check above
  // would still pass if a table edit moved both sides alike; this one would not.
  EXPECT_EQ(fightValue, 20397.0f);
  PublicVariableStaticData::s_StaticDataMap.clear();
}

}  // namespace
