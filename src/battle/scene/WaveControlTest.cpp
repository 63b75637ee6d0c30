/*
 * Drives waves of slimes through the battle frame by frame and checks when monsters are born, when
 * a wave counts as finished and what its end sets off. The fixture builds a battle, a level and a
 * counting policy; a test then hangs waves under the level, starts one, lets game time pass, kills
 * monsters and reads flags such as WaveEnable and WaveFinish. Timing is the core of it: the waits
 * are picked to fall just before or just after the 0.5 s pauses the fixture sets and the
 * once-a-second looks of the wave loops. The Services hooks and the random generator are static,
 * so each test starts by resetting them.
 */
#include "battle/scene/WaveControl.h"

#include "app/GameControl.h"
#include "battle/characters/testing/CombatantFixture.h"
#include "battle/scene/ArrowDirection.h"
#include "battle/scene/BattleStageControl.h"
#include "battle/scene/GameCameraControl.h"
#include "battle/scene/LevelDesignControl.h"
#include "battle/scene/TransferPointControl.h"
#include "battle/scene/TriggerEventControl.h"
#include "battle/stage/LoadLevelInfo.h"
#include "battle/stage/StageControl.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Time.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/VectorExpect.h"
#include "startup/model/AccountData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <exception>
#include <functional>
#include <numbers>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace combatant_testing;

// Counts only the two level outcomes the waves report. Time-up and player death are ignored, so
// neither can disturb the counts.
class CountingPolicy : public ILevelDesignPolicy {
 public:
  int completed = 0;
  int failed = 0;
  void OnTimeUp() override {}
  void OnPlayerDead() override {}
  void OnWaveFail(MissionComplateType) override { ++failed; }
  void OnWaveCompleted() override { ++completed; }
};

// A running battle whose level holds the waves the tests build; each wave's
// monsters are slimes placed under it.
class WaveTest : public CombatantTest {
 protected:
  // The base set-up comes first because MakeBattle and the objects created here build on it. The
  // fixed seed makes birth positions and order repeatable, and the account is there for the camera
  // skip key, which contains the account's id.
  void SetUp() override {
    CombatantTest::SetUp();
    WaveControl::Services = {};
    LevelDesignControl::Services = {};
    WaveControl::Random().seed(7);
    battle = MakeBattle();
    battle->IsGameStart = true;
    level = engine::GameObject::Create("LD")->AddComponent<LevelDesignControl>();
    battle->LevelDesignControl = level;
    level->LevelDesignPolicy = policy;
    level->IsShowBossWarning = false;
    GameControl::Instance()->AccountManager->AccountData = std::make_shared<AccountData>();
  }
  // Hooks installed by a test capture its locals by reference, and those are gone once the body
  // returns, so the hooks are dropped before the base tears the scene down. The time scale is put
  // back because a failed ASSERT can leave a test in the middle of the slow motion.
  void TearDown() override {
    WaveControl::Services = {};
    LevelDesignControl::Services = {};
    engine::Time::SetTimeScale(1);
    CombatantTest::TearDown();
  }

  // Monsters are only parented under the wave, not entered in MonsterList; the wave gathers them
  // itself. Tests therefore read MonsterList after the births. Both waits are set to 0.5 s, and a
  // test that needs other timing overwrites them before StartWave.
  WaveControl* Wave(const std::string& name, int monsters = 0) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetParent(level->gameObject()->transform(), false);
    auto* wave = go->AddComponent<WaveControl>();
    wave->LevelDesign = level;
    wave->BeginWaitTime = 0.5f;
    wave->EndWaitTime = 0.5f;
    for (int i = 0; i < monsters; ++i) Monster(wave, name + "_M" + std::to_string(i));
    return wave;
  }
  CharacterControl* Monster(WaveControl* wave, const std::string& name) {
    CharacterControl* monster = MakeCombatant(name);
    monster->CharacterStaticID = "M_SLIME";
    monster->transform()->SetParent(wave->transform(), false);
    return monster;
  }
  // Goes straight to zero HP and the death process, with no attack involved, so a test decides the
  // exact frame of a death.
  static void Kill(CharacterControl* c) {
    c->CharacterData->DirectSetHP(0);
    c->StartDeadProcess();
  }
  // The activity check leaves out monsters that are in the list but not born yet or held back by
  // BornLimit: they are not dead, just inactive.
  static int Alive(const WaveControl* wave) {
    int alive = 0;
    for (const auto& m : wave->MonsterList)
      if (m && !m->IsDead() && m->gameObject()->activeInHierarchy()) ++alive;
    return alive;
  }
  // Rounds up and adds one frame, so at least s seconds of frames pass. The count ignores the time
  // scale: under slow motion at 0.2, Seconds(4.2f) advances game time by only about 0.84 s.
  void Seconds(float s) { Frames(static_cast<int>(std::ceil(s / kFrame)) + 1); }

  std::shared_ptr<CountingPolicy> policy = std::make_shared<CountingPolicy>();
  BattleStageControl* battle = nullptr;
  LevelDesignControl* level = nullptr;
};

// Belonging is decided by the wave's LevelDesign reference, not by its parent: this wave still
// sits under the fixture's level, yet it is switched off because the reference names another one.
TEST_F(WaveTest, AWaveOfAnotherLevelIsHiddenInsteadOfStarted) {
  WaveControl* wave = Wave("W");
  wave->LevelDesign = engine::GameObject::Create("Other")->AddComponent<LevelDesignControl>();
  wave->StartWave();
  EXPECT_FALSE(wave->gameObject()->activeSelf());
  EXPECT_FALSE(wave->WaveEnable);
}

TEST_F(WaveTest, AnEmptyWaveGoesStraightToItsEndActions) {
  engine::testing::LogCapture log;
  WaveControl* wave = Wave("Empty");
  WaveControl* next = Wave("Next", 1);
  WaveControl* closed = Wave("Closed", 1);
  engine::GameObject* lamp = engine::GameObject::Create("Lamp");
  // The null entries here and in ObjectList check that a gap in an authored list is skipped
  // without stopping the entries beside it.
  wave->NextWaveList = {nullptr, next};
  wave->CloseWaveList = {closed};
  wave->ObjectList = {lamp, nullptr};
  wave->EndWaveTriggerTime = 0.5f;

  wave->StartWave();
  EXPECT_TRUE(wave->WaveEnable);
  EXPECT_EQ(log.Count("StartWave[Empty]"), 1);
  EXPECT_EQ(log.Count("BeginWaitTime[0.5"), 1);
  // 0.6 s is past the 0.5 s opening wait. With no monsters there is nothing to wait for, so the
  // wave is already finished, while its end actions are due only at 0.5 + 0.5 = 1.0 s, inside the
  // next 0.6 s.
  Seconds(0.6f);
  EXPECT_TRUE(wave->WaveFinish);  // no waiting loops
  EXPECT_TRUE(wave->WaveEnable);  // the end actions wait for EndWaveTriggerTime
  Seconds(0.6f);
  EXPECT_FALSE(wave->WaveEnable);
  EXPECT_TRUE(next->WaveEnable);
  EXPECT_TRUE(closed->WaveFinish);
  EXPECT_FALSE(lamp->activeSelf());
}

// Runs one four-monster wave per seed and returns the list positions of the monsters in birth
// order, so that two seeds can be compared without comparing pointers from different waves.
TEST_F(WaveTest, BirthsFollowASeededPermutationAroundTheReferenceAndTheLimitHoldsTheRestBack) {
  auto bornOrder = [&](uint32_t seed) {
    WaveControl::Random().seed(seed);
    WaveControl* wave = Wave("W" + std::to_string(seed), 4);
    wave->BornPositionReference = engine::GameObject::Create("Ref");
    // Three of four may live at once. The fourth stays in MonsterList but inactive, which is why
    // the dead count is 1 before anything has been killed.
    wave->BornLimit = 3;
    wave->BeginWaitTime = 0;
    std::vector<CharacterControl*> born;
    battle->MonsterBornCallback = [&born](CharacterControl* m) { born.push_back(m); };
    wave->StartWave();
    Frames(3);
    EXPECT_EQ(wave->MonsterList.size(), 4u);
    EXPECT_EQ(Alive(wave), 3);
    EXPECT_EQ(wave->GetDeadCount(), 1);  // held back counts as dead
    EXPECT_EQ(wave->GetLiveCount(), 3);
    EXPECT_EQ(std::set<CharacterControl*>(born.begin(), born.end()).size(), 3u);
    for (size_t i = 0; i < born.size(); ++i) {
      const engine::Vector3 p = born[i]->transform()->position();
      const float distance = std::sqrt(p.x * p.x + p.z * p.z);
      EXPECT_GE(distance, 1.0f - 1e-3f);
      EXPECT_LE(distance, 3.0f + 1e-3f);
      // The angle runs from +z towards +x, and the births step round the reference by 60 degrees:
      // 60, 120, 180. atan2 answers within -180 to 180, so 360 is added before the modulo; a
      // result of -180 becomes 180 and still matches the third birth. The reference stands at the
      // origin, so positions can be used as offsets.
      const long angle = (std::lround(std::atan2(p.x, p.z) * 180.0 / std::numbers::pi) + 360) % 360;
      EXPECT_EQ(angle, 60 * static_cast<long>(i + 1));
      EXPECT_EQ(born[i]->WaveControl.get(), wave);
      EXPECT_EQ(born[i]->Camp, CampEnum::ENEMY_CAMP);
    }
    std::vector<size_t> positions;  // in the wave's list
    for (CharacterControl* m : born)
      for (size_t i = 0; i < wave->MonsterList.size(); ++i)
        if (wave->MonsterList[i].get() == m) positions.push_back(i);
    // The callback holds a reference to the local vector, so it has to go before the lambda
    // returns.
    battle->MonsterBornCallback = nullptr;
    return positions;
  };
  const std::vector<size_t> first = bornOrder(7);
  EXPECT_EQ(bornOrder(7), first);  // the draw follows the seed
  bool drawn = false;              // ... and is not the list order
  // A single seed may happen to draw the list order, so seeds 1 to 5 are tried and one differing
  // order is enough.
  for (uint32_t seed = 1; seed < 6 && !drawn; ++seed) drawn = bornOrder(seed) != std::vector<size_t>{0, 1, 2};
  EXPECT_TRUE(drawn);
}

// The spot (5, 0, 7) lies about 8.6 from the origin, where the reference stands. Births around a
// reference land 1 to 3 away from it, so a monster moved by mistake could not pass the position
// checks.
TEST_F(WaveTest, InSituBirthKeepsMonstersWhereTheyStand) {
  WaveControl* wave = Wave("W", 1);
  CharacterControl* monster = wave->gameObject()->GetComponentInChildren<CharacterControl>(true);
  monster->BornPosition = {5, 0, 7};  // where the level placed it
  monster->transform()->SetPosition({5, 0, 7});
  wave->BornPositionReference = engine::GameObject::Create("Ref");
  wave->InSituBorn = true;
  wave->BeginWaitTime = 0;
  wave->StartWave();
  Frames(3);
  EXPECT_TRUE(monster->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(monster->transform()->position().x, 5);
  EXPECT_FLOAT_EQ(monster->transform()->position().z, 7);
}

TEST_F(WaveTest, TheFinalWavesLastDeathEndsTheLevelAfterTheWaitsWithSlowMotion) {
  WaveControl* first = Wave("First", 2);
  WaveControl* final = Wave("Final", 1);
  final->IsFinalWave = true;
  final->EndWaveTriggerTime = 1;
  final->EndWaitTime = 2;
  // The final wave is never started by hand; it has to come from the first wave's end.
  first->NextWaveList = {final};
  const float fixedStep = engine::Time::fixedDeltaTime();

  first->StartWave();
  Seconds(0.6f);
  ASSERT_EQ(Alive(first), 2);
  for (const auto& m : first->MonsterList) Kill(m.get());
  Seconds(1.1f);  // the all-dead test looks once a second
  EXPECT_TRUE(first->WaveFinish);
  EXPECT_TRUE(final->WaveEnable);
  EXPECT_FALSE(level->IsFinalWaveOver);
  // The final wave has its own 0.5 s opening wait, so its monster appears only after this.
  Seconds(0.6f);
  ASSERT_EQ(Alive(final), 1);

  Kill(final->MonsterList[0].get());
  // One frame is enough because the level's end is noted at the death itself, not at the next
  // once-a-second look. The waits before OnWaveCompleted still have to run.
  Frames(1);
  EXPECT_TRUE(level->IsFinalWaveOver);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.2f);
  EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.006f);
  // 4.2 s at a scale of 0.2 is 0.84 s of game time, just past the 0.8 s the slow motion lasts. The
  // fixed step must return to the value saved at the start, not merely to some larger one.
  Seconds(4.2f);  // 0.8 s of game time at 0.2
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
  EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), fixedStep);
  // All-dead wait (<= 1 s, partly spent under slow motion), 1 s, 2 s.
  EXPECT_EQ(policy->completed, 0);
  // About 0.84 + 2.5 = 3.34 s of game time after the kill, still inside the waits. The next 1.2 s
  // bring it to about 4.54 s, beyond the longest possible 1 + 1 + 2 = 4 s.
  Seconds(2.5f);
  EXPECT_EQ(policy->completed, 0);
  Seconds(1.2f);
  EXPECT_EQ(policy->completed, 1);
}

TEST_F(WaveTest, AStoppedUnlimitedReviveWaveKillsItsMonstersAndStillStartsItsNextWaves) {
  WaveControl* wave = Wave("Revive", 2);
  WaveControl* next = Wave("Next");
  wave->IsUnlimitedRevive = true;
  wave->StartReviveDeadCount = 1;
  wave->ReviveWaitTime = 1;
  // The first kill already reaches this count, so the middle wave staying off at the end is not
  // for want of deaths.
  wave->MiddleDeadMonsterCount = 1;
  WaveControl* middle = Wave("Middle");
  wave->MiddleWaveList = {middle};
  wave->NextWaveList = {next};
  wave->StartWave();
  Seconds(0.6f);
  ASSERT_EQ(Alive(wave), 2);

  Kill(wave->MonsterList[0].get());
  // Covers the 1 s ReviveWaitTime. The dead monster is back, so both count as alive and the wave
  // cannot end through deaths alone.
  Seconds(1.5f);
  EXPECT_EQ(Alive(wave), 2);  // revived with fresh numbers
  EXPECT_FALSE(wave->WaveFinish);

  // No frame runs before the next three checks, so StopWave itself must kill the monsters and set
  // both flags. The next wave is given half a second to start.
  wave->StopWave();
  EXPECT_EQ(Alive(wave), 0);
  EXPECT_FALSE(wave->WaveEnable);
  EXPECT_TRUE(wave->WaveFinish);
  Seconds(0.5f);
  EXPECT_TRUE(next->WaveEnable);
  EXPECT_FALSE(middle->WaveEnable);  // the middle loop was passed over
}

// The third monster lives to the end, which keeps the wave running and its middle loop alive after
// the middle wave has started.
TEST_F(WaveTest, MiddleWavesStartOnceAtTheirDeathCountAndNotWhileRunning) {
  WaveControl* wave = Wave("W", 3);
  WaveControl* middle = Wave("Middle", 1);
  wave->MiddleDeadMonsterCount = 2;
  wave->MiddleWaveList = {middle, nullptr};
  wave->StartWave();
  Seconds(0.6f);
  // Created after the outer wave has started, so it records only what the deaths bring about.
  engine::testing::LogCapture log;
  Kill(wave->MonsterList[0].get());
  Seconds(1.1f);
  EXPECT_FALSE(middle->WaveEnable);
  Kill(wave->MonsterList[1].get());
  Seconds(1.1f);
  EXPECT_TRUE(middle->WaveEnable);
  EXPECT_EQ(log.Count("StartWave[Middle]"), 1);
  // Three more looks go by with the count still at two or more; a middle wave that is running must
  // not be started again.
  Seconds(3);
  EXPECT_EQ(log.Count("StartWave[Middle]"), 1);
  EXPECT_FALSE(wave->WaveFinish);
}

TEST_F(WaveTest, StoppingAWaveThatIsNotRunningHurtsNobodyButAppliesItsEndLists) {
  engine::testing::LogCapture log;
  WaveControl* wave = Wave("W", 1);
  CharacterControl* bystander = SetUpCombatant("Bystander", "M_SLIME", CampEnum::ENEMY_CAMP);
  // The bystander is placed in the list by hand. Since the wave never ran, StopWave must not kill
  // what the list holds.
  wave->MonsterList = {bystander};
  engine::GameObject* hidden = engine::GameObject::Create("HiddenGate");
  hidden->SetActive(false);
  engine::GameObject* shown = engine::GameObject::Create("Wall");
  engine::GameObject* nested = engine::GameObject::Create("Sign");
  nested->transform()->SetParent(shown->transform(), false);
  nested->SetActive(false);
  // Covers an inactive object, an empty name, a path to a child and a name that matches nothing.
  // Wall is also hidden, so Sign ends with its own flag on beneath an inactive parent, which is
  // why the checks read activeSelf.
  wave->ShowObjectList_OnEnd = {"HiddenGate", "", "Wall/Sign", "Missing"};
  wave->HideObjectList_OnEnd = {"Wall"};

  wave->StopWave();
  EXPECT_FALSE(bystander->IsDead());
  EXPECT_FALSE(wave->WaveEnable);
  EXPECT_TRUE(wave->WaveFinish);
  EXPECT_TRUE(hidden->activeSelf());
  EXPECT_TRUE(nested->activeSelf());
  EXPECT_FALSE(shown->activeSelf());
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "找不到元件 : Missing"), 1);
  // The prefix alone also occurs just once, so the empty name was passed over without an error.
  EXPECT_EQ(log.Count("找不到元件 : "), 1);

  // An authored-enabled wave that never ran keeps its flag.
  WaveControl* enabled = Wave("Enabled");
  enabled->WaveEnable = true;
  enabled->gameObject()->SetActive(false);
  enabled->StopWave();
  EXPECT_TRUE(enabled->WaveEnable);
  EXPECT_TRUE(enabled->WaveFinish);
}

// The show and hide lists belong to StopWave. A wave that ends because its monsters died still
// finishes and switches itself off, but does not apply them.
TEST_F(WaveTest, AWaveEndingByDeathsLeavesItsEndListsAlone) {
  WaveControl* wave = Wave("W", 1);
  engine::GameObject* hidden = engine::GameObject::Create("HiddenGate");
  hidden->SetActive(false);
  wave->ShowObjectList_OnEnd = {"HiddenGate"};
  wave->StartWave();
  Seconds(0.6f);
  Kill(wave->MonsterList[0].get());
  Seconds(1.6f);
  EXPECT_TRUE(wave->WaveFinish);
  EXPECT_FALSE(wave->WaveEnable);
  EXPECT_FALSE(hidden->activeSelf());
}

TEST_F(WaveTest, AWaveSwitchedOffDuringBirthStopsAfterTheMonsterInProgress) {
  WaveControl* wave = Wave("W", 3);
  wave->BornInterval = 1;
  // With no opening wait the first monster is born within three frames, and the second would be
  // due a second later, so the flag is cleared between two births.
  wave->BeginWaitTime = 0;
  engine::GameObject* flag = engine::GameObject::Create("StopFlag");
  flag->SetActive(false);
  wave->ShowObjectList_OnEnd = {"StopFlag"};  // only a stop applies it
  wave->StartWave();
  Frames(3);
  EXPECT_EQ(Alive(wave), 1);
  wave->WaveEnable = false;  // as the wave-off action leaves it mid-birth
  // Long enough for the two missing births at one per second. None follows, and the monster
  // already born is left alive.
  Seconds(2);
  EXPECT_EQ(Alive(wave), 1);
  EXPECT_TRUE(wave->WaveFinish);
  EXPECT_TRUE(flag->activeSelf());
}

TEST_F(WaveTest, TheOpeningCameraSkipButtonShowsFromTheSecondViewing) {
  std::vector<bool> button;
  LevelDesignControl::Services.SetCameraSkipButtonVisible = [&](bool v) { button.push_back(v); };
  WaveControl::Services.CameraCanByCancel = [](const engine::GameObject*) { return true; };
  WaveControl* wave = Wave("W");
  engine::GameObject* camera = engine::GameObject::Create("OpenCam");
  wave->StartCameraAnimatorControlPrefab = camera;
  // Preferences are kept by key outside the fixture's objects, so an earlier run's entry is
  // removed to make this the first viewing.
  engine::PlayerPrefs::DeleteKey(wave->CanShowCameraAniSkipKey());
  // The key joins the account id, the level's name and the wave's name, so each player has a
  // separate memory of each opening.
  EXPECT_EQ(wave->CanShowCameraAniSkipKey(), GameControl::Instance()->AccountData()->Info->ID() + "_LD=WShowAniKey");
  EXPECT_FALSE(wave->IsCameraCanCancel());

  engine::testing::LogCapture log;
  wave->StartWave();
  EXPECT_EQ(log.Count("StartCameraAnimatorControlPrefab[OpenCam]"), 1);
  EXPECT_TRUE(wave->IsCameraCanCancel());
  // The first start records the viewing, and the button is then hidden; the second start finds the
  // record and shows it, giving false, then true.
  wave->StartWave();
  EXPECT_EQ(button, (std::vector<bool>{false, true}));
}

TEST_F(WaveTest, BattleDialoguesPlayInTurnAndHideTheTutorialWhileTheyRun) {
  std::vector<std::string> played;
  std::function<void()> endShow;
  bool tutorialVisible = true;
  WaveControl::Services.HasShow = [](const std::string& id) { return id == "S1"; };
  WaveControl::Services.BeginShow = [&](const std::string& id, std::function<void()> done) {
    played.push_back(id);
    // The wave's callback is kept instead of called, so the dialogue lasts until the test ends it.
    endShow = std::move(done);
  };
  WaveControl::Services.HasTeachingUI = [] { return true; };
  WaveControl::Services.SetTeachingUIVisible = [&](bool v) { tutorialVisible = v; };
  WaveControl* wave = Wave("W");
  wave->BeginShowID = "S1";
  wave->EndShowID = "NoSuchShow";
  wave->StartWave();
  Seconds(0.6f);
  ASSERT_EQ(played, (std::vector<std::string>{"S1"}));
  EXPECT_FALSE(tutorialVisible);
  // Without the dialogue this empty wave would have finished long before, so the missing
  // WaveFinish is due to the show alone.
  Seconds(2);
  EXPECT_FALSE(wave->WaveFinish);  // still in the opening dialogue
  endShow();
  EXPECT_TRUE(tutorialVisible);
  Seconds(1.1f);
  EXPECT_TRUE(wave->WaveFinish);
  EXPECT_FALSE(wave->WaveEnable);  // the unknown end show passed at once
}

// The 1.2 s cover the 0.5 s opening wait and the 0.5 s end wait. The wave reports failure in place
// of completion, not both.
TEST_F(WaveTest, AFailWaveFailsTheRunningLevelOnce) {
  WaveControl* wave = Wave("W");
  wave->IsFailWave = true;
  wave->StartWave();
  Seconds(1.2f);
  EXPECT_EQ(policy->failed, 1);
  EXPECT_EQ(policy->completed, 0);
}

TEST_F(WaveTest, SetUpSkipsMonstersWithoutARowGivesTheWorldBossItsHPAndStopsAfterTheFinalWave) {
  auto* stage = engine::GameObject::Create("Stage")->AddComponent<StageControl>();
  stage->CurrentLevelInfo = std::make_shared<LoadLevelInfo>("901");
  GameControl::Instance()->StageControl = stage;
  std::string askedScene;
  WaveControl::Services.GetWorldBossHP = [&](const std::string& scene) -> std::optional<WorldBossHP> {
    askedScene = scene;
    // The pair is the maximum HP and the damage already dealt: 5,000,000,000,000 -
    // 1,000,000,000,000 leaves the 4,000,000,000,000 checked below. Neither fits in 32 bits, so a
    // narrowed value on the way would show.
    return WorldBossHP{5'000'000'000'000, 1'000'000'000'000};
  };
  WaveControl* wave = Wave("W", 1);
  auto* boss = wave->gameObject()->GetComponentInChildren<CharacterControl>(true);
  boss->IsBoss = true;
  CharacterControl* rowless = Monster(wave, "Rowless");
  rowless->CharacterStaticID = "NO_SUCH_ROW";

  wave->InitMonster(boss, false);
  wave->InitMonster(rowless, false);
  ASSERT_TRUE(boss->CharacterData);
  EXPECT_EQ(askedScene, "901");
  EXPECT_EQ(boss->CharacterData->NowDynamicMaxHP(), 5'000'000'000'000);
  EXPECT_EQ(boss->CharacterData->NowHP(), 4'000'000'000'000);
  EXPECT_EQ(level->Boss.get(), boss);
  EXPECT_FALSE(rowless->CharacterData);

  // Each set-up builds fresh numbers; none once the final wave is over.
  const auto before = boss->CharacterData;
  wave->InitMonster(boss, false);
  EXPECT_NE(boss->CharacterData, before);
  // From here InitMonster must leave the monster's data untouched, hence the comparison for the
  // same object and not for equal numbers.
  level->IsFinalWaveOver = true;
  const auto last = boss->CharacterData;
  wave->InitMonster(boss, false);
  EXPECT_EQ(boss->CharacterData, last);
}

TEST_F(WaveTest, AMonsterWhoseSetUpFailsIsLoggedWithEveryCauseAndTheNextIsStillSetUp) {
  WaveControl* wave = Wave("W", 2);
  std::vector<CharacterControl*> monsters = wave->gameObject()->GetComponentsInChildren<CharacterControl>(true);
  ASSERT_EQ(monsters.size(), 2u);
  // Only the first monster's callback throws. throw_with_nested has to be called inside the catch
  // block, where it can attach the exception being handled as the inner cause.
  battle->MonsterBornCallback = [first = monsters[0]](CharacterControl* inMonster) {
    if (inMonster != first) return;
    try {
      throw std::runtime_error("no graph for the spawn point");
    } catch (...) {
      std::throw_with_nested(std::runtime_error("the born callback failed"));
    }
  };
  engine::testing::LogCapture log;
  // InitMonster must keep the exception to itself; if it escaped, this loop would end before the
  // second monster. The log joins the causes from the outermost inwards and adds the monster's
  // name.
  for (CharacterControl* monster : monsters) wave->InitMonster(monster, true);
  EXPECT_EQ(log.Count("[WaveControl] the born callback failed ---> no graph for the spawn point (on W_M0)"), 1);
  EXPECT_TRUE(monsters[1]->CharacterData);
}

// The level as a designer scripts it: a wave's end opens a trigger, the
// player's contact starts the next wave, whose end opens a transfer point
// to the final wave; all in game time.
TEST_F(WaveTest, AScriptedLevelRunsFromWaveToTriggerToTransferPointToTheEnd) {
  battle->GameCameraControl = engine::GameObject::Create("Camera")->AddComponent<GameCameraControl>();
  CharacterControl* main = SetUpCombatant("MainPlayer", "39003");
  battle->MainPlayerControl = main;
  engine::GameObject* arrowObject = engine::GameObject::Create("Arrow");
  arrowObject->transform()->SetParent(main->transform(), false);
  main->ArrowDirection = arrowObject->AddComponent<ArrowDirection>();
  std::function<void()> endShow;
  WaveControl::Services.HasShow = [](const std::string& id) { return id == "Victory"; };
  WaveControl::Services.BeginShow = [&](const std::string&, std::function<void()> ended) { endShow = std::move(ended); };
  // Makes a trigger box 2 wide and 2 deep around the given point. Gate at z 20 and Portal at z 40
  // are far enough apart that the player at one never touches the other or the origin.
  const auto volume = [&](const std::string& name, engine::Vector3 at) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetParent(level->transform(), false);
    go->transform()->SetPosition(at);
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    box->size = {2, 4, 2};
    return go;
  };

  WaveControl* first = Wave("First", 2);
  WaveControl* second = Wave("Second", 1);
  WaveControl* final = Wave("Final", 1);
  final->IsFinalWave = true;
  final->EndWaveTriggerTime = 1;
  final->EndShowID = "Victory";
  final->EndWaitTime = 1;
  auto* trigger = volume("Gate", {0, 0, 20})->AddComponent<TriggerEventControl>();
  trigger->DirectionFlag = engine::GameObject::Create("GateFlag");
  trigger->StartWaveList = {second};
  // Gate and portal start switched off; the end of the wave that lists them opens them.
  trigger->gameObject()->SetActive(false);
  level->TriggerEventControlMap["Gate"] = trigger;
  first->TriggerList = {trigger};
  auto* point = volume("Portal", {0, 0, 40})->AddComponent<TransferPointControl>();
  point->TargetPosition = engine::GameObject::Create("Arena");
  point->TargetPosition->transform()->SetPosition({100, 0, 0});
  point->StartWaveList = {final};
  point->gameObject()->SetActive(false);
  level->TransferPointControls.emplace_back(point);
  second->TransferPointList = {point};
  const auto killAll = [](WaveControl* wave) {
    for (const auto& m : wave->MonsterList) Kill(m.get());
  };
  // Places the player at the object's position in one jump; contact is noticed only by a physics
  // step, hence the frames.
  const auto walkTo = [&](const engine::GameObject* place) {
    main->transform()->SetPosition(place->transform()->position());
    Frames(3);  // a physics step falls in them
  };

  first->StartWave();
  Seconds(0.3f);
  EXPECT_EQ(Alive(first), 0) << "the opening pause";
  Seconds(0.3f);
  ASSERT_EQ(Alive(first), 2);
  walkTo(trigger->gameObject());
  EXPECT_FALSE(second->WaveEnable) << "the trigger is still off";
  // Moves the player out of the gate again, so that its opening does not meet a player already
  // standing inside and the later walk is a fresh contact.
  main->transform()->SetPosition({});
  killAll(first);
  ASSERT_TRUE(Until([&] { return trigger->gameObject()->activeSelf(); }, 90)) << "after the all-dead wait";
  // The arrow points at the trigger's DirectionFlag, whereas for the transfer point below it
  // points at the point's own object.
  EXPECT_EQ(main->ArrowDirection->TargetObject.get(), trigger->DirectionFlag.get());

  walkTo(trigger->gameObject());
  EXPECT_TRUE(second->WaveEnable);
  Seconds(0.6f);
  ASSERT_EQ(Alive(second), 1);
  killAll(second);
  ASSERT_TRUE(Until([&] { return point->gameObject()->activeSelf(); }, 90));
  EXPECT_FALSE(trigger->gameObject()->activeSelf()) << "the trigger switched itself off";
  EXPECT_EQ(main->ArrowDirection->TargetObject.get(), point->gameObject());

  walkTo(point->gameObject());
  EXPECT_NEAR(main->transform()->position().x, 100, 1e-4f);
  EXPECT_NEAR(battle->GameCameraControl->FollowPosition.x, 100, 1e-4f) << "the camera snapped behind the player";
  EXPECT_TRUE(final->WaveEnable);
  EXPECT_FALSE(main->ArrowDirection->gameObject()->activeSelf()) << "nothing left to point at";
  Seconds(0.6f);
  ASSERT_EQ(Alive(final), 1);

  Kill(final->MonsterList[0].get());
  Frames(1);
  EXPECT_TRUE(level->IsFinalWaveOver) << "at once";
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.2f);
  // All-dead wait (up to 1 s), EndWaveTriggerTime, then the dialogue holds.
  ASSERT_TRUE(Until([&] { return static_cast<bool>(endShow); }, 600));
  // The dialogue comes after the 1 s EndWaveTriggerTime, which by itself outlasts the 0.8 s of
  // slow motion, so normal speed is back by then.
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
  // Three times the EndWaitTime, so only the open dialogue can be holding the completion back.
  Seconds(3);
  EXPECT_EQ(policy->completed, 0) << "the end dialogue is still playing";
  endShow();
  // After the dialogue closes, up to 1 s passes until it is noticed and then 1 s of EndWaitTime.
  // 0.9 s is too early in any case, and 0.9 + 1.2 = 2.1 s is past the longest.
  Seconds(0.9f);
  EXPECT_EQ(policy->completed, 0) << "EndWaitTime";
  Seconds(1.2f);  // the dialogue is looked at once a second
  EXPECT_EQ(policy->completed, 1);
}

}  // namespace
