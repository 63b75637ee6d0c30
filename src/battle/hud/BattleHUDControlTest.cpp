#include "app/CustomSetting.h"
#include "app/GameControl.h"
#include "battle/characters/CharacterControl.h"
#include "battle/characters/CombatantServices.h"
#include "battle/characters/testing/CombatantFixture.h"
#include "battle/hud/AutoFightControl.h"
#include "battle/hud/BattleHUDControl.h"
#include "battle/hud/UserControl.h"
#include "battle/model/StageMissionControl.h"
#include "battle/scene/BattleStageControl.h"
#include "battle/scene/LevelDesignControl.h"
#include "battle/stage/LoadLevelInfo.h"
#include "battle/stage/StageControl.h"
#include "engine/assets/Resources.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Time.h"
#include "engine/testing/LogCapture.h"
#include "pets/model/PetClassRefrenceStaticData.h"
#include "pets/model/PetLevelRefrenceStaticData.h"
#include "tables/catalogue/PublicVariableStaticData.h"
#include "tables/catalogue/SceneStaticData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

// The shipped HUD template over a battle root with a main player, a level
// and a stage description, as the battle start leaves them; the tests pick
// the stage row and step frames themselves.
class BattleHUD : public combatant_testing::CombatantTest {
 protected:
  void SetUp() override {
    CombatantTest::SetUp();
    AutoFightControl::ResetForTests();
    ASSERT_TRUE(PublicVariableStaticData::InitStaticData(
        "VARIABLE,VALUE,SValue,Comment\nChangeCoolDown,10,,\nMaxPowerValue,100,,\nRecoverStandBy,0.01,,\n", true));
    ASSERT_TRUE(SceneStaticData::InitStaticData(
        "ID,CanAutoFight,CanContinue\nAUTO,1,1\nMANUAL,0,1\nONCE,1,0\n", true));
    WriteContent("UI/Battle/BattleHUDControl.prefab", ShippedText("UI/Battle/BattleHUDControl.prefab"));
    game = GameControl::Instance();
    game->CustomSetting = std::make_unique<CustomSetting>();
    game->StageControl = game->gameObject()->AddComponent<StageControl>();
    battle = MakeBattle();
    battle->LevelDesignControl = engine::GameObject::Create("Level")->AddComponent<LevelDesignControl>();
    battle->MainPlayerControl = SetUpCombatant("Main", "39003");
    battle->HelperControl = SetUpCombatant("StandBy", "H_BIG");
  }

  void Enter(const std::string& stageID) {
    game->StageControl->CurrentLevelInfo = std::make_shared<LoadLevelInfo>(stageID);
  }
  LoadLevelInfo& Info() { return *game->StageControl->CurrentLevelInfo; }

  // The HUD as the battle root creates it, run until the game is ready and
  // its set-up for the main player is done.
  BattleHUDControl* Hud() {
    engine::GameObject* source = engine::Resources::LoadTemplate("UI/Battle/BattleHUDControl");
    EXPECT_NE(source, nullptr);
    if (!source) return nullptr;
    auto* hud = engine::Instantiate(*source)->GetComponent<BattleHUDControl>();
    engine::Destroy(source);
    battle->BattleHUDControl = hud;
    hud->InitHUD();
    game->GameReady = true;
    battle->StartCoroutine(hud->InitHUDSetting());
    Frames(2);
    battle->UserControl = battle->gameObject()->AddComponent<UserControl>();
    return hud;
  }

  CharacterData& Hero() { return *battle->MainPlayerControl->CharacterData; }

  GameControl* game = nullptr;
  BattleStageControl* battle = nullptr;
};

TEST_F(BattleHUD, TheWarningShowsBelowThirtyPercentAndKeepsItsStateWithSceneEffectsOff) {
  Enter("AUTO");
  BattleHUDControl* hud = Hud();
  ASSERT_TRUE(hud && hud->WarningHP);
  Hero().DirectSetDynamicMaxHP(1000);
  struct Case {
    int64_t hp;
    bool shown;
  };
  for (const Case& c : {Case{300, false}, Case{299, true}, Case{1000, false}, Case{0, true}}) {
    Hero().DirectSetHP(c.hp);
    Frames(1);
    EXPECT_EQ(hud->WarningHP->activeSelf(), c.shown) << c.hp;
  }
  game->CustomSetting->SetIsShowSceneEffect(false);
  Hero().DirectSetHP(1000);
  Frames(1);
  EXPECT_TRUE(hud->WarningHP->activeSelf()) << "with scene effects off the overlay keeps its last state";
}

TEST_F(BattleHUD, TheChangeCooldownIsShortenedByTheWholeSecondsOfTheStagesBuff) {
  Enter("AUTO");
  Info().BattleBuff->ChangeRoleCD = 3;
  BattleHUDControl* hud = Hud();
  ASSERT_TRUE(hud && hud->KingChangeCDTimeControl);
  EXPECT_FLOAT_EQ(hud->KingChangeCDTimeControl->CDTime, 7);
}

TEST_F(BattleHUD, AutoAndContinuousFightFollowTheStageRow) {
  // Set on the row: the table text leaves CanContinue at its default.
  SceneStaticData::GetStaticData("ONCE")->CanContinue = false;
  struct Case {
    std::string stage;
    bool savedAuto;
    bool continuous;
    bool aiButtonShown;
    bool autoPlaying;
    bool toggleShown;
  };
  for (const Case& c : {Case{"AUTO", false, false, true, false, true}, Case{"AUTO", true, false, true, true, true},
                        Case{"AUTO", false, true, true, true, true}, Case{"MANUAL", true, true, false, false, true},
                        Case{"ONCE", false, true, true, true, false}}) {
    SCOPED_TRACE(c.stage + (c.savedAuto ? " saved" : "") + (c.continuous ? " continuous" : ""));
    Enter(c.stage);
    Info().IsContinuousFight = c.continuous;
    AutoFightControl::InitAutoFight(c.savedAuto);
    for (AutoFightControl* old : battle->gameObject()->GetComponents<AutoFightControl>()) engine::Destroy(old);
    battle->AutoFightControl = nullptr;
    Frames(1);
    BattleHUDControl* hud = Hud();
    ASSERT_TRUE(hud && hud->AIButton && hud->ContinuousFightToggle);
    EXPECT_EQ(hud->AIButton->gameObject()->activeSelf(), c.aiButtonShown);
    EXPECT_EQ(battle->IsAutoPlaying(), c.autoPlaying);
    if (c.aiButtonShown) {
      EXPECT_EQ(hud->AIButton->IsOn(), c.autoPlaying);
    }
    EXPECT_EQ(hud->ContinuousFightToggle->gameObject()->activeSelf(), c.toggleShown);
    EXPECT_EQ(hud->ContinuousFightToggle->IsOn(), c.continuous);
    engine::Destroy(hud->gameObject());
  }
}

TEST_F(BattleHUD, AStageDescriptionWithoutItsRowOffersNeitherAutoNorContinuousFight) {
  Enter("NO_SUCH_STAGE");
  Info().IsContinuousFight = true;
  AutoFightControl::InitAutoFight(true);
  BattleHUDControl* hud = Hud();
  ASSERT_TRUE(hud);
  EXPECT_FALSE(hud->AIButton->gameObject()->activeSelf());
  EXPECT_FALSE(hud->ContinuousFightToggle->gameObject()->activeSelf());
  EXPECT_FALSE(battle->IsAutoPlaying());
  hud->OnAutoFight();
  hud->ContinuousFightToggle->SetIsOn(true);
  hud->OnContinuousFightToggle();
  EXPECT_FALSE(battle->IsAutoPlaying());
}

TEST_F(BattleHUD, TheContinuousFightToggleStoresItsChoiceAndStartsAutoFightOnlyWhereAllowed) {
  Enter("MANUAL");
  BattleHUDControl* hud = Hud();
  ASSERT_TRUE(hud);
  hud->ContinuousFightToggle->SetIsOn(true);
  hud->OnContinuousFightToggle();
  EXPECT_EQ(engine::PlayerPrefs::GetInt("ContinuousFightToggle", -1), 1);
  EXPECT_TRUE(Info().IsContinuousFight);
  EXPECT_FALSE(battle->IsAutoPlaying()) << "the stage forbids auto fight";

  Enter("AUTO");
  hud->ContinuousFightToggle->SetIsOn(true);
  hud->OnContinuousFightToggle();
  EXPECT_TRUE(battle->IsAutoPlaying());
  EXPECT_TRUE(hud->AIButton->IsOn());
  EXPECT_FALSE(AutoFightControl::InitAutoFight()) << "the continuous fight does not store the auto-fight choice";

  hud->ContinuousFightToggle->SetIsOn(false);
  hud->OnContinuousFightToggle();
  EXPECT_EQ(engine::PlayerPrefs::GetInt("ContinuousFightToggle", -1), 0);
  EXPECT_FALSE(Info().IsContinuousFight);
  EXPECT_TRUE(battle->IsAutoPlaying()) << "switching it off keeps auto fight";
}

TEST_F(BattleHUD, TheAutoFightToggleEnablesTheComponentAndKeepsTheChoice) {
  Enter("AUTO");
  BattleHUDControl* hud = Hud();
  ASSERT_TRUE(hud && battle->AutoFightControl);
  hud->AIButton->SetIsOn(true);
  hud->OnAutoFight();
  EXPECT_TRUE(battle->IsAutoPlaying());
  EXPECT_TRUE(AutoFightControl::InitAutoFight());
  hud->AIButton->SetIsOn(false);
  hud->OnAutoFight();
  EXPECT_FALSE(battle->IsAutoPlaying());
  EXPECT_FALSE(AutoFightControl::InitAutoFight());
}

TEST_F(BattleHUD, TheMissionClockFeedsEveryFrameUntilTheFinalWaveAndTheMarkersAtMostEveryPointEightSeconds) {
  Enter("AUTO");
  BattleHUDControl* hud = Hud();
  ASSERT_TRUE(hud && hud->ConditionStarRoot);
  battle->GameStartTime = engine::Time::time();
  Frames(90);  // 1.5 s
  EXPECT_FLOAT_EQ(battle->StageMissionControl->FinishTime,
                  std::floor(engine::Time::time() - battle->GameStartTime));
  EXPECT_FLOAT_EQ(battle->StageMissionControl->FinishTime, 1);
  // A stage whose star conditions are unknown hides the markers on each
  // refresh, so showing them again tells when the next refresh came.
  engine::GameObject* root = hud->ConditionStarRoot.get();
  root->SetActive(true);
  ASSERT_TRUE(Until([root] { return !root->activeSelf(); }, 60));
  const float refreshedAt = engine::Time::time();
  root->SetActive(true);
  while (engine::Time::time() - refreshedAt < 0.78f) {
    Frames(1);
    ASSERT_TRUE(root->activeSelf()) << "refreshed again after " << engine::Time::time() - refreshedAt;
  }
  Frames(3);
  EXPECT_FALSE(root->activeSelf());

  battle->LevelDesignControl->IsFinalWaveOver = true;
  const float frozen = battle->StageMissionControl->FinishTime;
  Frames(120);
  EXPECT_FLOAT_EQ(battle->StageMissionControl->FinishTime, frozen) << "the finish time stops with the final wave";
}

TEST_F(BattleHUD, KingModeShowsTheKingSetsButtonsOfTheHeroAndKeepsTheChangeSkillsCooldown) {
  Enter("AUTO");
  BattleHUDControl* hud = Hud();
  ASSERT_TRUE(hud && hud->KingChangeButton && hud->KingChargeButton);
  EXPECT_FALSE(hud->IsMonsterKingMode());
  EXPECT_TRUE(hud->WarriorsButtonStyle->gameObject()->activeSelf());
  EXPECT_TRUE(hud->KingWarriorsButtonStyle->IsKingMode);

  Hero().ChangeSkillID.clear();
  hud->set_IsMonsterKingMode(true);
  EXPECT_TRUE(hud->IsMonsterKingMode());
  EXPECT_FALSE(hud->WarriorsButtonStyle->gameObject()->activeSelf());
  EXPECT_FALSE(hud->KingChangeButton->activeSelf()) << "no change skill, no change button";
  EXPECT_EQ(hud->KingChargeButton->activeSelf(), !Hero().ChargeSkillID.empty());

  Hero().ChangeSkillID = "S_HIT";  // CD_TIME 2
  hud->set_IsMonsterKingMode(true);
  EXPECT_TRUE(hud->KingChangeButton->activeSelf());
  EXPECT_FLOAT_EQ(hud->KingChangeCDTimeControl->CDTime, 2);
  hud->set_IsMonsterKingMode(false);
  EXPECT_TRUE(hud->WarriorsButtonStyle->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(hud->KingChangeCDTimeControl->CDTime, 2) << "leaving king mode keeps the length";
}

TEST_F(BattleHUD, TheBossIsKeptOnTheLevelWithItsElementIcon) {
  Enter("AUTO");
  BattleHUDControl* hud = Hud();
  ASSERT_TRUE(hud && hud->BossAttributeIcon);
  CharacterControl* slime = SetUpCombatant("Boss", "M_SLIME", CampEnum::ENEMY_CAMP);  // Wind, 14
  hud->set_Boss(slime);
  EXPECT_EQ(battle->LevelDesignControl->Boss.get(), slime);
  EXPECT_EQ(hud->Boss(), slime);
  ASSERT_TRUE(hud->BossAttributeIcon->sprite);
  EXPECT_EQ(hud->BossAttributeIcon->sprite->name, hud->ElementSpriteList[5]);

  CharacterControl* plain = SetUpCombatant("Plain", "H_BIG", CampEnum::ENEMY_CAMP);  // no element
  hud->set_Boss(plain);
  EXPECT_EQ(hud->BossAttributeIcon->sprite->name, hud->ElementSpriteList.back());
  hud->set_Boss(nullptr);
  EXPECT_EQ(hud->BossAttributeIcon->sprite->name, hud->ElementSpriteList.back()) << "null changes no icon";

  hud->set_Boss(slime);
  Frames(1);
  EXPECT_TRUE(hud->BossHPBar->gameObject()->activeSelf());
  EXPECT_EQ(hud->BossHPBar->CharacterControl(), slime);
  slime->gameObject()->SetActive(false);
  Frames(1);
  EXPECT_FALSE(hud->BossHPBar->gameObject()->activeSelf());
}

TEST_F(BattleHUD, ThePetCooldownSurvivesASwitchToThePartnerAndBack) {
  ASSERT_TRUE(PetClassRefrenceStaticData::InitStaticData("PetID,Class,NowStars\nP1,0,1\n", true));
  ASSERT_TRUE(PetLevelRefrenceStaticData::InitStaticData("ID,Level,SkillStatus\nP1,1,PS_1\n", true));
  CombatantServices::Current().PetSkillCD = [](std::string_view) -> std::optional<float> { return 12.0f; };
  ItemData pet;
  pet.PetData = std::make_shared<PetData>();
  pet.PetData->PetID = "P1";
  Hero().EquipingPet = pet;
  Enter("AUTO");
  BattleHUDControl* hud = Hud();
  ASSERT_TRUE(hud && hud->PetCDTimeControl && hud->PetCDObject);
  EXPECT_TRUE(hud->PetCDObject->activeSelf());
  EXPECT_FALSE(hud->PetSkillMaskObject->activeSelf());
  EXPECT_FLOAT_EQ(hud->PetCDTimeControl->CDTime, 12);
  EXPECT_FALSE(hud->PetCDTimeControl->IsCoolDown());

  const float readyAt = engine::Time::time() + 9;
  hud->_PetSkillCDTime["P1"] = readyAt;
  hud->PetCDTimeControl->NextTime = readyAt;
  hud->ProcessChangeControlPlayer();
  ASSERT_EQ(battle->MainPlayerControl->gameObject()->name(), "StandBy");
  EXPECT_FALSE(hud->PetCDObject->activeSelf()) << "the partner has no pet";
  EXPECT_TRUE(hud->PetSkillMaskObject->activeSelf());
  EXPECT_FALSE(hud->PetCDTimeControl->IsCoolDown());
  EXPECT_EQ(hud->PlayerHPBar->CharacterControl(), battle->MainPlayerControl.get());

  hud->ProcessChangeControlPlayer();
  ASSERT_EQ(battle->MainPlayerControl->gameObject()->name(), "Main");
  EXPECT_FLOAT_EQ(hud->PetCDTimeControl->NextTime, readyAt);
  EXPECT_TRUE(hud->PetCDTimeControl->IsCoolDown());
}

TEST_F(BattleHUD, WithoutTheHPBarCanvasTheForwardersDoNothing) {
  Enter("AUTO");
  BattleHUDControl* hud = Hud();
  ASSERT_TRUE(hud);
  EXPECT_FALSE(hud->BattleHPBarCanvas);
  EXPECT_EQ(hud->CreateBloodUI(battle->MainPlayerControl.get(), 2), nullptr);
  hud->OnShowHitText("MISS", battle->MainPlayerControl.get());
  hud->OnCharacterDestory(battle->MainPlayerControl.get());
  EXPECT_EQ(hud->ShownHitTexts.size(), 1u);
}

TEST_F(BattleHUD, TheBonusTimeTextAndTheCountdownReadOut) {
  Enter("AUTO");
  BattleHUDControl* hud = Hud();
  ASSERT_TRUE(hud && hud->AddTime && hud->TimeBg);
  EXPECT_FALSE(hud->AddTime->gameObject()->activeSelf());
  EXPECT_FALSE(hud->TimeBg->activeSelf()) << "hidden until the countdown starts";
  hud->OnAddTime(15);
  EXPECT_EQ(hud->AddTime->text, "+15");
  EXPECT_TRUE(hud->AddTime->gameObject()->activeSelf());
  hud->InitTimeUI();
  EXPECT_TRUE(hud->TimeBg->activeSelf());
}

}  // namespace
