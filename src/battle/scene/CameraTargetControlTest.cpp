/*
 * Drives target picking through a small battle: enemies are placed at chosen spots,
 * SelectNewTarget, OnTargetViewClick or DirectSetSelect is called, and the camera's focus, its
 * aimed heading or the HUD's boss is read back. The fixture builds stage, level, hero and camera,
 * then runs a frame before taking the picker out of the camera control. The picker keeps state
 * between requests, the set of enemies already chosen and the time its cycle began, so the order
 * of calls within a test matters and some tests reset that state by hand.
 */
#include "battle/characters/CharacterControl.h"
#include "battle/characters/testing/CombatantFixture.h"
#include "battle/hud/BattleHUDControl.h"
#include "battle/scene/BattleStageControl.h"
#include "battle/scene/CameraTargetControl.h"
#include "battle/scene/GameCameraControl.h"
#include "battle/scene/LevelDesignControl.h"
#include "battle/scene/TransferPointControl.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Time.h"
#include "hero/model/CharacterData.h"
#include "tables/catalogue/PublicVariableStaticData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

namespace {

// A main hero at the origin facing +z, a camera at its head looking the same
// way (so what is ahead is in view and what is behind is not), and a reach
// of 10 units (the design holds its square).
class TargetPicking : public combatant_testing::CombatantTest {
 protected:
  void SetUp() override {
    CombatantTest::SetUp();
    // The limit is compared with squared distances: an enemy 8 units away measures 64 and is in
    // reach, one 15 away measures 225 and is not.
    ASSERT_TRUE(PublicVariableStaticData::InitStaticData("VARIABLE,VALUE,SValue,Comment\nSelectTargetDistance,100,,\n",
                                                         true));
    battle = MakeBattle();
    MakeGround();
    level = engine::GameObject::Create("Level")->AddComponent<LevelDesignControl>();
    battle->LevelDesignControl = level;
    hero = SetUpCombatant("Main", "39003");
    battle->MainPlayerControl = hero;
    engine::GameObject* object = engine::GameObject::Create("BattleCamera");
    object->transform()->SetPosition({0, 1, 0});
    object->AddComponent<engine::Camera>();
    camera = object->AddComponent<GameCameraControl>();
    battle->GameCameraControl = camera;
    Frames(1);
    // Points at a member of the camera component, so it is valid only while that component lives.
    picker = &camera->CameraTargetControl;
  }

  CharacterControl* Enemy(const std::string& name, engine::Vector3 at) {
    CharacterControl* enemy = SetUpCombatant(name, "M_SLIME", CampEnum::ENEMY_CAMP);
    enemy->transform()->SetPosition(at);
    return enemy;
  }
  // Rounds instead of truncating, so a quotient that lands just below a whole number does not lose
  // a frame.
  void Seconds(float seconds) { Frames(static_cast<int>(std::lround(seconds / kFrame))); }

  // Degrees of the heading aimed at, -180 to 180.
  float Heading() const {
    // With x as the first argument, +z reads 0 and +x reads 90; the exit at (10, 0, 0) seen from
    // the origin therefore gives 90.
    const engine::Vector3 forward = camera->TargetQuaternion * engine::Vector3::forward();
    return std::atan2(forward.x, forward.z) * engine::Mathf::Rad2Deg;
  }

  BattleStageControl* battle = nullptr;
  LevelDesignControl* level = nullptr;
  CharacterControl* hero = nullptr;
  GameCameraControl* camera = nullptr;
  CameraTargetControl* picker = nullptr;
};

TEST_F(TargetPicking, RequestsCycleByDistanceAndStartAgainWithoutTheFocus) {
  // Created farthest first, so creation order cannot pass for distance order. The squared
  // distances are 64, 9 and 26.
  CharacterControl* far = Enemy("Far", {0, 0, 8});
  CharacterControl* near = Enemy("Near", {0, 0, 3});
  CharacterControl* mid = Enemy("Mid", {1, 0, 5});
  ASSERT_TRUE(near->IsInCameraView() && mid->IsInCameraView() && far->IsInCameraView());
  // One request a second: the fourth finds everyone chosen and starts
  // again, the focus excluded; the one after 5 s starts a new cycle.
  const std::vector<CharacterControl*> expected{near, mid, far, near, mid};
  // Starts the cycle's clock now, so the five requests fall about 0 to 4 seconds into it.
  picker->EnemyTargetResetTime = engine::Time::time();
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_TRUE(picker->SelectNewTarget()) << i;
    EXPECT_EQ(camera->FocusTarget(), expected[i]) << "request " << i;
    Seconds(1);
  }
  Seconds(2);
  ASSERT_GT(engine::Time::time() - picker->EnemyTargetResetTime, CameraTargetControl::kCycleSeconds);
  // Mid holds the focus here. The new cycle forgets near and far but keeps mid as chosen, so near
  // comes first and then far, although mid is closer than far.
  EXPECT_TRUE(picker->SelectNewTarget());
  EXPECT_EQ(camera->FocusTarget(), near) << "a new cycle from the nearest but the focus";
  EXPECT_TRUE(picker->SelectNewTarget());
  EXPECT_EQ(camera->FocusTarget(), far) << "the old focus stays chosen";
}

TEST_F(TargetPicking, AnEnemyOutOfViewComesFirstOnlyWhenNoneInViewIsInReach) {
  struct Case {
    float aheadAt;
    bool behindFirst;
  };
  std::vector<CharacterControl*> earlier;
  // At 5 the enemy ahead is in view and in reach, so it beats the nearer one behind. At 15 it is
  // out of reach and the one behind, at 2, goes first; the one ahead still follows, so reach sets
  // the order and does not exclude.
  for (const Case& c : {Case{5, false}, Case{15, true}}) {
    // The first case's enemies are killed and the chosen set and focus emptied, so the second case
    // starts with its own two enemies as candidates.
    for (CharacterControl* gone : earlier) gone->CharacterData->DirectSetHP(0);
    picker->EnemyTagetSet.clear();
    camera->set_FocusTarget(nullptr);
    CharacterControl* behind = Enemy("Behind", {0, 0, -2});
    CharacterControl* ahead = Enemy("Ahead", {0, 0, c.aheadAt});
    ASSERT_FALSE(behind->IsInCameraView());
    ASSERT_TRUE(ahead->IsInCameraView());
    EXPECT_TRUE(picker->SelectNewTarget());
    EXPECT_EQ(camera->FocusTarget(), c.behindFirst ? behind : ahead) << c.aheadAt;
    EXPECT_TRUE(picker->SelectNewTarget());
    EXPECT_EQ(camera->FocusTarget(), c.behindFirst ? ahead : behind) << "the other one next";
    earlier = {behind, ahead};
  }
}

TEST_F(TargetPicking, WithNoEnemyLeftTheCameraFacesTheExitOnceTheCycleIsEmpty) {
  auto* exit = engine::GameObject::Create("Exit")->AddComponent<TransferPointControl>();
  exit->transform()->SetPosition({10, 0, 0});
  auto* closed = engine::GameObject::Create("Closed")->AddComponent<TransferPointControl>();
  closed->transform()->SetPosition({-10, 0, 0});
  // Listed first but inactive: taking it would turn the camera to -90, not 90.
  closed->gameObject()->SetActive(false);
  level->TransferPointControls = {closed, exit};

  EXPECT_TRUE(picker->SelectNewTarget()) << "nothing chosen lately, no focus: the exit";
  EXPECT_NEAR(Heading(), 90, 1e-3);

  CharacterControl* enemy = Enemy("Enemy", {0, 0, 3});
  EXPECT_TRUE(picker->SelectNewTarget());
  EXPECT_EQ(camera->FocusTarget(), enemy);
  // The dead enemy's pick is still in the chosen set, and that is what keeps the next request from
  // turning to the exit.
  enemy->CharacterData->DirectSetHP(0);
  camera->set_FocusTarget(nullptr);
  // A heading of -45 differs from both the exit's 90 and the initial 0, so the fallback to the
  // hero's heading can be recognised.
  hero->transform()->SetRotation(engine::Quaternion::Euler(0, -45, 0));
  picker->OnTargetViewClick();
  EXPECT_EQ(camera->FocusTarget(), nullptr);
  EXPECT_NEAR(Heading(), -45, 1e-3) << "the cycle held a pick: no exit, the hero's heading";
  EXPECT_TRUE(picker->SelectNewTarget()) << "the cycle was emptied";
  EXPECT_NEAR(Heading(), 90, 1e-3);

  exit->gameObject()->SetActive(false);
  EXPECT_FALSE(picker->SelectNewTarget()) << "no active exit";
}

TEST_F(TargetPicking, ABossPickedIsShownByTheHUDAndADirectPickCountsAsChosen) {
  battle->BattleHUDControl = engine::GameObject::Create("HUD")->AddComponent<BattleHUDControl>();
  CharacterControl* minion = Enemy("Minion", {0, 0, 3});
  CharacterControl* boss = Enemy("Boss", {0, 0, 6});
  // The boss stands at 6, behind the minion at 3, so the first request takes the minion and the
  // second the boss.
  boss->IsBoss = true;
  EXPECT_TRUE(picker->SelectNewTarget());
  EXPECT_EQ(battle->BattleHUDControl->Boss(), nullptr) << "a minion is not shown";
  EXPECT_TRUE(picker->SelectNewTarget());
  EXPECT_EQ(camera->FocusTarget(), boss);
  EXPECT_EQ(battle->BattleHUDControl->Boss(), boss);

  // With the earlier picks forgotten, the nearer minion is passed over in the next request on
  // account of the direct pick alone.
  picker->EnemyTagetSet.clear();
  picker->DirectSetSelect(minion);
  EXPECT_EQ(camera->FocusTarget(), minion);
  EXPECT_TRUE(picker->SelectNewTarget());
  EXPECT_EQ(camera->FocusTarget(), boss) << "the direct pick was counted";
}

TEST_F(TargetPicking, WithoutACameraNothingIsChosen) {
  Enemy("Enemy", {0, 0, 3});
  // Built outside any camera control, so it has no camera to steer; both calls must return without
  // touching the fixture's camera.
  CameraTargetControl loose;
  EXPECT_FALSE(loose.SelectNewTarget());
  loose.OnTargetViewClick();
  EXPECT_EQ(camera->FocusTarget(), nullptr);
}

}  // namespace
