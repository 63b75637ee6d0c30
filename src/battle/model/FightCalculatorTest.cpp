/*
 * Pins the battle formulas to exact results by calling the static calculator on hand-built
 * characters and tables. The base fixture loads public constants, two small skill tables and a
 * standard attacker and target; the derived fixtures add status, bonus skill or power tables on
 * top, and a test then changes just the numbers it is about. Randomness is removed by scripting
 * the draws before a call and, where the count matters, checking afterwards how many are left. The
 * tables are static and outlive a test, so setup forces a reload and teardown empties them.
 * Failure paths are checked twice over: by the return value and by counting captured error lines.
 */
#include "battle/model/FightCalculator.h"

#include "battle/model/BattleRandom.h"
#include "battle/model/BonusSkillInfo.h"
#include "battle/model/BonusSkillStaticData.h"
#include "battle/model/DamageInfo.h"
#include "battle/model/FightCalculatorExtraInfo.h"
#include "battle/model/SkillStaticData.h"
#include "battle/model/SkillTriggerStaticData.h"
#include "battle/model/StatusData.h"
#include "battle/model/StatusStaticData.h"
#include "battle/model/testing/BattleModelFixture.h"
#include "engine/testing/LogCapture.h"
#include "hero/model/AttributeStaticData.h"
#include "hero/model/CharacterData.h"
#include "hero/model/CharacterStaticData.h"
#include "hero/model/SkillLevelGroupStaticData.h"
#include "items/model/ItemData.h"
#include "pets/model/PetData.h"
#include "pets/model/PetLevelRefrenceStaticData.h"
#include "tables/catalogue/PublicVariableStaticData.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// ATK_RANDOM_VALUE is 0 so that the attack roll gives exactly ATTACK; with a spread the expected
// damages below would no longer be single numbers. Several tests drop or append rows of this text,
// so each constant keeps a line of its own.
constexpr const char* kConstants =
    "VARIABLE,VALUE\n"
    "LEVEL_POWER,50\n"
    "CONSTANT_DEFENSE,500\n"
    "DAMAGE_REDUCE,0.8\n"
    "ConstantReduce,0.1\n"
    "MaxDamageActiveLevel,10\n"
    "ATK_RANDOM_VALUE,0\n"
    "CRTChange,1000\n"
    "CRTDMGChange,1000\n"
    "HitCountPower,2\n"
    "PassivehitCountPower,1\n"
    "MaxPowerValue,100\n";

// Expected values are worked out separately, step by step in single
// precision. The attacker and target start as the worked example: attack
// 800 at skill rate 1.2 (its level group at level 20), critical chance 0.6
// against a resistance of 0.1, critical damage 0.5, life steal 0.05; the
// target has damage reduction 0.05 and defence 200.
class FightCalculatorTest : public battle_testing::BattleModelTest {
 protected:
  // The base setup runs first and the tables go in before the characters get their numbers.
  // Derived fixtures call this before loading their own tables, so a table they load again, such
  // as SKILL in the power tests, replaces the one from here.
  void SetUp() override {
    BattleModelTest::SetUp();
    LoadConstants(kConstants);
    // G12 has a single row, for level 1, and the attacker at level 20 still gets its rate of 1.2.
    // FLAT names no group and is hit at rate 1, which keeps the sums of the tests using it short.
    // FIRE is HIT with a second type, 11, that brings in the fire mastery.
    ASSERT_TRUE(SkillLevelGroupStaticData::InitStaticData("Group,Level,Rate\nG12,1,1.2\n", true));
    ASSERT_TRUE(SkillStaticData::InitStaticData("ID,LevelGroup,TYPE\nHIT,G12,8\nFLAT,,8\nFIRE,G12,8-11\n", true));

    attacker.LV = 20;
    Numbers(attacker).ATTACK = 800;
    Numbers(attacker).CRT_RATE = 0.6f;
    Numbers(attacker).CRT_DMG_Rate = 0.5f;
    Numbers(attacker).VAMPIRE = 0.05f;
    target.LV = 20;
    Numbers(target).CRT_Resist_Rate = 0.1f;
    Numbers(target).DamageReduce = 0.05f;
    Numbers(target).DEFENSE = 200;
  }

  // Undoes the static tables this fixture filled, then lets the base do its own cleanup. Without
  // it a test that loaded a reduced set of constants would leave them to the next one.
  void TearDown() override {
    PublicVariableStaticData::s_StaticDataMap.clear();
    SkillLevelGroupStaticData::ClearStaticData();
    PetLevelRefrenceStaticData::ClearStaticData();
    BattleModelTest::TearDown();
  }

  // Replaces the public constants, in the fixture's setup or in the middle of a test. Install has
  // to follow the parse. The assertion leaves only this helper when it fails, so a caller's later
  // lines still run after a bad text.
  static void LoadConstants(const std::string& inText) {
    ASSERT_TRUE(PublicVariableStaticData::InitStaticData(inText, true));
    PublicVariableStaticData::Install();
  }

  // Gives a writable reference to the character's own numbers, so a test can set one field or
  // assign a fresh AttributeStaticData to drop the standard values. Adding a status recomputes
  // these numbers, so a value that must survive is written after the add.
  static AttributeStaticData& Numbers(CharacterData& inCharacter) { return inCharacter.Attr.AttributeStaticData(); }

  // Builds a trigger row in memory, without a trigger table. The defaults switch off two steps of
  // the formula: a max HP rate of 0 adds no share of health, and a MaxDamageRate of 0 means no
  // cap.
  static SkillTriggerStaticData Trigger(std::string inSkill, float inDmgRate, int32_t inConstant,
                                        float inMaxHpRate = 0.0f, int32_t inMaxDamageRate = 0) {
    SkillTriggerStaticData row;
    row.SKILL_ID = std::move(inSkill);
    row.INDEX = 1;
    row.DMG_RATE = inDmgRate;
    row.DMG_CONSTANT = inConstant;
    row.DMG_MaxHpRate = inMaxHpRate;
    row.MaxDamageRate = inMaxDamageRate;
    return row;
  }

  // One hit with one scripted draw, which it must take.
  DamageInfo Hit(const SkillTriggerStaticData& inTrigger, float inDraw, FightCalculatorExtraInfo& ioExtra) {
    DamageInfo record;
    ioExtra.DamageInfo = &record;
    // The draw is queued before the call and must be gone after it. A formula that skipped the
    // draw on a hit unable to crit would leave one pending here, and client and server would drift
    // apart from that hit on.
    BattleRandom::ScriptDraws({inDraw});
    EXPECT_EQ(FightCalculator::CalculatMissileDamageInfo(&target, &attacker, &inTrigger, &ioExtra), &record);
    EXPECT_EQ(BattleRandom::PendingScriptedDraws(), 0u) << "one draw on every hit";
    // The record is local to this helper, so the caller's extra info must not keep pointing at it
    // after the return.
    ioExtra.DamageInfo = nullptr;
    return record;
  }
  DamageInfo Hit(const SkillTriggerStaticData& inTrigger, float inDraw) {
    FightCalculatorExtraInfo extra;
    return Hit(inTrigger, inDraw, extra);
  }

  CharacterData attacker;
  CharacterData target;
};

// Base 800 * 1.2 + 50 * 1.2 = 1020. The chance is 0.6 - 0.1 = 0.5, so a draw of 0.3 crits to 1020
// * 1.5 = 1530. The reduction is 0.05 + 200 / (200 + 20 * 50 + 500) = 0.1676471, which leaves
// 1273.5, and the flat loss of 200 * 0.1 = 20 gives 1253.5, rounded to 1254. Life steal is 1254 *
// 0.05 = 62.7, cut to 62.
TEST_F(FightCalculatorTest, TheWorkedExampleCritsAndStealsLifeFromTheRoundedDamage) {
  const DamageInfo hit = Hit(Trigger("HIT", 1.0f, 50), 0.3f);
  EXPECT_TRUE(hit.IsCriticalHit);
  EXPECT_EQ(hit.Damage, 1254);
  EXPECT_EQ(hit.VampireValue, 62);

  // A draw above the chance does not crit: 1020 * (1 - 0.1676471) - 20.
  const DamageInfo plain = Hit(Trigger("HIT", 1.0f, 50), 0.6f);
  EXPECT_FALSE(plain.IsCriticalHit);
  EXPECT_EQ(plain.Damage, 829);
  EXPECT_EQ(plain.VampireValue, 41);
}

// The base is 5000 * 2 = 10000 and the target is level 25. At attacker level 30 the gap is 5,
// below the active level of 10, so the cap of 3000 times the cap rate applies: 3000 or 6000. At
// level 35 the gap is 10 and the cap is off. The uncapped results differ because the attacker's
// level enters the defence term: 100 / (100 + 30 * 50 + 500) gives 9514, while 35 gives 9564.
TEST_F(FightCalculatorTest, TheCapHoldsWhileTheLevelGapIsBelowTheActiveLevel) {
  Numbers(attacker) = AttributeStaticData();
  Numbers(attacker).ATTACK = 5000;
  Numbers(target) = AttributeStaticData();
  Numbers(target).DEFENSE = 100;
  Numbers(target).MAX_HP = 3000;
  target.LV = 25;
  struct Case {
    int32_t AttackerLevel;
    int32_t MaxDamageRate;
    int64_t Damage;
  };
  const Case cases[] = {
      {30, 1, 3000},
      // A gap of exactly the active level is not capped.
      {35, 1, 9564},
      {30, 0, 9514},
      {30, 2, 6000},
  };
  for (const Case& c : cases) {
    attacker.LV = c.AttackerLevel;
    EXPECT_EQ(Hit(Trigger("FLAT", 2.0f, 0, 0.0f, c.MaxDamageRate), 0.5f).Damage, c.Damage)
        << "level " << c.AttackerLevel << ", cap rate " << c.MaxDamageRate;
  }
}

// The chance is 1, so the draw cannot be what prevents a crit. A base of 2 stays 2 even on a draw
// of 0, while a base of 3 doubles to 6 on a draw of 0.99.
TEST_F(FightCalculatorTest, OnlyABaseAboveTwoCanCrit) {
  Numbers(attacker) = AttributeStaticData();
  Numbers(attacker).CRT_RATE = 1.0f;
  Numbers(attacker).CRT_DMG_Rate = 1.0f;
  Numbers(target) = AttributeStaticData();
  struct Case {
    int32_t Constant;
    float Draw;
    bool Critical;
    int64_t Damage;
  };
  const Case cases[] = {
      {2, 0.0f, false, 2},
      {3, 0.99f, true, 6},
      {1, 0.0f, false, 1},
  };
  for (const Case& c : cases) {
    const DamageInfo hit = Hit(Trigger("FLAT", 0.0f, c.Constant), c.Draw);
    EXPECT_EQ(hit.IsCriticalHit, c.Critical) << c.Constant;
    EXPECT_EQ(hit.Damage, c.Damage) << c.Constant;
  }
}

// The reduction is 0.05 + 1000 / (1000 + 20 * 50 + 500) = 0.45 and the flat loss is 100, more than
// the whole hit, so the result is negative before it is raised to 1.
TEST_F(FightCalculatorTest, AHitBelowOneDealsOneAndIsNeverCritical) {
  // 50 * 1.2 = 60 crits to 90, then loses 1000 * 0.1 to defence.
  Numbers(attacker) = AttributeStaticData();
  Numbers(attacker).CRT_RATE = 1.0f;
  Numbers(attacker).VAMPIRE_Value = 5;
  Numbers(target).DEFENSE = 1000;
  DamageInfo record;
  // Preset to true so that the check below proves the formula writes false, rather than leaving a
  // fresh record's default in place.
  record.IsCriticalHit = true;
  FightCalculatorExtraInfo extra;
  extra.DamageInfo = &record;
  const SkillTriggerStaticData trigger = Trigger("HIT", 0.0f, 50);
  BattleRandom::ScriptDraws({0.0});
  ASSERT_NE(FightCalculator::CalculatMissileDamageInfo(&target, &attacker, &trigger, &extra), nullptr);
  EXPECT_EQ(record.Damage, 1);
  EXPECT_FALSE(record.IsCriticalHit);
  EXPECT_EQ(record.VampireValue, 5) << "flat life steal counts on a hit of 1";
}

// A damage rate of 0 leaves the constant alone, and 0.5 * 1 is added to it: 2.5 gives 2, 3.5 gives
// 4, 4.5 gives 4 and 5.5 gives 6. Rounding halves up would give 3 and 5 for the first and third.
// The draw of 0.99 is above the attacker's chance of 0.6, so no crit disturbs the sums.
TEST_F(FightCalculatorTest, ExactHalvesRoundToTheEvenNeighbour) {
  // No defence: the constant plus half of a max HP of 1.
  Numbers(target) = AttributeStaticData();
  Numbers(target).MAX_HP = 1;
  const std::pair<int32_t, int64_t> cases[] = {{2, 2}, {3, 4}, {4, 4}, {5, 6}};
  for (const auto& [constant, damage] : cases) {
    EXPECT_EQ(Hit(Trigger("FLAT", 0.0f, constant, 0.5f), 0.99f).Damage, damage) << constant;
  }
}

TEST_F(FightCalculatorTest, AShareOfMaxHealthIsAddedAfterTheReductions) {
  // The appended row has the same key as an earlier one and is there to override it, so that no
  // flat loss is taken for the target's defence of 200.
  LoadConstants(std::string(kConstants) + "ConstantReduce,0\n");
  Numbers(target).MAX_HP = 1000;
  // The base is 0, so the damage is the share alone, 1000 * 0.1 = 100. Were it added before the
  // percentage reduction of 0.1676471, about 83 would be left.
  EXPECT_EQ(Hit(Trigger("HIT", 0.0f, 0, 0.1f), 0.0f).Damage, 100);
}

// 2,000,000,000 * 4 = 8,000,000,000, and half of that as life steal exceeds a 32-bit value, so it
// stops at the maximum instead of wrapping. The figures are chosen to be exact in single
// precision, which allows an exact comparison. With a cap rate of 1 and equal levels the cap is
// the max HP.
TEST_F(FightCalculatorTest, DamagePastThirtyTwoBitsIsKeptWholeAndLifeStealSaturates) {
  Numbers(attacker) = AttributeStaticData();
  Numbers(attacker).ATTACK = 2'000'000'000;
  Numbers(attacker).VAMPIRE = 0.5f;
  Numbers(target) = AttributeStaticData();
  Numbers(target).MAX_HP = 5'000'000'000;
  const DamageInfo whole = Hit(Trigger("FLAT", 4.0f, 0), 0.5f);
  EXPECT_EQ(whole.Damage, 8'000'000'000);
  EXPECT_EQ(whole.VampireValue, std::numeric_limits<int32_t>::max());
  EXPECT_EQ(Hit(Trigger("FLAT", 4.0f, 0, 0.0f, 1), 0.5f).Damage, 5'000'000'000) << "capped at the max HP";
}

// The trigger is the same in each case; the record's SourceSkillID decides. When it equals the pet
// row's NormalSkillID, the row's rate of 0.5 takes the place of the skill level rate of 1.2 and
// its constant of 30 is added. Otherwise the hit is the ordinary 800 * 1.2 + 60 = 1020.
TEST_F(FightCalculatorTest, ThePetsOwnAttackUsesItsLevelRowsRateAndConstant) {
  ASSERT_TRUE(PetLevelRefrenceStaticData::InitStaticData(
      "ID,Level,NormalSkillID,NormalSkillRate,NormalSkillConstant\nP1,1,PET_HIT,0.5,30\n", true));
  Numbers(target) = AttributeStaticData();
  ItemData pet;
  pet.PetData = std::make_shared<PetData>();
  pet.PetData->PetID = "P1";
  attacker.EquipingPet = pet;
  struct Case {
    const char* SourceSkill;
    int32_t FeelLevel;
    int64_t Damage;
  };
  const Case cases[] = {
      // 30 + (800 * 0.5 + 0.5 * 50)
      {"PET_HIT", 1, 455},
      {"HIT", 1, 1020},
      // A pet without a level row has no attack of its own, even for a hit
      // without a skill id.
      {"", 9, 1020},
  };
  for (const Case& c : cases) {
    CharacterData withPet = attacker;
    // Copying the character copies the shared pointer, not the pet behind it. Without a fresh
    // PetData the level set next would also change the pet held by the attacker and leak into
    // later cases.
    withPet.EquipingPet->PetData = std::make_shared<PetData>(*pet.PetData);
    withPet.EquipingPet->PetData->FeelLevel = c.FeelLevel;
    DamageInfo record;
    record.SourceSkillID = c.SourceSkill;
    FightCalculatorExtraInfo extra;
    extra.DamageInfo = &record;
    const SkillTriggerStaticData trigger = Trigger("HIT", 1.0f, 50);
    BattleRandom::ScriptDraws({0.99});
    ASSERT_NE(FightCalculator::CalculatMissileDamageInfo(&target, &withPet, &trigger, &extra), nullptr);
    EXPECT_EQ(record.Damage, c.Damage) << c.SourceSkill;
  }
}

// The same hit is run without and with a list, and both must give the same damage. The steps after
// the defence are 1253.5 * 1.25 for fire mastery = 1566.875, * 0.8 = 1253.5, * 1.5 = 1880.25, +
// 10000 * 0.01 = 1980.25, rounded to 1980; life steal is 1980 * 0.05 = 99. The lines are compared
// whole, so spelling, spacing and number format are part of the check.
TEST_F(FightCalculatorTest, TheFormulaIsWrittenOutOnlyWhenAskedAndChangesNothing) {
  Numbers(attacker).MASTER_FIRE = 0.25f;
  Numbers(target).MAX_HP = 10000;
  const SkillTriggerStaticData trigger = Trigger("FIRE", 1.0f, 50, 0.01f);
  auto extraInfo = [] {
    FightCalculatorExtraInfo extra;
    extra.ExtraCriticalRate = 0.05f;
    extra.FightValueDamageRate = 0.8f;
    extra.ExtraDamageRate = 1.5f;
    return extra;
  };

  FightCalculatorExtraInfo quiet = extraInfo();
  const DamageInfo withoutLogs = Hit(trigger, 0.3f, quiet);
  EXPECT_FALSE(quiet.Logs.has_value());

  FightCalculatorExtraInfo traced = extraInfo();
  // The optional must hold a list before the call, even an empty one; its presence is the switch
  // that turns the text on.
  traced.Logs.emplace();
  const DamageInfo withLogs = Hit(trigger, 0.3f, traced);
  EXPECT_EQ(withLogs.Damage, 1980);
  EXPECT_EQ(withLogs.VampireValue, 99);
  EXPECT_EQ(withoutLogs.Damage, withLogs.Damage);
  EXPECT_THAT(*traced.Logs,
              ElementsAre("SkillID: FIRE, Level :20 , SkillLevel Rate:1.2",
                          "1020 = RealAtk800 * ( (SkillDmgRate1* SkillLevelRate1.2)) + "
                          "(SkillDmg_Constant50* SkillLevelRate1.2) + PetNormalContanct0",
                          "CriticalRate0.55 = CharacterCRT_RATE0.6 - TargetCRT_ResistRate0.1 + ExtraCritical0.05",
                          "發生爆擊! 0.55 > Random Value0.3", "1530 = Damage1020 * (1 + CharacterCRT_DMG_Rate0.5)",
                          "減傷率0.1676471 = DamageReduce0.05 + ( DEFENSE200 / (DEFENSE200 + Level20 * "
                          "LEVEL_POWER50 + CONSTANT_DEFENSE500))",
                          "1253.5 = (1530 * (1 - 減傷率0.1676471)) - (CharacterDefense200 * ConstantReduce0.1)",
                          "MagicDamageRate 0.25 = Physical_Debuff", "1566.875 = 1253.5 * ( 1 + MagicDamageRate 0.25)",
                          "1253.5 = 1566.875 * 戰力差計算 0.8", "1880.25 = 1253.5 * ExtraDamageRate 1.5",
                          "1980.25 = 1880.25 + MaxHP(10000) * DMG_MaxHpRate 0.01"));
}

// Each case removes one input and keeps the rest valid, so the null result can be traced to that
// input. Exactly one error line is expected per case.
TEST_F(FightCalculatorTest, AMissingInputFailsTheHitAndLeavesTheRecordAlone) {
  const SkillTriggerStaticData trigger = Trigger("HIT", 1.0f, 50);
  const SkillTriggerStaticData noSkill = Trigger("NO_SUCH_SKILL", 1.0f, 50);
  DamageInfo record;
  record.Damage = 7;
  FightCalculatorExtraInfo extra;
  extra.DamageInfo = &record;
  FightCalculatorExtraInfo noRecord;
  struct Case {
    const char* Name;
    const CharacterData* Target;
    const CharacterData* Attacker;
    const SkillTriggerStaticData* Trigger;
    FightCalculatorExtraInfo* Extra;
  };
  const Case cases[] = {
      {"no target", nullptr, &attacker, &trigger, &extra},
      {"no attacker", &target, nullptr, &trigger, &extra},
      {"no trigger", &target, &attacker, nullptr, &extra},
      {"no extra info", &target, &attacker, &trigger, nullptr},
      {"no hit record", &target, &attacker, &trigger, &noRecord},
      {"no SKILL row", &target, &attacker, &noSkill, &extra},
  };
  for (const Case& c : cases) {
    engine::testing::LogCapture log;
    EXPECT_EQ(FightCalculator::CalculatMissileDamageInfo(c.Target, c.Attacker, c.Trigger, c.Extra), nullptr) << c.Name;
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "[FightCalculator]"), 1) << c.Name;
  }
  // The cases share this record, so one check at the end covers them: a write by any of them would
  // have replaced the 7.
  EXPECT_EQ(record.Damage, 7);
}

// A constant is needed only by a hit that reaches the step reading it. The first table lacks
// MaxDamageActiveLevel, which stops a trigger with a cap rate but not one without.
TEST_F(FightCalculatorTest, AMissingPublicConstantFailsTheHitsThatReadIt) {
  const std::string withoutCapLevel =
      "VARIABLE,VALUE\nLEVEL_POWER,50\nCONSTANT_DEFENSE,500\nDAMAGE_REDUCE,0.8\nConstantReduce,0.1\n"
      "ATK_RANDOM_VALUE,0\nCRTChange,1000\nCRTDMGChange,1000\n";
  LoadConstants(withoutCapLevel);
  EXPECT_EQ(Hit(Trigger("HIT", 1.0f, 50), 0.3f).Damage, 1254) << "an uncapped hit never reads the cap level";

  DamageInfo record;
  FightCalculatorExtraInfo extra;
  extra.DamageInfo = &record;
  const SkillTriggerStaticData capped = Trigger("HIT", 1.0f, 50, 0.0f, 1);
  // A max HP of 100 lies far below the 1254 this hit would deal, so the cap would really matter
  // and its level cannot be skipped.
  Numbers(target).MAX_HP = 100;
  engine::testing::LogCapture log;
  BattleRandom::ScriptDraws({0.3});
  EXPECT_EQ(FightCalculator::CalculatMissileDamageInfo(&target, &attacker, &capped, &extra), nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "MaxDamageActiveLevel"), 1);
  // The draw of 0.3 is under the chance of 0.5, so this hit had already become a crit when the
  // constant was found missing. The flag staying false shows that results reach the record only
  // once the whole formula has succeeded.
  EXPECT_FALSE(record.IsCriticalHit) << "nothing is written by a failed call";

  LoadConstants("VARIABLE,VALUE\nLEVEL_POWER,50\n");
  BattleRandom::ScriptDraws({0.3});
  const SkillTriggerStaticData plain = Trigger("HIT", 1.0f, 50);
  EXPECT_EQ(FightCalculator::CalculatMissileDamageInfo(&target, &attacker, &plain, &extra), nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "ConstantReduce"), 1);
}

// Each pass loads the full table minus one row. The failure must repeat on every hit, but its
// error line comes once, so a long battle with a broken table does not flood the log.
TEST_F(FightCalculatorTest, AConstantTheAttributesReadFailsTheHitWhenItsRowIsMissingAndIsToldOnce) {
  const SkillTriggerStaticData trigger = Trigger("HIT", 1.0f, 50);
  for (const char* key :
       {"ATK_RANDOM_VALUE", "CRTChange", "CRTDMGChange", "LEVEL_POWER", "CONSTANT_DEFENSE", "DAMAGE_REDUCE"}) {
    SCOPED_TRACE(key);
    std::string constants;
    std::istringstream lines(kConstants);
    for (std::string line; std::getline(lines, line);)
      if (line.rfind(std::string(key) + ",", 0) != 0) constants += line + "\n";
    // Loaded before the log capture starts, so the count below covers the three hits and nothing
    // the load itself may print.
    LoadConstants(constants);
    engine::testing::LogCapture log;
    for (int hit = 0; hit < 3; ++hit) {
      DamageInfo record;
      record.Damage = 7;
      FightCalculatorExtraInfo extra;
      extra.DamageInfo = &record;
      EXPECT_EQ(FightCalculator::CalculatMissileDamageInfo(&target, &attacker, &trigger, &extra), nullptr)
          << "a hit read with the constant as 0 would be a wrong hit";
      EXPECT_EQ(record.Damage, 7) << "nothing is written by a failed call";
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "no row \"" + std::string(key) + "\" in PUBLIC_VARIABLE"), 1)
        << "three hits, one line";
  }
  // With the full table back the same hit succeeds, so a missing constant is not remembered beyond
  // the next load.
  LoadConstants(kConstants);
  EXPECT_EQ(Hit(trigger, 0.3f).Damage, 1254) << "with every row the hit is dealt";
}

// Status ticks and durations. The statuses: fire damage and healing over
// time, a fire-and-water scald, a freeze, a fire resistance, a guard at two
// levels and a status without a period.
class StatusFormulaTest : public FightCalculatorTest {
 protected:
  // Runs after the base setup because it adds masteries to the attacker made there. Fire 0.5 and
  // water 1.0 differ so that a status of both types shows an average that neither gives alone.
  void SetUp() override {
    FightCalculatorTest::SetUp();
    ASSERT_TRUE(StatusStaticData::InitStaticData(
        "ID,STACK_TYPE,STACK_LEVEL,TYPE,PERIOD,TRIGGER_TIME,DMG_RATE,DMG_CONSTANT,RESISTANCE_TYPE,AnimationLimitType\n"
        "BURN,S_BURN,1,11,4,1,0.333,10,,\n"
        "SOOTHE,S_SOOTHE,1,11,4,1,-0.333,10,,\n"
        "SCALD,S_SCALD,1,11-12,4,1,,,,\n"
        "FREEZE,S_FREEZE,1,12,3,,,,,2\n"
        "FIREPROOF,S_PROOF,1,,10,,,,11,\n"
        "GUARD1,S_GUARD,1,,6,,,,,\n"
        "GUARD2,S_GUARD,2,,6,,,,,\n"
        "INSTANT,S_INSTANT,1,,,0.5,,,,\n",
        true));
    Numbers(attacker).MASTER_FIRE = 0.5f;
    Numbers(attacker).MASTER_WATER = 1.0f;
  }

  // Makes a status that has not been applied: its DamageRate is 1 and its EndTime 0, the values a
  // refusal has to leave in place.
  static std::shared_ptr<StatusData> Make(const char* inID) {
    return std::make_shared<StatusData>(engine::Ref<engine::Component>(), inID, "");
  }
  // Adds the status straight to the target, without asking CalculatStatus, so a test can set up
  // what is held regardless of the rule it is about to check.
  void Hold(const char* inID) {
    std::shared_ptr<StatusData> status = Make(inID);
    target.AddStatus(status);
  }
};

TEST_F(StatusFormulaTest, ATickIsTheConstantPlusTheTruncatedShareOfTheRealAttack) {
  // 800 * 0.333 = 266.4 and 800 * -0.333 = -266.4, truncated toward zero.
  EXPECT_EQ(FightCalculator::CalculatStatusDamage(target, &attacker, *Make("BURN")), 276);
  // -266 + 10 = -256: the sign is kept, and cutting toward zero matters here, since rounding down
  // would give -257.
  EXPECT_EQ(FightCalculator::CalculatStatusDamage(target, &attacker, *Make("SOOTHE")), -256);

  Hold("FIREPROOF");
  EXPECT_EQ(FightCalculator::CalculatStatusDamage(target, &attacker, *Make("BURN")), 1) << "immune to fire";

  engine::testing::LogCapture log;
  // The target still holds FIREPROOF, yet the result is none and not 1: a missing attacker is
  // found before immunity is considered.
  EXPECT_EQ(FightCalculator::CalculatStatusDamage(target, nullptr, *Make("BURN")), std::nullopt);
  EXPECT_EQ(FightCalculator::CalculatStatusDamage(target, &attacker, *Make("NOPE")), std::nullopt);
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "[FightCalculator]"), 2);

  // The fire resistance has to go first, or the tick could end at 1 without ever reading the
  // attack and its missing constant.
  target.StatusMap.clear();
  LoadConstants("VARIABLE,VALUE\nConstantReduce,0.1\n");
  EXPECT_EQ(FightCalculator::CalculatStatusDamage(target, &attacker, *Make("BURN")), std::nullopt)
      << "the attack roll's spread has no row";
}

// Each case fails one rule: FIREPROOF resists type 11 of BURN, the list 1-2 contains the limit 2
// of FREEZE, and level 2 of S_GUARD outranks level 1. An empty string in a column means that part
// of the setup is not used.
TEST_F(StatusFormulaTest, RefusalsChangeNothing) {
  struct Case {
    const char* Name;
    const char* Held;
    const char* AnimationImmunity;
    const char* Status;
  };
  const Case cases[] = {
      {"immune to the type", "FIREPROOF", "", "BURN"},
      {"resists the animation limit", "", "1-2", "FREEZE"},
      {"a higher level of the stack type is held", "GUARD2", "", "GUARD1"},
      {"no row", "", "", "NOPE"},
  };
  for (const Case& c : cases) {
    CharacterData held;
    if (*c.Held) {
      std::shared_ptr<StatusData> status = Make(c.Held);
      held.AddStatus(status);
    }
    // Set after the add, which recomputes the sum.
    held.Attr.AttributeStaticData().ImmunityStatusAnimationLimitType = c.AnimationImmunity;
    std::shared_ptr<StatusData> status = Make(c.Status);
    EXPECT_FALSE(FightCalculator::CalculatStatus(held, &attacker, *status)) << c.Name;
    EXPECT_EQ(status->DamageRate, 1.0f) << c.Name;
    EXPECT_EQ(status->EndTime, 0.0f) << c.Name;
  }
}

// The rate is the mastery itself, not 1 plus it as in the damage formula: SCALD gets (0.5 + 1.0) /
// 2 = 0.75 and lasts 0.75 * 4 = 3 seconds. BURN without an attacker keeps rate 1 and its full 4
// seconds. INSTANT has no period and ends at 0.6, just past its tick at 0.5, so that the tick
// still happens.
TEST_F(StatusFormulaTest, TheDurationIsTheElementRateTimesThePeriodAndOutlastsOneTick) {
  struct Case {
    const char* Name;
    const char* Held;
    const char* Status;
    bool WithAttacker;
    float Rate;
    float EndTime;
  };
  const Case cases[] = {
      // Fire 0.5 and water 1.0, averaged.
      {"averaged element rate", "", "SCALD", true, 0.75f, 3.0f},
      {"no attacker", "", "BURN", false, 1.0f, 4.0f},
      // An animation limit the holder does not resist.
      {"freeze", "", "FREEZE", true, 1.0f, 3.0f},
      {"an equal level replaces", "GUARD1", "GUARD1", true, 1.0f, 6.0f},
      {"a higher level replaces", "GUARD1", "GUARD2", true, 1.0f, 6.0f},
      {"no period", "", "INSTANT", false, 1.0f, 0.6f},
  };
  for (const Case& c : cases) {
    CharacterData holder;
    if (*c.Held) {
      std::shared_ptr<StatusData> held = Make(c.Held);
      holder.AddStatus(held);
    }
    // Resists limit 1 only, so FREEZE with limit 2 still takes hold. It is written after the held
    // status is added, since the add recomputes the numbers.
    holder.Attr.AttributeStaticData().ImmunityStatusAnimationLimitType = "1";
    std::shared_ptr<StatusData> status = Make(c.Status);
    EXPECT_TRUE(FightCalculator::CalculatStatus(holder, c.WithAttacker ? &attacker : nullptr, *status)) << c.Name;
    EXPECT_EQ(status->DamageRate, c.Rate) << c.Name;
    EXPECT_EQ(status->EndTime, c.EndTime) << c.Name;
  }
}

// The source owns B0 .. B4 (and an id without a row) through its attribute
// row; the event names the condition "0".
class BonusSkillRollTest : public FightCalculatorTest {
 protected:
  // The order of ids in BONUS_SKILL is the order of the rolls. B0 and B2 are the same apart from
  // their place before and after B1, the one row that can grant, so they show what a grant changes
  // for the rows behind it.
  void SetUp() override {
    FightCalculatorTest::SetUp();
    ASSERT_TRUE(AttributeStaticData::InitStaticData("ID,BONUS_SKILL\nA_HERO,B0-B1-B2-B3-MISSING-B4\n", true));
    ASSERT_TRUE(CharacterStaticData::InitStaticData("ID,NAME,TYPE,ATTRIBUTE_ID\nHERO,Ayla,3,A_HERO\n", true));
    ASSERT_TRUE(StatusStaticData::InitStaticData("ID\nBURN\n", true));
    ASSERT_TRUE(BonusSkillStaticData::InitStaticData("ID,CONDITION,PROBABILITY,STATUS\n"
                                                     "B0,0,0,BURN\n"
                                                     "B1,0,1,BURN-GHOST\n"
                                                     "B2,0,0,BURN\n"
                                                     "B3,1,1,BURN\n"
                                                     "B4,0,1,BURN\n",
                                                     true));
    hero.Init("HERO");
  }

  CharacterData hero;
  BonusSkillInfo::TriggerTypeSet hitCodes{"0"};
};

// B0 fails its roll and gets no cooldown. B1 passes and grants BURN; GHOST has no STATUS row and
// is left out. B2 fails its roll as B0 did, yet its cooldown starts because B1 has already
// granted. The id without a row is passed over.
TEST_F(BonusSkillRollTest, OnceARowGrantsEveryLaterQualifyingRowCoolsDown) {
  BonusSkillInfo info = BonusSkillInfo::CreateBySkill(hero, *SkillStaticData::GetStaticData("HIT"), hitCodes);
  std::vector<std::string> cooled;
  // B0, B1 and B2 draw; B3 (another condition) and B4 (cooling down) do not.
  BattleRandom::ScriptDraws({0.5, 0.5, 0.5, 0.5});
  const std::vector<std::string> messages = FightCalculator::RandomBonusSkill(
      info, [](const std::string& id) { return id != "B4"; },
      [&](const BonusSkillStaticData& row) { cooled.push_back(row.ID); });

  EXPECT_THAT(messages, ElementsAre("Ayla被動技能 B1 因為 擊中目標 觸發了狀態 BURN"));
  EXPECT_THAT(info.ResultStatusList, ElementsAre(StatusStaticData::GetStaticData("BURN")));
  EXPECT_THAT(cooled, ElementsAre("B1", "B2"));
  // Four draws were queued and three used, so rows ruled out by condition or cooldown must not
  // draw; otherwise the shared sequence would shift for whatever rolls next.
  EXPECT_EQ(BattleRandom::PendingScriptedDraws(), 1u);
}

// All skills are ready here, so the condition alone holds them back. The queued draw is still
// pending afterwards: the condition is tested before the roll.
TEST_F(BonusSkillRollTest, AnEventWithoutTheConditionGrantsNothing) {
  const BonusSkillInfo::TriggerTypeSet other{"5"};
  BonusSkillInfo info = BonusSkillInfo::CreateBySkill(hero, *SkillStaticData::GetStaticData("HIT"), other);
  int cooled = 0;
  BattleRandom::ScriptDraws({0.5});
  EXPECT_THAT(FightCalculator::RandomBonusSkill(
                  info, [](const std::string&) { return true; }, [&](const BonusSkillStaticData&) { ++cooled; }),
              IsEmpty());
  EXPECT_THAT(info.ResultStatusList, IsEmpty());
  EXPECT_EQ(cooled, 0);
  EXPECT_EQ(BattleRandom::PendingScriptedDraws(), 1u);
}

// Two heroes with a power skill; the target gains power at 1.5 times the
// rate.
class PowerValueTest : public FightCalculatorTest {
 protected:
  // The tables are chained by id: the hero row names its attribute row and the skill PWR, and PWR
  // names the status P_ST. Init comes last because it looks the hero up in them. An empty
  // PowerValueRate adds nothing, while 0.5 makes the gain 1.5 times as large.
  void SetUp() override {
    FightCalculatorTest::SetUp();
    ASSERT_TRUE(AttributeStaticData::InitStaticData("ID,PowerValueRate\nA_PLAIN,\nA_FAST,0.5\n", true));
    ASSERT_TRUE(SkillStaticData::InitStaticData("ID,STATUS_IDs\nPWR,P_ST\n", true));
    ASSERT_TRUE(StatusStaticData::InitStaticData("ID,STACK_TYPE\nP_ST,P\n", true));
    ASSERT_TRUE(CharacterStaticData::InitStaticData(
        "ID,TYPE,ATTRIBUTE_ID,PowerUpSkill\nPLAIN,3,A_PLAIN,PWR\nFAST,3,A_FAST,PWR\n", true));
    hitter.Init("PLAIN");
    struck.Init("FAST");
  }

  CharacterData hitter;
  CharacterData struck;
};

// The struck side gains 1 * 1.5 = 1.5 from PassivehitCountPower and the hitter 2 * 1 = 2 from
// HitCountPower.
TEST_F(PowerValueTest, BothSidesGainTheirShareOfAHit) {
  ASSERT_TRUE(FightCalculator::CalculatePowerValue(struck, hitter));
  EXPECT_EQ(struck.NowPowerSkillValue(), 1.5f);
  EXPECT_EQ(hitter.NowPowerSkillValue(), 2.0f);

  LoadConstants("VARIABLE,VALUE\nPassivehitCountPower,1\nMaxPowerValue,100\n");
  engine::testing::LogCapture log;
  EXPECT_FALSE(FightCalculator::CalculatePowerValue(struck, hitter));
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "HitCountPower"), 1);
  // Only the hitter's constant is missing, and the struck side is the first to gain. Its value
  // staying at 1.5 shows that both constants are read before either side is changed.
  EXPECT_EQ(struck.NowPowerSkillValue(), 1.5f) << "nothing gained by a failed call";
}

}  // namespace
