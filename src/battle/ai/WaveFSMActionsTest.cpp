#include "battle/ai/WaveOffFSMAction.h"
#include "battle/ai/WaveOnFSMAction.h"

#include "battle/ai/testing/AIGraphFixture.h"
#include "battle/scene/BattleStageControl.h"
#include "battle/scene/LevelDesignControl.h"
#include "battle/scene/WaveControl.h"
#include "engine/testing/LogCapture.h"
#include "online/rooms/sync/NetworkControl.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace ai_testing;

// The wave actions of a runner without a graph, against a level with one
// wave "W" and a main player in a room.
class WaveFSMActionTest : public AIGraphTest {
 protected:
  void SetUp() override {
    AIGraphTest::SetUp();
    battle = MakeBattle();
    battle->LevelDesignControl = engine::GameObject::Create("Level")->AddComponent<LevelDesignControl>();
    wave = engine::GameObject::Create("W")->AddComponent<WaveControl>();
    wave->LevelDesign = battle->LevelDesignControl;
    battle->WaveMap()["W"] = wave;
    self = Monster("Caller");
    ai = Runner(self, nullptr);
    ai->OperateCharacter = self;

    player = Monster("Player", {50, 0, 0}, CampEnum::PLAYER_CAMP);
    battle->MainPlayerControl = player;
    auto* net = player->gameObject()->AddComponent<GNetCharacter>();
    net->NetSkillCharacter = player->gameObject()->AddComponent<GNetSkillCharacter>();
    player->GNetCharacter = net;

    WaveOnFSMAction::Services.CmdEnableWave = [](GNetSkillCharacter&, bool on, const std::string& name,
                                                 const std::string& reference) {
      g_Events.push_back("enable:" + std::string(on ? "on:" : "off:") + name + ":" + reference);
    };
  }
  void TearDown() override {
    WaveOnFSMAction::Services = {};
    WaveOffFSMAction::Services = {};
    AIGraphTest::TearDown();
  }

  static void GiveNetID(CharacterControl* c, const std::string& id) {
    c->gameObject()->AddComponent<GNET::NetworkControl>()->NetObjectID = id;
    auto* net = c->gameObject()->AddComponent<GNetCharacter>();
    c->GNetCharacter = net;
  }

  // Starts the action and steps until it ends; the seconds it took.
  float RunToEnd(FSMAction& action) {
    // A step left over from the last run would start the action again.
    ai->CoroutineManager->StopAllCoroutine();
    ai->NowAction = &action;
    action.StartAction(*ai);
    int frames = 0;
    while (ai->NowAction == &action && frames < 120) {
      Frames(1);
      ++frames;
    }
    EXPECT_NE(ai->NowAction, &action) << "the action never ended";
    return frames * kFrame;
  }

  BattleStageControl* battle = nullptr;
  WaveControl* wave = nullptr;
  CharacterControl* self = nullptr;
  CharacterControl* player = nullptr;
  FSMAIControl* ai = nullptr;
};

TEST_F(WaveFSMActionTest, NearTargetWithNobodyAroundMakesTheCallerTargetAndReference) {
  Monster("Ally", {3, 0, 0});
  player->CharacterData->DirectSetHP(0);
  GiveNetID(self, "net-7");
  wave->IsDestoryWave = true;
  wave->InSituBorn = true;
  WaveOnFSMAction on;
  on.WaveName = "W";
  on.BornPosition = WaveOnFSMAction::BornType::NearTarget;
  engine::testing::LogCapture log;
  const float seconds = RunToEnd(on);
  EXPECT_GE(seconds, 0.1f);
  EXPECT_LT(seconds, 0.2f);
  EXPECT_EQ(ai->Target_NoAuto(), self);
  EXPECT_EQ(wave->BornPositionReference.get(), self->gameObject());
  EXPECT_FALSE(wave->InSituBorn);
  EXPECT_FALSE(wave->IsDestoryWave);
  EXPECT_EQ(log.Count("StartWave[W]"), 1) << "an idle wave is started";
  EXPECT_EQ(g_Events, (std::vector<std::string>{"enable:on:W:net-7"}));
}

TEST_F(WaveFSMActionTest, ARunningWaveOnlyTakesTheNewPlacementAndTheSwitchIsStillSent) {
  struct Case {
    WaveOnFSMAction::BornType born;
    bool inSitu;
    bool keepsOldReference;
    bool selfReference;
  };
  const Case cases[] = {
      {WaveOnFSMAction::BornType::NearSelf, false, false, true},
      {WaveOnFSMAction::BornType::RespawnInPlace, true, true, false},
      {WaveOnFSMAction::BornType::BornPoint, false, false, false},
  };
  engine::GameObject* old = engine::GameObject::Create("Marker");
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.born));
    g_Events.clear();
    wave->WaveEnable = true;
    wave->BornPositionReference = old;
    engine::testing::LogCapture log;
    WaveOnFSMAction on;
    on.WaveName = "W";
    on.BornPosition = c.born;
    RunToEnd(on);
    EXPECT_EQ(wave->InSituBorn, c.inSitu);
    engine::GameObject* expected = c.keepsOldReference ? old : c.selfReference ? self->gameObject() : nullptr;
    EXPECT_EQ(wave->BornPositionReference.get(), expected);
    EXPECT_EQ(log.Count("StartWave["), 0) << "no restart";
    EXPECT_EQ(g_Events, (std::vector<std::string>{"enable:on:W:"})) << "no network part on the reference";
  }
}

TEST_F(WaveFSMActionTest, ADeadCallerOrAMissingWaveLeavesTheLevelAlone) {
  WaveOnFSMAction missing;
  missing.WaveName = "Nope";
  EXPECT_GE(RunToEnd(missing), 0.1f) << "a missing wave still waits before ending";
  EXPECT_TRUE(g_Events.empty());

  self->CharacterData->DirectSetHP(0);
  wave->IsDestoryWave = true;
  WaveOnFSMAction on;
  on.WaveName = "W";
  on.BornPosition = WaveOnFSMAction::BornType::NearSelf;
  RunToEnd(on);
  EXPECT_TRUE(wave->IsDestoryWave);
  EXPECT_FALSE(wave->WaveEnable);
  EXPECT_EQ(wave->BornPositionReference.get(), nullptr);
  EXPECT_TRUE(g_Events.empty());
}

TEST_F(WaveFSMActionTest, WaveOffStopsTheWaveAndUsesTheOlderPathOnlyWhenTheWaveStaysOn) {
  NetCharacter* older = player->gameObject()->AddComponent<NetCharacter>();
  WaveOffFSMAction::Services.MainCharacter = [older] { return older; };
  WaveOffFSMAction::Services.CallCmdEnableWave = [](NetCharacter&, bool on, const std::string& name,
                                                    const std::string& reference) {
    g_Events.push_back("older:" + std::string(on ? "on:" : "off:") + name + ":" + reference);
  };
  WaveOffFSMAction off;
  off.WaveName = "W";

  wave->WaveEnable = true;
  EXPECT_GE(RunToEnd(off), 0.1f);
  EXPECT_FALSE(wave->WaveEnable);
  EXPECT_TRUE(wave->WaveFinish);
  EXPECT_TRUE(g_Events.empty());

  wave->WaveFinish = false;
  RunToEnd(off);
  EXPECT_TRUE(wave->WaveFinish) << "an idle wave is still marked finished";
  EXPECT_TRUE(g_Events.empty());

  wave->WaveEnable = true;
  wave->gameObject()->SetActive(false);
  RunToEnd(off);
  EXPECT_TRUE(wave->WaveEnable);
  EXPECT_EQ(g_Events, (std::vector<std::string>{"older:off:W:"}));

  g_Events.clear();
  WaveOffFSMAction::Services.MainCharacter = [] { return static_cast<NetCharacter*>(nullptr); };
  RunToEnd(off);
  EXPECT_TRUE(g_Events.empty()) << "that path is not in use";
}

}  // namespace
