/*
 * Checks bonus-skill rows and the event records they are filtered against. Rows are either loaded
 * from small CSV texts or filled in by hand, and scripted draws make the chance predictable.
 * Counting the draws left over also shows whether a filter rejected the row before the draw. The
 * last tests build events from real characters, skills and statuses and pass them on to a row,
 * covering the path from event to granted status.
 */
#include "battle/model/BattleRandom.h"
#include "battle/model/BonusSkillInfo.h"
#include "battle/model/BonusSkillStaticData.h"
#include "battle/model/SkillStaticData.h"
#include "battle/model/StatusData.h"
#include "battle/model/StatusStaticData.h"
#include "battle/model/testing/BattleModelFixture.h"
#include "foundation/core/MathHelper.h"
#include "hero/model/CharacterData.h"
#include "hero/model/CharacterStaticData.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using battle_testing::BattleModelTest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using BonusSkillTable = BattleModelTest;

TEST_F(BonusSkillTable, CooldownsAreRaisedToOneSecondAtLoad) {
  // The last row has no ID: the table must still load with it, and the lookup of "" below must not
  // return it.
  ASSERT_TRUE(BonusSkillStaticData::InitStaticData(
      "ID,TriggerCDTime,SkillValue,BSkillTips\nZERO,0,12.5,BS_TIP\nHALF,0.5,,\nTWO,2,,\n,,,\n", true));
  EXPECT_EQ(BonusSkillStaticData::GetStaticData("ZERO")->TriggerCDTime, 1.0f);
  EXPECT_EQ(BonusSkillStaticData::GetStaticData("HALF")->TriggerCDTime, 1.0f);
  EXPECT_EQ(BonusSkillStaticData::GetStaticData("TWO")->TriggerCDTime, 2.0f);
  EXPECT_EQ(BonusSkillStaticData::GetStaticData(""), nullptr);

  // The texts are set after the table is loaded, which works because Tip looks the key up on each
  // call.
  SetTexts({{"BS_TIP", "Burns on hit"}});
  EXPECT_EQ(BonusSkillStaticData::GetStaticData("ZERO")->Tip(), "Burns on hit");
  // The CSV has no CONDITION column, so the field keeps its default.
  EXPECT_EQ(BonusSkillStaticData::GetStaticData("ZERO")->CONDITION, "0");
}

TEST_F(BonusSkillTable, ConditionTexts) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"0", "擊中目標"},
      {"1", "被擊中"},
      {"2", "被爆擊"},
      {"3", "被暈眩"},
      {"4", "被冰陳"},
      {"5", "使用技能"},
      {"6", "爆擊"},
      {"7", "被詛咒"},
      {"8", "被擊飛"},
      {"9", "自身血量低於30%"},
      {"10", "自身血量低於50%"},
      {"11", "自身血量低於100%"},
      {"12", "被上狀態"},
      {"13", "目標血量低於30%"},
      {"14", "目標血量低於50%"},
      {"15", "目標血量低於100%"},
      {"16", ""},
      {"05", ""},
  };
  // "16" lies just past the known codes, and "05" shows that a leading zero is not ignored.
  for (const auto& [code, text] : cases) {
    BonusSkillStaticData row;
    row.CONDITION = code;
    EXPECT_EQ(row.GetConditionString(), text) << code;
  }
}

// One row against one event: TYPE, GENRE and StackTypeID are the row's cells, while EventTypes,
// EventGenre and Held describe the event.
struct FilterCase {
  std::string Name;
  std::string TYPE, GENRE, StackTypeID;
  std::vector<std::string> EventTypes;
  std::string EventGenre;
  std::vector<std::string> Held;
  bool Passes;
};

TEST_F(BonusSkillTable, FiltersPassBeforeOneDrawAndAFilteredRowDrawsNothing) {
  // The two "-K1" cases pin down the difference between event kinds: a status event is judged by
  // the first piece, a skill event by the whole list.
  const std::vector<FilterCase> cases = {
      {"open row, status event", "", "", "", {}, "", {}, true},
      {"open row, any skill", "", "", "", {"9"}, "K1", {}, true},
      {"element matches one code", "4-11", "", "", {"8", "11"}, "K1", {}, true},
      {"element matches none", "4-11", "", "", {"8", "12"}, "K1", {}, false},
      {"element wanted, event has none", "4", "", "", {}, "K1", {}, false},
      {"skill listed", "", "K1-K2", "", {}, "K2", {}, true},
      {"skill not listed", "", "K1-K2", "", {}, "K3", {}, false},
      {"skill row on a status event", "", "K1", "", {"4"}, "", {}, false},
      {"leading empty genre on a status event", "", "-K1", "", {}, "", {}, true},
      {"leading empty genre, other skill", "", "-K1", "", {}, "K2", {}, false},
      {"held stack type", "", "", "S1-S2", {}, "", {"S0", "S2"}, true},
      {"stack type not held", "", "", "S1-S2", {}, "", {"S3"}, false},
  };
  for (const FilterCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // A fresh row for each case, because the split lists are kept from the first read and would
    // hide the next case's columns.
    BonusSkillStaticData row;
    row.TYPE = c.TYPE;
    row.GENRE = c.GENRE;
    row.StackTypeID = c.StackTypeID;
    row.PROBABILITY = 1.0f;
    row.STATUS = "BURN-SHIELD";
    // Replaces whatever the previous case left in the queue, so the count below starts from one.
    // 0.99 is below the chance of 1, which leaves the outcome to the filters.
    BattleRandom::ScriptDraws({0.99});
    std::vector<std::string> granted = row.GetRandomBonusSkill(c.EventTypes, c.EventGenre, c.Held);
    if (c.Passes) {
      EXPECT_THAT(granted, ElementsAre("BURN", "SHIELD"));
      EXPECT_EQ(BattleRandom::PendingScriptedDraws(), 0u);
    } else {
      EXPECT_THAT(granted, IsEmpty());
      // The fraction is still queued, so the row was turned away before the draw.
      EXPECT_EQ(BattleRandom::PendingScriptedDraws(), 1u);
    }
  }
}

// Same rule as above, seen on the generator's own state. It needs an empty script queue, since a
// leftover fraction would serve the last draw and leave the generator unmoved.
TEST_F(BonusSkillTable, FilteredRowLeavesTheSharedGeneratorAlone) {
  BonusSkillStaticData row;
  row.GENRE = "K1";
  row.PROBABILITY = 1.0f;
  MathHelper::Seed(7);
  // A copy of the generator's state, to be compared after each call.
  const MathHelper::Generator before = MathHelper::Randomized();
  EXPECT_THAT(row.GetRandomBonusSkill({}, "", {}), IsEmpty());
  EXPECT_TRUE(MathHelper::Randomized() == before);
  // STATUS is empty here, and an empty cell splits into one empty piece, so the granted list still
  // has an entry.
  EXPECT_FALSE(row.GetRandomBonusSkill({}, "K1", {}).empty());
  EXPECT_FALSE(MathHelper::Randomized() == before);
}

TEST_F(BonusSkillTable, TheDrawMustFallBelowTheChance) {
  // The pair 0.3f and 0.3 tests equality: the draw is rounded to float before the comparison, so
  // both sides are the same value and nothing is granted. Compared as doubles, 0.3 would fall just
  // below 0.3f.
  const std::vector<std::tuple<float, double, bool>> cases = {
      {0.0f, 0.0, false}, {1.0f, 0.9999, true}, {0.3f, 0.3, false}, {0.3f, 0.29, true}, {0.5f, 0.7, false}};
  for (const auto& [chance, draw, grants] : cases) {
    SCOPED_TRACE(::testing::Message() << chance << " drawing " << draw);
    BonusSkillStaticData row;
    row.PROBABILITY = chance;
    row.STATUS = "BURN";
    BattleRandom::ScriptDraws({draw});
    EXPECT_EQ(!row.GetRandomBonusSkill({}, "", {}).empty(), grants);
  }
}

class BonusSkillInfoTest : public BattleModelTest {
 protected:
  // A failed assertion in SetUp makes googletest skip the test body, so no test runs on
  // half-loaded tables.
  void SetUp() override {
    BattleModelTest::SetUp();
    // PLAIN leaves Element blank and serves as the caster without an element.
    ASSERT_TRUE(CharacterStaticData::InitStaticData("ID,TYPE,Element\nFIRE,3,4\nPLAIN,3,\n", true));
    // OWN and FIXED share the codes 9-13 and differ in IsOverwriteByCharacter, so a difference in
    // the event's types comes from that flag.
    ASSERT_TRUE(SkillStaticData::InitStaticData("ID,TYPE,IsOverwriteByCharacter\nOWN,9-13,1\nFIXED,9-13,\n", true));
    ASSERT_TRUE(StatusStaticData::InitStaticData("ID,TYPE\nBURN,11-4\n", true));
    fire.Init("FIRE");
    plain.Init("PLAIN");
  }

  CharacterData fire;
  CharacterData plain;
  // A member rather than a temporary, because each event keeps a pointer to the set.
  BonusSkillInfo::TriggerTypeSet codes{"0", "6"};
};

TEST_F(BonusSkillInfoTest, ASkillTakesTheCastersElementOnlyWhenItHasOne) {
  const SkillStaticData& own = *SkillStaticData::GetStaticData("OWN");
  BonusSkillInfo byFire = BonusSkillInfo::CreateBySkill(fire, own, codes);
  EXPECT_THAT(byFire.Types, ElementsAre("4"));
  EXPECT_EQ(byFire.GENRE, "OWN");
  // Comparing addresses shows that the set is referred to, not copied.
  EXPECT_EQ(byFire.TriggerTypes, &codes);
  EXPECT_EQ(&byFire.Source, &fire);
  EXPECT_THAT(byFire.ResultStatusList, IsEmpty());

  EXPECT_THAT(BonusSkillInfo::CreateBySkill(plain, own, codes).Types, ElementsAre("9", "13"));
  EXPECT_THAT(BonusSkillInfo::CreateBySkill(fire, *SkillStaticData::GetStaticData("FIXED"), codes).Types,
              ElementsAre("9", "13"));

  // So a fire-only row fires for a fire hero whatever the skill's codes say.
  BonusSkillStaticData row;
  // Code 4 is not among OWN's 9-13, so the row can pass only through the caster's element.
  row.TYPE = "4";
  row.PROBABILITY = 1.0f;
  row.STATUS = "BURN";
  EXPECT_THAT(row.GetRandomBonusSkill(byFire.Types, byFire.GENRE, byFire.StatusStackTypes), ElementsAre("BURN"));
}

// The source is the character of element 4, yet both codes of the status stay: the caster's
// element replaces codes in skill events alone.
TEST_F(BonusSkillInfoTest, AStatusEventNamesItsTypesAndNoSkill) {
  BonusSkillInfo info = BonusSkillInfo::CreateByStatus(fire, *StatusStaticData::GetStaticData("BURN"), codes);
  EXPECT_THAT(info.Types, ElementsAre("11", "4"));
  EXPECT_EQ(info.GENRE, "");
  EXPECT_EQ(info.TriggerTypes, &codes);
  EXPECT_THAT(info.StatusStackTypes, IsEmpty());
}

TEST_F(BonusSkillInfoTest, TheHeldStackTypesAreCopiedWhenTheEventIsBuilt) {
  ASSERT_TRUE(StatusStaticData::InitStaticData("ID,STACK_TYPE\nGUARD,S_GUARD\nHASTE,S_HASTE\n", true));
  // Added in the opposite order to the table rows, so the expected list below shows the order of
  // adding rather than table or alphabetical order.
  for (const char* id : {"HASTE", "GUARD"}) {
    auto status = std::make_shared<StatusData>(engine::Ref<engine::Component>(), id, "");
    fire.AddStatus(status);
  }
  // Named so that it outlives info, which stores its address.
  const BonusSkillInfo::TriggerTypeSet none;
  BonusSkillInfo info = BonusSkillInfo::CreateBySkill(fire, *SkillStaticData::GetStaticData("FIXED"), none);
  EXPECT_THAT(info.StatusStackTypes, ElementsAre("S_HASTE", "S_GUARD"));

  // A row that wants a guard passes on them, and the list is a copy.
  BonusSkillStaticData row;
  row.StackTypeID = "S_GUARD";
  row.PROBABILITY = 1.0f;
  // The id is returned as text and not looked up, so it needs no row in the table loaded above.
  row.STATUS = "BURN";
  // Cleared before the row is asked: if the event read the live statuses, S_GUARD would be gone
  // and the filter would reject the row.
  fire.StatusMap.clear();
  EXPECT_THAT(row.GetRandomBonusSkill(info.Types, info.GENRE, info.StatusStackTypes), ElementsAre("BURN"));
}

}  // namespace
