/*
 * Runs the fighter against a real battle scene: its key presses go through the engine's input and
 * the player input to the hero, and the tests read back the held keys, the hero's movement, the
 * camera's target and the running skill. The fixture builds the battle, Put adds characters, and
 * Fight alternates a frame of the game with a step of the fighter. The cases within a test share
 * one battle, so each case clears up after itself.
 */
#include "app/headless/HeadlessFighter.h"

#include "app/CustomSetting.h"
#include "app/GameControl.h"
#include "battle/characters/CharacterControl.h"
#include "battle/characters/CharacterSkillControl.h"
#include "battle/characters/testing/CombatantFixture.h"
#include "battle/hud/BattleHUDControl.h"
#include "battle/hud/UserControl.h"
#include "battle/scene/BattleStageControl.h"
#include "battle/scene/GameCameraControl.h"
#include "battle/scene/LevelDesignControl.h"
#include "battle/stage/LoadLevelInfo.h"
#include "battle/stage/StageControl.h"
#include "engine/assets/Resources.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "tables/catalogue/PublicVariableStaticData.h"
#include "tables/catalogue/SceneStaticData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using engine::KeyCode;
using engine::Vector3;

// The hero's normal chain, one combo group, each step the 1 s fire clip.
constexpr std::string_view kChainRows =
    "N0,1,,,GolemKing_Attack01,,,0.5,7,1,,,,\n"
    "N1,1,,,GolemKing_Attack01,,,0.5,7,2,,,,\n"
    "N2,1,,,GolemKing_Attack01,,,0.5,7,3,,,,\n";

// A started room battle on a floor: the shipped HUD, the player input bound
// to the main hero at the origin, and a battle camera that stays where the
// test puts it (it neither follows nor turns).
class Fighter : public combatant_testing::CombatantTest {
 protected:
  void SetUp() override {
    CombatantTest::SetUp();
    UserControl::ResetForTests();
    // The chain rows are appended to the fixture's own skill table, so both sets of skills are
    // there before a combatant is made.
    LoadTable<SkillStaticData>(std::string(combatant_testing::kSkillTable) + std::string(kChainRows));
    ASSERT_TRUE(PublicVariableStaticData::InitStaticData(
        "VARIABLE,VALUE,SValue,Comment\nChangeCoolDown,10,,\nMaxPowerValue,100,,\nRecoverStandBy,0.01,,\n", true));
    // The stage row named by CurrentLevelInfo below, with auto fight switched off as in the fights
    // the fighter is meant for.
    ASSERT_TRUE(SceneStaticData::InitStaticData("ID,CanAutoFight,CanContinue\nDUEL,0,0\n", true));
    WriteContent("UI/Battle/BattleHUDControl.prefab", ShippedText("UI/Battle/BattleHUDControl.prefab"));
    GameControl* game = GameControl::Instance();
    game->CustomSetting = std::make_unique<CustomSetting>();
    game->StageControl = game->gameObject()->AddComponent<StageControl>();
    game->StageControl->CurrentLevelInfo = std::make_shared<LoadLevelInfo>("DUEL");
    MakeGround();
    battle = MakeBattle();
    battle->LevelDesignControl = engine::GameObject::Create("Level")->AddComponent<LevelDesignControl>();
    hero = SetUpCombatant("Main", "39003");
    hero->CharacterData->NormalSkillList() = {"N0", "N1", "N2"};
    battle->MainPlayerControl = hero;
    // The hero is entered in the character map like everyone else, so NearestFoe really has to
    // skip it.
    battle->AddCharacter(hero);

    camera = engine::GameObject::Create("Camera")->AddComponent<GameCameraControl>();
    camera->set_enabled(false);
    camera->CameraTargetControl.GameCamera = camera;
    battle->GameCameraControl = camera;

    engine::GameObject* source = engine::Resources::LoadTemplate("UI/Battle/BattleHUDControl");
    ASSERT_NE(source, nullptr);
    hud = engine::Instantiate(*source)->GetComponent<BattleHUDControl>();
    // The loaded template has served once the HUD is copied from it, so just the copy stays in the
    // scene.
    engine::Destroy(source);
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    hud->transform()->SetParent(canvas->transform(), false);
    battle->BattleHUDControl = hud;
    hud->InitHUD();
    game->GameReady = true;
    battle->StartCoroutine(hud->InitHUDSetting());
    Frames(2);
    input = battle->gameObject()->AddComponent<UserControl>();
    battle->UserControl = input;
    input->Init(hero);
    // The battle is started last, when the HUD and the player input are in place.
    battle->IsGameStart = true;
    Frames(1);
  }

  CharacterControl* Put(const std::string& name, Vector3 at, CampEnum camp = CampEnum::ENEMY_CAMP) {
    CharacterControl* character = SetUpCombatant(name, "39003", camp);
    character->transform()->SetPosition(at);
    battle->AddCharacter(character);
    return character;
  }

  // The fighter's step after each frame, as the player runs it.
  void Fight(int frames) {
    // Keys set by a step act in the next frame of the game, so Fight(1) chooses keys that the hero
    // has not yet followed. The frame number starts at 1 and runs on through the whole test.
    for (int i = 0; i < frames; ++i) {
      Frames(1);
      fighter.Frame(++frame);
    }
  }
  // Checks before each step and once more after the last, so a condition that already holds costs
  // no frame and one met on the final step still counts.
  bool FightUntil(const std::function<bool()>& done, int maxFrames = 600) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      Fight(1);
    }
    return done();
  }

  // Distance on the ground, the measure Frame uses for its reach test.
  float Flat(Vector3 a, Vector3 b) const { return std::hypot(a.x - b.x, a.z - b.z); }
  // The ID of the skill being cast, or an empty string when there is none.
  std::string Running() const {
    const CharacterSkillControl* skills = hero->CharacterSkillControl.get();
    return skills && skills->NowSkillStaticData ? skills->NowSkillStaticData->ID : "";
  }
  // Covers movement, attack and skill keys. The target button is left out: the fighter taps it and
  // does not hold it.
  bool AnyKeyHeld() const {
    for (KeyCode key : {KeyCode::W, KeyCode::A, KeyCode::S, KeyCode::D, KeyCode::Y, KeyCode::U})
      if (engine::Input::GetKey(key)) return true;
    return false;
  }

  BattleStageControl* battle = nullptr;
  CharacterControl* hero = nullptr;
  GameCameraControl* camera = nullptr;
  BattleHUDControl* hud = nullptr;
  UserControl* input = nullptr;
  HeadlessFighter fighter;
  int frame = 0;
};

TEST_F(Fighter, WalksUnderTheCameraToTheFoeThenStopsInReachAndAttacksIt) {
  // The camera looks along +x: the foe ahead of the hero along +z lies to
  // its left, so the walk is the left key's.
  camera->transform()->SetRotation(engine::Quaternion::Euler(0, 90, 0));
  CharacterControl* foe = Put("Foe", {0, 0, 12});
  // The foe stands 12 away, so a reach below 10 makes sure the hero starts well outside it and has
  // to walk.
  const float reach = HeadlessFighter::Reach(*hero, *foe);
  ASSERT_LT(reach, 10.0f);

  Fight(3);
  EXPECT_TRUE(engine::Input::GetKey(KeyCode::A));
  EXPECT_FALSE(engine::Input::GetKey(KeyCode::W));
  EXPECT_EQ(Running(), "") << "no swing out of reach";
  ASSERT_TRUE(FightUntil([&] { return Flat(hero->transform()->position(), foe->transform()->position()) <= reach; }));
  // Under this camera the left key alone leads exactly along +z, so sideways drift would mean that
  // a wrong key was held.
  EXPECT_NEAR(hero->transform()->position().x, 0, 0.05f) << "straight at the foe";

  Fight(20);
  EXPECT_EQ(input->NowMoveVector, engine::Vector2(0, 0)) << "it stops in reach";
  // Half a unit of slack covers the movement made before the released key takes effect.
  EXPECT_GT(Flat(hero->transform()->position(), foe->transform()->position()), reach - 0.5f) << "and does not walk on";
  EXPECT_EQ(camera->FocusTarget(), foe) << "the target button took the foe";
  // The chain may be at any of its steps by now; N0, N1 and N2 share their first letter.
  EXPECT_EQ(Running().substr(0, 1), "N") << "the attack key swings the normal chain";
}

TEST_F(Fighter, TakesTheNearestCharacterTheHeroMayTarget) {
  struct Case {
    const char* what;
    std::vector<std::pair<Vector3, CampEnum>> others;
    // The other that is taken, or -1 for none.
    int nearest;
    std::function<void(std::vector<CharacterControl*>&)> change = nullptr;
  };
  // Where a foe is to be taken it is the second in the list, so picking the first one fails. It
  // also stands on a world axis, where a single key walks straight at it.
  const std::vector<Case> cases = {
      {"the nearer of two foes", {{{6, 0, 0}, CampEnum::ENEMY_CAMP}, {{0, 0, -4}, CampEnum::ENEMY_CAMP}}, 1},
      {"an ally nearer than the foe", {{{0, 0, 3}, CampEnum::PLAYER_CAMP}, {{0, 0, -8}, CampEnum::ENEMY_CAMP}}, 1},
      {"a hidden foe nearer than a shown one",
       {{{0, 0, 2}, CampEnum::ENEMY_CAMP}, {{7, 0, 0}, CampEnum::ENEMY_CAMP}},
       1,
       [](std::vector<CharacterControl*>& c) { c[0]->set_Visible(false); }},
      {"a fallen foe nearer than a standing one",
       {{{2, 0, 0}, CampEnum::ENEMY_CAMP}, {{0, 0, 9}, CampEnum::ENEMY_CAMP}},
       1,
       [](std::vector<CharacterControl*>& c) { c[0]->CharacterData->DirectSetHP(0); }},
      {"allies only", {{{0, 0, 5}, CampEnum::PLAYER_CAMP}}, -1},
  };
  for (const Case& c : cases) {
    std::vector<CharacterControl*> others;
    for (const auto& [at, camp] : c.others) others.push_back(Put("Other" + std::to_string(others.size()), at, camp));
    if (c.change) c.change(others);
    CharacterControl* expected = c.nearest < 0 ? nullptr : others[static_cast<size_t>(c.nearest)];
    EXPECT_EQ(HeadlessFighter::NearestFoe(), expected) << c.what;
    Fight(3);
    if (expected) {
      // Taken from where the hero stands now, after three frames of walking. A dot product above
      // 0.99 allows about 8 degrees of error.
      const Vector3 wanted = (expected->transform()->position() - hero->transform()->position()).normalized();
      EXPECT_GT(Vector3::Dot(hero->m_MoveDirection.normalized(), wanted), 0.99f) << c.what << ": walks at it";
    } else {
      EXPECT_FALSE(AnyKeyHeld()) << c.what << ": holds nothing";
      EXPECT_EQ(hero->transform()->position(), Vector3(0, 0, 0)) << c.what << ": stays";
    }
    // The others are removed and two frames run, so that the keys are released before the hero is
    // put back at the origin for the next case.
    for (CharacterControl* other : others) engine::Destroy(other->gameObject());
    Fight(2);
    hero->transform()->SetPosition({0, 0, 0});
  }
}

TEST_F(Fighter, LetsGoOfTheKeysWhenTheFoeIsGoneTheHeroFallsOrTheBattleEnds) {
  struct Case {
    const char* what;
    std::function<void(CharacterControl& foe)> end;
  };
  const std::vector<Case> cases = {
      {"the foe falls", [](CharacterControl& foe) { foe.CharacterData->DirectSetHP(0); }},
      {"the hero falls", [this](CharacterControl&) { hero->CharacterData->DirectSetHP(0); }},
      {"the battle ends", [this](CharacterControl&) { battle->IsEndGame = true; }},
  };
  for (const Case& c : cases) {
    // Far out of reach, so the hero is still walking when the case ends the fight.
    CharacterControl* foe = Put("Foe", {0, 0, 30});
    Fight(3);
    // Without a key held at this point, the check that nothing is held afterwards would prove
    // nothing.
    ASSERT_TRUE(engine::Input::GetKey(KeyCode::W)) << c.what << ": walking first";
    c.end(*foe);
    Fight(2);
    EXPECT_FALSE(AnyKeyHeld()) << c.what;
    // All three endings are undone whichever one the case used: the foe goes, the battle runs
    // again and the hero gets its health back, so the next case starts from a live fight.
    engine::Destroy(foe->gameObject());
    battle->IsEndGame = false;
    hero->CharacterData->DirectSetHP(2000);
    Fight(2);
    hero->transform()->SetPosition({0, 0, 0});
  }
}

}  // namespace
