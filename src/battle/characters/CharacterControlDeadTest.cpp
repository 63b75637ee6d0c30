/*
 * Drives combatants to their death and checks what follows: statuses and AI tasks end, the wave,
 * the countdown and the level hear of it, the body fades, and a dead main player is handed over or
 * offered a revive. The DeathTest fixture builds the battle with its HUD and level control; Kill
 * starts a death and AfterDeadTime steps past the delay before the fade. The last two tests cover
 * reactions to the dead state and to animator states that need no Kill.
 */
#include "battle/characters/CharacterControl.h"

#include "app/GameControl.h"
#include "battle/characters/DeadDestoryControl.h"
#include "battle/characters/testing/CombatantFixture.h"
#include "battle/hud/BattleHUDControl.h"
#include "battle/hud/ReviveUIControl.h"
#include "battle/model/StageMissionControl.h"
#include "battle/scene/LevelDesignControl.h"
#include "battle/scene/WaveControl.h"
#include "battle/stage/StageControl.h"
#include "engine/physics/Collider.h"
#include "engine/render/DissolveTimer.h"
#include "engine/runtime/Time.h"
#include "online/rooms/LobbyControl.h"
#include "online/rooms/RoomNetworkManager.h"
#include "online/rooms/sync/RoomControl.h"
#include "online/rooms/testing/TestPolicy.h"

#include <gtest/gtest.h>

namespace {

using combatant_testing::CombatantTest;

// Shows whether a task was stopped: started on the AI before the death, it would set the flag
// after one second of game time, so a flag still false after longer than that means it never
// resumed.
engine::Task LaterSets(bool* outDone) {
  co_yield engine::WaitForSeconds{1};
  *outDone = true;
}

// Counts the player deaths the level hands on.
class CountingPolicy : public ILevelDesignPolicy {
 public:
  int playerDead = 0;
  void OnTimeUp() override {}
  void OnPlayerDead() override { ++playerDead; }
  void OnWaveFail(MissionComplateType) override {}
  void OnWaveCompleted() override {}
};

class DeathTest : public CombatantTest {
 protected:
  void SetUp() override {
    CombatantTest::SetUp();
    // The count of shown revive panels is static and outlives a test, so it is reset both here and
    // in TearDown.
    ReviveUIControl::ResetForTests();
    LoadTable<StatusStaticData>("ID,STACK_TYPE,PERIOD\nST_BURN,1,30\n");
    // S_FREE has a ReviveCount of 5 but a cost of 0, and EachRevivePath expects no panel there: a
    // cost of 0 turns revives off instead of making them free.
    LoadTable<SceneStaticData>("ID,ReviveCost,ReviveCount\nS_PAID,50,2\nS_FREE,0,5\n");
    WriteContent("Materials/Dead.mat", R"({"floats": {"_Dissolve": 0}})");
    MiscSetting::Instance().DeadMaterial = "Materials/Dead";
    battle = MakeBattle();
    battle->IsGameStart = true;
    battle->BattleHUDControl = battle->gameObject()->AddComponent<BattleHUDControl>();
    battle->LevelDesignControl = battle->gameObject()->AddComponent<LevelDesignControl>();
  }
  void TearDown() override {
    ReviveUIControl::ResetForTests();
    CombatantTest::TearDown();
  }

  void PlayStage(const std::string& id) {
    auto* stage = engine::GameObject::Create("Stage")->AddComponent<StageControl>();
    stage->CurrentLevelInfo = std::make_shared<LoadLevelInfo>(id);
    GameControl::Instance()->StageControl = stage;
  }
  // HP goes to zero first, so the death process starts on a combatant that is already dead. Tests
  // that want the dead state without the process call DirectSetHP alone.
  static void Kill(CharacterControl* c) {
    c->CharacterData->DirectSetHP(0);
    c->StartDeadProcess();
  }
  static engine::SkinnedMeshRenderer* BodyOf(CharacterControl* c) {
    return c->gameObject()->GetComponentsInChildren<engine::SkinnedMeshRenderer>(true)[0];
  }
  static bool Faded(CharacterControl* c) {
    return BodyOf(c)->gameObject()->GetComponent<engine::DissolveTimer>() != nullptr;
  }
  // Past DeadTime (3 s).
  void AfterDeadTime() { Frames(35, 0.1f); }

  BattleStageControl* battle = nullptr;
};

TEST_F(DeathTest, TheDeathTaskClearsTellsAndStopsThenFadesAMonsterAfterDeadTime) {
  CharacterControl* slime = MakeCombatant("Slime");
  auto* wave = engine::GameObject::Create("Wave1")->AddComponent<WaveControl>();
  slime->Init(Data("M_SLIME"), CampEnum::ENEMY_CAMP, true);
  slime->WaveControl = wave;
  // The slime is the last monster of the final wave.
  wave->IsFinalWave = true;
  wave->LevelDesign = battle->LevelDesignControl;
  wave->MonsterList.emplace_back(slime);
  auto* ai = slime->gameObject()->AddComponent<FSMAIControl>();
  bool aiRan = false;
  ai->StartCoroutine(LaterSets(&aiRan));
  Frames(1);
  ASSERT_TRUE(slime->CharacterStatusControl->AddStatusNoNetSync(
      std::make_shared<StatusData>(engine::Ref<engine::Component>(), "ST_BURN", "")));
  Frames(1);
  Kill(slime);
  Frames(1);

  EXPECT_TRUE(slime->CharacterData->StatusMap.empty());
  EXPECT_TRUE(battle->LevelDesignControl->IsFinalWaveOver) << "the wave was told";
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.2f) << "the wave plays the last death in slow motion";
  // At a time scale of 0.2, 41 frames of 0.1 s make 0.82 s of game time, just past the end of the
  // slow motion.
  Frames(41, 0.1f);  // its 0.8 s of game time
  ASSERT_FLOAT_EQ(engine::Time::timeScale(), 1);
  Frames(5);
  EXPECT_EQ(StateOf(slime), "Base Layer.Dead.dead");
  // Adds 1.5 s to the 0.82 s already spent, so about 2.4 s of game time have passed since the
  // death: more than the one second LaterSets waits, yet less than the 3 s of DeadTime. Both
  // checks below depend on staying inside that window.
  Frames(15, 0.1f);
  EXPECT_FALSE(aiRan) << "the AI's own tasks stop at death";
  EXPECT_FALSE(Faded(slime)) << "not before DeadTime";

  AfterDeadTime();
  ASSERT_TRUE(Faded(slime));
  EXPECT_EQ(BodyOf(slime)->material()->name, "Dead");
  EXPECT_FLOAT_EQ(BodyOf(slime)->gameObject()->GetComponent<engine::DissolveTimer>()->speed, 2.5f);
  EXPECT_FALSE(AnimatorOf(slime).enabled());
  Frames(3, 0.1f);
  EXPECT_FALSE(BodyOf(slime)->enabled()) << "dissolved to its end, the renderer goes off";
}

TEST_F(DeathTest, AddTimeReachesTheCountdownAtTheMomentOfDeath) {
  CharacterControl* slime = MakeCombatant("Slime");
  slime->AddTime = 5;
  slime->Init(Data("M_SLIME"), CampEnum::ENEMY_CAMP, true);
  auto* countdown = battle->gameObject()->AddComponent<StageTimeControl>();
  battle->LevelDesignControl->StageTimeControl = countdown;
  Frames(1);
  const float before = countdown->LimitTime;
  Kill(slime);
  // No frame runs between Kill and this check, so the 5 seconds have to be added inside the death
  // call and not by a later step of the death task.
  EXPECT_FLOAT_EQ(countdown->LimitTime, before + 5);
}

TEST_F(DeathTest, AKeptBodyKeepsItsMaterialsAndAnimation) {
  CharacterControl* slime = MakeCombatant("Slime");
  slime->DeadBodyVisiable = true;
  slime->Init(Data("M_SLIME"), CampEnum::ENEMY_CAMP, true);
  Kill(slime);
  AfterDeadTime();
  EXPECT_FALSE(Faded(slime));
  EXPECT_TRUE(AnimatorOf(slime).enabled());
}

TEST_F(DeathTest, EachRevivePath) {
  struct Case {
    const char* what;
    bool partnerAlive;
    const char* stage;
    int revivesUsed;
    bool room;
    int handOvers, panels, levelTold;
  };
  // The rows give the order of choice. A living partner wins even with both revives unused; one
  // used of a ReviveCount of 2 leaves one to offer; at 2 of 2 nothing is left and the policy hears
  // OnPlayerDead. The last row has revives to offer too, but the room takes the matter over, so
  // its three counts stay 0.
  const Case cases[] = {
      {"a living partner takes over", true, "S_PAID", 0, false, 1, 0, 0},
      {"a paid revive is offered", false, "S_PAID", 1, false, 0, 1, 0},
      {"2 paid revives of 2 used: the level is told", false, "S_PAID", 2, false, 0, 0, 1},
      {"a stage without revives: the level is told", false, "S_FREE", 0, false, 0, 0, 1},
      {"the room takes the revive over", false, "S_PAID", 0, true, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ReviveUIControl::ResetForTests();
    // The rows share one battle, so its counters and the policy start anew for each; otherwise a
    // hand-over counted in one row would show up in the next.
    battle->BattleHUDControl->ChangeControlPlayerCount = 0;
    auto policy = std::make_shared<CountingPolicy>();
    battle->LevelDesignControl->LevelDesignPolicy = policy;
    battle->StageMissionControl->Revive = c.revivesUsed;
    PlayStage(c.stage);
    CharacterControl* hero = SetUpCombatant("Hero", "39003");
    CharacterControl* partner = SetUpCombatant("Partner", "39003");
    battle->MainPlayerControl = hero;
    battle->HelperControl = partner;
    if (!c.partnerAlive) partner->CharacterData->DirectSetHP(0);
    RoomNetworkManager* room = nullptr;
    if (c.room) {
      // A room whose policy takes every revive over.
      room = engine::GameObject::Create("RoomNetwork")->AddComponent<RoomNetworkManager>();
      GNET::LobbyControl lobby(nullptr, nullptr);
      room->RoomControl = std::make_shared<::RoomControl>(lobby);
      auto revives = std::make_shared<room_testing::RecordingPolicy>();
      revives->takesRevive = true;
      room->RoomControl->BattlePolicy = revives;
      auto* net = hero->gameObject()->AddComponent<GNetCharacter>();
      net->CharacterControl = hero;
      hero->GNetCharacter = net;
    }
    Kill(hero);
    AfterDeadTime();
    EXPECT_EQ(battle->BattleHUDControl->ChangeControlPlayerCount, c.handOvers);
    EXPECT_EQ(ReviveUIControl::ShowCount(), c.panels);
    EXPECT_EQ(policy->playerDead, c.levelTold);
    EXPECT_FALSE(Faded(hero)) << "the main player's body never fades";
    if (c.handOvers) {
      EXPECT_EQ(battle->MainPlayerControl.get(), partner);
    }
    // The battle lets go of both combatants before they are destroyed, and the frame lets the
    // destruction take effect, so the next row meets only its own pair.
    battle->MainPlayerControl.reset();
    battle->HelperControl.reset();
    engine::Destroy(hero->gameObject());
    engine::Destroy(partner->gameObject());
    if (room) engine::Destroy(room->gameObject());
    Frames(1);
  }
}

TEST_F(DeathTest, TheStandByHeroDyingAfterTheMainPlayerFades) {
  CharacterControl* hero = SetUpCombatant("Hero", "39003");
  CharacterControl* partner = SetUpCombatant("Partner", "39003");
  battle->MainPlayerControl = hero;
  battle->HelperControl = partner;
  // The main player is dead by HP alone, so the one death process started here is the partner's.
  // The partner is not MainPlayerControl, so it fades as a monster does and asks for no hand-over.
  hero->CharacterData->DirectSetHP(0);
  Kill(partner);
  AfterDeadTime();
  EXPECT_TRUE(Faded(partner));
  EXPECT_EQ(battle->BattleHUDControl->ChangeControlPlayerCount, 0);
}

TEST_F(DeathTest, AnInactiveCombatantStaysDeadUnchanged) {
  CharacterControl* slime = SetUpCombatant("Slime", "M_SLIME", CampEnum::ENEMY_CAMP);
  slime->gameObject()->SetActive(false);
  Kill(slime);
  AfterDeadTime();
  EXPECT_FALSE(Faded(slime));
}

TEST_F(DeathTest, ARevivalRestoresTheLook) {
  CharacterControl* slime = SetUpCombatant("Slime", "M_SLIME", CampEnum::ENEMY_CAMP);
  Kill(slime);
  // Four seconds cover the 3 s of DeadTime and the whole dissolve, so the renderer is off before
  // Init has to bring it back.
  Frames(40, 0.1f);
  ASSERT_FALSE(BodyOf(slime)->enabled());
  slime->Init(Data("M_SLIME"), CampEnum::ENEMY_CAMP, true);
  Frames(1);
  EXPECT_FALSE(slime->IsDead());
  EXPECT_FALSE(Faded(slime));
  EXPECT_TRUE(BodyOf(slime)->enabled());
  EXPECT_TRUE(AnimatorOf(slime).enabled());
}

TEST_F(DeathTest, CleanUpOfObjectsTiedToADeadCombatant) {
  CharacterControl* slime = SetUpCombatant("Slime", "M_SLIME", CampEnum::ENEMY_CAMP);
  auto* tied = engine::GameObject::Create("Tied")->AddComponent<DeadDestoryControl>();
  tied->CharacterControl = slime;
  auto* loose = engine::GameObject::Create("Loose")->AddComponent<DeadDestoryControl>();
  engine::Ref<engine::GameObject> tiedObject(tied->gameObject());
  engine::Ref<engine::GameObject> looseObject(loose->gameObject());
  Frames(2);
  EXPECT_TRUE(tiedObject);
  // HP alone is enough: the control notices the dead state by itself within two frames, with no
  // StartDeadProcess.
  slime->CharacterData->DirectSetHP(0);
  Frames(2);
  EXPECT_FALSE(tiedObject);
  EXPECT_TRUE(looseObject) << "without a combatant it never goes";
}

TEST_F(DeathTest, DisableColliderKeepsTheAnimatedObjectsOwnCollider) {
  CharacterControl* slime = SetUpCombatant("Slime", "M_SLIME", CampEnum::ENEMY_CAMP);
  engine::GameObject* go = slime->gameObject();
  // Both children are built alike under the combatant, but this one bears the combatant's own
  // name, which sets it apart from Arm and spares its collider.
  auto* own = engine::GameObject::Create("Slime")->AddComponent<engine::BoxCollider>();
  own->transform()->SetParent(go->transform(), false);
  auto* arm = engine::GameObject::Create("Arm")->AddComponent<engine::BoxCollider>();
  arm->transform()->SetParent(go->transform(), false);
  DisableCollider behaviour;
  engine::AnimatorStateInfo info;
  behaviour.OnStateEnter(AnimatorOf(slime), info, 0);
  EXPECT_TRUE(own->enabled());
  EXPECT_FALSE(arm->enabled());
  // Exit switches back on what enter switched off and empties the list, so the next enter starts
  // without leftovers.
  behaviour.OnStateExit(AnimatorOf(slime), info, 0);
  EXPECT_TRUE(arm->enabled());
  EXPECT_TRUE(behaviour.ColliderList.empty());
}

}  // namespace
