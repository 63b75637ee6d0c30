/*
 * Builds the battle HUD from its shipped template and checks both what it shows and what it does
 * to the battle state. A test enters a stage first, adjusts the hero or the stage description
 * where needed, and then calls Hud(), because the HUD's set-up reads both. Afterwards it calls the
 * HUD's handlers directly in place of button presses and steps frames where a result comes from
 * the per-frame update. HUD, heroes, level and auto fight meet in the battle root, so many
 * expectations read the battle instead of the HUD. A derived fixture adds a normal chain and hot
 * keys for the skill, A and B buttons.
 */
#include "app/CustomSetting.h"
#include "app/GameControl.h"
#include "battle/characters/CharacterControl.h"
#include "battle/characters/CharacterSkillControl.h"
#include "battle/characters/CombatantServices.h"
#include "battle/characters/PetFollowControl.h"
#include "battle/characters/testing/CombatantFixture.h"
#include "battle/hud/AutoFightControl.h"
#include "battle/hud/BattleHUDControl.h"
#include "battle/hud/UserControl.h"
#include "battle/model/SkillStaticData.h"
#include "battle/model/StageMissionControl.h"
#include "battle/model/UseSkillInfo.h"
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
#include <vector>

namespace {

// The shipped HUD template over a battle root with a main player, a level
// and a stage description, as the battle start leaves them; the tests pick
// the stage row and step frames themselves.
class BattleHUD : public combatant_testing::CombatantTest {
 protected:
  void SetUp() override {
    CombatantTest::SetUp();
    // The auto-fight choice is stored statically, outside the component, so it would otherwise
    // carry over from one test to the next.
    AutoFightControl::ResetForTests();
    // ChangeCoolDown is the base length of the hero-change cooldown in seconds; the test of the
    // stage's buff subtracts from this 10.
    ASSERT_TRUE(PublicVariableStaticData::InitStaticData(
        "VARIABLE,VALUE,SValue,Comment\nChangeCoolDown,10,,\nMaxPowerValue,100,,\nRecoverStandBy,0.01,,\n", true));
    // The row IDs are what Enter() takes. AUTO permits auto and continuous fight, while MANUAL
    // forbids auto fight but still offers the continuous toggle, so the two permissions can be
    // told apart.
    ASSERT_TRUE(SceneStaticData::InitStaticData(
        "ID,CanAutoFight,CanContinue\nAUTO,1,1\nMANUAL,0,1\nONCE,1,0\n", true));
    // The tests run on the shipped template's own wiring. Expectations such as three skill
    // buttons, three A points and the order of the element sprites therefore depend on its
    // content.
    WriteContent("UI/Battle/BattleHUDControl.prefab", ShippedText("UI/Battle/BattleHUDControl.prefab"));
    game = GameControl::Instance();
    game->CustomSetting = std::make_unique<CustomSetting>();
    game->StageControl = game->gameObject()->AddComponent<StageControl>();
    battle = MakeBattle();
    battle->LevelDesignControl = engine::GameObject::Create("Level")->AddComponent<LevelDesignControl>();
    // The object names matter: the switch test tells the two heroes apart by "Main" and "StandBy".
    battle->MainPlayerControl = SetUpCombatant("Main", "39003");
    battle->HelperControl = SetUpCombatant("StandBy", "H_BIG");
  }

  // Puts a fresh description in place, which drops changes made through Info() before. A HUD that
  // already exists is not set up again; its handlers simply meet the new stage at their next call.
  void Enter(const std::string& stageID) {
    game->StageControl->CurrentLevelInfo = std::make_shared<LoadLevelInfo>(stageID);
  }
  // Needs an earlier Enter(), since the pointer is dereferenced unchecked. Fetch it again after
  // another Enter() instead of keeping the reference.
  LoadLevelInfo& Info() { return *game->StageControl->CurrentLevelInfo; }
  // The hero carries pet "P1" (skill cooldown 12 s) into an auto-fight stage.
  void EnterWithPet() {
    ASSERT_TRUE(PetClassRefrenceStaticData::InitStaticData("ID,Class,NowStars\nP1,0,1\n", true));
    ASSERT_TRUE(PetLevelRefrenceStaticData::InitStaticData("ID,Level,SkillStatus,SkillCD\nP1,1,PS_1,12\n", true));
    // Answers 12 for whatever skill is asked, the same number as P1's level row. Tests using this
    // helper thus cannot tell which source the button read; the test with two pets separates them.
    CombatantServices::Current().PetSkillCD = [](std::string_view) -> std::optional<float> { return 12.0f; };
    ItemData pet;
    pet.PetData = std::make_shared<PetData>();
    pet.PetData->PetID = "P1";
    Hero().EquipingPet = pet;
    Enter("AUTO");
  }

  // The HUD as the battle root creates it, run until the game is ready and
  // its set-up for the main player is done.
  BattleHUDControl* Hud() {
    // Returns null after recording a failure when the template does not load, so callers assert
    // the result before using it.
    engine::GameObject* source = engine::Resources::LoadTemplate("UI/Battle/BattleHUDControl");
    EXPECT_NE(source, nullptr);
    if (!source) return nullptr;
    auto* hud = engine::Instantiate(*source)->GetComponent<BattleHUDControl>();
    // The template object served only as the source of the copy; leaving it would keep a second
    // HUD object around.
    engine::Destroy(source);
    // The battle root gets its handle before the set-up runs, because other battle code reaches
    // the HUD through it.
    battle->BattleHUDControl = hud;
    hud->InitHUD();
    game->GameReady = true;
    battle->StartCoroutine(hud->InitHUDSetting());
    // The set-up is a coroutine, so frames must pass before its results can be read; callers look
    // at buttons and cooldowns straight after this method.
    Frames(2);
    // The player input is added without its Init, so it has no hero yet. A test that sends taps
    // through it calls Init itself.
    battle->UserControl = battle->gameObject()->AddComponent<UserControl>();
    return hud;
  }

  // Looks the main player up at each call, so after a hero switch it gives the partner's data.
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
  // With a maximum of 1000 the limit is 1000 * 0.3 = 300, and the comparison is strict: 300 stays
  // hidden, 299 shows. Going back to 1000 proves the overlay also switches off, and the last case
  // leaves it on for the check below.
  for (const Case& c : {Case{300, false}, Case{299, true}, Case{1000, false}, Case{0, true}}) {
    Hero().DirectSetHP(c.hp);
    Frames(1);
    EXPECT_EQ(hud->WarningHP->activeSelf(), c.shown) << c.hp;
  }
  game->CustomSetting->SetIsShowSceneEffect(false);
  // Full HP would hide the overlay if it were still being updated, so finding it shown proves that
  // the setting stops the update and does not just hide the effect.
  Hero().DirectSetHP(1000);
  Frames(1);
  EXPECT_TRUE(hud->WarningHP->activeSelf()) << "with scene effects off the overlay keeps its last state";
}

TEST_F(BattleHUD, TheChangeCooldownIsShortenedByTheWholeSecondsOfTheStagesBuff) {
  Enter("AUTO");
  // Must be set before Hud(), as the set-up computes the length once: the table's 10 less the
  // buff's 3 gives 7.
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
  // Auto fight runs when the stage allows it and either the saved choice or a continuous fight
  // asks for it. The second and third cases supply one reason each; MANUAL has both and still
  // stays off. The continuous toggle's visibility follows CanContinue alone, so ONCE hides it
  // although a continuous fight is under way.
  for (const Case& c : {Case{"AUTO", false, false, true, false, true}, Case{"AUTO", true, false, true, true, true},
                        Case{"AUTO", false, true, true, true, true}, Case{"MANUAL", true, true, false, false, true},
                        Case{"ONCE", false, true, true, true, false}}) {
    SCOPED_TRACE(c.stage + (c.savedAuto ? " saved" : "") + (c.continuous ? " continuous" : ""));
    Enter(c.stage);
    Info().IsContinuousFight = c.continuous;
    // Passing a value stores it as the player's choice, so each case has to write its own or it
    // would inherit the previous one.
    AutoFightControl::InitAutoFight(c.savedAuto);
    // The component sits on the battle root and outlives the HUD destroyed at the end of a case.
    // It and the battle's handle are cleared so that the next set-up starts from the stored choice
    // and not from an enabled leftover.
    for (AutoFightControl* old : battle->gameObject()->GetComponents<AutoFightControl>()) engine::Destroy(old);
    battle->AutoFightControl = nullptr;
    Frames(1);
    BattleHUDControl* hud = Hud();
    ASSERT_TRUE(hud && hud->AIButton && hud->ContinuousFightToggle);
    EXPECT_EQ(hud->AIButton->gameObject()->activeSelf(), c.aiButtonShown);
    EXPECT_EQ(battle->IsAutoPlaying(), c.autoPlaying);
    // A hidden button's state means nothing to the player, so it is compared only where the stage
    // shows the button.
    if (c.aiButtonShown) {
      EXPECT_EQ(hud->AIButton->IsOn(), c.autoPlaying);
    }
    EXPECT_EQ(hud->ContinuousFightToggle->gameObject()->activeSelf(), c.toggleShown);
    // The toggle mirrors the stage description even while hidden, as the ONCE case shows.
    EXPECT_EQ(hud->ContinuousFightToggle->IsOn(), c.continuous);
    engine::Destroy(hud->gameObject());
  }
}

TEST_F(BattleHUD, AStageDescriptionWithoutItsRowOffersNeitherAutoNorContinuousFight) {
  Enter("NO_SUCH_STAGE");
  // Both reasons to start auto fight are present, so only the absent stage row can account for it
  // staying off.
  Info().IsContinuousFight = true;
  AutoFightControl::InitAutoFight(true);
  BattleHUDControl* hud = Hud();
  ASSERT_TRUE(hud);
  EXPECT_FALSE(hud->AIButton->gameObject()->activeSelf());
  EXPECT_FALSE(hud->ContinuousFightToggle->gameObject()->activeSelf());
  EXPECT_FALSE(battle->IsAutoPlaying());
  // Calling the handlers directly gets past the hidden buttons and shows that they check the
  // stage's permission themselves.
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
  // The default of -1 tells a choice that was not written from a stored 0.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("ContinuousFightToggle", -1), 1);
  EXPECT_TRUE(Info().IsContinuousFight);
  EXPECT_FALSE(battle->IsAutoPlaying()) << "the stage forbids auto fight";

  // The HUD stays and only the description changes, so the handler must ask for the current
  // stage's permission when pressed and not rely on what the set-up found.
  Enter("AUTO");
  hud->ContinuousFightToggle->SetIsOn(true);
  hud->OnContinuousFightToggle();
  EXPECT_TRUE(battle->IsAutoPlaying());
  EXPECT_TRUE(hud->AIButton->IsOn());
  // Called without a value, InitAutoFight returns the stored choice. It is still off here although
  // auto fight is running, so the next battle would not inherit it.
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
  // As with a real press, the toggle takes its new state first and the handler then reads it.
  hud->AIButton->SetIsOn(true);
  hud->OnAutoFight();
  EXPECT_TRUE(battle->IsAutoPlaying());
  EXPECT_TRUE(AutoFightControl::InitAutoFight());
  hud->AIButton->SetIsOn(false);
  hud->OnAutoFight();
  EXPECT_FALSE(battle->IsAutoPlaying());
  EXPECT_FALSE(AutoFightControl::InitAutoFight());
}

// Setting the component up traces nothing of its own: the trace shows the
// stored choice and the player's toggle only.
TEST_F(BattleHUD, TheAutoFightTraceShowsOnlyTheStoredChoiceAndThePlayersToggle) {
  constexpr std::string_view kOn = "[AutoFightControl] auto fight on";
  constexpr std::string_view kOff = "[AutoFightControl] auto fight off";
  for (const bool saved : {false, true}) {
    SCOPED_TRACE(saved ? "stored on" : "stored off");
    Enter("AUTO");
    AutoFightControl::InitAutoFight(saved);
    for (AutoFightControl* old : battle->gameObject()->GetComponents<AutoFightControl>()) engine::Destroy(old);
    battle->AutoFightControl = nullptr;
    Frames(1);
    // Capturing begins after the choice is stored, so a trace from storing it is not counted; what
    // follows belongs to the HUD's set-up and the press.
    engine::testing::LogCapture trace;
    BattleHUDControl* hud = Hud();
    ASSERT_TRUE(hud && hud->AIButton && battle->AutoFightControl);
    EXPECT_EQ(battle->IsAutoPlaying(), saved);
    EXPECT_EQ(trace.Count(kOn), saved ? 1 : 0);
    EXPECT_EQ(trace.Count(kOff), 0);

    hud->AIButton->SetIsOn(!saved);
    hud->OnAutoFight();
    // The count of one comes about in two ways. Stored off, the set-up traces nothing and the
    // press switches on; stored on, the set-up already traced it and the press adds the single
    // "off".
    EXPECT_EQ(trace.Count(kOn), 1);
    EXPECT_EQ(trace.Count(kOff), saved ? 1 : 0);
    engine::Destroy(hud->gameObject());
  }
}

TEST_F(BattleHUD, TheMissionClockFeedsEveryFrameUntilTheFinalWaveAndTheMarkersAtMostEveryPointEightSeconds) {
  Enter("AUTO");
  BattleHUDControl* hud = Hud();
  ASSERT_TRUE(hud && hud->ConditionStarRoot);
  // The mission clock counts from this moment, so it has to be set before the frames are run.
  battle->GameStartTime = engine::Time::time();
  Frames(90);  // 1.5 s
  // The finish time is held in whole seconds, rounded down: 1.5 s reads as 1.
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
  // Stops just short of the 0.8 s interval so that frame rounding cannot decide the result. At 60
  // frames a second the loop ends after 47 frames, about 0.783 s, and the three frames below bring
  // it to about 0.833 s, past the interval.
  while (engine::Time::time() - refreshedAt < 0.78f) {
    Frames(1);
    ASSERT_TRUE(root->activeSelf()) << "refreshed again after " << engine::Time::time() - refreshedAt;
  }
  Frames(3);
  EXPECT_FALSE(root->activeSelf());

  battle->LevelDesignControl->IsFinalWaveOver = true;
  const float frozen = battle->StageMissionControl->FinishTime;
  // Two seconds pass, enough to move the whole-second clock by two if it were still being fed.
  Frames(120);
  EXPECT_FLOAT_EQ(battle->StageMissionControl->FinishTime, frozen) << "the finish time stops with the final wave";
}

TEST_F(BattleHUD, KingModeShowsTheKingSetsButtonsOfTheHeroAndKeepsTheChangeSkillsCooldown) {
  Enter("AUTO");
  BattleHUDControl* hud = Hud();
  ASSERT_TRUE(hud && hud->KingChangeButton && hud->KingChargeButton);
  EXPECT_FALSE(hud->IsMonsterKingMode());
  EXPECT_TRUE(hud->WarriorsButtonStyle->gameObject()->activeSelf());
  // This flag marks which button set the control serves, not the current mode: it is already true
  // while king mode is off.
  EXPECT_TRUE(hud->KingWarriorsButtonStyle->IsKingMode);

  // The king set is filled from the hero's data when the mode is set, so the skill must be cleared
  // before the setter runs.
  Hero().ChangeSkillID.clear();
  hud->set_IsMonsterKingMode(true);
  EXPECT_TRUE(hud->IsMonsterKingMode());
  EXPECT_FALSE(hud->WarriorsButtonStyle->gameObject()->activeSelf());
  EXPECT_FALSE(hud->KingChangeButton->activeSelf()) << "no change skill, no change button";
  EXPECT_EQ(hud->KingChargeButton->activeSelf(), !Hero().ChargeSkillID.empty());

  Hero().ChangeSkillID = "S_HIT";  // CD_TIME 2
  // The mode is already on, so this relies on the setter refreshing the buttons even when the
  // value does not change.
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
  // The sprite index is the element code less 9, the code of the first entry: Wind is 14 - 9 = 5.
  EXPECT_EQ(hud->BossAttributeIcon->sprite->name, hud->ElementSpriteList[5]);

  CharacterControl* plain = SetUpCombatant("Plain", "H_BIG", CampEnum::ENEMY_CAMP);  // no element
  hud->set_Boss(plain);
  EXPECT_EQ(hud->BossAttributeIcon->sprite->name, hud->ElementSpriteList.back());
  // The icon stood at the fallback sprite before this call and must stay there; clearing the boss
  // does not touch it.
  hud->set_Boss(nullptr);
  EXPECT_EQ(hud->BossAttributeIcon->sprite->name, hud->ElementSpriteList.back()) << "null changes no icon";

  hud->set_Boss(slime);
  // The boss bar is shown, bound and hidden by the per-frame update, so a frame has to pass after
  // the boss changes or becomes inactive.
  Frames(1);
  EXPECT_TRUE(hud->BossHPBar->gameObject()->activeSelf());
  EXPECT_EQ(hud->BossHPBar->CharacterControl(), slime);
  slime->gameObject()->SetActive(false);
  Frames(1);
  EXPECT_FALSE(hud->BossHPBar->gameObject()->activeSelf());
}

TEST_F(BattleHUD, ThePetCooldownSurvivesASwitchToThePartnerAndBack) {
  EnterWithPet();
  BattleHUDControl* hud = Hud();
  ASSERT_TRUE(hud && hud->PetCDTimeControl && hud->PetCDObject);
  EXPECT_TRUE(hud->PetCDObject->activeSelf());
  EXPECT_FALSE(hud->PetSkillMaskObject->activeSelf());
  EXPECT_FLOAT_EQ(hud->PetCDTimeControl->CDTime, 12);
  EXPECT_FALSE(hud->PetCDTimeControl->InCoolDown());

  const float readyAt = engine::Time::time() + 9;
  // The ready time is written both to the per-pet map and to the button, the state a cast leaves
  // behind. The switch then idles the button, so after switching back the time can come only from
  // the map.
  hud->_PetSkillCDTime["P1"] = readyAt;
  hud->PetCDTimeControl->NextTime = readyAt;
  hud->ProcessChangeControlPlayer();
  ASSERT_EQ(battle->MainPlayerControl->gameObject()->name(), "StandBy");
  EXPECT_FALSE(hud->PetCDObject->activeSelf()) << "the partner has no pet";
  EXPECT_TRUE(hud->PetSkillMaskObject->activeSelf());
  EXPECT_FALSE(hud->PetCDTimeControl->InCoolDown());
  EXPECT_EQ(hud->PlayerHPBar->CharacterControl(), battle->MainPlayerControl.get());

  hud->ProcessChangeControlPlayer();
  ASSERT_EQ(battle->MainPlayerControl->gameObject()->name(), "Main");
  // The stored value is a point in time, not a remainder, so it comes back unchanged however long
  // the partner was in control.
  EXPECT_FLOAT_EQ(hud->PetCDTimeControl->NextTime, readyAt);
  EXPECT_TRUE(hud->PetCDTimeControl->InCoolDown());
}

// Two pets carry one skill at different cooldowns; the pet tables' lookup by
// skill finds the first pet's, the button shows the equipped pet's own.
TEST_F(BattleHUD, ThePetButtonShowsTheCooldownOfTheEquippedPetsOwnLevelRow) {
  ASSERT_TRUE(PetClassRefrenceStaticData::InitStaticData("ID,Class,NowStars\nP0,0,1\nP1,0,1\n", true));
  ASSERT_TRUE(PetLevelRefrenceStaticData::InitStaticData(
      "ID,Level,SkillStatus,SkillCD\nP0,1,PS_1,30\nP1,1,PS_1,12\n", true));
  CombatantServices::Current().PetSkillCD = [](std::string_view inID) -> std::optional<float> {
    const PetLevelRefrenceStaticData* row = PetLevelRefrenceStaticData::GetPetStaticDataBySkillID(inID);
    return row ? std::optional<float>(row->SkillCD) : std::nullopt;
  };
  // Confirms the trap is set: the lookup by skill really yields P0's 30. Without that, the 12
  // expected below would not show that the button uses the equipped pet's own row.
  ASSERT_EQ(CombatantServices::Current().PetSkillCD("PS_1"), 30.0f);
  ItemData pet;
  pet.PetData = std::make_shared<PetData>();
  pet.PetData->PetID = "P1";
  Hero().EquipingPet = pet;
  Enter("AUTO");
  BattleHUDControl* hud = Hud();
  ASSERT_TRUE(hud && hud->PetCDTimeControl);
  EXPECT_FLOAT_EQ(hud->PetCDTimeControl->CDTime, 12);
  EXPECT_FALSE(hud->PetSkillMaskObject->activeSelf());
}

TEST_F(BattleHUD, ThePetButtonCastsThroughTheFollowerAndShowsTheRunnersCooldown) {
  EnterWithPet();
  BattleHUDControl* hud = Hud();
  ASSERT_TRUE(hud && hud->PetCDTimeControl);
  CharacterControl* main = battle->MainPlayerControl.get();
  hud->OnPetSkill();
  EXPECT_FALSE(hud->PetCDTimeControl->InCoolDown()) << "no follower: nothing happens";

  auto* follower = engine::GameObject::Create("Pet")->AddComponent<PetFollowControl>();
  follower->SetMaster(main->gameObject());
  main->PetControlObject = follower;
  Frames(1);
  hud->OnPetSkill();
  // Read in the same frame as the cast. Stepping a frame first would shorten the remaining time
  // and break the comparison with the length the button was given.
  const float left = main->CharacterSkillControl->GetCooldownTime(CooldownTimeType::PetSkill, "PS_1");
  EXPECT_GT(left, 0.0f);
  EXPECT_FLOAT_EQ(hud->PetCDTimeControl->CDTime, left) << "the button shows the runner's cooldown";
  EXPECT_TRUE(hud->PetCDTimeControl->InCoolDown());
  EXPECT_FLOAT_EQ(hud->_PetSkillCDTime.at("P1"), hud->PetCDTimeControl->NextTime);
}

TEST_F(BattleHUD, WithoutTheHPBarCanvasTheForwardersDoNothing) {
  Enter("AUTO");
  BattleHUDControl* hud = Hud();
  ASSERT_TRUE(hud);
  EXPECT_FALSE(hud->BattleHPBarCanvas);
  EXPECT_EQ(hud->CreateBloodUI(battle->MainPlayerControl.get(), 2), nullptr);
  EXPECT_EQ(hud->CreateBreakBloodUI(nullptr, 2), nullptr);
  EXPECT_TRUE(hud->GetHitValueList(battle->MainPlayerControl.get(), true).empty());
  hud->OnShowHitText("MISS", battle->MainPlayerControl.get());
  hud->OnCharacterDestory(battle->MainPlayerControl.get());
  // The text is recorded before the canvas is considered, so the request is kept even though
  // nothing can draw it.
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

namespace {

// The shipped template's three skill buttons (hot keys 0 to 2) and combo
// points, for a hero with a three-step normal chain.
class SkillButtons : public BattleHUD {
 protected:
  // The stage is entered here, so tests go straight to Hud(). Two hot keys for three buttons leave
  // the third without a skill. A test wanting other button skills changes the list before Hud(),
  // since the buttons take theirs during the set-up.
  void SetUp() override {
    BattleHUD::SetUp();
    Enter("AUTO");
    Hero().NormalSkillList() = {"S_HIT", "S_MOVE", "S_HIGH"};
    Hero().SkillHotKeyList() = {"S_HIT", "S_POWER"};
  }
  CharacterSkillControl& Skills() { return *battle->MainPlayerControl->CharacterSkillControl; }
  // Gives an empty string when no skill runs, so a test can compare with "" without a null check.
  std::string Running() {
    return Skills().NowSkillStaticData ? Skills().NowSkillStaticData->ID : std::string();
  }
  // Ends the running skill but leaves cooldowns going, both the runner's and the buttons'. Tests
  // that need a skill again clear the runner's list themselves.
  void Idle() {
    Skills().StopUsingSkill();
    Frames(1);
  }
  std::vector<bool> Lit(const BattleHUDControl& hud) {
    std::vector<bool> lit;
    for (const auto& point : hud.BattleSkillPointUI->APointList) lit.push_back(point->activeSelf());
    return lit;
  }
};

TEST_F(SkillButtons, EachButtonTakesItsHotKeySkillAndOneOutsideTheListOrWithoutARowStaysInert) {
  Hero().SkillHotKeyList() = {"S_HIT", "S_NO_SUCH_SKILL"};
  BattleHUDControl* hud = Hud();
  ASSERT_TRUE(hud);
  ASSERT_EQ(hud->CharacterSkillButtons.size(), 3u);
  CharacterSkillButton& first = *hud->CharacterSkillButtons[0];
  ASSERT_TRUE(first.SkillStaticData);
  EXPECT_EQ(first.SkillStaticData->ID, "S_HIT");
  EXPECT_FLOAT_EQ(first.CDTimeControl->CDTime, 2);
  // Two different causes with one result: index 1 has a hot key whose skill has no row, and index
  // 2 lies beyond the end of the list.
  for (size_t i : {1u, 2u}) {
    CharacterSkillButton& inert = *hud->CharacterSkillButtons[i];
    EXPECT_FALSE(inert.SkillStaticData) << i;
    inert.OnClick();
    EXPECT_EQ(Running(), "") << i;
    EXPECT_FALSE(inert.CDTimeControl->InCoolDown()) << i;
  }
}

TEST_F(SkillButtons, AClickCastsAndStartsTheCooldownAndIsIgnoredWhileEitherRuns) {
  BattleHUDControl* hud = Hud();
  ASSERT_TRUE(hud);
  CharacterSkillButton& hit = *hud->CharacterSkillButtons[0];
  CharacterSkillButton& power = *hud->CharacterSkillButtons[1];
  hit.OnClick();
  EXPECT_EQ(Running(), "S_HIT");
  EXPECT_TRUE(hit.CDTimeControl->InCoolDown());
  power.OnClick();
  EXPECT_EQ(Running(), "S_HIT") << "ignored while a skill runs";
  EXPECT_FALSE(power.CDTimeControl->InCoolDown());

  Idle();
  // The end time is kept to show that the ignored click does not restart the cooldown, which
  // InCoolDown alone would not reveal.
  const float end = hit.CDTimeControl->NextTime;
  hit.OnClick();
  EXPECT_EQ(Running(), "") << "ignored while its cooldown runs";
  EXPECT_FLOAT_EQ(hit.CDTimeControl->NextTime, end);

  // A dead hero's cast is refused, and the button may start its cooldown only after an accepted
  // cast.
  Hero().DirectSetHP(0);
  power.OnClick();
  EXPECT_FALSE(power.CDTimeControl->InCoolDown()) << "a refused cast leaves the cooldown idle";
}

TEST_F(SkillButtons, TheCastsOfTheControlledHeroLightTheComboPoints) {
  BattleHUDControl* hud = Hud();
  ASSERT_TRUE(hud && hud->BattleSkillPointUI);
  ASSERT_EQ(hud->BattleSkillPointUI->APointList.size(), 3u);
  // Casts on the runner and not through a button, so the points must follow the hero's casts
  // whatever triggered them. S_HIGH has index 2 in the chain, and 2 + 1 = 3 points light.
  ASSERT_TRUE(Skills().UseSkill(UseSkillInfo("S_HIGH", {})));
  EXPECT_EQ(Lit(*hud), (std::vector<bool>{true, true, true})) << "chain item 2 lights three points";
  EXPECT_FALSE(hud->BattleSkillPointUI->BPoint->activeSelf());
  EXPECT_EQ(hud->BattleSkillPointUI->NowACount, 3);

  Idle();
  ASSERT_TRUE(Skills().UseSkill(UseSkillInfo("S_POWER", {})));
  EXPECT_EQ(Lit(*hud), (std::vector<bool>{true, false, false})) << "hot key 1 lights one A point";
  EXPECT_TRUE(hud->BattleSkillPointUI->BPoint->activeSelf());
  EXPECT_EQ(hud->BattleSkillPointUI->SkillName->text, SkillStaticData::GetStaticData("S_POWER")->NAME());

  Idle();
  // The same skill now stands at hot key 0, so no A point lights. The list is changed after the
  // set-up, which shows that the position is looked up at the cast.
  Hero().SkillHotKeyList() = {"S_POWER"};
  // S_POWER was cast just above; its cooldown on the runner would refuse the second cast.
  Skills().SkillCoolDownList.clear();
  ASSERT_TRUE(Skills().UseSkill(UseSkillInfo("S_POWER", {})));
  EXPECT_EQ(Lit(*hud), (std::vector<bool>{false, false, false})) << "hot key 0 shows only the B point";
  EXPECT_TRUE(hud->BattleSkillPointUI->BPoint->activeSelf());

  Idle();
  // S_DASH is in neither the chain nor the hot keys, so the B point lit by the previous cast
  // remains.
  ASSERT_TRUE(Skills().UseSkill(UseSkillInfo("S_DASH", {})));
  EXPECT_TRUE(hud->BattleSkillPointUI->BPoint->activeSelf()) << "another skill shows nothing new";
}

TEST_F(SkillButtons, AutoFightPressesTheLastReadyButtonThenTheNextThenA) {
  BattleHUDControl* hud = Hud();
  ASSERT_TRUE(hud && hud->WarriorsButtonStyle);
  IWarriorsStylePolicy& policy = *hud->WarriorsButtonStyle->Policy;
  // One decision step is called directly, so the order can be checked press by press. It goes from
  // the last button down: index 2 has no skill, index 1 casts S_POWER.
  policy.OnAIAttackUpdate();
  EXPECT_EQ(Running(), "S_POWER") << "the inert third button is passed over";
  policy.OnAIAttackUpdate();
  EXPECT_EQ(Running(), "S_POWER") << "nothing while a skill runs";
  Idle();
  policy.OnAIAttackUpdate();
  EXPECT_EQ(Running(), "S_HIT");
  Idle();
  // Only the runner's cooldowns are cleared; the buttons keep their own. Both are thus still
  // passed over, while A can cast S_HIT again without the runner refusing it.
  Skills().SkillCoolDownList.clear();
  policy.OnAIAttackUpdate();
  EXPECT_EQ(Running(), "S_HIT") << "both buttons cool down: A casts the first chain step";
  EXPECT_TRUE(hud->CharacterSkillButtons[0]->CDTimeControl->InCoolDown());
}

TEST_F(SkillButtons, ASecondAPressDuringAnAttackBuffersTheNextStepAndBFollowsTheComboStep) {
  Hero().NormalSkillList() = {"C_FIRST", "S_HIT"};
  Hero().SkillHotKeyList() = {"S_POWER", "S_HIGH"};
  BattleHUDControl* hud = Hud();
  ASSERT_TRUE(hud && hud->WarriorsButtonStyle);
  WarriorsStyleControl& buttons = *hud->WarriorsButtonStyle;
  buttons.OnAButtonDown();
  EXPECT_EQ(Running(), "C_FIRST");
  buttons.OnAButtonDown();
  ASSERT_TRUE(Skills().NextSkillStaticData);
  EXPECT_EQ(Skills().NextSkillStaticData->ID, "S_HIT") << "buffered, not cast";
  // B replaces the step that A buffered. The first attack moved the combo to step 1, so B takes
  // hot key 1, S_HIGH, and not S_POWER at 0.
  buttons.OnBButtonDown();
  ASSERT_TRUE(Skills().NextSkillStaticData);
  EXPECT_EQ(Skills().NextSkillStaticData->ID, "S_HIGH") << "combo step 1 of the last attack picks hot key 1";
  Idle();
  // The combo step outlasts the stopped skill: B still picks hot key 1, but with nothing running
  // it casts at once instead of buffering.
  buttons.OnBButtonDown();
  EXPECT_EQ(Running(), "S_HIGH");
}

}  // namespace

namespace {

TEST_F(SkillButtons, AnATapGoesThroughThePlayerInputsNormalAttack) {
  BattleHUDControl* hud = Hud();
  ASSERT_TRUE(hud && hud->WarriorsButtonStyle);
  // The tap is passed on to the player input, which needs its hero before it can attack; Hud()
  // leaves this step out.
  battle->UserControl->Init(battle->MainPlayerControl.get());
  hud->WarriorsButtonStyle->OnAButtonClick();
  EXPECT_EQ(Running(), "S_HIT");
}

TEST_F(SkillButtons, HoldingAKeepsTheChainGoing) {
  BattleHUDControl* hud = Hud();
  ASSERT_TRUE(hud && hud->WarriorsButtonStyle && hud->WarriorsButtonStyle->AButton);
  // Sets the pressed state itself without a button event, so the attack has to come from the
  // per-frame check of a held button.
  hud->WarriorsButtonStyle->AButton->IsPress = true;
  Frames(1);
  EXPECT_EQ(Running(), "S_HIT");
  // The first skill must run its course before the buffered step starts, so the wait allows up to
  // 240 frames, 4 s at 60 frames a second.
  ASSERT_TRUE(Until([&] { return Running() == "S_MOVE"; }, 240)) << "the held button buffers the next step";
  hud->WarriorsButtonStyle->AButton->IsPress = false;
}

}  // namespace
