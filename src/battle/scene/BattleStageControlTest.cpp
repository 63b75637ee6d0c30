/*
 * Exercises the battle root at three depths, each with a fixture built on the one before.
 * BattleStage tests single operations on a root whose start is stopped, BattlePlayers adds a hero
 * template so that heroes can be created and switched, and BattleStart adds stage rows, an
 * application object and a captured message box so that the whole start can run. Tests advance the
 * engine with Frames, or with Until when the moment is not fixed. Hooks and tables are
 * process-wide, so what a test installs has to be cleared before the next one.
 */
#include "app/AppServices.h"
#include "app/CustomSetting.h"
#include "app/GameControl.h"
#include "app/GameServices.h"
#include "app/MiscSetting.h"
#include "battle/characters/CharacterControl.h"
#include "battle/characters/testing/CombatantFixture.h"
#include "battle/hud/AutoFightControl.h"
#include "battle/hud/BattleHUDControl.h"
#include "battle/hud/UserControl.h"
#include "battle/scene/BattleSceneServices.h"
#include "battle/model/StarConditionStaticData.h"
#include "battle/scene/BattleStageControl.h"
#include "battle/scene/CameraAnimatorControl.h"
#include "battle/scene/CameraSetting.h"
#include "battle/scene/GameCameraControl.h"
#include "battle/scene/LevelDesignControl.h"
#include "battle/stage/StageControl.h"
#include "hero/model/RoleData.h"
#include "startup/AccountManager.h"
#include "startup/model/AccountData.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Time.h"
#include "engine/testing/LogCapture.h"
#include "foundation/effects/EffectServices.h"
#include "tables/catalogue/SceneStaticData.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Base of all the fixtures here. The combatant fixture supplies the engine and the combatants;
// this class adds the root, the level and the clearing of the service hooks.
class BattleStage : public combatant_testing::CombatantTest {
 protected:
  // The base goes first, as it brings up what the tests stand on. The hooks are then cleared, so a
  // test starts with none installed and sets those it needs.
  void SetUp() override {
    CombatantTest::SetUp();
    BattleSceneServices::Reset();
  }
  // Hooks may hold lambdas that refer to a test's local variables, such as tutorialPanels further
  // down, so they are dropped before another test can call them.
  void TearDown() override {
    EffectServices::Reset();
    BattleSceneServices::Reset();
    CombatantTest::TearDown();
  }

  // A root whose start is stopped after its first step: the tests of
  // single operations.
  BattleStageControl* Root() { return MakeBattle(); }
  // A root that runs its start.
  static BattleStageControl* StartedBattle() {
    // Only creates the root; its start advances as the test steps the frames. A test can therefore
    // still change the application's state after this call, as the GameReady one does.
    return engine::GameObject::Create("BattleStage")->AddComponent<BattleStageControl>();
  }
  // Sets the level design on the root directly, without CoCreateLevelDesign, so no stage row or
  // template is needed.
  LevelDesignControl* Level(BattleStageControl* battle) {
    auto* level = engine::GameObject::Create("Level")->AddComponent<LevelDesignControl>();
    battle->LevelDesignControl = level;
    return level;
  }
};

TEST_F(BattleStage, CampsGiveTheLayersOfBodiesAndMissiles) {
  EXPECT_EQ(BattleStageControl::GetLayerByCamp(CampEnum::PLAYER_CAMP), 11);
  EXPECT_EQ(BattleStageControl::GetLayerByCamp(CampEnum::ENEMY_CAMP), 9);
  // NONE is neither side, but the mapping compares with PLAYER_CAMP alone, so it lands on the
  // enemy's layers.
  EXPECT_EQ(BattleStageControl::GetLayerByCamp(CampEnum::NONE), 9);
  EXPECT_EQ(BattleStageControl::GetMissileLayerByCamp(CampEnum::PLAYER_CAMP), 10);
  EXPECT_EQ(BattleStageControl::GetMissileLayerByCamp(CampEnum::ENEMY_CAMP), 12);
  EXPECT_EQ(BattleStageControl::GetMissileLayerByCamp(CampEnum::NONE), 12);
  EXPECT_EQ(BattleStageControl::GetCampByMissileLayer(10), CampEnum::PLAYER_CAMP);
  // Layer 11 belongs to the player's bodies and still yields the enemy camp, because the reverse
  // mapping recognises nothing but missile layer 10.
  for (int layer : {0, 9, 11, 12})
    EXPECT_EQ(BattleStageControl::GetCampByMissileLayer(layer), CampEnum::ENEMY_CAMP) << layer;
}

TEST_F(BattleStage, CombatantsOfOneNameAreNumberedAndRenamedAndNoneIsKeptTwice) {
  BattleStageControl* battle = Root();
  std::vector<CharacterControl*> wolves;
  // Setting up a combatant also registers it with the current root. The second finds Wolf taken
  // and becomes Wolf1; the third finds Wolf and Wolf1 taken and becomes Wolf2.
  for (int i = 0; i < 3; ++i) wolves.push_back(SetUpCombatant("Wolf", "M_SLIME", CampEnum::ENEMY_CAMP));
  EXPECT_EQ(wolves[0]->gameObject()->name(), "Wolf");
  EXPECT_EQ(wolves[1]->gameObject()->name(), "Wolf1");
  EXPECT_EQ(wolves[2]->gameObject()->name(), "Wolf2");
  EXPECT_EQ(battle->CharacterMap.at("Wolf2").get(), wolves[2]);
  // This combatant already sits in the map under its present name, so the early return is taken
  // and the size stays at three.
  battle->AddCharacter(wolves[1]);
  EXPECT_THAT(battle->CharacterMap, ::testing::SizeIs(3));
  EXPECT_EQ(wolves[1]->gameObject()->name(), "Wolf1");
}

// A name is taken while an entry holds it, so whatever still watches the
// name never sees a newcomer under it; the entry holds no combatant then,
// never a dangling one.
TEST_F(BattleStage, AnEntryWhoseCombatantIsGoneStillHoldsItsName) {
  BattleStageControl* battle = Root();
  CharacterControl* first = SetUpCombatant("Wolf", "M_SLIME", CampEnum::ENEMY_CAMP);
  // Renamed after it registered, it no longer finds its entry when it goes.
  first->gameObject()->set_name("Renamed");
  // A combatant that goes normally gives up its entry. Having been renamed, this one leaves the
  // entry Wolf behind, which is the state the test needs.
  engine::Destroy(first->gameObject());
  Frames(1);
  // An assertion, not an expectation, because at() on the next line throws when the key is
  // missing.
  ASSERT_TRUE(battle->CharacterMap.contains("Wolf"));
  EXPECT_FALSE(battle->CharacterMap.at("Wolf"));

  CharacterControl* second = SetUpCombatant("Wolf", "M_SLIME", CampEnum::ENEMY_CAMP);
  // Wolf is held by an entry without a combatant, yet the name check looks at the key alone, so
  // the newcomer gets the first free suffix, 1.
  EXPECT_EQ(second->gameObject()->name(), "Wolf1");
  EXPECT_EQ(battle->CharacterMap.at("Wolf1").get(), second);
  EXPECT_FALSE(battle->CharacterMap.at("Wolf"));
}

TEST_F(BattleStage, AllPlayersAreDeadOnlyWithTheStandByHeroGoneOrDeadToo) {
  BattleStageControl* battle = Root();
  battle->MainPlayerControl = SetUpCombatant("Main", "39003");
  EXPECT_FALSE(battle->IsAllPlayerDead());
  // HP 0 is what makes a hero dead here. The four checks walk through main alive, main dead alone,
  // main dead with a living partner, and both dead.
  battle->MainPlayerControl->CharacterData->DirectSetHP(0);
  EXPECT_TRUE(battle->IsAllPlayerDead()) << "no partner";
  battle->HelperControl = SetUpCombatant("Partner", "39003");
  EXPECT_FALSE(battle->IsAllPlayerDead());
  battle->HelperControl->CharacterData->DirectSetHP(0);
  EXPECT_TRUE(battle->IsAllPlayerDead());
}

TEST_F(BattleStage, TheLevelsMapsAreTheLevelDesignsAndEmptyWithoutOne) {
  BattleStageControl* battle = Root();
  auto* wave = engine::GameObject::Create("A")->AddComponent<WaveControl>();
  battle->WaveMap()["A"] = wave;
  EXPECT_TRUE(battle->WaveMap().empty()) << "no level design keeps nothing";
  // The lookup again meets an empty map, so the call returns without touching the wave.
  battle->CallWave("A");
  LevelDesignControl* level = Level(battle);
  // The same statement as before, but now the reference leads to the level's own map and the entry
  // stays.
  battle->WaveMap()["A"] = wave;
  EXPECT_EQ(level->WaveMap.at("A").get(), wave);
  EXPECT_TRUE(battle->BreakObjectMap().empty());
  EXPECT_TRUE(battle->TriggerEventControlMap().empty());

  level->IsFinalWaveOver = true;
  // IsDamage is not computed on demand: Update copies the inverse of IsFinalWaveOver, so the
  // change shows after one frame.
  Frames(1);
  EXPECT_FALSE(battle->IsDamage) << "the main player takes no damage once the final wave is over";
}

TEST_F(BattleStage, TheBattleRunsFromItsFirstWaveToItsEndAndAgainAfterAPaidRevive) {
  // This root's start is stopped, so the test sets the flags itself and can check each condition
  // of IsBattleGameing in turn: a level design, a started game, no end.
  BattleStageControl* battle = Root();
  EXPECT_FALSE(BattleStageControl::IsBattleGameing()) << "no level design";
  Level(battle);
  battle->MainPlayerControl = SetUpCombatant("Main", "39003");
  EXPECT_FALSE(BattleStageControl::IsBattleGameing()) << "before the first wave";
  battle->IsGameStart = true;
  // A start value that makes the shift by the revive visible: 12 plus the 30 seconds of
  // kReviveSeconds is the 42 expected below.
  battle->GameStartTime = 12;
  EXPECT_TRUE(BattleStageControl::IsBattleGameing());
  battle->IsEndGame = true;
  EXPECT_FALSE(BattleStageControl::IsBattleGameing()) << "after the end";

  battle->MainPlayerControl->CharacterData->DirectSetHP(0);
  // No frame is stepped between this call and the checks after it, so the flags, the clock, the
  // count and the hero's HP must already change in the task's first step.
  BattleStageControl::StartRevive();
  EXPECT_TRUE(BattleStageControl::IsBattleGameing());
  EXPECT_EQ(battle->GameStartTime, 42.0f) << "the counted time is 30 s shorter";
  EXPECT_EQ(battle->StageMissionControl->Revive, 1);
  EXPECT_FALSE(battle->MainPlayerControl->IsDead()) << "full HP again";
  // The task goes on after those changes, so the root has to be watched until no task is left on
  // it.
  EXPECT_TRUE(Until([&] { return battle->RunningTaskCount() == 0; }, 300)) << "the revive ends once the hero is idle";
}

TEST_F(BattleStage, AWaveCalledByNameRevivesWhileItRunsAndStartsOtherwise) {
  BattleStageControl* battle = Root();
  LevelDesignControl* level = Level(battle);
  // Builds a wave that is wired to the level both ways: the wave knows its level design, and the
  // level finds the wave by name.
  auto wave = [level](const std::string& name, bool enable) {
    auto* control = engine::GameObject::Create(name)->AddComponent<WaveControl>();
    control->WaveEnable = enable;
    control->LevelDesign = level;
    level->WaveMap[name] = control;
    return control;
  };
  WaveControl* running = wave("Running", true);
  WaveControl* waiting = wave("Waiting", false);
  // Guards the later check: CallWave clears this flag, and the clearing proves nothing unless the
  // flag was set to begin with.
  ASSERT_TRUE(running->IsDestoryWave);
  // The two paths are told apart by the log, since WaveEnable ends up true for both waves.
  engine::testing::LogCapture log;
  battle->CallWave("Running");
  battle->CallWave("Waiting");
  // A name without an entry has to pass without effect.
  battle->CallWave("Missing");
  EXPECT_FALSE(log.Contains("StartWave[Running]")) << "a running wave revives its monsters instead";
  EXPECT_TRUE(running->WaveEnable);
  EXPECT_TRUE(log.Contains("StartWave[Waiting]"));
  EXPECT_TRUE(waiting->WaveEnable);
  EXPECT_FALSE(running->IsDestoryWave);
  EXPECT_EQ(waiting->BornPositionReference.get(), battle->gameObject()) << "monsters come back at the root";
}

TEST_F(BattleStage, CameraDistancesBlendFromNearToFar) {
  const CameraSetting farSetting{12, 6, 2};
  // Near is smaller than far in all three members, so a swap of the two arguments would show in
  // the result.
  const CameraSetting nearSetting{8, 4, 1};
  struct Case {
    float value;
    CameraSetting expected;
  };
  // Values outside 0 to 1 are held at the ends, so -1 equals 0 and 2 equals 1. At 0.5 each member
  // is the mean: (12 + 8) / 2 = 10, (6 + 4) / 2 = 5 and (2 + 1) / 2 = 1.5.
  for (const Case& c : {Case{0, nearSetting}, Case{-1, nearSetting}, Case{1, farSetting}, Case{2, farSetting},
                        Case{0.5f, CameraSetting{10, 5, 1.5f}}})
    EXPECT_EQ(CameraSetting::GetBetweenCameraSetting(farSetting, nearSetting, c.value), c.expected) << c.value;
}

TEST_F(BattleStage, AWavesCameraDistanceOutlastsTheUsersOneUnlessItHasNone) {
  // The same far and near figures as in the blend test, now read by the root from the build's
  // settings.
  MiscSetting::Instance().CameraSetting = {12, 6, 2};
  MiscSetting::Instance().CameraSettingNear = {8, 4, 1};
  BattleStageControl* battle = Root();
  auto* camera = engine::GameObject::Create("Camera")->AddComponent<GameCameraControl>();
  battle->GameCameraControl = camera;

  battle->SetInitCameraSetting();
  EXPECT_EQ(camera->InitCameraSetting, (CameraSetting{8, 4, 1})) << "camera value 0 is the near setting";
  // The negative Length rejects the setting as a whole, so neither 9 reaches the camera and the
  // wave flag stays false.
  battle->SetWaveInitCameraSetting({-1, 9, 9});
  EXPECT_EQ(camera->InitCameraSetting, (CameraSetting{8, 4, 1})) << "a wave without its own distance";
  EXPECT_FALSE(battle->IsWaveCameraSetting);
  // Accepted, and it raises IsWaveCameraSetting, which is what makes the next SetInitCameraSetting
  // return at once.
  battle->SetWaveInitCameraSetting({20, 7, 3});
  EXPECT_EQ(camera->InitCameraSetting, (CameraSetting{20, 7, 3}));
  battle->SetInitCameraSetting();
  EXPECT_EQ(camera->InitCameraSetting, (CameraSetting{20, 7, 3})) << "the user's distance no longer counts";
}

TEST_F(BattleStage, ShakesGoToTheCameraWhenThereIsOne) {
  BattleStageControl* battle = Root();
  EXPECT_FALSE(battle->HasGameCamera());
  // With no camera the shake must simply vanish. The second shake uses other numbers, so the
  // checks cannot be met by a leftover of the first.
  battle->StartShake({1, 0, 0}, 20, 0.5f);
  auto* camera = battle->gameObject()->AddComponent<GameCameraControl>();
  battle->GameCameraControl = camera;
  battle->StartShake({0, 1, 0}, 30, 0.2f);
  EXPECT_TRUE(battle->HasGameCamera());
  EXPECT_EQ(camera->_ShakeVector, engine::Vector3(0, 1, 0));
  EXPECT_EQ(camera->_ShakeFrequency, 30.0f);
  // The remaining shake time begins at the full period.
  EXPECT_EQ(camera->_UpdateShakeTime, 0.2f);
}

TEST_F(BattleStage, SceneEffectsFollowTheUsersSwitchAndCloseAtTheSceneChange) {
  // The object is found by its tag and not by its name; Rock has no such tag and shows that
  // untagged objects are left alone.
  engine::GameObject* fx = engine::GameObject::Create("Sparkles");
  fx->set_tag("Fx");
  engine::GameObject* plain = engine::GameObject::Create("Rock");
  GameControl* game = GameControl::Instance();
  game->CustomSetting->SetIsShowSceneEffect(false);
  BattleStageControl* battle = Root();
  battle->ProcessSceneEffectChange();
  EXPECT_FALSE(fx->activeSelf()) << "off from the start";
  EXPECT_TRUE(plain->activeSelf());
  // Switching back on is the harder direction, as the effect object is inactive by now and must
  // still be reached.
  game->CustomSetting->SetIsShowSceneEffect(true);
  battle->ProcessSceneEffectChange();
  EXPECT_TRUE(fx->activeSelf()) << "the inactive object is still one of the scene's effects";

  auto* camera = engine::GameObject::Create("Camera")->AddComponent<GameCameraControl>();
  battle->GameCameraControl = camera;
  // A focus is set so that its clearing can be seen. The camera is on an object of its own, so it
  // outlives the root and can be asked afterwards.
  camera->set_FocusTarget(SetUpCombatant("Enemy", "M_SLIME", CampEnum::ENEMY_CAMP));
  BattleStageControl::OnChangeScene();
  EXPECT_FALSE(fx->activeSelf());
  EXPECT_EQ(camera->FocusTarget(), nullptr);
  EXPECT_EQ(BattleStageControl::Instance(), nullptr);
  // The instance is already gone, so a second scene change has to return without doing anything.
  BattleStageControl::OnChangeScene();
}

TEST_F(BattleStage, TheRootTakesItsCombatantsAndLevelDesignWithIt) {
  BattleStageControl* battle = Root();
  LevelDesignControl* level = Level(battle);
  CharacterControl* enemy = SetUpCombatant("Enemy", "M_SLIME", CampEnum::ENEMY_CAMP);
  // The body is kept as a plain pointer because the object is expected to survive, while the
  // components are held by Ref, which reads as none once they are destroyed.
  engine::GameObject* body = enemy->gameObject();
  engine::Ref<LevelDesignControl> levelRef = level;
  engine::Ref<CharacterControl> enemyRef = enemy;
  engine::Destroy(battle->gameObject());
  // The destruction spreads: the root goes first, and its OnDestroy then asks for the combatant
  // and the level design to go.
  Frames(2);
  EXPECT_EQ(BattleStageControl::Instance(), nullptr);
  EXPECT_FALSE(enemyRef) << "the combatant's component goes";
  EXPECT_FALSE(levelRef);
  EXPECT_NE(engine::GameObject::Find(body->name()), nullptr) << "its object stays";
}

TEST_F(BattleStage, InitialisingTheSceneSwitchesOffMeshCollidersAndEmptyAnimators) {
  BattleStageControl* battle = Root();
  auto* wall = engine::GameObject::Create("Wall")->AddComponent<engine::MeshCollider>();
  // This animator gets no controller and has nothing to play. The hero's animator has one, which
  // is the difference the test is about.
  auto* idle = engine::GameObject::Create("Statue")->AddComponent<engine::Animator>();
  CharacterControl* hero = SetUpCombatant("Hero", "39003");
  battle->InitAllControlsInScene();
  EXPECT_FALSE(wall->enabled());
  EXPECT_FALSE(idle->enabled());
  EXPECT_TRUE(AnimatorOf(hero).enabled()) << "an animator with a controller plays on";
}

TEST_F(BattleStage, TheInstallHandsTheRootToTheEffectsAndTheUserSettings) {
  GameServices::InstallBattle();
  // Asked before any root exists, and again after one is made without another install: the
  // installed hook looks the root up when called and does not store it.
  EXPECT_EQ(EffectServices::Current().GetBattleStage(), nullptr);
  BattleStageControl* battle = Root();
  EXPECT_EQ(EffectServices::Current().GetBattleStage(), battle);
  CharacterControl* main = SetUpCombatant("Main", "39003");
  CharacterControl* ally = SetUpCombatant("Ally", "39003");
  CharacterControl* enemy = SetUpCombatant("Enemy", "M_SLIME", CampEnum::ENEMY_CAMP);
  // The settings tell the player's own hero from an ally by this member. Main and Ally are set up
  // alike, so nothing else separates them.
  battle->MainPlayerControl = main;

  // A settings object of the test's own, so the application's settings are not changed.
  CustomSetting settings;
  settings.SetIsShowCampEffect(false);
  EXPECT_TRUE(settings.CanShowEffect(main));
  EXPECT_FALSE(settings.CanShowEffect(ally)) << "allies' effects are off";
  EXPECT_TRUE(settings.CanShowEffect(enemy));

  EXPECT_TRUE(CameraAnimatorControl::Services.ShowBossName) << "cut-scenes name the boss on the skip panel";

  // Goes through the hook the stage controller holds, which shows that the install connected it to
  // the root's scene change.
  StageControl::Neighbours.BattleOnChangeScene();
  Frames(1);
  EXPECT_EQ(BattleStageControl::Instance(), nullptr);
  EXPECT_FALSE(AppServices::Current().BattleStageControl.Exists());
  // The fixture's TearDown does not clear these two sets of hooks, so the test that installed them
  // puts them back.
  StageControl::Neighbours = {};
  CameraAnimatorControl::Services = {};
}

// The player's side: heroes made from their data, the switch, the revive.
class BattlePlayers : public BattleStage {
 protected:
  // The file is written after the base is set up. Heroes are loaded from the folder Player under
  // their model name, which is why the path has this form.
  void SetUp() override {
    BattleStage::SetUp();
    WriteContent("Player/P_Hero.prefab", std::string(combatant_testing::kHeroPrefab));
  }

  // Creates the hero of the row and waits for the answer.
  CharacterControl* Create(BattleStageControl* battle, std::shared_ptr<CharacterData> data, const std::string& name,
                           engine::GameObject* marker, bool* answered = nullptr) {
    // Creation answers through a callback some frames later. This flag lets the helper wait for it
    // and also notice a second answer.
    bool done = false;
    CharacterControl* made = nullptr;
    battle->CreateMainCharacterControl(std::move(data), name, marker, CampEnum::PLAYER_CAMP,
                                       [&](CharacterControl* c) {
                                         EXPECT_FALSE(done) << "the callback runs once";
                                         done = true;
                                         made = c;
                                       });
    // The limit ends the wait if no answer comes. The result is none in that case too, so a caller
    // that must know the difference passes answered.
    Until([&] { return done; }, 60);
    if (answered) *answered = done;
    return made;
  }
};

TEST_F(BattlePlayers, AHeroMadeAtALevelMarkerHidesItAndAHelperAtTheMainPlayerLeavesItShown) {
  BattleStageControl* battle = Root();
  engine::GameObject* marker = engine::GameObject::Create("Born");
  // The height is 0 so that the lift of the hero stands out: placed at (3, 1, 4), while
  // BornPosition keeps the marker's own (3, 0, 4).
  marker->transform()->SetPosition({3, 0, 4});
  CharacterControl* main = Create(battle, Data("39003"), "MainPlayer", marker);
  ASSERT_NE(main, nullptr);
  EXPECT_FALSE(marker->activeSelf());
  EXPECT_EQ(main->transform()->position(), engine::Vector3(3, 1, 4)) << "one unit above the marker";
  EXPECT_EQ(main->BornPosition, engine::Vector3(3, 0, 4));
  EXPECT_EQ(battle->CharacterMap.at("MainPlayer").get(), main);
  // Set before the helper is made, since the marker passed next is this hero's own object.
  battle->MainPlayerControl = main;

  CharacterControl* helper = Create(battle, Data("39003"), "Helper", main->gameObject());
  ASSERT_NE(helper, nullptr);
  // Hiding the marker here, as is done with a level marker, would make the main player disappear.
  EXPECT_TRUE(main->gameObject()->activeSelf());
}

TEST_F(BattlePlayers, AModelThatIsMissingRefusedOrWithoutACombatantAnswersNone) {
  BattleStageControl* battle = Root();
  engine::testing::LogCapture log;
  // A template that loads but carries no components, so creation gets past the loading and fails
  // at the missing CharacterControl.
  WriteContent("Player/P_Empty.prefab", R"({"name": "P_Empty"})");
  struct Case {
    std::string model;
    std::string logged;
  };
  // The second and third names contain path separators. Followed as a path, the second would lead
  // to Player/P_Hero, which does exist, so not found shows that the name itself was refused. The
  // last case fails one step later and logs another message.
  for (const Case& c : {Case{"P_Nobody", "Player/P_Nobody not found! Create player failed."},
                        Case{"P_/../P_Hero", "Player/P_/../P_Hero not found! Create player failed."},
                        Case{"P_\\P_Hero", "Player/P_\\P_Hero not found! Create player failed."},
                        Case{"P_Empty", "Player/P_Empty CharacterControl not found!"}}) {
    std::shared_ptr<CharacterData> data = Data("39003");
    data->SetModelName(c.model);
    // Create returns none both for a refusal and for no answer at all; this flag proves that the
    // callback did run.
    bool answered = false;
    EXPECT_EQ(Create(battle, data, "X", nullptr, &answered), nullptr) << c.model;
    EXPECT_TRUE(answered) << c.model;
    EXPECT_TRUE(log.Contains(c.logged)) << c.model;
  }
  bool answered = false;
  // Without data there is no model name to load, but the callback still has to come.
  EXPECT_EQ(Create(battle, nullptr, "X", nullptr, &answered), nullptr);
  EXPECT_TRUE(answered) << "no data";
}

TEST_F(BattlePlayers, ASwitchPutsTheStandByHeroWhereTheMainOneStoodFacingTheFocus) {
  BattleStageControl* battle = Root();
  // The component goes on the root, where the switch finds it and hands it the new main player.
  battle->gameObject()->AddComponent<UserControl>();
  auto* camera = engine::GameObject::Create("Camera")->AddComponent<GameCameraControl>();
  battle->GameCameraControl = camera;
  CharacterControl* first = SetUpCombatant("First", "39003");
  CharacterControl* second = SetUpCombatant("Second", "39003");
  first->transform()->SetPosition({5, 0, 5});
  battle->MainPlayerControl = first;
  // Passing the current main player must not make it its own stand-by hero, nor move it.
  battle->SetMainCharacterControl(first, true);
  EXPECT_EQ(battle->HelperControl.get(), nullptr) << "the same hero changes no roles";
  EXPECT_EQ(first->transform()->position(), engine::Vector3(5, 0, 5));
  EXPECT_EQ(battle->GetPlayerCharacterControls(), (std::vector<CharacterControl*>{first}));

  battle->HelperControl = second;
  // Hidden first, like a hero waiting in reserve; the switch has to show it again and hide the
  // other one.
  second->SetChangeCharacterVisible(false);
  CharacterControl* enemy = SetUpCombatant("Enemy", "M_SLIME", CampEnum::ENEMY_CAMP);
  // Straight ahead along z: from (5, 0, 5) to (5, 0, 10) the direction is (0, 0, 1), so the
  // forward vector checked below has a z of 1.
  enemy->transform()->SetPosition({5, 0, 10});
  camera->set_FocusTarget(enemy);
  std::vector<std::pair<CharacterControl*, CharacterControl*>> told;
  battle->ChangeCharacterCallback = [&](CharacterControl* out, CharacterControl* in) { told.emplace_back(out, in); };
  battle->ChangeControlPlayer();
  EXPECT_EQ(battle->MainPlayerControl.get(), second);
  EXPECT_EQ(battle->HelperControl.get(), first);
  EXPECT_EQ(second->transform()->position(), engine::Vector3(5, 0, 5));
  EXPECT_NEAR((second->transform()->rotation() * engine::Vector3::forward()).z, 1.0f, 1e-4f);
  EXPECT_FALSE(first->Visible());
  // Exactly one call is expected, with the outgoing hero first and the incoming one second.
  EXPECT_EQ(told, (std::vector<std::pair<CharacterControl*, CharacterControl*>>{{first, second}}));
  EXPECT_EQ(battle->GetComponent<UserControl>()->CharacterControl.get(), second);
  // The stand-by hero exists but is hidden, so the answer is the main player.
  EXPECT_EQ(battle->NowPlayerControl(), second);

  // The roles have changed by now: first is the stand-by hero, and its death is what blocks the
  // switch back.
  second->CharacterData->DirectSetHP(0);
  first->CharacterData->DirectSetHP(0);
  battle->ChangeControlPlayer();
  EXPECT_EQ(battle->MainPlayerControl.get(), second) << "no switch to a dead hero";
}

TEST_F(BattlePlayers, AutoFightIsAddedOnceAndCounts) {
  BattleStageControl* battle = Root();
  EXPECT_FALSE(battle->IsAutoPlaying());
  battle->DirectStartAutoFight();
  // Called twice on purpose; a second component would show in the count below.
  battle->DirectStartAutoFight();
  EXPECT_TRUE(battle->IsAutoPlaying());
  EXPECT_EQ(battle->gameObject()->GetComponents<AutoFightControl>().size(), 1u);
}

// The start sequence with an application object, a stage and a level.
class BattleStart : public BattlePlayers {
 protected:
  void SetUp() override {
    BattlePlayers::SetUp();
    // Three stages for three situations: 1 names no level design, 2 names L_Named, and 3 asks for
    // the skill list.
    ASSERT_TRUE(SceneStaticData::InitStaticData("ID,LevelDesign,ShowSkillList\n1,,\n2,L_Named,\n3,,1\n", true));
    game = GameControl::Instance();
    game->IsLobbyEnter = true;
    game->StageControl = game->gameObject()->AddComponent<StageControl>();
    // Hands out the fixture's own hero by shared pointer, so a test can alter the data before the
    // start asks for it.
    AppServices::Current().AccountManager.FirstRoleCharacterData = [this] { return hero; };
    // Stands in for the message box. It records the data-error notice and keeps its close
    // callback, so a test decides when the player closes the box.
    AppServices::Current().MessageBoxControl.ShowMessage =
        [this](const std::string& title, const std::string& content, std::function<void(MessageBoxResult)> closed,
               bool, bool) {
          // The application object's own start-up may ask its questions too.
          if (content != "UI_MsgBox_DataError") return;
          notices.push_back(title + "/" + content);
          onClose = std::move(closed);
        };
  }
  // The neighbour hooks are not covered by the base's resets, so they are cleared here first.
  void TearDown() override {
    StageControl::Neighbours = {};
    BattlePlayers::TearDown();
  }

  // Makes the stage current as the stage loader would leave it. Call it before the root starts, as
  // the start reads the stage from here.
  void Enter(const std::string& stageID) {
    game->StageControl->CurrentLevelInfo = std::make_shared<LoadLevelInfo>(stageID);
  }

  GameControl* game = nullptr;
  // Built with the fixture object itself, so before SetUp runs.
  std::shared_ptr<CharacterData> hero = Data("39003");
  std::vector<std::string> notices;
  std::function<void(MessageBoxResult)> onClose;
};

TEST_F(BattleStart, TheStagesBuffsReachTheHeroesAndTheOwnedHeroesTheTeamRecords) {
  auto account = std::make_shared<::AccountData>();
  account->Info->Name = "Ann";
  RoleData role;
  // The ID equals that of the main hero set up below, which is how the hero is matched with a role
  // of the account. Class 2 and level 7 are there to be recognised in the team record.
  role.StaticID = "39003";
  role.Class = 2;
  role.Level = 7;
  account->AddRole(role);
  game->AccountManager->AccountData = account;
  Enter("3");
  // Comes after Enter, which replaces the level info and would discard a buff set earlier.
  game->StageControl->CurrentLevelInfo->BattleBuff->UseATKItem = true;
  std::vector<bool> tutorialPanels;
  BattleSceneServices::Current().ShowTeachingPanel = [&](bool hideTip) { tutorialPanels.push_back(hideTip); };

  BattleStageControl* battle = Root();
  battle->MainPlayerControl = SetUpCombatant("Main", "39003");
  // The account has no role with this ID, so the second team record must stay empty while the hero
  // still receives the buff.
  battle->HelperControl = SetUpCombatant("StandBy", "H_BIG");
  battle->InitPlayerBuffFromLevelInfo();
  ASSERT_TRUE(battle->StageMissionControl->P1);
  EXPECT_EQ(battle->StageMissionControl->P1->Name, "Ann");
  EXPECT_EQ(battle->StageMissionControl->P1->ID, "39003");
  EXPECT_EQ(battle->StageMissionControl->P1->Class, 2);
  EXPECT_EQ(battle->StageMissionControl->P1->Lv, 7);
  EXPECT_FALSE(battle->StageMissionControl->P2) << "a hero the account does not own leaves its record empty";
  // Inside this loop hero means the loop's combatant and hides the fixture's member of the same
  // name.
  for (CharacterControl* hero : {battle->MainPlayerControl.get(), battle->HelperControl.get()}) {
    ASSERT_TRUE(hero->CharacterData->BattleBuff);
    EXPECT_TRUE(hero->CharacterData->BattleBuff->UseATKItem);
  }

  // Stage 3 has ShowSkillList set, so the hook is called once, and its argument false leaves the
  // skill tip visible.
  battle->InitLevelInfoSetting();
  EXPECT_EQ(tutorialPanels, (std::vector<bool>{false})) << "the skill list opens the tutorial panel";
}

TEST_F(BattleStart, TheStagesTimedStarConditionsOpenTheirWindows) {
  // Value becomes the window's time and StrValue its target: 5 and 10 for TimeKill. The target
  // lots is no number, so TimeHurt gets no window although its time of 3 is valid.
  ASSERT_TRUE(StarConditionStaticData::InitStaticData(
      "SceneID,Star,DescKey,FunctionKey,Value,StrValue\n3,1,D,TimeKill,5,10\n3,2,D,TimeHurt,3,lots\n", true));
  Enter("3");
  BattleStageControl* battle = Root();
  battle->MainPlayerControl = SetUpCombatant("Main", "39003");
  battle->InitLevelInfoSetting();
  // Cleared before the checks, because a failing assertion leaves the test at once and the rows
  // would stay for the tests that follow.
  StarConditionStaticData::ClearStaticData();
  ASSERT_TRUE(battle->StageMissionControl->TimeKill);
  EXPECT_EQ(battle->StageMissionControl->TimeKill->Time, 5);
  EXPECT_EQ(battle->StageMissionControl->TimeKill->TargetValue, 10);
  EXPECT_FALSE(battle->StageMissionControl->TimeHurt) << "a target that is no number opens no window";
}

TEST_F(BattleStart, TheStartReachesTheFirstWavesWithAnEmptyWaveList) {
  Enter("1");
  auto* sceneLevel = engine::GameObject::Create("SceneLevel")->AddComponent<LevelDesignControl>();
  sceneLevel->IsShowPauseUI = false;
  engine::GameObject* born = engine::GameObject::Create("Born");
  sceneLevel->PlayerBornPosition = born;
  BattleStageControl* battle = StartedBattle();
  // Enough frames for the start to get under way and reach its wait; GameReady is still false.
  Frames(10);
  EXPECT_FALSE(battle->IsGameStart) << "waits for the game to be ready";
  game->GameReady = true;
  // The start loads and creates over many frames, so the test waits for the flag itself and not
  // for a fixed count.
  ASSERT_TRUE(Until([&] { return battle->IsGameStart; }, 600));
  EXPECT_EQ(battle->LevelDesignControl.get(), sceneLevel) << "an empty level-design name keeps the scene's";
  ASSERT_NE(battle->MainPlayerControl.get(), nullptr);
  EXPECT_EQ(battle->MainPlayerControl->gameObject()->name(), "MainPlayer");
  EXPECT_EQ(born->transform()->position(), engine::Vector3(2, 0, -2)) << "the marker moves aside";
  EXPECT_GT(battle->GameStartTime, 0.0f);
  // The start time is taken from the game clock, so it can be no later than now.
  EXPECT_LE(battle->GameStartTime, engine::Time::time());
  EXPECT_EQ(game->CurrentGameState(), GameControl::GameState::BattleState);
  EXPECT_TRUE(BattleStageControl::IsBattleGameing());
  EXPECT_TRUE(notices.empty()) << "no data-error notice";
  EXPECT_EQ(battle->BattleHUDControl.get(), nullptr) << "no HUD template: the battle goes on without one";

  // The next lines go through this reference, so the test must stop here if it is empty.
  ASSERT_NE(battle->PreloadPrefab.get(), nullptr);
  EXPECT_EQ(battle->PreloadPrefab->name(), "Preload Prefab");
  EXPECT_EQ(battle->PreloadPrefab->transform()->position(), engine::Vector3(10000, 10000, 10000));
  EXPECT_TRUE(battle->PreloadPrefab->activeSelf());
  // The holder is active right after the start and is only switched off later, hence a second
  // wait.
  EXPECT_TRUE(Until([&] { return !battle->PreloadPrefab->activeSelf(); }, 400)) << "put away 5 s after the start";
}

TEST_F(BattleStart, ANamedLevelDesignReplacesTheScenesAndNoSecondSurvives) {
  // The smallest template that will do: a name and a LevelDesignControl, created by its registered
  // type name.
  WriteContent("LevelDesign/L_Named.prefab", R"({"name": "L_Named", "components": [{"type": "LevelDesignControl"}]})");
  Enter("2");
  auto* sceneLevel = engine::GameObject::Create("SceneLevel")->AddComponent<LevelDesignControl>();
  engine::Ref<LevelDesignControl> sceneRef = sceneLevel;
  // A second level design besides the scene's own, to show that the named one replaces every other
  // and not just the first found.
  engine::GameObject::Create("Stray")->AddComponent<LevelDesignControl>();
  BattleStageControl* battle = Root();
  LevelDesignControl* made = nullptr;
  bool done = false;
  // Runs this one step of the start on a root whose own start is stopped, so no hero or loading
  // screen is involved.
  battle->StartCoroutine(battle->CoCreateLevelDesign([&](LevelDesignControl* level) {
    made = level;
    done = true;
  }));
  ASSERT_TRUE(Until([&] { return done; }, 60));
  // One more frame lets the replaced level designs go before they are counted.
  Frames(1);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->gameObject()->name(), "L_Named");
  EXPECT_FALSE(sceneRef);
  // The search includes inactive objects, so a level design that was merely switched off would
  // also be found.
  EXPECT_THAT(engine::GameObject::FindObjectsOfType<LevelDesignControl>(true), ::testing::ElementsAre(made));
}

TEST_F(BattleStart, WithoutALevelDesignTheStartGoesBackToTheLobbyAfterANotice) {
  // Stage 1 names no level design and this scene holds none, so the start has nothing to go on
  // with.
  Enter("1");
  game->GameReady = true;
  engine::testing::LogCapture log;
  BattleStageControl* battle = StartedBattle();
  ASSERT_TRUE(Until([&] { return !notices.empty(); }, 600));
  EXPECT_THAT(notices, ::testing::ElementsAre("UI_MsgBox_Confirm/UI_MsgBox_DataError"));
  // The level design comes before the main player in the start, so its absence ends things before
  // a hero is made.
  EXPECT_EQ(battle->MainPlayerControl.get(), nullptr);
  // The return to the lobby hangs on the closing of the notice, so the test plays the player's
  // click.
  onClose(MessageBoxResult::Yes);
  EXPECT_TRUE(log.Contains("LoadLevel!!! ID:, Name:lobby"));
}

TEST_F(BattleStart, AMainPlayerThatCannotBeMadeEndsTheStartWithTheNoticeToo) {
  Enter("1");
  // A level design is present this time, so the failure can come from nothing but the hero.
  engine::GameObject::Create("SceneLevel")->AddComponent<LevelDesignControl>();
  // No template of this name is written, so the creation answers none and the start has to give
  // up.
  hero->SetModelName("P_Nobody");
  game->GameReady = true;
  engine::testing::LogCapture log;
  BattleStageControl* battle = StartedBattle();
  ASSERT_TRUE(Until([&] { return !notices.empty(); }, 600));
  EXPECT_THAT(notices, ::testing::ElementsAre("UI_MsgBox_Confirm/UI_MsgBox_DataError"));
  // Giving up at this point must leave the battle unstarted, with the level design already in
  // place.
  EXPECT_FALSE(battle->IsGameStart);
  onClose(MessageBoxResult::Yes);
  EXPECT_TRUE(log.Contains("LoadLevel!!! ID:, Name:lobby"));
}

}  // namespace
