// The sample skill, status and bonus-skill tables under content/ load through
// the game's registry and refer to each other and to the sample characters.

#include "app/AppServices.h"
#include "app/GameServices.h"
#include "battle/model/BonusSkillStaticData.h"
#include "battle/model/DamageInfo.h"
#include "battle/model/FightCalculator.h"
#include "battle/model/FightCalculatorExtraInfo.h"
#include "battle/model/SkillEffectTriggerStaticData.h"
#include "battle/model/SkillStaticData.h"
#include "battle/model/SkillTriggerStaticData.h"
#include "battle/model/StatusStaticData.h"
#include "battle/model/testing/BattleModelFixture.h"
#include "engine/testing/ShippedContent.h"
#include "foundation/ui/UIServices.h"
#include "hero/model/AttributeData.h"
#include "hero/model/BonusSkillSource.h"
#include "hero/model/CharacterData.h"
#include "hero/model/CharacterStaticData.h"
#include "hero/model/SkillLevelGroupStaticData.h"
#include "hero/model/SkillTableSource.h"
#include "startup/model/VersionControlManager.h"
#include "tables/StaticDataControl.h"
#include "tables/catalogue/PublicVariableStaticData.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

namespace {

// Registry paths carry no file extension, so it is added here.
std::string ReadContent(std::string_view path) {
  return engine::testing::ShippedText(std::string(path) + ".txt");
}

// Gives each test freshly parsed sample tables. The public constants and the skill level groups
// are left out, and the one test that needs them loads them itself.
class BattleContent : public battle_testing::BattleModelTest {
 protected:
  void SetUp() override {
    BattleModelTest::SetUp();
    // Must come before the loop, which looks up each table's parser in the registry.
    GameServices::InstallTables();
    for (std::string_view path :
         {"StaticData/Attribute", "StaticData/Character", "StaticData/SKILL", "StaticData/SKILL_TRIGGER",
          "StaticData/SkillEffectTriggerStaticData", "StaticData/STATUS", "StaticData/BONUS_SKILL"}) {
      const StaticDataInfo* table = StaticDataControl::StaticDataInfoMap().Find(path);
      // Stops before the null entry would be dereferenced on the next line; the path in the
      // message tells which table is absent.
      ASSERT_NE(table, nullptr) << path;
      ASSERT_TRUE(table->Parser(ReadContent(path), true)) << path;
    }
  }

  void TearDown() override {
    // Filled only by the formula test, but cleared after every test, which does no harm when they
    // are empty.
    PublicVariableStaticData::s_StaticDataMap.clear();
    SkillLevelGroupStaticData::ClearStaticData();
    AppServices::Reset();
    UIServices::Reset();
    VersionControlManager::ItemColor = nullptr;
    // The base goes last, mirroring SetUp, where it comes first.
    BattleModelTest::TearDown();
  }

  // An empty id means no status and is skipped. The check does not stop at the first unknown id,
  // so one run reports them all.
  static void ExpectStatuses(const std::vector<std::string>& ids) {
    for (const std::string& id : ids) {
      if (!id.empty()) {
        EXPECT_NE(StatusStaticData::GetStaticData(id), nullptr) << id;
      }
    }
  }
};

TEST_F(BattleContent, TheRegistryFillsTheTablesAndTheHeroModelReadsThem) {
  // These checks come first because an empty table would make the lookups below fail with less
  // telling messages.
  ASSERT_FALSE(SkillStaticData::s_StaticDataMap.empty());
  ASSERT_FALSE(SkillTriggerStaticData::StaticDataMap().empty());
  ASSERT_FALSE(SkillEffectTriggerStaticData::s_StaticDataMap.empty());
  ASSERT_FALSE(StatusStaticData::s_StaticDataMap.empty());
  ASSERT_FALSE(BonusSkillStaticData::s_StaticDataMap.empty());

  const CharacterStaticData& hero = *CharacterStaticData::GetStaticData("1");
  // Sets the hero model's answer beside a direct lookup in the skill table, so the two must lead
  // to the same rows.
  EXPECT_EQ(hero.GetNormalAttacks(), SkillStaticData::GetFirstStaticDataByGenreList(hero.NormalSkillList()));
  EXPECT_EQ(hero.GetChargeSkill(), SkillStaticData::GetStaticData("1201"));
  EXPECT_TRUE(hero.GetChargeSkill()->IsChargeSkill());
  EXPECT_EQ(SkillTableSource::Find("missing"), nullptr);

  EXPECT_EQ(BonusSkillSource::GetSkillValue("BS_BURN_ON_HIT"), 30.0f);
  EXPECT_EQ(BonusSkillSource::GetTip("BS_BURN_ON_HIT"), "BSKILL_TIP_BURN_ON_HIT");
  // An unknown bonus skill gives no value at all, which a caller can tell from a value of 0.
  EXPECT_EQ(BonusSkillSource::GetSkillValue("missing"), std::nullopt);
  AttributeData sheet;
  AttributeStaticData owned;
  // BS_BURN_ON_HIT stands in the list twice; counting its 30 a second time would break the
  // expected 80.
  owned.BONUS_SKILL = "BS_BURN_ON_HIT-BS_SHIELD_LOW_HP-BS_BURN_ON_HIT";
  sheet.CalculateAttr(owned, 1.0f);
  // The attack value counts each distinct bonus skill once.
  EXPECT_EQ(sheet.AttackValue(), 80);
}

// Walks each table and follows its ids into the tables they name. Loops over an empty table would
// pass unnoticed, which is why the test before this one asserts that the battle tables have rows.
// The traces put the owning row into a failure message.
TEST_F(BattleContent, EverySkillStatusAndTriggerHasItsRows) {
  for (const auto& [id, character] : CharacterStaticData::s_StaticDataMap) {
    SCOPED_TRACE("character " + id);
    // Takes pointers to the two lists, so neither is copied for the loop.
    for (const std::vector<std::string>* list : {&character.NormalSkillList(), &character.SkillList()}) {
      for (const std::string& skill : *list) {
        if (!skill.empty()) {
          EXPECT_NE(SkillStaticData::GetStaticData(skill), nullptr) << skill;
        }
      }
    }
    // These four fields hold one skill id each, and a character may leave any of them empty.
    for (const std::string& skill :
         {character.CollectSkill, character.DashSkill, character.ChangeSkill, character.PowerUpSkill}) {
      if (!skill.empty()) {
        EXPECT_NE(SkillStaticData::GetStaticData(skill), nullptr) << skill;
      }
    }
  }
  for (const auto& [id, skill] : SkillStaticData::s_StaticDataMap) {
    SCOPED_TRACE("skill " + id);
    // A skill without a trigger row fails here, even if nothing else refers to it.
    EXPECT_FALSE(skill.GetTriggerStaticDataList().empty());
    ExpectStatuses(skill.StatusList());
    ExpectStatuses(skill.RemoveStatusList());
  }
  // The outer key is the skill and the inner one the trigger's index, so "1001/1" in a trace is
  // trigger 1 of skill 1001.
  for (const auto& [skill, triggers] : SkillTriggerStaticData::StaticDataMap()) {
    for (const auto& [index, trigger] : triggers) {
      SCOPED_TRACE("trigger " + skill + "/" + std::to_string(index));
      // Follows the trigger back to its skill, which catches rows left behind for a skill that is
      // gone.
      EXPECT_NE(trigger.SkillStaticData(), nullptr);
      EXPECT_FALSE(trigger.MISSILE_NAME.empty());
      ExpectStatuses(trigger.StatusList());
    }
  }
  // Checks only that the owning skill exists; the effect rows themselves are not looked into.
  for (const auto& [skill, effects] : SkillEffectTriggerStaticData::s_StaticDataMap) {
    EXPECT_NE(SkillStaticData::GetStaticData(skill), nullptr) << skill;
  }
  for (const auto& [id, status] : StatusStaticData::s_StaticDataMap) {
    SCOPED_TRACE("status " + id);
    ExpectStatuses(status.OnEndStatusList());
    ExpectStatuses(status.GetAuraWorkStatus());
  }
  for (const auto& [id, bonus] : BonusSkillStaticData::s_StaticDataMap) {
    SCOPED_TRACE("bonus skill " + id);
    EXPECT_FALSE(bonus.GetConditionString().empty());
    // Holds the sample rows to a trigger cooldown of at least 1.
    EXPECT_GE(bonus.TriggerCDTime, 1.0f);
    ExpectStatuses(bonus.StatusList());
    for (const std::string& skill : bonus.GnereList()) {
      if (!skill.empty()) {
        EXPECT_NE(SkillStaticData::GetStaticData(skill), nullptr) << skill;
      }
    }
  }
}

// Pins single sample rows by id, so renaming one of them in the content means changing this test
// too.
TEST_F(BattleContent, TheSampleStatusesCoverEachKind) {
  const StatusStaticData& burn = *StatusStaticData::GetStaticData("ST_BURN");
  // Both have to be above 0: the formula test below expects damage from this same status.
  EXPECT_GT(burn.DMG_RATE, 0.0f);
  EXPECT_GT(burn.TRIGGER_TIME, 0.0f);
  EXPECT_EQ(burn.Element(), 11);
  // Two separate shield rows must both count as shells.
  EXPECT_TRUE(StatusData("", "ST_SHIELD_HP", "").IsShell());
  EXPECT_TRUE(StatusData("", "ST_SHIELD_HIT", "").IsShell());
  const StatusStaticData& stun = *StatusStaticData::GetStaticData("ST_STUN");
  // The limit type in the row and the two answers derived from the status must agree: a dazed
  // combatant neither moves nor uses skills.
  EXPECT_EQ(stun.AnimationLimitType, static_cast<int32_t>(AnimationLimitType::Daze));
  EXPECT_FALSE(stun.CanMove());
  EXPECT_FALSE(stun.CanUseSkill());
}

// A public constant missing from the table fails every hit that reads it.
TEST_F(BattleContent, TheSampleConstantsLetEveryFormulaRun) {
  for (std::string_view path : {"StaticData/PUBLIC_VARIABLE", "StaticData/SkillLevelGroupStaticData"}) {
    const StaticDataInfo* table = StaticDataControl::StaticDataInfoMap().Find(path);
    ASSERT_NE(table, nullptr) << path;
    ASSERT_TRUE(table->Parser(ReadContent(path), true)) << path;
  }
  // Runs once the constants are parsed and before the first formula that reads them.
  PublicVariableStaticData::Install();
  CharacterData hero;
  hero.Init("1");
  CharacterData slime;
  slime.Init("101");

  DamageInfo hit;
  FightCalculatorExtraInfo extra;
  // extra only points at hit, so hit has to outlive the calls. The calculator fills that object
  // and returns its address, which is what the assertion compares.
  extra.DamageInfo = &hit;
  const SkillTriggerStaticData* slash = SkillTriggerStaticData::GetStaticData("1001", 1);
  ASSERT_NE(slash, nullptr);
  ASSERT_EQ(FightCalculator::CalculatMissileDamageInfo(&slime, &hero, slash, &extra), &hit);
  // Only a lower bound is checked, so the sample numbers can be tuned without touching the test.
  EXPECT_GE(hit.Damage, 1);
  EXPECT_TRUE(FightCalculator::CalculatePowerValue(slime, hero));

  StatusData burn(engine::Ref<engine::Component>(), "ST_BURN", "");
  // Comes before the damage call, as it prepares the status: EndTime is above 0 afterwards.
  EXPECT_TRUE(FightCalculator::CalculatStatus(hero, &slime, burn));
  EXPECT_GT(burn.EndTime, 0.0f);
  // A calculation without a result counts as 0 and so fails the check.
  EXPECT_GT(FightCalculator::CalculatStatusDamage(hero, &slime, burn).value_or(0), 0);
}

}  // namespace
