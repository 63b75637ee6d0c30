#include "app/AppServices.h"
#include "app/CustomSetting.h"
#include "app/GameServices.h"
#include "battle/characters/CharacterControl.h"
#include "battle/characters/testing/CombatantFixture.h"
#include "battle/scene/BattleStageControl.h"
#include "battle/scene/GameCameraControl.h"
#include "foundation/effects/EffectServices.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class BattleStage : public combatant_testing::CombatantTest {
 protected:
  void TearDown() override {
    EffectServices::Reset();
    CombatantTest::TearDown();
  }
};

TEST_F(BattleStage, CampsGiveTheLayersOfBodiesAndMissiles) {
  EXPECT_EQ(BattleStageControl::GetLayerByCamp(CampEnum::PLAYER_CAMP), 11);
  EXPECT_EQ(BattleStageControl::GetLayerByCamp(CampEnum::ENEMY_CAMP), 9);
  EXPECT_EQ(BattleStageControl::GetLayerByCamp(CampEnum::NONE), 9);
  EXPECT_EQ(BattleStageControl::GetMissileLayerByCamp(CampEnum::PLAYER_CAMP), 10);
  EXPECT_EQ(BattleStageControl::GetMissileLayerByCamp(CampEnum::ENEMY_CAMP), 12);
}

TEST_F(BattleStage, AllPlayersAreDeadOnlyWithTheStandByHeroGoneOrDeadToo) {
  BattleStageControl* battle = MakeBattle();
  battle->MainPlayerControl = SetUpCombatant("Main", "39003");
  EXPECT_FALSE(battle->IsAllPlayerDead());
  battle->MainPlayerControl->CharacterData->DirectSetHP(0);
  EXPECT_TRUE(battle->IsAllPlayerDead()) << "no partner";
  battle->HelperControl = SetUpCombatant("Partner", "39003");
  EXPECT_FALSE(battle->IsAllPlayerDead());
  battle->HelperControl->CharacterData->DirectSetHP(0);
  EXPECT_TRUE(battle->IsAllPlayerDead());
}

TEST_F(BattleStage, ShakesGoToTheCameraWhenThereIsOne) {
  BattleStageControl* battle = MakeBattle();
  EXPECT_FALSE(battle->HasGameCamera());
  battle->StartShake({1, 0, 0}, 20, 0.5f);
  auto* camera = battle->gameObject()->AddComponent<GameCameraControl>();
  battle->GameCameraControl = camera;
  battle->StartShake({0, 1, 0}, 30, 0.2f);
  EXPECT_TRUE(battle->HasGameCamera());
  ASSERT_EQ(camera->Shakes.size(), 1u);
  EXPECT_EQ(camera->Shakes[0].Vector, engine::Vector3(0, 1, 0));
  EXPECT_EQ(camera->Shakes[0].Frequency, 30.0f);
  EXPECT_EQ(camera->Shakes[0].Period, 0.2f);
}

TEST_F(BattleStage, TheCameraTellsItsListenerOfEveryFocusAndAnswersTheSelection) {
  EXPECT_EQ(GameCameraControl::GetNowSelect(), nullptr) << "no battle";
  BattleStageControl* battle = MakeBattle();
  auto* camera = battle->gameObject()->AddComponent<GameCameraControl>();
  EXPECT_EQ(GameCameraControl::GetNowSelect(), nullptr) << "no camera";
  battle->GameCameraControl = camera;
  std::vector<CharacterControl*> told;
  camera->onFocusChange = [&](CharacterControl* target) { told.push_back(target); };
  CharacterControl* enemy = SetUpCombatant("Enemy", "M_SLIME", CampEnum::ENEMY_CAMP);
  camera->set_FocusTarget(enemy);
  camera->set_FocusTarget(enemy);
  EXPECT_EQ(told, (std::vector<CharacterControl*>{enemy, enemy}));
  EXPECT_EQ(GameCameraControl::GetNowSelect(), enemy);
  camera->SetKeyCameraControl(2, 5, 3, 1);
  ASSERT_EQ(camera->KeySettings.size(), 1u);
  EXPECT_EQ(camera->KeySettings[0].Setting, (CameraSetting{5, 3, 1}));
  camera->ClearKeyCameraControl();
  EXPECT_TRUE(camera->IsKeySettingCleared);
}

TEST_F(BattleStage, TheInstallHandsTheRootToTheEffectsAndTheUserSettings) {
  GameServices::InstallBattle();
  EXPECT_EQ(EffectServices::Current().GetBattleStage(), nullptr);
  BattleStageControl* battle = MakeBattle();
  EXPECT_EQ(EffectServices::Current().GetBattleStage(), battle);
  CharacterControl* main = SetUpCombatant("Main", "39003");
  CharacterControl* ally = SetUpCombatant("Ally", "39003");
  CharacterControl* enemy = SetUpCombatant("Enemy", "M_SLIME", CampEnum::ENEMY_CAMP);
  battle->MainPlayerControl = main;

  CustomSetting settings;
  settings.SetIsShowCampEffect(false);
  EXPECT_TRUE(settings.CanShowEffect(main));
  EXPECT_FALSE(settings.CanShowEffect(ally)) << "allies' effects are off";
  EXPECT_TRUE(settings.CanShowEffect(enemy));

  engine::Destroy(battle->gameObject());
  Frames(1);
  EXPECT_EQ(BattleStageControl::Instance(), nullptr);
  EXPECT_FALSE(AppServices::Current().BattleStageControl.Exists());
}

}  // namespace
