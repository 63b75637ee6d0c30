/*
 * Runs the game's whole install step, then calls the filled hooks directly and checks what each
 * does to the level, the expedition's rate, the tower layer or the callback. The hooks and the
 * selected layer are process-wide, so the fixture resets them before and after each test to keep
 * one test's install out of the next.
 */
#include "events/screens/activities/ActivityScreens.h"

#include "app/GameControl.h"
#include "app/GameServices.h"
#include "app/testing/AppTestFixture.h"
#include "battle/hud/results/EndGameFailUIControl.h"
#include "battle/scene/BattleSceneServices.h"
#include "battle/scene/LevelDesignControl.h"
#include "battle/stage/StageEntryServices.h"
#include "engine/core/GameObject.h"
#include "events/ExpeditionManager.h"
#include "events/UnlimitedTowerManager.h"
#include "events/activities/ExpeditionBattleControl.h"
#include "foundation/core/HookRegistry.h"
#include "startup/AccountManager.h"

#include <gtest/gtest.h>

namespace {

class ActivityInstallTest : public app_testing::AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    HookRegistry::ResetAll();
    StageEntryServices::Reset();
    UnlimitedTowerManager::SelectTowerLayer = 0;
  }
  void TearDown() override {
    HookRegistry::ResetAll();
    StageEntryServices::Reset();
    UnlimitedTowerManager::SelectTowerLayer = 0;
    AppTest::TearDown();
  }
};

TEST_F(ActivityInstallTest, TheGamesInstallPlugsTheExpeditionIntoTheBattleAndTheTeamPanel) {
  GameServices::Install();
  GameControl* game = GameControl::Instance();

  auto* level = engine::GameObject::Create("Level")->AddComponent<LevelDesignControl>();
  ASSERT_TRUE(LevelDesignControl::Services.CreateExpeditionPolicy);
  std::shared_ptr<ILevelDesignPolicy> policy = LevelDesignControl::Services.CreateExpeditionPolicy(*level);
  ASSERT_NE(policy, nullptr);
  auto* control = level->gameObject()->GetComponent<ExpeditionBattleControl>();
  ASSERT_NE(control, nullptr);
  EXPECT_EQ(level->ExpeditionBattleControl.get(), control) << "the level names its controller, not its type";

  // Held by reference, so both calls below go through the same installed hook; the second must see
  // the record added in between, which shows that the hook looks it up on each call.
  const auto& rate = StageEntryServices::Current().ExpeditionManager.GetRoleHPRateByScene;
  ASSERT_TRUE(rate);
  EXPECT_FLOAT_EQ(rate(16, "2"), 0.0f) << "no record yet";
  // A stored 40 comes back as 0.6, that is 1 - 40/100: the map counts health lost in percent, not
  // health left.
  game->AccountManager->ExpeditionManager->ExpeditionData.emplace().Info.PlayerHpMap["2"] = 40;
  EXPECT_FLOAT_EQ(rate(16, "2"), 0.6f);
  EXPECT_TRUE(StageEntryServices::Current().ExpeditionManager.SetSceneInfo);

  ASSERT_TRUE(BattleSceneServices::Current().SetSelectTowerLayer);
  BattleSceneServices::Current().SetSelectTowerLayer(3);
  EXPECT_EQ(UnlimitedTowerManager::SelectTowerLayer, 3);

  const auto& reopen = EndGameFailUIControl::Services.DayActivityShowPanel;
  ASSERT_TRUE(reopen);
  bool finished = false;
  // The flag is read on the next line, so the callback has to run before reopen returns.
  reopen("no-such-activity", [&] { finished = true; });
  EXPECT_TRUE(finished) << "an unknown activity opens nothing, and the lobby's replay goes on";
}

}  // namespace
