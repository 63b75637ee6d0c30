/*
 * Drives the player input with simulated keys, pad axes, joystick touches and direct calls, then
 * checks the hero's movement, the running and buffered skill, the camera roll and the HUD
 * counters. The fixture builds a battle with a hero and the shipped HUD, binds the input last, and
 * leaves the runner idle. A typical test sets the input state, runs a frame so that the input
 * component's update reads it, and inspects the result; the joystick and skill handlers are also
 * called directly and act at once. Because state carries over between frames, the tests release
 * keys, stop skills and clear the buffer between steps.
 */
#include "battle/hud/UserControl.h"

#include "app/CustomSetting.h"
#include "app/GameControl.h"
#include "battle/characters/CharacterControl.h"
#include "battle/characters/WarriorsStyleControl.h"
#include "battle/characters/testing/CombatantFixture.h"
#include "battle/hud/BattleHUDControl.h"
#include "battle/hud/JoystickControl.h"
#include "battle/model/StageMissionControl.h"
#include "battle/scene/BattleStageControl.h"
#include "battle/scene/GameCameraControl.h"
#include "battle/scene/LevelDesignControl.h"
#include "battle/stage/LoadLevelInfo.h"
#include "battle/stage/StageControl.h"
#include "engine/assets/Resources.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/RectTransformUtility.h"
#include "tables/catalogue/PublicVariableStaticData.h"
#include "tables/catalogue/SceneStaticData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::KeyCode;

// A normal chain N0 -> N1 -> N2 whose steps share a combo group, and a skill
// of no combo group, beside the combatant fixture's skills. Each plays the
// 1 s fire clip with USING_TIME 0.5: the using window is the first half of
// the clip, and buffering opens at its middle (normalized time 0.25).
constexpr std::string_view kChainRows =
    "N0,1,,,GolemKing_Attack01,,,0.5,7,1,,,,\n"
    "N1,1,,,GolemKing_Attack01,,,0.5,7,2,,,,\n"
    "N2,1,,,GolemKing_Attack01,,,0.5,7,3,,,,\n"
    "NZ,1,,,GolemKing_Attack01,,,0.5,0,,,,,\n";

// The shipped HUD over a battle root whose main player, the fixture's hero,
// has the chain above, two hot-key skills and the dash as its charge; the
// player input bound to it as the battle start binds it.
class PlayerInput : public combatant_testing::CombatantTest {
 protected:
  // The order matters: the tables and the level come first, then the hero and its skill lists,
  // then the HUD, and the input last, since its Init copies the hero's lists and picks up the HUD
  // from the battle.
  void SetUp() override {
    CombatantTest::SetUp();
    UserControl::ResetForTests();
    // The chain rows are appended to the fixture's table text and loaded as one table, so the
    // header of the fixture's table also serves the N rows.
    LoadTable<SkillStaticData>(std::string(combatant_testing::kSkillTable) + std::string(kChainRows));
    ASSERT_TRUE(PublicVariableStaticData::InitStaticData(
        "VARIABLE,VALUE,SValue,Comment\nChangeCoolDown,10,,\nMaxPowerValue,100,,\nRecoverStandBy,0.01,,\n", true));
    ASSERT_TRUE(SceneStaticData::InitStaticData("ID,CanAutoFight,CanContinue\nAUTO,1,1\n", true));
    // The prefab text has to be in the content before LoadTemplate below asks for it by the same
    // path without the extension.
    WriteContent("UI/Battle/BattleHUDControl.prefab", ShippedText("UI/Battle/BattleHUDControl.prefab"));
    game = GameControl::Instance();
    game->CustomSetting = std::make_unique<CustomSetting>();
    game->StageControl = game->gameObject()->AddComponent<StageControl>();
    game->StageControl->CurrentLevelInfo = std::make_shared<LoadLevelInfo>("AUTO");
    battle = MakeBattle();
    battle->LevelDesignControl = engine::GameObject::Create("Level")->AddComponent<LevelDesignControl>();
    hero = SetUpCombatant("Main", "39003");
    battle->MainPlayerControl = hero;
    battle->HelperControl = SetUpCombatant("StandBy", "H_BIG");
    // Filled in before Init is called on the input. A change made after that would not reach the
    // input's own copies until it is bound again.
    CharacterData& data = *hero->CharacterData;
    data.NormalSkillList() = {"N0", "N1", "N2"};
    data.SkillHotKeyList() = {"S_HIT", "S_MOVE"};
    data.ChargeSkillID = "S_DASH";

    // The template serves only as the source of the instance, so it is destroyed once the HUD has
    // been made from it. A failed ASSERT in SetUp skips the test's body, which therefore never
    // sees a null HUD.
    engine::GameObject* source = engine::Resources::LoadTemplate("UI/Battle/BattleHUDControl");
    ASSERT_NE(source, nullptr);
    hud = engine::Instantiate(*source)->GetComponent<BattleHUDControl>();
    engine::Destroy(source);
    // Under the panel root's canvas, as the battle root places it.
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    hud->transform()->SetParent(canvas->transform(), false);
    battle->BattleHUDControl = hud;
    hud->InitHUD();
    game->GameReady = true;
    // The HUD's settings run as a coroutine on the battle, so frames have to pass before the input
    // is added and bound to the HUD.
    battle->StartCoroutine(hud->InitHUDSetting());
    Frames(2);
    input = battle->gameObject()->AddComponent<UserControl>();
    battle->UserControl = input;
    input->Init(hero);
    skills = hero->CharacterSkillControl.get();
    Frames(1);
  }

  engine::InputState& keys() { return rt().input(); }
  // A pad counts as connected while the list of joystick names holds one; tests disconnect it
  // again by setting an empty list.
  void Connect() { keys().SetJoystickNames({"Pad"}); }

  // The running skill's id, "" when idle.
  std::string Running() const { return skills->NowSkillStaticData ? skills->NowSkillStaticData->ID : ""; }
  std::string Buffered() const { return skills->NextSkillStaticData ? skills->NextSkillStaticData->ID : ""; }

  // The skill runs and its fire clip stands at the normalized time.
  void RunningAt(const std::string& id, float fireTime) {
    // A skill that is already running is not cast again; only its clip is moved. Otherwise the
    // runner is made idle first, so that the cast starts the skill instead of meeting another one.
    if (Running() != id) {
      skills->StopUsingSkill();
      ASSERT_TRUE(skills->UseSkill(UseSkillInfo(id, {}))) << id;
    }
    // The normalized time is negative until the animator has entered a skill state, so the clip is
    // moved only after that.
    ASSERT_TRUE(Until([&] { return hero->CharacterAnimatorControl()->GetNowSkillStateNormalizedTime() >= 0; }));
    AnimatorOf(hero).Play("Base Layer.Skill.skill_fire_b", 0, fireTime);
    // Empties the buffer left by an earlier step, so that what a test finds there afterwards comes
    // from its own tap.
    skills->NextSkillStaticData = nullptr;
  }

  // Plain pointers set in SetUp for the tests' convenience; the objects belong to the scene and
  // the hero, and nothing here deletes them.
  GameControl* game = nullptr;
  BattleStageControl* battle = nullptr;
  CharacterControl* hero = nullptr;
  BattleHUDControl* hud = nullptr;
  UserControl* input = nullptr;
  CharacterSkillControl* skills = nullptr;
};

TEST_F(PlayerInput, InitCopiesTheHerosListsAndFindsTheHUD) {
  EXPECT_EQ(input->BattleHUDControl.get(), hud);
  EXPECT_EQ(input->NormalSkillIDs, (std::vector<std::string>{"N0", "N1", "N2"}));
  EXPECT_EQ(input->Skills, (std::vector<std::string>{"S_HIT", "S_MOVE"}));
  ASSERT_TRUE(hud->MoveJoystick) << "the template's stick";
  // A second bind to the same hero must drop the first bind's listeners: without that the count
  // would be 2 and one stick movement would be handled twice.
  input->Init(hero);
  EXPECT_EQ(hud->MoveJoystick->OnJoystickMovement.ListenerCount(), 1u) << "binding again replaces the listeners";
}

TEST_F(PlayerInput, KeysAndPadAxesGiveTheMoveVectorInTheirPrecedence) {
  struct Case {
    const char* what;
    std::vector<KeyCode> held;
    bool pad;
    float horizontal, vertical;
    engine::Vector2 expected;
  };
  // Each axis is settled on its own. In the last row the key A sets x to -1 over the pad's 1,
  // while no key touches y, so the pad's 1 stays and the result is (-1, 1).
  const std::vector<Case> cases = {
      {"W and S: backwards", {KeyCode::W, KeyCode::S}, false, 0, 0, {0, -1}},
      {"A and D: right", {KeyCode::A, KeyCode::D}, false, 0, 0, {1, 0}},
      {"an axis at exactly 0.3 moves nothing", {}, true, 0.3f, -0.3f, {0, 0}},
      {"past 0.3 a full step", {}, true, 0.31f, -0.9f, {1, -1}},
      {"axes of no connected pad are not read", {}, false, 1, 1, {0, 0}},
      {"keys over the pad", {KeyCode::A}, true, 1, 1, {-1, 1}},
  };
  for (const Case& c : cases) {
    keys().SetJoystickNames(c.pad ? std::vector<std::string>{"Pad"} : std::vector<std::string>{});
    keys().SetAxis("Horizontal", c.horizontal);
    keys().SetAxis("Vertical", c.vertical);
    for (KeyCode k : c.held) keys().PressKey(k);
    Frames(1);
    EXPECT_EQ(input->NowMoveVector, c.expected) << c.what;
    // Keys and axes are put back and a frame is run, so that a held key or a leftover axis does
    // not leak into the next case.
    for (KeyCode k : c.held) keys().ReleaseKey(k);
    keys().SetAxis("Horizontal", 0);
    keys().SetAxis("Vertical", 0);
    Frames(1);
  }
}

TEST_F(PlayerInput, TheHeroWalksAlongTheInputAndStopsWithoutIt) {
  // The stick's x becomes world x and its y becomes world z: D gives (1, 0) and the hero moves
  // along (1, 0, 0).
  keys().PressKey(KeyCode::D);
  Frames(1);
  EXPECT_EQ(hero->m_MoveDirection, engine::Vector3(1, 0, 0));
  EXPECT_TRUE(AnimatorOf(hero).GetBool("EnterToMove"));
  keys().ReleaseKey(KeyCode::D);
  Frames(1);
  EXPECT_FALSE(AnimatorOf(hero).GetBool("EnterToMove"));
  EXPECT_EQ(input->GetNowMoveDirection(), engine::Vector3::zero());

  // Under a camera turned a quarter to the right, forward is world +x.
  auto* camera = engine::GameObject::Create("Camera")->AddComponent<GameCameraControl>();
  battle->GameCameraControl = camera;
  camera->transform()->SetRotation(engine::Quaternion::Euler(0, 90, 0));
  // Set by hand and read without running a frame, because the next update would overwrite it with
  // the idle keys' zero vector.
  input->NowMoveVector = {0, 1};
  const engine::Vector3 direction = input->GetNowMoveDirection();
  EXPECT_NEAR(direction.x, 1, 1e-5f);
  EXPECT_NEAR(direction.z, 0, 1e-5f);
}

TEST_F(PlayerInput, TheRightStickAndTheViewKeysRollTheCamera) {
  auto* camera = engine::GameObject::Create("Camera")->AddComponent<GameCameraControl>();
  battle->GameCameraControl = camera;
  CharacterControl* enemy = SetUpCombatant("Enemy", "M_SLIME", CampEnum::ENEMY_CAMP);
  Connect();
  struct Case {
    float stick;
    ECameraRollState before, after;
  };
  // The threshold itself is a dead spot that keeps the current roll: 0.3 leaves Left as it is,
  // 0.29 ends it, and 0.5 starts it. The starting state is therefore part of each case, and the
  // sign is reversed: a positive stick rolls Left.
  for (const Case& c : {Case{0.3f, ECameraRollState::Left, ECameraRollState::Left},
                        Case{-0.3f, ECameraRollState::Right, ECameraRollState::Right},
                        Case{0.29f, ECameraRollState::Left, ECameraRollState::None},
                        Case{0.5f, ECameraRollState::None, ECameraRollState::Left},
                        Case{-0.5f, ECameraRollState::None, ECameraRollState::Right}}) {
    camera->RollState = c.before;
    keys().SetAxis("RHorizontal", c.stick);
    Frames(1);
    EXPECT_EQ(camera->RollState, c.after) << c.stick;
  }
  // The stick axis still stands at -0.5 from the last case. With no pad connected it is not read,
  // so the roll below comes from the key, and releasing the key can end in None.
  keys().SetJoystickNames({});
  // A focus target is set so that its removal by the key can be seen.
  camera->set_FocusTarget(enemy);
  keys().PressKey(KeyCode::Q);
  Frames(1);
  EXPECT_EQ(camera->RollState, ECameraRollState::Right) << "the left control rolls Right";
  EXPECT_EQ(camera->FocusTarget(), nullptr) << "and drops the target";
  keys().ReleaseKey(KeyCode::Q);
  Frames(1);
  EXPECT_EQ(camera->RollState, ECameraRollState::None);
}

TEST_F(PlayerInput, TheFirstPadButtonHeldActsAndOneShotButtonsActOncePerPress) {
  Connect();
  keys().PressKey(KeyCode::JoystickButton0);
  keys().PressKey(KeyCode::JoystickButton2);
  keys().PressKey(KeyCode::JoystickButton5);
  Frames(3);
  EXPECT_EQ(Running(), "S_DASH") << "button 0 charges";
  EXPECT_EQ(Buffered(), "") << "and A is not pressed behind it";
  EXPECT_EQ(hud->ChangeControlPlayerCount, 0) << "a later button is not tried";
  keys().ReleaseKey(KeyCode::JoystickButton0);
  // Stopped before the frame runs, so that button 2 meets an idle runner and its tap casts N0
  // instead of being buffered or lost behind the dash.
  skills->StopUsingSkill();
  Frames(1);
  EXPECT_EQ(Running(), "N0") << "with 0 up, button 2 presses A";
  keys().ReleaseKey(KeyCode::JoystickButton2);
  Frames(1);
  // Button 5 went down frames ago, while button 0 was being served. The switch reacts to the press
  // itself, so being reached late while still held does not trigger it.
  EXPECT_EQ(hud->ChangeControlPlayerCount, 0) << "held, not pressed, once the earlier buttons are up";
  keys().ReleaseKey(KeyCode::JoystickButton5);
  Frames(1);

  keys().PressKey(KeyCode::JoystickButton5);
  Frames(4);
  EXPECT_EQ(hud->ChangeControlPlayerCount, 1) << "holding the switch button switches once";
}

TEST_F(PlayerInput, TheKeyUHoldsTheBButtonAndTheKeyYPressesA) {
  WarriorsStyleControl* style = hud->WarriorsButtonStyle.get();
  ASSERT_TRUE(style && style->BButton);
  keys().PressKey(KeyCode::U);
  Frames(1);
  EXPECT_TRUE(style->IsBPress());
  EXPECT_EQ(Running(), "S_HIT") << "B casts the first hot-key skill";
  keys().ReleaseKey(KeyCode::U);
  Frames(1);
  EXPECT_FALSE(style->IsBPress());
  // Without this the tap of Y would meet the running S_HIT, and N0 would not be cast straight
  // away.
  skills->StopUsingSkill();
  keys().PressKey(KeyCode::Y);
  Frames(1);
  EXPECT_EQ(Running(), "N0");
}

TEST_F(PlayerInput, TheJoystickReplacesKeysUntilItIsReleased) {
  JoystickControl* stick = hud->MoveJoystick.get();
  ASSERT_NE(stick, nullptr);
  keys().PressKey(KeyCode::D);
  Frames(1);
  engine::PointerEventData touch;
  // The touch lies 20 units straight above the stick's pivot, which reads as half deflection, (0,
  // 0.5), one frame later.
  touch.position =
      engine::RectTransformUtility::PivotPosition(*stick->GetComponent<engine::RectTransform>()) + engine::Vector2{0, 20};
  stick->OnPointerDown(touch);
  EXPECT_TRUE(input->m_IsJoystickMove);
  EXPECT_EQ(input->NowMoveVector, engine::Vector2(1, 0)) << "the handler moves by the last frame's vector";
  Frames(1);
  EXPECT_EQ(input->NowMoveVector, engine::Vector2(0, 0.5f));
  stick->OnPointerUp(touch);
  EXPECT_FALSE(input->m_IsJoystickMove);
  Frames(1);
  // D has been held since the start of the test, so it takes over again in the first frame after
  // the stick is let go.
  EXPECT_EQ(input->NowMoveVector, engine::Vector2(1, 0)) << "keys move again";
}

TEST_F(PlayerInput, ATapBuffersTheNextChainStepOnlyInTheSecondHalfOfTheUsingWindow) {
  struct Case {
    const char* what;
    std::string running;
    float fireTime;
    std::string buffered;
  };
  // Worked on the 1 s clip with a using time of 0.5: 0.2 lies before the middle at 0.25, 0.3 lies
  // between 0.25 and the window's end at 0.5, and 0.6 lies past the end. From N2 the chain wraps
  // round to N0.
  const std::vector<Case> cases = {
      {"first half: lost", "N1", 0.2f, ""},
      {"second half: the next step", "N1", 0.3f, "N2"},
      {"after the window: lost", "N1", 0.6f, ""},
      {"the last step buffers the first again", "N2", 0.3f, "N0"},
      {"a skill of no combo group takes none", "NZ", 0.3f, ""},
  };
  for (const Case& c : cases) {
    RunningAt(c.running, c.fireTime);
    input->OnNormalAtkButtonClick(true);
    EXPECT_EQ(Buffered(), c.buffered) << c.what;
  }
  RunningAt("N1", 0.3f);
  input->UseSkill("S_HIT");
  EXPECT_EQ(Buffered(), "S_HIT") << "any other skill is buffered as it is";
  // Cleared so that the empty buffer checked next shows the release adding nothing, not S_HIT
  // still waiting.
  skills->NextSkillStaticData = nullptr;
  input->OnNormalAtkButtonClick(false);
  EXPECT_EQ(Buffered(), "") << "a release does nothing";

  skills->StopUsingSkill();
  input->OnNormalAtkButtonClick(true);
  EXPECT_EQ(Running(), "N0") << "an idle runner fires";
  // An id that is not in the skill table is ignored and leaves the running N0 in place.
  input->UseSkill("NO_SUCH_SKILL");
  EXPECT_EQ(Running(), "N0");
}

TEST_F(PlayerInput, AChargeNeverRestartsItselfAndTellsTheTutorial) {
  std::vector<std::string> tips;
  // The hook refers to this test's local list; the next test's SetUp drops it through
  // ResetForTests.
  UserControl::Services.TeachingOnSkillUse = [&](const std::string& id) { tips.push_back(id); };
  engine::Transform* chargeButton = hud->transform()->Find("Anchor_RightBottom/ChargeButton");
  ASSERT_TRUE(chargeButton && chargeButton->gameObject()->GetComponent<engine::Button>());
  chargeButton->gameObject()->GetComponent<engine::Button>()->Press();
  EXPECT_EQ(Running(), "S_DASH") << "the HUD's charge button";
  // The cast record and the facing are kept for comparison: a restart would replace the record,
  // and a turn towards the new direction would change the rotation.
  const auto started = skills->NowUseSkillInfo;
  const engine::Quaternion facing = hero->transform()->rotation();
  input->UseCharge("S_DASH", {-1, 0, 0});
  EXPECT_EQ(skills->NowUseSkillInfo, started) << "the running charge goes on";
  EXPECT_EQ(hero->transform()->rotation(), facing) << "and the hero does not turn";

  skills->StopUsingSkill();
  // At 0.2 buffering is not open yet, so S_DASH can only be running afterwards by having cut N1,
  // not by having waited behind it.
  RunningAt("N1", 0.2f);
  input->UseCharge("S_DASH", {1, 0, 0});
  EXPECT_EQ(Running(), "S_DASH") << "a charge cuts another skill where the runner allows";
  ASSERT_FALSE(tips.empty());
  // The first tip comes from the cast made by the HUD button; the later casts in this test add
  // their tips behind it.
  EXPECT_EQ(tips.front(), "S_DASH");
}

TEST_F(PlayerInput, EachCastOfTheMainPlayerShowsTheTipAndIsCounted) {
  std::vector<std::string> tips;
  UserControl::Services.TeachingOnSkillUse = [&](const std::string& id) { tips.push_back(id); };
  // One tap passes through the skill runner, which reports the cast back to the input; that report
  // feeds both the tip and the stage's count, so each shows N0 once.
  input->OnNormalAtkButtonClick(true);
  EXPECT_EQ(tips, std::vector<std::string>{"N0"});
  const int32_t* uses = battle->StageMissionControl->UseSkillMap.get("N0");
  // The map has no entry for a skill that was never cast, so the pointer is checked before it is
  // read.
  ASSERT_NE(uses, nullptr);
  EXPECT_EQ(*uses, 1);
}

TEST_F(PlayerInput, ADeadHeroTakesNoInput) {
  hero->CharacterData->DirectSetHP(0);
  ASSERT_TRUE(hero->IsDead());
  keys().PressKey(KeyCode::D);
  keys().TapKey(KeyCode::Space);
  Frames(1);
  EXPECT_EQ(input->NowMoveVector, engine::Vector2(0, 0));
  EXPECT_EQ(Running(), "");
  // The joystick's events reach the handler outside the frame update, so the handler has to refuse
  // a dead hero by itself.
  input->OnStartJoystickMovement({1, 0});
  EXPECT_FALSE(input->m_IsJoystickMove);
}

TEST_F(PlayerInput, TheTestKeysShakeTheCameraAndFlashTheHero) {
  auto* camera = engine::GameObject::Create("Camera")->AddComponent<GameCameraControl>();
  battle->GameCameraControl = camera;
  keys().TapKey(KeyCode::J);
  Frames(1);
  EXPECT_EQ(camera->_ShakeVector, engine::Vector3(0, 0.15f, 0));
  EXPECT_FLOAT_EQ(camera->_ShakeFrequency, 70);
  EXPECT_FLOAT_EQ(camera->_ShakeTime, 1);
  // The remaining time starts at the full second and runs down, so after one frame it is a little
  // under 1 but still above 0.9.
  EXPECT_GT(camera->_UpdateShakeTime, 0.9f) << "running";
}

TEST_F(PlayerInput, TheDevelopmentKeysExistOnlyInDevelopmentBuilds) {
  const float start = battle->GameStartTime;
  // Puts S_HIT on cooldown so that the list has an entry and its clearing can be seen.
  skills->SetSkillCDTime(CooldownTimeType::Skill, "S_HIT");
  keys().TapKey(KeyCode::V);
  keys().PressKey(KeyCode::I);
  // V acts when it is released, the frame after the tap's press.
  Frames(2);
  // The test is not a template, so the code after this block has to compile in both kinds of
  // build, although it runs only where the keys exist.
  if constexpr (!UserControl::kDevelopmentKeys) {
    EXPECT_FLOAT_EQ(battle->GameStartTime, start);
    EXPECT_EQ(Running(), "");
    return;
  }
  // The start time moves back by 30, which makes the time elapsed in the battle 30 s longer.
  EXPECT_FLOAT_EQ(battle->GameStartTime, start - 30) << "V: the clock jumps 30 s";
  EXPECT_EQ(Running(), "S_MOVE") << "I: the second hot-key skill";
  EXPECT_TRUE(skills->SkillCoolDownList.empty()) << "and the cooldowns are cleared";
  keys().ReleaseKey(KeyCode::I);
  skills->StopUsingSkill();

  // The hero has two hot-key skills, so this key asks for a slot past the end of the list; it must
  // cast nothing rather than read beyond it.
  keys().PressKey(KeyCode::LeftBracket);
  Frames(1);
  EXPECT_EQ(Running(), "") << "the fifth hot-key slot is empty";
  keys().ReleaseKey(KeyCode::LeftBracket);

  keys().TapKey(KeyCode::G);
  Frames(2);
  EXPECT_TRUE(hero->IsDead()) << "G: the main player falls to its own blow";
}

}  // namespace
