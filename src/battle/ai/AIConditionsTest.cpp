/*
 * Checks the AI's conditions, target searches and global flags against a small battle that is
 * built anew for each test. Many conditions are called directly through Check and OnTransfer on a
 * runner without a graph, while the search action, the random transfers and flag clearing run
 * through parsed graphs. Where a ProbeAction stands behind the action under test, its start event
 * shows that the action has finished. Global flags and attack group cooldowns are static members
 * of FSMAIControl, shared by the runners, and a new battle clears them.
 */
#include "battle/ai/AIUtility.h"
#include "battle/ai/FSMConditions.h"
#include "battle/ai/FindTargetFSMAction.h"
#include "battle/ai/SharedAIConditions.h"
#include "battle/ai/testing/AIGraphFixture.h"
#include "battle/scene/GameCameraControl.h"
#include "battle/scene/LevelDesignControl.h"
#include "engine/runtime/Time.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using namespace ai_testing;

// A runner without a graph: its target is only what is set.
class AIConditionsTest : public AIGraphTest {
 protected:
  void SetUp() override {
    AIGraphTest::SetUp();
    battle = MakeBattle();
    // The level's maps live on its level design.
    battle->LevelDesignControl = engine::GameObject::Create("Level")->AddComponent<LevelDesignControl>();
    self = Monster("Self");
    ai = Runner(self, nullptr);
    ai->OperateCharacter = self;
  }

  WaveControl* Wave(const std::string& name, bool enable = true) {
    auto* wave = engine::GameObject::Create(name)->AddComponent<WaveControl>();
    wave->WaveEnable = enable;
    battle->WaveMap()[name] = wave;
    return wave;
  }

  BattleStageControl* battle = nullptr;
  CharacterControl* self = nullptr;
  FSMAIControl* ai = nullptr;
};

// The stored text is wave name, underscore, flag name: Door raised by a character of Wave2 becomes
// Wave2_Door. Two transfers leave a single entry, so raising a flag again adds no duplicate.
TEST_F(AIConditionsTest, GlobalFlagsCarryTheWaveWhenAsked) {
  self->WaveControl = Wave("Wave2");
  FSMCondition raise;
  raise.SetGlobalFlag = "Door";
  raise.GlobalFlagWaveUse = true;
  raise.OnTransfer(*ai);
  raise.OnTransfer(*ai);
  EXPECT_EQ(FSMAIControl::GlobalFlagList, (std::vector<std::string>{"Wave2_Door"}));

  // Without GlobalFlagWaveUse the check looks for plain Door, which was never raised; with it, the
  // name is built the same way as on raising.
  GlobalFlagCondition test;
  test.CheckFlagName = "Door";
  EXPECT_FALSE(test.Check(*ai));
  test.GlobalFlagWaveUse = true;
  EXPECT_TRUE(test.Check(*ai));
  test.CheckExist = false;
  EXPECT_FALSE(test.Check(*ai));
  GlobalFlagCondition empty;
  empty.CheckExist = false;
  EXPECT_FALSE(empty.Check(*ai)) << "an empty name fails whatever CheckExist says";

  // Without a wave the prefix is empty but the underscore stays, giving _Door and not Door.
  self->WaveControl = nullptr;
  raise.OnTransfer(*ai);
  EXPECT_TRUE(FSMAIControl::ContainGlobalFlag("_Door"));
}

TEST_F(AIConditionsTest, ClearingAFlagAndTheDisplayText) {
  EXPECT_EQ(FSMAIControl::GlobalFlagListString(), "[]");
  FSMAIControl::AddGlobalFlag("A");
  FSMAIControl::AddGlobalFlag("B");
  EXPECT_EQ(FSMAIControl::GlobalFlagListString(), R"(["A","B"])");

  auto graph = Graph("Clear", R"({"DefaultState": "A", "States": [{"Name": "A", "Actions": [
      {"type": "ClearGlobalFlagAction", "fields": {"GlobalFlagName": "A"}},
      {"type": "ProbeAction", "fields": {"Key": "after"}}]}]})");
  ai->AIContainer = graph;
  ASSERT_TRUE(ai->StartAI());
  Frames(12);
  EXPECT_EQ(FSMAIControl::GlobalFlagList, (std::vector<std::string>{"B"}));
  EXPECT_EQ(CountEvents("start:after"), 1);
  // This entry is planted, and flag B is still raised, so that the empty checks after the new
  // battle prove a reset.
  FSMAIControl::AttackGroupCDTimeMap["W_Default"] = 5;
  // The next battle starts clean.
  MakeBattle();
  EXPECT_EQ(FSMAIControl::GlobalFlagListString(), "[]");
  EXPECT_TRUE(FSMAIControl::AttackGroupCDTimeMap.empty());
}

// The cooldown is kept per wave and group name, here W1_Default, so a transfer by one member
// blocks its wave mate but not a character of W2.
TEST_F(AIConditionsTest, AttackGroupsTakeTurnsWithinAWave) {
  self->WaveControl = Wave("W1");
  CharacterControl* mate = Monster("Mate");
  mate->WaveControl = self->WaveControl;
  FSMAIControl* mateAI = Runner(mate, nullptr);
  mateAI->OperateCharacter = mate;
  CharacterControl* other = Monster("Other");
  other->WaveControl = Wave("W2");
  FSMAIControl* otherAI = Runner(other, nullptr);
  otherAI->OperateCharacter = other;

  AttackGroupCondition group;
  EXPECT_TRUE(group.Check(*mateAI));
  group.OnTransfer(*ai);
  EXPECT_EQ(group.GetWaveGroupName(*ai), "W1_Default");
  EXPECT_FALSE(group.Check(*mateAI));
  EXPECT_TRUE(group.Check(*otherAI)) << "another wave's group is its own";
  Frames(72);  // 1.2 s: inside the random window
  AIRandom::ScriptDraws({0.5f, 0.6f});
  // The two checks use up one scripted draw each: at 1.2 s a draw of 0.5 keeps the group blocked
  // and 0.6 frees it.
  EXPECT_FALSE(group.Check(*mateAI));
  EXPECT_TRUE(group.Check(*mateAI));
  Frames(60);
  // After 72 + 60 frames, 2.2 s, no draw is scripted, so the group must be free without relying on
  // chance.
  EXPECT_TRUE(group.Check(*mateAI));
}

// The three transfers share one draw, with their weights laid end to end in priority order: up to
// 0.2 goes to P2, up to 0.5 to P3 and the rest to P5. A draw of 0.45 shows it, being above P3's
// own weight of 0.3 and still picking P3.
TEST_F(AIConditionsTest, SharedRandomConditionsPickOneTransferByWeight) {
  auto random = [](const char* weight) {
    return std::string(R"({"type": "RandomFSMCondition", "fields": {"RandomRate": )") + weight + "}}";
  };
  auto graph = Graph("Pick", R"({"DefaultState": "A", "States": [{"Name": "A", "Transfers": [
      {"Priority": 3, "Target": "P2", "Conditions": [)" + random("0.2") + R"(]},
      {"Priority": 2, "Target": "P3", "Conditions": [)" + random("0.3") + R"(]},
      {"Priority": 1, "Target": "P5", "Conditions": [)" + random("0.5") + R"(]}]},
      {"Name": "P2"}, {"Name": "P3"}, {"Name": "P5"}]})");
  ASSERT_TRUE(graph);
  ai->AIContainer = graph;
  struct Case {
    float draw;
    const char* state;
  };
  for (const Case c : {Case{0.1f, "P2"}, Case{0.19f, "P2"}, Case{0.45f, "P3"}, Case{0.51f, "P5"}, Case{0.99f, "P5"}}) {
    ASSERT_TRUE(ai->StartAI());
    AIRandom::ScriptDraws({c.draw});
    EXPECT_TRUE(ai->ProcessTransfer());
    EXPECT_EQ(ai->NowState->Name, c.state) << c.draw;
  }
}

// The last argument of FindPlayer decides whether the distance limit applies. Near stands at 5 and
// Far at 20: a limit of 10 leaves Near, a limit of 3 leaves nobody, and without the limit the
// nearer one is returned.
TEST_F(AIConditionsTest, TheSearchPrefersTheDistanceBandButFallsBackToAnyone) {
  CharacterControl* near = Monster("Near", {5, 0, 0}, CampEnum::PLAYER_CAMP);
  Monster("Far", {20, 0, 0}, CampEnum::PLAYER_CAMP);
  FindTargetFSMAction finder;
  finder.MaxDistance = 10;
  EXPECT_EQ(FindTargetFSMAction::FindPlayer(*ai, finder, true), near);
  finder.MaxDistance = 3;
  EXPECT_EQ(FindTargetFSMAction::FindPlayer(*ai, finder, true), nullptr);
  EXPECT_EQ(FindTargetFSMAction::FindPlayer(*ai, finder, false), near);

  // The action makes both passes and stores what it found.
  auto graph = Graph("Find", R"({"AutoTarget": false, "DefaultState": "A", "States": [{"Name": "A", "Actions": [
      {"type": "FindTargetFSMAction", "fields": {"MaxDistance": 3}},
      {"type": "ProbeAction", "fields": {"Key": "after"}}]}]})");
  ai->AIContainer = graph;
  ASSERT_TRUE(ai->StartAI());
  Frames(12);
  EXPECT_EQ(ai->Target_NoAuto(), near);
  EXPECT_EQ(CountEvents("start:after"), 1);
}

// One line-up serves all the filters, so a setting that would disturb the next search is put back
// first. Distances from Self: Ally 1, NoCollider 1, Hidden 2, Boss_02 4 behind, Weak 8 ahead.
TEST_F(AIConditionsTest, TheSearchFilters) {
  CharacterControl* ally = Monster("Ally", {1, 0, 0});
  CharacterControl* hidden = Monster("Hidden", {2, 0, 0}, CampEnum::PLAYER_CAMP);
  hidden->IsHidden = true;
  CharacterControl* noCollider = Monster("NoCollider", {1, 0, 0}, CampEnum::PLAYER_CAMP);
  noCollider->IsColliderVisible = false;
  CharacterControl* behind = Monster("Boss_02", {0, 0, -4}, CampEnum::PLAYER_CAMP);
  CharacterControl* weak = Monster("Weak", {0, 0, 8}, CampEnum::PLAYER_CAMP);
  weak->CharacterData->DirectSetHP(100);
  self->FaceToImmediately({0, 0, 1});

  FindTargetFSMAction finder;
  finder.IsSameCamp = true;
  EXPECT_EQ(FindTargetFSMAction::FindPlayer(*ai, finder, true), ally);
  finder.IsSameCamp = false;
  // Hidden and NoCollider are nearer but skipped, which leaves Boss_02 at 4 before Weak at 8.
  EXPECT_EQ(FindTargetFSMAction::FindPlayer(*ai, finder, true), behind);
  finder.FindInvisible = true;
  // FindInvisible admits Hidden at 2 but not NoCollider at 1, because the missing collider is a
  // filter of its own.
  EXPECT_EQ(FindTargetFSMAction::FindPlayer(*ai, finder, true), hidden);
  finder.FindInvisible = false;
  finder.Angle = 45;
  // Self faces +z, so Boss_02 lies 180 degrees off and drops out of the cone, and the farther Weak
  // is taken.
  EXPECT_EQ(FindTargetFSMAction::FindPlayer(*ai, finder, true), weak);
  finder.Angle = -1;
  finder.FindCondition = EFindCondition::LowestHP;
  EXPECT_EQ(FindTargetFSMAction::FindPlayer(*ai, finder, true), weak);
  finder.FindCondition = EFindCondition::ByName;
  finder.MatchName = "Boss";
  EXPECT_EQ(FindTargetFSMAction::FindPlayer(*ai, finder, true), nullptr);
  finder.FuzzyMatch = true;
  EXPECT_EQ(FindTargetFSMAction::FindPlayer(*ai, finder, true), behind);
  finder.FindCondition = EFindCondition::Self;
  EXPECT_EQ(FindTargetFSMAction::FindPlayer(*ai, finder, true), self);
  finder.FindCondition = EFindCondition::Player;
  battle->MainPlayerControl = hidden;
  EXPECT_EQ(FindTargetFSMAction::FindPlayer(*ai, finder, true), hidden) << "the player is not filtered by visibility";
}

TEST_F(AIConditionsTest, TheMainPlayersOwnSearchMovesTheCameraFocus) {
  auto* camera = engine::GameObject::Create("Camera")->AddComponent<GameCameraControl>();
  battle->GameCameraControl = camera;
  battle->MainPlayerControl = self;
  CharacterControl* enemy = Monster("Enemy", {3, 0, 0}, CampEnum::PLAYER_CAMP);
  ai->AIContainer = Graph("Auto", R"({"DefaultState": "A", "States": [{"Name": "A", "Actions": [
      {"type": "FindTargetFSMAction"}, {"type": "ProbeAction"}]}]})");
  ASSERT_TRUE(ai->StartAI());
  Frames(12);
  EXPECT_EQ(camera->FocusTarget(), enemy);
}

// With NotNULL false, a search that finds nobody still finishes the action, so the probe starts
// and the target stays null. The probe has no Key, hence the bare event name.
TEST_F(AIConditionsTest, ASearchWithoutNotNullEndsAfterOneAttempt) {
  ai->AIContainer = Graph("Once", R"({"AutoTarget": false, "DefaultState": "A", "States": [{"Name": "A",
      "Actions": [{"type": "FindTargetFSMAction", "fields": {"NotNULL": false}}, {"type": "ProbeAction"}]}]})");
  ASSERT_TRUE(ai->StartAI());
  Frames(12);
  EXPECT_EQ(CountEvents("start:"), 1);
  EXPECT_EQ(ai->Target_NoAuto(), nullptr);
}

// M is much nearer, at 1 against 500, but is passed over for its IsMonster flag. Once Hero has 0
// HP the next Target call drops it, and M does not step in.
TEST_F(AIConditionsTest, AutoTargetingPicksTheNearestNonMonsterEnemy) {
  CharacterControl* monsterEnemy = Monster("M", {1, 0, 0}, CampEnum::PLAYER_CAMP);
  monsterEnemy->IsMonster = true;
  CharacterControl* hero = Monster("Hero", {500, 0, 0}, CampEnum::PLAYER_CAMP);
  ai->AIContainer = Graph("AutoOn", R"({"DefaultState": "A", "States": [{"Name": "A"}]})");
  EXPECT_EQ(ai->Target(), hero);
  hero->CharacterData->DirectSetHP(0);
  EXPECT_EQ(ai->Target(), nullptr);
}

// Far is at 4000, which is 16,000,000 squared and over the cap, so nobody is left once A is dead.
TEST_F(AIConditionsTest, ClosestTargetAndCharacterByName) {
  CharacterControl* a = Monster("A", {3, 0, 0}, CampEnum::PLAYER_CAMP);
  CharacterControl* far = Monster("Far", {4000, 0, 0}, CampEnum::PLAYER_CAMP);
  EXPECT_EQ(AIUtility::GetClosestTarget(self), a);
  a->CharacterData->DirectSetHP(0);
  EXPECT_EQ(AIUtility::GetClosestTarget(self), nullptr) << "beyond the squared-distance cap";
  EXPECT_EQ(AIUtility::GetCharacterByName("A", false, false), a);
  // The second argument asks for a living character: A has 0 HP and is found only while it is
  // false.
  EXPECT_EQ(AIUtility::GetCharacterByName("A", true, false), nullptr);
  // A character whose wave is not enabled is not found, neither by its full name nor by a part of
  // it.
  far->WaveControl = Wave("Off", false);
  EXPECT_EQ(AIUtility::GetCharacterByName("Far", false, false), nullptr);
  EXPECT_EQ(AIUtility::GetCharacterByName("ar", false, true), nullptr);
}

TEST_F(AIConditionsTest, TargetDistance) {
  TargetDistanceCondition condition;
  EXPECT_FALSE(condition.Check(*ai)) << "no current target";
  condition.CheckTargetType = ECheckTargetType::AnyEnemy;
  Monster("Close", {3, 0, 0}, CampEnum::PLAYER_CAMP);
  EXPECT_FALSE(condition.Check(*ai));
  CharacterControl* mid = Monster("Mid", {10, 0, 0}, CampEnum::PLAYER_CAMP);
  // With AnyEnemy one enemy in range is enough: Close at 3 still fails, but Mid at 10 passes.
  EXPECT_TRUE(condition.Check(*ai));
  condition.CheckTargetType = ECheckTargetType::CurrentTarget;
  ai->set_Target(mid);
  EXPECT_TRUE(condition.Check(*ai));
}

// No field is set, so the defaults are tested: the main player's HP at or below half. Of 2000,
// 1000 is exactly 50% and holds, 1020 is 51% and fails, and 0 holds, so a dead player counts too.
TEST_F(AIConditionsTest, HPConditionDefaultsLookAtThePlayersHalf) {
  CharacterControl* player = Monster("Player", {}, CampEnum::PLAYER_CAMP);
  battle->MainPlayerControl = player;
  HPCondition condition;
  for (auto [hp, holds] : {std::pair{1000, true}, {1020, false}, {0, true}}) {
    player->CharacterData->DirectSetHP(hp);  // of 2000
    EXPECT_EQ(condition.Check(*ai), holds) << hp;
  }
  condition.CheckTargetType = ECheckTargetType::AnyEnemy;
  player->CharacterData->DirectSetHP(2000);
  EXPECT_FALSE(condition.Check(*ai));
}

TEST_F(AIConditionsTest, RoleAndStatusConditions) {
  CheckRoleCondition role;
  role.RoleIDs = "X_39003";
  role.CheckTargetType = ECheckTargetType::Self;
  EXPECT_TRUE(role.Check(*ai));
  role.RoleIDs = "X_3900";
  EXPECT_FALSE(role.Check(*ai));
  role.CheckTargetType = ECheckTargetType::CurrentTarget;
  role.CheckExist = false;
  EXPECT_TRUE(role.Check(*ai)) << "a missing character counts as not being the hero";

  CheckBufCondition buff;
  buff.CheckTargetType = ECheckTargetType::CurrentTarget;
  buff.CheckExist = false;
  EXPECT_FALSE(buff.Check(*ai)) << "a missing character fails whatever CheckExist says";
  auto status = std::make_shared<StatusData>(std::string(), "ST_BORN", std::string());
  self->CharacterData->AddStatus(status);
  buff.CheckTargetType = ECheckTargetType::Self;
  buff.CheckExist = true;
  buff.BufType = "1";
  EXPECT_TRUE(buff.Check(*ai));
  buff.BufID = "ST_START";
  EXPECT_FALSE(buff.Check(*ai)) << "the id wins over the stack type";
  buff.BufID = "ST_BORN";
  EXPECT_TRUE(buff.Check(*ai));
}

TEST_F(AIConditionsTest, DeathUseOnceAndPeriods) {
  CharacterDeadCondition dead;
  EXPECT_TRUE(dead.Check(*ai)) << "no target counts as dead";
  CharacterControl* target = Monster("T", {}, CampEnum::PLAYER_CAMP);
  ai->set_Target(target);
  EXPECT_FALSE(dead.Check(*ai));
  target->gameObject()->SetActive(false);
  EXPECT_TRUE(dead.Check(*ai));

  UseOnceCondition once;
  // An empty name does not pass. A set name passes until OnTransfer records it in the character's
  // FSMAIUseOnceFlag, and clearing that record frees the name again.
  EXPECT_FALSE(once.Check(*ai));
  once.CheckUseName = "Roar";
  EXPECT_TRUE(once.Check(*ai));
  once.OnTransfer(*ai);
  EXPECT_FALSE(once.Check(*ai));
  self->FSMAIUseOnceFlag.clear();
  EXPECT_TRUE(once.Check(*ai));

  StatePeriodFSMCondition period;
  ai->StateStartTime = engine::Time::time();
  ai->StartTime = ai->StateStartTime;
  Frames(594);  // 9.9 s
  EXPECT_FALSE(period.Check(*ai));
  // 594 + 7 = 601 frames are about 10.02 s, so the default period ends between 9.9 s and that.
  Frames(7);
  EXPECT_TRUE(period.Check(*ai));
  // Now the time since StartTime counts. It has also reached 10.02 s, so the failing check shows
  // that the transfer restarted it.
  period.IsStateTime = false;
  period.ResetTime = true;
  period.OnTransfer(*ai);
  EXPECT_FALSE(period.Check(*ai));
}

TEST_F(AIConditionsTest, WavesBreakablesHitsAndActions) {
  WaveControl* wave = Wave("W");
  for (const char* name : {"M1", "M2", "M3"}) wave->MonsterList.emplace_back(Monster(name));
  WaveOnFSMCondition on;
  on.WaveName = "W";
  EXPECT_TRUE(on.Check(*ai));
  on.CheckOn = false;
  // A wave counts as off when no more than MiniMonsterCount of its monsters are alive: three
  // against a limit of 2 is still on, and with M1 inactive the two left make it off.
  on.MiniMonsterCount = 2;
  EXPECT_FALSE(on.Check(*ai));
  wave->MonsterList[0]->gameObject()->SetActive(false);  // waiting to be born: not alive
  EXPECT_TRUE(on.Check(*ai));
  // An unknown wave fails even with CheckOn false, so a misspelt name does not read as a finished
  // wave.
  on.WaveName = "Missing";
  EXPECT_FALSE(on.Check(*ai));

  auto* standing = engine::GameObject::Create("Crate1")->AddComponent<BreakObjectControl>();
  auto* broken = engine::GameObject::Create("Crate2")->AddComponent<BreakObjectControl>();
  broken->Blood = 0;
  battle->BreakObjectMap() = {{"Crate1", standing}, {"Crate2", broken}};
  BreakObjectCondition object;
  object.MatchName = "Crate";
  EXPECT_FALSE(object.Check(*ai));
  object.FuzzyMatch = true;
  EXPECT_FALSE(object.Check(*ai)) << "the first match decides alone";
  object.FuzzyMatch = false;
  object.MatchName = "Crate2";
  EXPECT_TRUE(object.Check(*ai));

  OnHitCondition hit;
  hit.IsHitFlyOrDown = true;
  self->IsHit = true;
  EXPECT_FALSE(hit.Check(*ai));
  hit.IsHitFlyOrDown = false;
  EXPECT_TRUE(hit.Check(*ai));
  self->IsHit = false;
  EXPECT_FALSE(hit.Check(*ai));

  ActionOverCondition over;
  // This runner was never started and has no action running, which counts as over.
  EXPECT_TRUE(over.Check(*ai));
  IsTargetAnyoneCondition anyone;
  EXPECT_FALSE(anyone.Check(*ai));
  anyone.CheckHaveTarget = false;
  EXPECT_TRUE(anyone.Check(*ai));
  TargetUseSkillCondition casting;
  EXPECT_FALSE(casting.Check(*ai));
}

}  // namespace
