/*
 * Checks how a battle record turns events into star results. Tests feed hits, kills, damage and
 * deaths to a StageMissionControl, or set its fields, then let it judge star rows and compare both
 * the verdict and the progress text. Rows come from CSV text loaded into the star table or are
 * built by hand. The fixture's view is what the record sees of the battle scene, read through the
 * static Battle hook. The hooks and the star table are static, so the fixture resets them to keep
 * tests independent. The last test loads the shipped tables instead.
 */
#include "battle/model/StageMissionControl.h"

#include "app/AppServices.h"
#include "app/GameServices.h"
#include "battle/model/StarConditionStaticData.h"
#include "battle/model/TimeCondition.h"
#include "battle/model/testing/BattleModelFixture.h"
#include "engine/testing/ShippedContent.h"
#include "foundation/ui/UIServices.h"
#include "hero/model/CharacterData.h"
#include "startup/model/VersionControlManager.h"
#include "tables/StaticDataControl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using battle_testing::BattleModelTest;

class StageMissionControlTest : public BattleModelTest {
 protected:
  void SetUp() override {
    BattleModelTest::SetUp();
    StarConditionStaticData::ClearStaticData();
    SetTexts({{"UI_Stage_ConditionFinish", "yes"}, {"UI_Stage_ConditionNoFinish", "no"}, {"D_Kill", "Kill ten"}});
    // The hook copies view at each call, so a test can change or empty view between two checks. It
    // captures this, which is why TearDown must clear it before the fixture is destroyed.
    StageMissionControl::Battle = [this] { return view; };
  }
  void TearDown() override {
    StageMissionControl::Battle = nullptr;
    // The trace test installs a hook that captures a local by reference, so it must not survive
    // into another test.
    StageMissionControl::ShowStageMissionLog = nullptr;
    StarConditionStaticData::ClearStaticData();
    BattleModelTest::TearDown();
  }

  // Forces the reload, so a second call in one test replaces the earlier rows instead of being
  // ignored. Rows follow the header's column order, and a row without a StrValue still ends in a
  // comma.
  static void LoadStars(const std::string& rows) {
    ASSERT_TRUE(StarConditionStaticData::InitStaticData("SceneID,Star,DescKey,FunctionKey,Value,StrValue\n" + rows, true));
  }
  // Builds a row outside the table, with SceneID and Star left at their defaults, since
  // CheckCondition is given the row itself and needs no lookup.
  static StarConditionStaticData Row(std::string key, float value, std::string str = {}) {
    StarConditionStaticData row;
    row.FunctionKey = std::move(key);
    row.Value = value;
    row.StrValue = std::move(str);
    return row;
  }
  static EasyCharacterInfo Hero(std::string id, std::string pet = {}) {
    EasyCharacterInfo info;
    info.ID = std::move(id);
    info.PetID = std::move(pet);
    return info;
  }
  // A hero at the given whole percent of its health.
  static std::shared_ptr<CharacterData> AtPercent(int percent) {
    auto data = std::make_shared<CharacterData>();
    data->Attr.AttributeStaticData().MAX_HP = 1000;
    // The maximum is read back through the attribute object rather than taken to be 1000, so the
    // percentage holds for whatever it computes. Multiplying before dividing keeps whole-number
    // precision: with 1000, 55 percent gives 550.
    const int64_t max = data->Attr.MAX_HP();
    EXPECT_GT(max, 0);
    data->DirectSetHP(max * percent / 100);
    return data;
  }

  // An empty optional means there is no battle scene, while a default BattleView means a scene
  // without heroes. Its hero pointers are raw, so a test must keep the CharacterData alive while
  // it checks conditions.
  std::optional<StageMissionControl::BattleView> view = StageMissionControl::BattleView{};
  StageMissionControl mission;
};

// With a fresh record, HIT 5 fails at 0 hits, PASS holds, and TIME -1 fails because the finish
// time of 0 is not under it, which gives "010" and a count of 1.
TEST_F(StageMissionControlTest, StarStringHasOneCharacterPerRowInTableOrder) {
  LoadStars(
      "S1,1,D,HIT,5,\n"
      "S1,2,D,PASS,0,\n"
      "S1,3,D,TIME,-1,\n"
      "S2,1,D,PASS,0,\n"
      "S2,2,D,NoAI,0,\n");
  std::string stars;
  EXPECT_EQ(mission.GetStarCount("S1", stars, true), 1);
  EXPECT_EQ(stars, "010");
  EXPECT_EQ(mission.GetStarCount("S2", stars, true), 2);
  EXPECT_EQ(stars, "11");
  // A stage without rows returns -1, not 0, so callers can tell it from a stage where no star was
  // earned. The string is still overwritten, here replacing the "11" of the call before.
  EXPECT_EQ(mission.GetStarCount("unknown", stars, true), -1);
  EXPECT_EQ(stars, "000");
  EXPECT_EQ(mission.GetStarString("S2", false), "11");

  // An empty view and a null hook must both end in the same -1 result, even though the table has
  // rows for S1.
  view.reset();
  EXPECT_EQ(mission.GetStarCount("S1", stars, true), -1) << "no battle scene root";
  EXPECT_EQ(stars, "000");
  StageMissionControl::Battle = nullptr;
  EXPECT_EQ(mission.GetStarCount("S1", stars, true), -1);
}

// Star 3 appears twice. The second row takes over the first one's position, so the order stays 3,
// 1, 2 while the function changes from PASS to HIT and the text from D3 to D_Kill.
TEST_F(StageMissionControlTest, TableKeepsFirstSeenOrderAndReplacesARepeatedStarInPlace) {
  LoadStars(
      "S1,3,D3,PASS,0,\n"
      "S1,1,D1,PASS,0,\n"
      "S1,3,D_Kill,HIT,9,\n"
      "S1,2,,PASS,0,\n");
  std::vector<int> order;
  for (const auto& [star, row] : StarConditionStaticData::GetStaticData("S1")) order.push_back(star);
  EXPECT_EQ(order, (std::vector<int>{3, 1, 2}));
  const StarConditionStaticData* three = StarConditionStaticData::GetStaticData("S1", 3);
  ASSERT_NE(three, nullptr);
  EXPECT_EQ(three->FunctionKey, "HIT");
  EXPECT_EQ(StarConditionStaticData::GetConditionString("S1", 3), "Kill ten");
  EXPECT_EQ(StarConditionStaticData::GetConditionString("S1", 2), "");
  EXPECT_EQ(StarConditionStaticData::GetConditionString("S1", 7), "");
  EXPECT_EQ(StarConditionStaticData::GetStaticData("S1", 7), nullptr);
  EXPECT_TRUE(StarConditionStaticData::GetStaticData("none").empty());

  // Loaded tables stay until a forced reload.
  EXPECT_TRUE(StarConditionStaticData::InitStaticData("SceneID,Star\nS9,1\n", false));
  // The unforced load reported success but ignored its text because rows were already stored, so
  // true does not prove that the given text was read.
  EXPECT_EQ(StarConditionStaticData::GetStaticData("S9", 1), nullptr);
  EXPECT_TRUE(StarConditionStaticData::InitStaticData("SceneID,Star\nS9,1\n", true));
  EXPECT_NE(StarConditionStaticData::GetStaticData("S9", 1), nullptr);
  // A forced load empties the table first: S1 is gone, not merged with S9.
  EXPECT_EQ(StarConditionStaticData::GetStaticData("S1", 3), nullptr);
}

// OnHIT keeps the highest count, not the sum: 12 followed by 3 stays 12, so the row asking for 20
// shows "12/20".
TEST_F(StageMissionControlTest, ProgressStringOfANumberedRow) {
  LoadStars("S1,1,D,HIT,20,\nS1,2,D,LastSkill,0,K1\n");
  mission.OnHIT(12);
  mission.OnHIT(3);
  mission.OnKillEnemy("K1", "M7");
  EXPECT_EQ(mission.GetConditionProgressString("S1", 1), "12/20");
  // LastSkill is met only at the end of the game; the pause menu never sees it met.
  EXPECT_EQ(mission.GetConditionProgressString("S1", 2), "no");
  std::string stars;
  // The last argument marks the end of the game. With true, LastSkill compares the last killing
  // skill K1 with its list and is met, though the progress string above said "no".
  EXPECT_EQ(mission.GetStarCount("S1", stars, true), 1);
  EXPECT_EQ(stars, "01");
  EXPECT_EQ(mission.GetConditionProgressString("S1", 3), "");
  EXPECT_EQ(mission.GetConditionProgressString("S2", 1), "");
}

TEST_F(StageMissionControlTest, FunctionKeyIgnoresCaseAndAnUnknownKeyIsNotMet) {
  auto main = AtPercent(80);
  view->MainPlayer = main.get();
  for (const char* key : {"hprate", "HPRATE", "HPRate"}) {
    SCOPED_TRACE(key);
    std::string progress;
    EXPECT_TRUE(mission.CheckCondition(Row(key, 0.5f), false, progress));
    EXPECT_EQ(progress, "80/50");
  }
  // The preset text shows that an unknown key still writes the progress string, so a caller
  // reusing one string never keeps the previous row's text.
  std::string progress = "stale";
  EXPECT_FALSE(mission.CheckCondition(Row("HPRatio", 0.5f), false, progress));
  EXPECT_EQ(progress, "no");
}

// The lower percentage decides and the limit itself passes: 70 and 45 give "45/50" and fail, while
// 50 and 80 give "50/50" and pass. The threshold 0.5 is shown as 50.
TEST_F(StageMissionControlTest, HPRateTakesTheLowerOfBothHeroes) {
  struct Case {
    int main;
    int helper;  // -1: no second hero
    bool met;
    const char* progress;
  };
  const Case cases[] = {
      {70, 55, true, "55/50"}, {70, 45, false, "45/50"}, {40, 90, false, "40/50"},
      {60, -1, true, "60/50"}, {50, 80, true, "50/50"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.progress);
    auto main = AtPercent(c.main);
    // A null second hero is left out of the comparison. Counting it as 0 percent would make the 60
    // percent case fail.
    auto helper = c.helper < 0 ? nullptr : AtPercent(c.helper);
    view = StageMissionControl::BattleView{main.get(), helper.get()};
    std::string progress;
    EXPECT_EQ(mission.CheckCondition(Row("HPRate", 0.5f), false, progress), c.met);
    EXPECT_EQ(progress, c.progress);
  }
  // With neither hero present the rate counts as 0, so the condition fails.
  view = StageMissionControl::BattleView{};
  std::string progress;
  EXPECT_FALSE(mission.CheckCondition(Row("HPRate", 0.5f), false, progress));
  EXPECT_EQ(progress, "0/50");
}

TEST_F(StageMissionControlTest, DamageEventsAndSaturation) {
  // Negative damage dealt is dropped and does not count as an attack, whereas negative damage
  // taken is added to the total and does count as one.
  mission.OnDamge(-5);
  EXPECT_EQ(mission.Hurt, 0);
  EXPECT_EQ(mission.AttackTimes, 0);
  mission.OnBeDamge(-5);
  EXPECT_EQ(mission.BeHurt, -5);
  EXPECT_EQ(mission.BeAttackTimes, 1);

  // The amount is wider than the 32-bit total, so it has to be clamped to 2147483647 before it is
  // stored.
  mission.OnDamge(3000000000LL);
  EXPECT_EQ(mission.Hurt, 2147483647);
  EXPECT_EQ(mission.MaxHurt, 2147483647);
  mission.OnDamge(10);
  EXPECT_EQ(mission.Hurt, 2147483647) << "totals saturate, never wrap negative";
  EXPECT_EQ(mission.AttackTimes, 2);
  mission.OnPetDamge(-1);
  mission.OnPetDamge(5000000000LL);
  EXPECT_EQ(mission.PetHurt, 2147483647);
  mission.OnBeDamge(-5000000000LL);
  mission.OnBeDamge(-5000000000LL);
  // The total also stops at the lower end. The smallest int is written as a subtraction because
  // 2147483648 does not fit an int literal.
  EXPECT_EQ(mission.BeHurt, -2147483647 - 1);
}

TEST_F(StageMissionControlTest, CountsListsAndTheirStrings) {
  mission.OnKillEnemy("K1", "M7");
  mission.OnKillEnemy("K1", "M7");
  EXPECT_EQ(mission.KillEnemyMapString(), "M7:2");
  EXPECT_EQ(mission.SkillKillMapString(), "K1:2");
  EXPECT_EQ(mission.LastKillSkillID, "K1");
  EXPECT_EQ(mission.KillEnemyCount, 2);

  mission.OnTrap("Spike");
  mission.OnTrap("Fire");
  mission.OnTrap("Spike");
  // Traps and broken objects are lists of distinct ids in first-seen order, so the second Spike
  // adds nothing. Skills, kills and debuffs are counted per id instead.
  EXPECT_EQ(mission.TrapList, (std::vector<std::string>{"Spike", "Fire"}));
  EXPECT_EQ(mission.TrapListString(), "Spike-Fire");
  mission.OnBreakObject("Box");
  mission.OnBreakObject("Box");
  EXPECT_EQ(mission.BreakListString(), "Box");

  // First-counted order, not sorted.
  for (const char* id : {"S9", "S101", "S9"}) mission.OnUseSkill(id);
  EXPECT_EQ(mission.UseSkillMapString(), "S9:2-S101:1");
  // The flag picks the map: true records a debuff on an enemy, false one on the player's side.
  mission.OnDebuff("B2", true);
  mission.OnDebuff("B1", false);
  EXPECT_EQ(mission.DebuffOnEnemyMapString(), "B2:1");
  EXPECT_EQ(mission.DebuffMapString(), "B1:1");
  mission.OnPetUseSkill("P1");
  mission.OnPetUseSkill("P2");
  mission.OnPetUseSkill("P1");
  EXPECT_EQ(mission.PetUseSkillMapString(), "P1:2-P2:1");
  EXPECT_EQ(mission.PetSkillTimes(), 3);
  EXPECT_EQ(StageMissionControl{}.UseSkillMapString(), "");
  EXPECT_EQ(StageMissionControl{}.TrapListString(), "");

  mission.P1 = Hero("H1");
  mission.AI2 = Hero("A2");
  // OnDead sorts deaths by comparing the id with the team slots: H1 is a player, A2 is an AI
  // partner counted twice, and M7 is in no slot and counts for neither.
  for (const char* id : {"H1", "A2", "M7", "A2"}) mission.OnDead(id);
  EXPECT_EQ(mission.Dead, 1);
  EXPECT_EQ(mission.AIDead, 2);

  // While UpdateTime is false the clock ignores Update, so the 30 leaves no trace in FinishTime.
  mission.UpdateTime = false;
  mission.Update(30);
  EXPECT_EQ(mission.FinishTime, 0);
  mission.UpdateTime = true;
  mission.Update(31);
  EXPECT_EQ(mission.FinishTime, 31);
}

TEST_F(StageMissionControlTest, TraceLinesOnlyWithTheSwitchOn) {
  int asked = 0;
  StageMissionControl::ShowStageMissionLog = [&] {
    ++asked;
    return false;
  };
  mission.OnHIT(4);
  // The switch is asked once even when it answers no, and the event is recorded whatever the
  // answer.
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(mission.Hit, 4);
}

TEST(TimeCondition, SlidingWindowOverTheLastWholeSeconds) {
  // The arguments are the window length in seconds and the target. At second 14 a 3-second window
  // reaches back only to 12, so the best stays at the 2 collected in seconds 10 and 11.
  TimeCondition window(3, 3);
  for (int second : {10, 11, 14}) window.Update(second, 1);
  EXPECT_EQ(window.BestValue, 2);
  EXPECT_FALSE(window.IsFinish);

  TimeCondition latched(3, 3);
  for (int second : {10, 11, 12}) latched.Update(second, 1);
  EXPECT_EQ(latched.BestValue, 3);
  EXPECT_TRUE(latched.IsFinish);
  // Without the freeze this update would raise the best to 8. Progress must not run past a target
  // already met.
  latched.Update(12, 5);
  EXPECT_EQ(latched.BestValue, 3) << "a met window freezes";

  // A one-second window never joins neighbouring seconds: 5 and 6 give a best of 1, and only the
  // second update within 6 reaches 2.
  TimeCondition one(1, 2);
  one.Update(5, 1);
  one.Update(6, 1);
  EXPECT_EQ(one.BestValue, 1);
  one.Update(6, 1);
  EXPECT_TRUE(one.IsFinish);
}

TEST_F(StageMissionControlTest, TimedWindowsComeFromTheStagesRows) {
  LoadStars("S1,1,D,timekill,5.7,3\nS1,2,D,TimeHurt,2,x\n");
  // Windows are created here from the stage's rows and then fed by events, so this call has to
  // come before the kills. The length 5.7 is cut to 5, and the target comes from StrValue.
  mission.InitTimeConditions("S1");
  ASSERT_TRUE(mission.TimeKill);
  EXPECT_EQ(mission.TimeKill->Time, 5);
  EXPECT_EQ(mission.TimeKill->TargetValue, 3);
  EXPECT_FALSE(mission.TimeHurt) << "a target that is no whole number opens no window";

  std::string progress;
  // With no window the progress is "no" instead of a count.
  EXPECT_FALSE(mission.CheckCondition(Row("TimeHurt", 2, "x"), false, progress));
  EXPECT_EQ(progress, "no");
  // The clock stays at 7 during the three kills, so they fall into the same second and fill the
  // window.
  mission.Update(7);
  for (int i = 0; i < 3; ++i) mission.OnKillEnemy("K", "M");
  EXPECT_TRUE(mission.CheckCondition(Row("TimeKill", 5, "3"), false, progress));
  EXPECT_EQ(progress, "3/3");
}

// Every function against a record that meets it and one that does not.
TEST_F(StageMissionControlTest, EveryFunctionHasItsTest) {
  // Element conditions look up the heroes' elements by id in this table: 3 for H1 and A1, 4 for
  // H2, 5 for A2.
  ASSERT_TRUE(CharacterStaticData::InitStaticData("ID,Element\nH1,3\nH2,4\nA1,3\nA2,5\n", true));
  StageMissionControl full;
  full.P1 = Hero("H1", "Pet1");
  full.P2 = Hero("H2", "Pet2");
  full.AI1 = Hero("A1");
  full.AI2 = Hero("A2");
  full.FinishTime = 50;
  full.Hit = 30;
  full.Dead = 1;
  full.AIDead = 1;
  full.BeHurt = 100;
  full.BeAttackTimes = 4;
  full.OnUseSkill("S1");
  full.OnUseSkill("S1");
  full.OnKillEnemy("K1", "M1");
  full.OnDebuff("B1", true);
  full.OnTrap("T");
  full.NotFound = false;
  full.PetHurt = 90;
  full.OnPetUseSkill("PS");
  full.PetNormalAttackTimes = 6;
  full.PetKillEnemyCount = 2;
  full.OnBreakObject("Box");
  // Windows are built by hand because InitTimeConditions is not called. One kill meets the target
  // of 1, while 40 damage stays short of 100.
  full.TimeKill = std::make_shared<TimeCondition>(5, 1);
  full.TimeKill->Update(1, 1);
  full.TimeHurt = std::make_shared<TimeCondition>(5, 100);
  full.TimeHurt->Update(1, 40);
  // One hero, no partner and no events: the record that meets the "No..." conditions and fails the
  // counting ones.
  StageMissionControl solo;
  solo.P1 = Hero("H1", "Pet1");

  struct Case {
    const StageMissionControl* record;
    const char* key;
    float value;
    const char* str;
    bool met;
    const char* progress;
  };
  // Upper limits on deaths and damage taken are strict, so AIDead 1 with one death shows "1/1" and
  // fails, but PlayerDead 0 with no deaths passes. AICount allows its limit. Thresholds lose their
  // fraction: 31.9 becomes 31. A repeated id counts again, so "S1-S1-S2" with S1 used twice gives
  // 2 + 2 + 0 = 4. Elem and NoElem look at players only, while AllElem and AllNoElem include
  // partners, hence element 5 of A2 breaks only the latter.
  const Case cases[] = {
      {&full, "PASS", 0, "", true, ""},
      {&full, "TIME", 60, "", true, "50/60"},
      {&full, "TIME", 40, "", false, "50/40"},
      {&full, "HIT", 30, "", true, "30/30"},
      {&full, "HIT", 31.9f, "", false, "30/31"},
      {&full, "PlayerDead", 2, "", true, "1/2"},
      {&full, "PlayerDead", 0, "", false, "1/0"},
      {&solo, "PlayerDead", 0, "", true, "0/0"},
      {&full, "AIDead", 1, "", false, "1/1"},
      {&full, "AllDead", 3, "", true, "2/3"},
      {&full, "AllDead", 2, "", false, "2/2"},
      {&full, "BattlePlayer", 0, "H1-H2", true, "yes"},
      {&full, "BattlePlayer", 0, "H1-A1", false, "no"},
      {&full, "BattlePlayerCount", 2, "H1-H2-X", true, "2/2"},
      {&solo, "BattlePlayerCount", 2, "H1-H2", false, "1/2"},
      {&solo, "OnePlayerClear", 0, "", true, "yes"},
      {&full, "OnePlayerClear", 0, "", false, "no"},
      {&full, "BattleAICount", 1, "A2", true, "1/1"},
      {&solo, "BattleAICount", 1, "A2", false, "0/1"},
      {&full, "BattleAllCount", 4, "H1-H2-A1-A2", true, "4/4"},
      {&full, "BattleAllCount", 4, "H1-A1-Q", false, "2/4"},
      {&full, "BeHurt", 101, "", true, "100/101"},
      {&full, "BeHurt", 100, "", false, "100/100"},
      {&full, "BeAttackTimes", 5, "", true, "4/5"},
      {&full, "BeAttackTimes", 3, "", false, "4/3"},
      {&full, "Elem", 1, "4", true, "1/1"},
      {&full, "Elem", 2, "4", false, "1/2"},
      {&full, "Elem", 1, "fire", false, "0/1"},
      {&full, "NoElem", 0, "5", true, "yes"},
      {&full, "NoElem", 0, "3", false, "no"},
      {&full, "NoElem", 0, "", false, "no"},
      {&full, "AllElem", 2, "3", true, "2/2"},
      {&solo, "AllElem", 2, "3", false, "1/2"},
      {&solo, "AllNoElem", 0, "5", true, "yes"},
      {&full, "AllNoElem", 0, "5", false, "no"},
      {&solo, "NoAI", 0, "", true, "yes"},
      {&full, "NoAI", 0, "", false, "no"},
      {&full, "AICount", 2, "", true, "2/2"},
      {&full, "AICount", 1, "", false, "2/1"},
      {&full, "UseSkill", 4, "S1-S1-S2", true, "4/4"},
      {&full, "UseSkill", 3, "S1", false, "2/3"},
      {&full, "SkillKill", 1, "K1", true, "1/1"},
      {&full, "SkillKill", 1, "K2", false, "0/1"},
      {&full, "LastSkill", 0, "K0-K1", true, "yes"},
      {&full, "LastSkill", 0, "K2", false, "no"},
      {&full, "DebuffOnEnemy", 1, "B1", true, "1/1"},
      {&full, "DebuffOnEnemy", 1, "B2", false, "0/1"},
      {&solo, "NoTrapHit", 0, "", true, "yes"},
      {&full, "NoTrapHit", 0, "", false, "no"},
      {&solo, "NotFound", 0, "", true, "yes"},
      {&full, "NotFound", 0, "", false, "no"},
      {&full, "TimeKill", 5, "1", true, "1/1"},
      {&solo, "TimeKill", 5, "1", false, "no"},
      {&full, "TimeHurt", 5, "100", false, "40/100"},
      {&full, "BattlePet", 0, "Pet1-Pet2", true, "yes"},
      {&solo, "BattlePet", 0, "Pet2", false, "no"},
      {&full, "PetHurt", 90, "", true, "90/90"},
      {&solo, "PetHurt", 1, "", false, "0/1"},
      {&full, "PetSkillTimes", 1, "", true, "1/1"},
      {&solo, "PetSkillTimes", 1, "", false, "0/1"},
      {&full, "PetNormalAttackTimes", 6, "", true, "6/6"},
      {&full, "PetNormalAttackTimes", 7, "", false, "6/7"},
      {&full, "PetKillCount", 2, "", true, "2/2"},
      {&full, "PetKillCount", 3, "", false, "2/3"},
      {&full, "PetLastKill", 0, "", false, "no"},
      {&full, "BreakObject", 2, "Box-Box", true, "2/2"},
      {&full, "BreakObject", 1, "Crate", false, "0/1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + c.str + " " + std::to_string(c.value));
    std::string progress;
    // The check runs as at the end of the game; otherwise the LastSkill row marked as met would
    // fail.
    EXPECT_EQ(c.record->CheckCondition(Row(c.key, c.value, c.str), true, progress), c.met);
    EXPECT_EQ(progress, c.progress);
  }
  std::string progress;
  EXPECT_FALSE(full.CheckCondition(Row("LastSkill", 0, "K1"), false, progress)) << "only at the end of the game";
}

TEST_F(StageMissionControlTest, TheShippedConditionsLoadThroughTheRegistryAndNameTestsAndTexts) {
  GameServices::InstallTables();
  const StaticDataInfo* table = StaticDataControl::StaticDataInfoMap().Find("StaticData/StarCondition");
  ASSERT_NE(table, nullptr);
  ASSERT_TRUE(table->Parser(engine::testing::ShippedText("StaticData/StarCondition.txt"), true));
  // An empty table would let the loops below pass without checking a single row.
  ASSERT_FALSE(StarConditionStaticData::s_StaticDataMap.empty());
  const std::string scenes = engine::testing::ShippedText("StaticData/SCENE.txt");
  for (const char* language : {"ENG", "CHS"}) {
    const std::string texts = engine::testing::ShippedText(std::string("StaticData/Text/") + language + ".txt");
    for (const auto key : {StageMissionControl::ConditionFinishKey, StageMissionControl::ConditionNoFinishKey})
      EXPECT_NE(texts.find("\n" + std::string(key) + "@"), std::string::npos) << language << " " << key;
    // Each stage must exist in the scene table. The leading line break and the closing separator
    // make the search match a whole key at the start of a line, not a part of a longer one.
    for (const auto& [scene, stars] : StarConditionStaticData::s_StaticDataMap) {
      EXPECT_NE(scenes.find("\n" + scene + ","), std::string::npos) << scene;
      for (const auto& [star, row] : stars) {
        EXPECT_TRUE(ParseFunctionType(row.FunctionKey)) << row.FunctionKey;
        EXPECT_NE(texts.find("\n" + row.DescKey + "@"), std::string::npos) << language << " " << row.DescKey;
      }
    }
  }
  // Clears process-wide services and the colour hook so that later tests do not depend on this one
  // having run.
  AppServices::Reset();
  UIServices::Reset();
  VersionControlManager::ItemColor = nullptr;
}

}  // namespace
