/*
 * Checks the STATUS table and the status instances built from it, using small CSV tables written
 * into the tests. The StatusTable tests cover parsing, splitting, derived values and lookups; the
 * StatusInstance tests share one table of shields and a delayed status, and cover construction,
 * wear of the shield and the JSON form. Tables and hooks are process-wide, so both fixtures reset
 * them before and after each test, and a test must load the rows it needs before it looks them up.
 */
#include "battle/model/StatusData.h"
#include "battle/model/StatusStaticData.h"
#include "battle/model/testing/BattleModelFixture.h"
#include "engine/core/GameObject.h"
#include "engine/testing/EngineFixture.h"
#include "foundation/core/JsonSerializer.h"
#include "hero/model/AttributeStaticData.h"

#include <boost/json.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using battle_testing::BattleModelTest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using StatusTable = BattleModelTest;

TEST_F(StatusTable, ColumnsDefaultsAndSplitLists) {
  ASSERT_TRUE(StatusStaticData::InitStaticData(
      "ID,STACK_COUNT,TYPE,AttributeRate,OnEndStatus,RESISTANCE_TYPE,AuraWorkStatus,FX_STATUS\n"
      "plain,0,0,,,,,\n"
      "split,3,3-5,0.5,-E1--E2,1--2,A1-,fx1--fx2\n",
      true));
  const StatusStaticData& plain = *StatusStaticData::GetStaticData("plain");
  // The cell holds 0, yet the row is expected to have the member's default of 1; the empty
  // AttributeRate cell likewise leaves 1.0.
  EXPECT_EQ(plain.STACK_COUNT, 1);
  EXPECT_EQ(plain.TYPE, "0");
  EXPECT_EQ(plain.AttributeRate, 1.0f);
  EXPECT_THAT(plain.OnEndStatusList(), IsEmpty());
  // An empty cell splits into one empty piece, not into an empty list, so a caller that walks
  // these pieces has to expect "".
  EXPECT_THAT(plain.RESISTANCE_TYPEs(), ElementsAre(""));
  EXPECT_THAT(plain.FX_STATUS_List(), IsEmpty());

  const StatusStaticData& split = *StatusStaticData::GetStaticData("split");
  EXPECT_EQ(split.STACK_COUNT, 3);
  // "3-5" is two types when split but no single integer, so the element falls back to 0.
  EXPECT_EQ(split.Element(), 0);
  EXPECT_THAT(split.TYPEs(), ElementsAre("3", "5"));
  // End statuses and effects drop empty pieces; the other lists keep them.
  EXPECT_THAT(split.OnEndStatusList(), ElementsAre("E1", "E2"));
  EXPECT_THAT(split.FX_STATUS_List(), ElementsAre("fx1", "fx2"));
  EXPECT_THAT(split.RESISTANCE_TYPEs(), ElementsAre("1", "", "2"));
  EXPECT_THAT(split.GetAuraWorkStatus(), ElementsAre("A1", ""));

  EXPECT_EQ(StatusStaticData::GetStaticData(""), nullptr);
  EXPECT_EQ(StatusStaticData::KingBuffStackTye, "901");
}

// The row with PERIOD 3 has an empty ID. The load must still succeed and keep row B, while the
// lookup answers null for an empty ID before it reaches the table.
TEST_F(StatusTable, ARowWithoutIDIsNeverFoundAndLosesNothingElse) {
  ASSERT_TRUE(StatusStaticData::InitStaticData("ID,PERIOD\n,3\nB,4\n", true));
  EXPECT_EQ(StatusStaticData::GetStaticData(""), nullptr);
  ASSERT_NE(StatusStaticData::GetStaticData("B"), nullptr);
  EXPECT_EQ(StatusStaticData::GetStaticData("B")->PERIOD, 4.0f);
}

TEST_F(StatusTable, ElementIsTheWholeTypeAsOneInteger) {
  const std::vector<std::pair<std::string, int32_t>> cases = {{"11", 11}, {"3-5", 0}, {"fire", 0},
                                                              {"-3", 0},  {"", 0},    {"0", 0}};
  for (const auto& [type, element] : cases) {
    // A fresh row for each case: the element is cached inside the row, so a reused one could
    // answer with the number of an earlier TYPE.
    StatusStaticData row;
    row.TYPE = type;
    EXPECT_EQ(row.Element(), element) << type;
    // The cached answer is the same.
    EXPECT_EQ(row.Element(), element) << type;
  }
}

TEST_F(StatusTable, LimitsAndAnimationLocks) {
  struct Case {
    int32_t LIMIT_TYPE;
    int32_t Animation;
    bool CanMove;
    bool CanUseSkill;
    bool Paused;
  };
  // Only bits 1 and 2 of LIMIT_TYPE count: 4 limits nothing, and 6 (4 + 2) blocks skills but not
  // movement. Of the animation values only 2 (Freeze) and 3 (Curse) pause; 5 (Slow) does not.
  const std::vector<Case> cases = {
      {0, 0, true, true, false},  {1, 1, false, true, false}, {2, 2, true, false, true},
      {3, 3, false, false, true}, {4, 4, true, true, false},  {6, 5, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.LIMIT_TYPE);
    StatusStaticData row;
    row.LIMIT_TYPE = c.LIMIT_TYPE;
    row.AnimationLimitType = c.Animation;
    EXPECT_EQ(row.CanMove(), c.CanMove);
    EXPECT_EQ(row.CanUseSkill(), c.CanUseSkill);
    EXPECT_EQ(row.IsPauseAnimation(), c.Paused);
  }
}

TEST_F(StatusTable, AttributeBonusIsTheRowAtItsRate) {
  ASSERT_TRUE(AttributeStaticData::InitStaticData("ID,ATTACK,MAX_HP,CRT_RATE\nBUFF,101,,0.5\nHP,,300,\n", true));
  ASSERT_TRUE(StatusStaticData::InitStaticData(
      "ID,ATTRIBUTE_ID,AttributeRate\nATK,BUFF,0.5\nHP_UP,HP,\nNONE,MISSING,\n", true));
  // 101 at a rate of 0.5 is 50.5, which becomes 50, while the float CRT_RATE keeps its exact half.
  const AttributeStaticData& bonus = StatusStaticData::GetStaticData("ATK")->AttributeStaticData();
  EXPECT_EQ(bonus.ATTACK, 50);  // ints are floored after scaling
  EXPECT_EQ(bonus.CRT_RATE, 0.25f);
  // The empty rate cell leaves 1.0, so the 300 comes through unscaled.
  EXPECT_EQ(StatusStaticData::GetStaticData("HP_UP")->AttributeStaticData().MAX_HP, 300);
  EXPECT_EQ(StatusStaticData::GetStaticData("NONE")->AttributeStaticData().ATTACK, 0);

  EXPECT_FALSE(StatusData("", "ATK", "").IsMaxHPChange());
  EXPECT_TRUE(StatusData("", "HP_UP", "").IsMaxHPChange());
  // MISSING appears only as an ATTRIBUTE_ID, never as a STATUS ID, so this asks a status that has
  // no row at all.
  EXPECT_FALSE(StatusData("", "MISSING", "").IsMaxHPChange());
}

// Runs on the engine fixture because some tests create game objects. It therefore does not inherit
// the table reset of BattleModelTest and calls ResetAll itself, in SetUp before loading the shared
// rows and in TearDown before the engine goes down.
class StatusInstance : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    BattleModelTest::ResetAll();
    ASSERT_TRUE(
        StatusStaticData::InitStaticData("ID,DelayTrigger,HPShell,HitCountShell,ShellElements,IsBuff\n"
                                         "DOT,0.5,,,,\n"
                                         "HP_SHIELD,,100,,,1\n"
                                         "HIT_SHIELD,,,2,,1\n"
                                         "BOTH,,100,1,,1\n"
                                         "FIRE_ONLY,,100,,1-3-x,1\n",
                                         true));
  }
  void TearDown() override {
    BattleModelTest::ResetAll();
    EngineTest::TearDown();
  }
};

TEST_F(StatusInstance, ConstructorsTakeTheRowsDelayAndShield) {
  // This constructor takes the room object id of the source as text; the one with a component
  // reference asks the hook for it.
  StatusData dot("NET_7", "DOT", "K1");
  EXPECT_EQ(dot.NetSourceObjID, "NET_7");
  EXPECT_EQ(dot.StatusStaticID, "DOT");
  EXPECT_EQ(dot.SkillStaticID, "K1");
  EXPECT_EQ(dot.NowTriggerTime, 0.5f);
  EXPECT_EQ(dot.StackCount, 1);
  EXPECT_EQ(dot.DamageRate, 1.0f);
  EXPECT_FALSE(dot.IsBUFF());

  StatusData shield("", "BOTH", "");
  // BOTH has an empty DelayTrigger, so NowTriggerTime stays at its default of -9999 instead of
  // becoming 0.
  EXPECT_EQ(shield.NowTriggerTime, -9999.0f);
  EXPECT_EQ(shield.HPShell, 100);
  EXPECT_EQ(shield.HitCountShell, 1);
  EXPECT_TRUE(shield.IsBUFF());

  // An ID without a row leaves the defaults; the status component refuses it.
  StatusData missing("", "NOPE", "");
  EXPECT_EQ(missing.StatusStaticData(), nullptr);
  EXPECT_EQ(missing.NowTriggerTime, -9999.0f);
  EXPECT_FALSE(missing.IsBUFF());
  EXPECT_FALSE(missing.IsShell());
}

TEST_F(StatusInstance, ASourceGivesItsRoomObjectIDThroughTheHook) {
  engine::GameObject* go = engine::GameObject::Create("Source");
  engine::Behaviour* source = go->AddComponent<engine::Behaviour>();

  // ResetAll has cleared the hook, so a real source still gets an empty room id, and the row's
  // delay is applied all the same.
  StatusData offline(engine::Ref<engine::Component>(source), "DOT", "K1");
  EXPECT_EQ(offline.SourceCharacter.get(), source);
  EXPECT_EQ(offline.NetSourceObjID, "");
  EXPECT_EQ(offline.NowTriggerTime, 0.5f);

  StatusData::SourceNetObjectID = [](const engine::Component& c) { return "net-" + c.gameObject()->name(); };
  StatusData online(engine::Ref<engine::Component>(source), "DOT", "");
  EXPECT_EQ(online.NetSourceObjID, "net-Source");
  // The hook is still installed here, but it takes a component by reference, so without a source
  // the id must stay empty.
  StatusData noSource(engine::Ref<engine::Component>(), "DOT", "");
  EXPECT_EQ(noSource.NetSourceObjID, "");
}

TEST_F(StatusInstance, AHitCountShieldTakesWholeHitsBeforeItsHP) {
  StatusData hits("", "HIT_SHIELD", "");
  EXPECT_EQ(hits.ShellValue(), 2);
  // The size of the hit does not matter: a million uses up one of the two counted hits, which
  // leaves a rate of 1/2.
  EXPECT_EQ(hits.ShellDamage(1'000'000), 0);
  EXPECT_EQ(hits.ShellValueRate(), 0.5f);
  EXPECT_EQ(hits.ShellDamage(5), 0);
  EXPECT_FALSE(hits.CanShell());
  EXPECT_EQ(hits.ShellValueRate(), 0.0f);
  // Both hits are spent and the row has no HP shield, so the loss passes whole.
  EXPECT_EQ(hits.ShellDamage(5), 5);

  StatusData both("", "BOTH", "");
  // The counted hit goes first and takes all 80, leaving the 100 HP untouched; the next 80 is then
  // taken from the HP and leaves 20.
  EXPECT_EQ(both.ShellDamage(80), 0);
  EXPECT_EQ(both.HPShell, 100);
  EXPECT_EQ(both.HitCountShell, 0);
  // Counted hits set the bar while the row has them, even once worn out.
  EXPECT_EQ(both.ShellValueRate(), 0.0f);
  // The value moves on to the HP once the hits are gone, although the rate above still measures
  // hits, 0 of 1.
  EXPECT_EQ(both.ShellValue(), 100);
  EXPECT_EQ(both.ShellDamage(80), 0);
  EXPECT_EQ(both.HPShell, 20);
  EXPECT_TRUE(both.CanShell());
}

TEST_F(StatusInstance, AnHPShieldLetsThroughWhatItCannotHold) {
  StatusData shield("", "HP_SHIELD", "");
  EXPECT_EQ(shield.ShellDamage(30), 0);
  // 100 - 30 leaves 70 of the row's 100.
  EXPECT_EQ(shield.ShellValueRate(), 0.7f);
  EXPECT_EQ(shield.ShellDamage(70), 0);
  EXPECT_EQ(shield.HPShell, 0);

  StatusData big("", "HP_SHIELD", "");
  // Beyond 32 bits the rest is kept whole.
  EXPECT_EQ(big.ShellDamage(150), 50);
  StatusData huge("", "HP_SHIELD", "");
  // 5,000,000,000 - 100 is still above the 32-bit maximum of 2,147,483,647, so a narrowed result
  // would show up here.
  EXPECT_EQ(huge.ShellDamage(5'000'000'000LL), 4'999'999'900LL);
  EXPECT_EQ(huge.HPShell, 0);
  EXPECT_FALSE(huge.CanShell());

  // A gain is no loss; a room's negative shield adds nothing to a loss.
  StatusData heal("", "HP_SHIELD", "");
  EXPECT_EQ(heal.ShellDamage(-40), -40);
  EXPECT_EQ(heal.HPShell, 100);
  heal.HPShell = -50;
  // Plain subtraction would give 10 - (-50) = 60; the loss must stay 10.
  EXPECT_EQ(heal.ShellDamage(10), 10);
}

TEST_F(StatusInstance, TheElementFilterComesBeforeEitherShield) {
  StatusData shield("", "FIRE_ONLY", "");
  EXPECT_TRUE(shield.StatusStaticData()->CheckCanHitShellElement(1));
  EXPECT_TRUE(shield.StatusStaticData()->CheckCanHitShellElement(3));
  EXPECT_FALSE(shield.StatusStaticData()->CheckCanHitShellElement(2));
  // The piece "x" in "1-3-x" is no integer and must be dropped, not read as element 0.
  EXPECT_FALSE(shield.StatusStaticData()->CheckCanHitShellElement(0));

  // Element 2 is blocked whole and the shield stays as it was.
  EXPECT_EQ(shield.ShellDamage(500, 2), 0);
  EXPECT_EQ(shield.HPShell, 100);
  // Element 3 is in the list, so this loss does wear the shield: 100 is absorbed and 50 gets
  // through.
  EXPECT_EQ(shield.ShellDamage(150, 3), 50);
  EXPECT_EQ(shield.HPShell, 0);

  // Without a list every element is absorbed.
  StatusData hits("", "HIT_SHIELD", "");
  EXPECT_EQ(hits.ShellDamage(500, 7), 0);
  EXPECT_EQ(hits.HitCountShell, 1);

  // A status that is no shield has no bar.
  EXPECT_EQ(StatusData("", "DOT", "").ShellValueRate(), 0.0f);
  EXPECT_EQ(StatusData("", "NOPE", "").ShellValueRate(), 0.0f);
}

TEST_F(StatusInstance, TheRoomFormKeepsDefaultsForAbsentFieldsAndRefusesBadOnes) {
  JsonSerializer::ResetKeysForTests();
  StatusData sent("NET_1", "HP_SHIELD", "K1");
  sent.EndTime = 2.5f;
  sent.HPShell = 40;
  boost::json::object json = JsonSerializer::s_JsonSerializer.SerializeToJson(sent);
  // The component reference is not among the described fields; the source travels as
  // NetSourceObjID instead.
  EXPECT_FALSE(json.contains("SourceCharacter"));
  // 2.5 is exact both as float and as double, so the comparison needs no tolerance.
  EXPECT_EQ(json.at(StatusData::EndTime_Key).as_double(), 2.5);

  JsonResult<StatusData> back = JsonSerializer::s_JsonSerializer.Deserialize<StatusData>(boost::json::value(json));
  ASSERT_TRUE(back) << back.error().ToString();
  EXPECT_EQ(back->HPShell, 40);
  EXPECT_EQ(back->NetSourceObjID, "NET_1");
  // The row itself is not sent: the receiver finds it in its own table through StatusStaticID.
  EXPECT_EQ(back->StatusStaticData(), StatusStaticData::GetStaticData("HP_SHIELD"));

  JsonResult<StatusData> sparse =
      JsonSerializer::s_JsonSerializer.Deserialize<StatusData>(boost::json::parse(R"({"StatusStaticID":"DOT"})"));
  ASSERT_TRUE(sparse);
  // Reading starts from the default constructor, so the 0.5 DelayTrigger of the DOT row is not
  // applied to a status that arrives without the field.
  EXPECT_EQ(sparse->NowTriggerTime, -9999.0f);
  EXPECT_EQ(sparse->StackCount, 1);
  EXPECT_EQ(sparse->DamageRate, 1.0f);

  JsonResult<StatusData> bad =
      JsonSerializer::s_JsonSerializer.Deserialize<StatusData>(boost::json::parse(R"({"StackCount":"many"})"));
  ASSERT_FALSE(bad);
  // The error names the field that failed, here a text where a number belongs.
  EXPECT_EQ(bad.error().field, "StackCount");
}

}  // namespace
