/*
 * Checks which level flow is chosen for a stage and that the room flow only passes endings on.
 * Each test names the stage being played and then lets the level create its policy or set itself
 * up, with the hooks installed by the rooms. A recording battle policy shows what reached the
 * room.
 */
#include "online/rooms/policies/RoomNetLevelDesignPolicy.h"

#include "battle/scene/LevelDesignControl.h"
#include "battle/stage/LoadLevelInfo.h"
#include "online/rooms/OnlineRooms.h"
#include "online/rooms/testing/RoomBattleFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

namespace {

using room_testing::RoomBattleTest;
using ::testing::ElementsAre;

// A room battle's level with the rooms' own hooks installed: the scene row
// of the stage being played decides which flow the level gets.
class RoomLevelFlowTest : public RoomBattleTest {
 protected:
  // The hooks are static, so those of earlier tests are cleared before the rooms install theirs.
  // The two scene rows differ in type and activity: 1201 has 5 and "R1", 4 has 4 and none.
  void SetUp() override {
    RoomBattleTest::SetUp();
    LevelDesignControl::Services = {};
    LevelDesignPolicy::Services = {};
    OnlineRooms::Install();
    ASSERT_TRUE(SceneStaticData::InitStaticData(
        "ID,Name,LevelName,SceneType,Activity\n1201,S_1201,battle_forest,5,R1\n4,S_4,battle_forest,4,\n", true));
    level = engine::GameObject::Create("Level")->AddComponent<LevelDesignControl>();
    battle->LevelDesignControl = level;
  }
  // Clears the static hooks again, so that the next test does not inherit them.
  void TearDown() override {
    LevelDesignControl::Services = {};
    LevelDesignPolicy::Services = {};
    RoomBattleTest::TearDown();
  }
  // Has to come before the level creates its policy, which depends on the current stage.
  void Play(const std::string& inStage) { Stage().CurrentLevelInfo = std::make_shared<LoadLevelInfo>(inStage); }

  LevelDesignControl* level = nullptr;
};

TEST_F(RoomLevelFlowTest, TheLevelsEndingsGoToTheRoomsPolicyAndEndNothingHere) {
  int failPanels = 0;
  // Set after SetUp, which clears the hooks, so a fail panel shown by the level itself would be
  // counted.
  LevelDesignPolicy::Services.EndGameFailShowPanel = [&failPanels] { ++failPanels; };
  StartBattle();
  Play("1201");
  level->CreatePolicy();
  ASSERT_NE(dynamic_cast<RoomNetLevelDesignPolicy*>(level->LevelDesignPolicy.get()), nullptr);
  battle->IsGameStart = true;
  level->OnTimeUp();
  level->OnPlayerDead();
  level->OnWaveFail(MissionComplateType::Fail_NpcDead);
  level->OnWaveCompleted();
  // The calls arrive in order, three failures and one completion; the reason of the third does not
  // show.
  EXPECT_THAT(policy->levelOvers, ElementsAre(false, false, false, true));
  // A few frames pass so that a delayed ending would show as well.
  Frames(5);
  EXPECT_FALSE(battle->IsEndGame) << "the room ends the battle";
  EXPECT_EQ(failPanels, 0);
}

TEST_F(RoomLevelFlowTest, AStoryStageAndAStageOutsideARoomKeepTheirOwnFlow) {
  StartBattle();
  Play("4");
  level->CreatePolicy();
  EXPECT_NE(dynamic_cast<StoryLevelDesignPolicy*>(level->LevelDesignPolicy.get()), nullptr);
  // Without the network manager, stage 1201 no longer gets the room flow but the normal one.
  RoomNetworkManager::DestoryInstance();
  Frames(1);
  Play("1201");
  level->CreatePolicy();
  EXPECT_NE(dynamic_cast<NormalLevelDesignPolicy*>(level->LevelDesignPolicy.get()), nullptr);
}

// There is a room here but no battle policy in it, so the flow is built by hand and must get
// through both calls without one.
TEST_F(RoomLevelFlowTest, WithoutAPolicyTheFlowDoesNothing) {
  lobby->RoomInfo = GNET::RoomInfo{"11", "1201"};
  manager->LobbyControl.reset();
  manager->RoomControl = std::make_shared<::RoomControl>(*lobby);
  RoomNetLevelDesignPolicy flow(level);
  flow.OnTimeUp();
  flow.OnWaveCompleted();
  EXPECT_EQ(policy, nullptr);
}

// The level's set-up in a room starts the helpers and then tells the room,
// which chooses its policy.
TEST_F(RoomLevelFlowTest, TheLevelsSetUpTellsTheRoom) {
  lobby->RoomInfo = GNET::RoomInfo{"11", "1201"};
  manager->LobbyControl.reset();
  manager->RoomControl = std::make_shared<::RoomControl>(*lobby);
  Play("1201");
  level->IsShowPauseUI = false;
  level->LimitTime = 0;
  level->Init();
  // The room's choice may take some frames, so it is waited for.
  ASSERT_TRUE(Until([this] { return policy != nullptr; }));
  EXPECT_EQ(Room().BattlePolicy, policy);
  EXPECT_FALSE(battle->IsGameStart) << "the room's policy starts the game";
}

}  // namespace
