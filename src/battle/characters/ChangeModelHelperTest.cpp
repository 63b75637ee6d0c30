/*
 * Exercises a model change inside a small running battle and compares what the new combatant took
 * over with what the old one held. One fixture writes its own rows and templates so that the
 * expected numbers are known; the other loads the shipped content and lets statuses start the
 * change. The change runs as a task over frames, so tests hold an engine::Ref to the old
 * combatant, pump frames until it turns empty, and then read battle->MainPlayerControl to find the
 * successor. Plain pointers to the old combatant must not be used after that wait.
 */
#include "battle/characters/ChangeModelHelper.h"

#include "app/GameServices.h"
#include "app/MiscSetting.h"
#include "battle/characters/AvatarPartControl.h"
#include "battle/characters/testing/CombatantFixture.h"
#include "battle/hud/UserControl.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/Resources.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/resources/FileSystem.h"
#include "tables/StaticDataControl.h"
#include "battle/hud/BattleHUDControl.h"
#include "battle/scene/GameCameraControl.h"
#include "battle/scene/LevelDesignControl.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "hero/model/SkillTableSource.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

// The teaching hero and a golem row with five skills; the golem's model is a
// combatant template of its own with a seat.
constexpr std::string_view kCharacters =
    "ID,NAME,MODEL_NAME,TYPE,ATTRIBUTE_ID,DashSkill,Skills\n"
    "39003,N_HERO,P_Hero,3,A_HERO,S_DASH,\n"
    "T_GOLEM,N_GOLEM,M_Golem,2,A_HERO,,S_HIT-S_MOVE-S_HIGH-S_POWER-S_CAST\n"
    "T_NONE,N_NONE,M_Missing,2,A_HERO,,\n";
// Two values here feed expectations below: BloodUIHeight 4 is the height that scales the camera
// setting, and the child "sit" is the seat the rider test needs.
constexpr std::string_view kGolemPrefab = R"({
 "name": "M_Golem",
 "components": [
  {"type": "CharacterControl", "fields": {"BloodUIHeight": 4}},
  {"type": "CharacterAnimatorControl"},
  {"type": "CharacterSkillControl"},
  {"type": "CharacterStatusControl"},
  {"type": "CharacterDamageControl"},
  {"type": "CharacterController", "fields": {"radius": 0.9, "height": 4, "center": [0, 2, 0]}},
  {"type": "Animator", "fields": {"controller": "Animator/Character"}}
 ],
 "children": [{"name": "Body", "components": [{"type": "SkinnedMeshRenderer"}], "children": [{"name": "sit"}]}]
})";

// The hero field keeps pointing at the first combatant; Change does not update it. Once a change
// has gone through, a test has to work with the pointer Change returned.
class ModelChange : public combatant_testing::CombatantTest {
 protected:
  void SetUp() override {
    CombatantTest::SetUp();
    SkillTableSource::Install([](std::string_view id) { return SkillStaticData::GetStaticData(id); });
    LoadTable<CharacterStaticData>(kCharacters);
    // The file name comes from GetFullModelName, the same call the mount test loads by, so the
    // written template and the lookup agree on the path.
    WriteContent(CharacterStaticData::GetFullModelName("M_Golem") + ".prefab", std::string(kGolemPrefab));
    WriteContent(CharacterStaticData::GetFullModelName("P_Hero") + ".prefab", std::string(combatant_testing::kHeroPrefab));
    battle = MakeBattle();
    camera = engine::GameObject::Create("Camera")->AddComponent<GameCameraControl>();
    battle->GameCameraControl = camera;
    hud = engine::GameObject::Create("HUD")->AddComponent<BattleHUDControl>();
    hud->KingWarriorsButtonStyle = engine::GameObject::Create("King")->AddComponent<WarriorsStyleControl>();
    hud->WarriorsButtonStyle = engine::GameObject::Create("Normal")->AddComponent<WarriorsStyleControl>();
    battle->BattleHUDControl = hud;
    hero = SetUpCombatant("Hero", "39003");
    // Main player and camera focus are set before a test starts, because these are links the
    // change must move to the new combatant, and Change reads its result from MainPlayerControl.
    battle->MainPlayerControl = hero;
    camera->set_FocusTarget(hero);
    Frames(2);
  }

  // Works for the main player, since the result is read from the battle's link. The Ref turns
  // empty when the old combatant is destroyed, which is the last step of the change, so by then
  // the handover is done. A wait that times out records a failure but still returns whoever is the
  // main player at that point.
  CharacterControl* Change(CharacterControl* inCharacter, std::string_view inRow) {
    engine::Ref<CharacterControl> old(inCharacter);
    ChangeModelHelper::StartChangeModel(*inCharacter, CharacterStaticData::GetStaticData(inRow));
    EXPECT_TRUE(Until([&] { return !old; })) << "the old combatant goes";
    return battle->MainPlayerControl.get();
  }

  BattleStageControl* battle = nullptr;
  GameCameraControl* camera = nullptr;
  BattleHUDControl* hud = nullptr;
  CharacterControl* hero = nullptr;
};

TEST_F(ModelChange, ATransformationHandsEverythingOverAndTheWayBackUndoesIt) {
  // This second owner keeps the numbers alive past the hero's destruction and lets both directions
  // be checked against the same object by pointer.
  std::shared_ptr<CharacterData> data = hero->CharacterData;
  battle->LevelDesignControl = engine::GameObject::Create("Level")->AddComponent<LevelDesignControl>();
  hud->set_Boss(hero);
  camera->InitCameraSetting = {8, 5, -1};
  MiscCameraSetup& perHeight = MiscSetting::Instance().ChangeModelCameraSetting;
  // The setup belongs to a singleton that outlives the test, so its values are copied and put back
  // right after the change, ahead of the first ASSERT, which could leave the test early.
  const MiscCameraSetup kept = perHeight;
  // With bar height 4 the expected key setting is 8 + 4 * 1 = 12, 5 + 4 * 0.5 = 7 and -1 + 4 *
  // 0.25 = 0.
  perHeight = {1, 0.5f, 0.25f};
  CharacterControl* golem = Change(hero, "T_GOLEM");
  perHeight = kept;
  ASSERT_NE(golem, nullptr);
  EXPECT_EQ(golem->CharacterData, data) << "the same battle numbers";
  EXPECT_EQ(golem->gameObject()->name(), "Hero");
  // A size of one shows that the new combatant replaced the entry under the name "Hero" instead of
  // being added beside the old one.
  EXPECT_EQ(battle->CharacterMap.size(), 1u);
  EXPECT_EQ(battle->CharacterMap.at("Hero").get(), golem);
  EXPECT_EQ(camera->FocusTarget(), golem);
  EXPECT_EQ(hud->Boss(), golem) << "the boss bar follows";
  EXPECT_FLOAT_EQ(camera->KeyControlTime, 9999);
  // The initial setting's positive values plus the golem's bar height 4
  // times the per-height setting; the unset offset starts from -1.
  EXPECT_EQ(camera->KeyCameraSetting, (CameraSetting{12, 7, 0}));
  EXPECT_TRUE(hud->IsMonsterKingMode());
  EXPECT_EQ(golem->CharacterStatusControl->ChangeCharacterStaticData, CharacterStaticData::GetStaticData("T_GOLEM"));
  // The row's five skills are dealt in turn: the first, third and fifth go to the chain, the
  // second and fourth to the buttons.
  EXPECT_EQ(data->NormalSkillList(), (std::vector<std::string>{"S_HIT", "S_HIGH", "S_CAST"}));
  EXPECT_EQ(data->SkillHotKeyList(), (std::vector<std::string>{"S_MOVE", "S_POWER"}));
  EXPECT_TRUE(data->ChargeSkillID.empty());

  // The way back is the same call with the hero's own row, so it goes through a full second change
  // and destroys the golem.
  CharacterControl* back = Change(golem, "39003");
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->gameObject()->name(), "Hero");
  EXPECT_FALSE(hud->IsMonsterKingMode()) << "the way back leaves king mode";
  EXPECT_LE(camera->KeyControlTime, 0.2f) << "the key setting runs out";
  EXPECT_EQ(data->ChargeSkillID, "S_DASH") << "the hero's own skills are rebuilt";
  EXPECT_NE(data->SkillHotKeyList(), (std::vector<std::string>{"S_MOVE", "S_POWER"}));
  EXPECT_EQ(camera->FocusTarget(), back);
}

TEST_F(ModelChange, AMissingModelChangesNothingAndADeathDuringTheLoadCarriesOver) {
  engine::Ref<CharacterControl> old(hero);
  // No template is written for T_NONE's model. Nothing observable marks the end of a failed load,
  // so the test lets a fixed ten frames pass.
  ChangeModelHelper::StartChangeModel(*hero, CharacterStaticData::GetStaticData("T_NONE"));
  Frames(10);
  EXPECT_TRUE(old) << "no template: the old combatant stays";
  EXPECT_EQ(battle->MainPlayerControl.get(), hero);

  // A status is put on first, so that the empty StatusMap checked at the end shows it was removed
  // and not that there was none.
  ASSERT_TRUE(hero->CharacterStatusControl->AddStatusNoNetSync(
      std::make_shared<StatusData>(engine::Ref<engine::Component>(hero), "ST_BORN", std::string())));
  ChangeModelHelper::StartChangeModel(*hero, CharacterStaticData::GetStaticData("T_GOLEM"));
  // No frame is pumped between starting the change and emptying the hit points, so the death falls
  // before the takeover. The golem shares the same CharacterData and therefore arrives dead.
  hero->CharacterData->DirectSetHP(0);
  ASSERT_TRUE(Until([&] { return !old; }));
  CharacterControl* golem = battle->MainPlayerControl.get();
  ASSERT_NE(golem, nullptr);
  EXPECT_TRUE(golem->IsDead());
  EXPECT_TRUE(golem->CharacterData->StatusMap.empty()) << "the new model runs the death, which ends the statuses";
}

TEST_F(ModelChange, AMountGetsARiderOfTheOldBodyPartWhoSitsOnItsSeat) {
  WriteContent("Player/P_Hero_AR_01.prefab",
               R"({ "name": "P_Hero_AR_01", "components": [ { "type": "Animator" } ] })");
  auto* parts = hero->gameObject()->AddComponent<AvatarPartControl>();
  // The rider is built from the body part, the second entry, for which the prefab was written
  // above; the rider is still expected to carry the whole list.
  parts->PartList = {"Player/P_Hero_WP_01", "Player/P_Hero_AR_01"};
  engine::GameObject* prefab = engine::Resources::LoadTemplate(CharacterStaticData::GetFullModelName("M_Golem"));
  ASSERT_NE(prefab, nullptr);
  // The mount is instantiated by hand and ProcessMount runs without ChangeModel around it, so the
  // old combatant survives and its parts and controller can be compared with the rider's.
  auto* mount = FileSystem::InstantiateObject(prefab)->GetComponent<CharacterControl>();
  engine::Destroy(prefab);
  mount->IsMounts = true;
  mount->Init(hero->CharacterData, CampEnum::PLAYER_CAMP, false);
  Frames(1);

  battle->StartCoroutine(
      ChangeModelHelper::ProcessMount(engine::Ref<CharacterControl>(hero), engine::Ref<CharacterControl>(mount)));
  ASSERT_TRUE(Until([&] { return static_cast<bool>(mount->CharacterStatusControl->RiderObject); }));
  engine::GameObject* rider = mount->CharacterStatusControl->RiderObject.get();
  EXPECT_EQ(rider->name(), "Rider");
  ASSERT_NE(rider->GetComponent<AvatarPartControl>(), nullptr);
  EXPECT_EQ(rider->GetComponent<AvatarPartControl>()->PartList, parts->PartList);
  EXPECT_EQ(rider->GetComponent<engine::Animator>()->runtimeAnimatorController(),
            hero->CharacterAnimatorControl()->Animator()->runtimeAnimatorController())
      << "the rider plays the old model's controller";

  // The next mount call drops the rider the old combatant holds.
  mount->CharacterStatusControl->RiderObject = nullptr;
  hero->CharacterStatusControl->RiderObject = rider;
  // The Ref observes the rider without keeping it alive, so it turns empty once the rider is
  // destroyed. Passing no new combatant leaves just the clean-up of the old rider to check.
  engine::Ref<engine::GameObject> kept(rider);
  battle->StartCoroutine(
      ChangeModelHelper::ProcessMount(engine::Ref<CharacterControl>(hero), engine::Ref<CharacterControl>(nullptr)));
  Frames(1);
  EXPECT_FALSE(kept) << "the old rider goes";
  EXPECT_FALSE(hero->CharacterStatusControl->RiderObject);
}

// Both plays use the same AudioSource as the key, so the second must find the first instance. No
// frame passes in between, and the two-second clip is still playing at the end.
TEST_F(ModelChange, TheSameSoundTemplateRestartsItsOneInstance) {
  engine::GameObject* sound = engine::GameObject::Create("Swing");
  auto* prefab = sound->AddComponent<engine::AudioSource>();
  prefab->clip = std::make_shared<engine::AudioClip>();
  prefab->clip->length = 2;
  hero->CharacterSoundControl.Play(prefab);
  hero->CharacterSoundControl.Play(prefab);
  EXPECT_EQ(hero->CharacterSoundControl.AudioSourceMap.size(), 1u);
  EXPECT_EQ(hero->gameObject()->GetComponentsInChildren<engine::AudioSource>(true).size(), 1u);
  EXPECT_TRUE(hero->gameObject()->GetComponentsInChildren<engine::AudioSource>(true).front()->isPlaying());
}

}  // namespace

namespace {

// The shipped content: the wolf transformation status and its mount model,
// the golem king's horn, and the pets' controller.
class ShippedModelChange : public combatant_testing::CombatantTest {
 protected:
  void SetUp() override {
    CombatantTest::SetUp();
    ResetTables();
    engine::Resources::SetRoot(std::filesystem::path(GAME_SOURCE_DIR) / "content");
    GameServices::InstallTables();
    // Connects the transformation statuses to the change, so the wolf test can start it by adding
    // a status instead of calling the helper.
    ChangeModelHelper::Install();
    for (std::string_view path : {"StaticData/Attribute", "StaticData/Character", "StaticData/SKILL",
                                  "StaticData/SKILL_TRIGGER", "StaticData/STATUS", "StaticData/PUBLIC_VARIABLE"}) {
      const StaticDataInfo* table = StaticDataControl::StaticDataInfoMap().Find(path);
      ASSERT_NE(table, nullptr) << path;
      ASSERT_TRUE(table->Parser(ShippedText(std::string(path) + ".txt"), true)) << path;
    }
  }
  // The hooks and the table source are static and outlive the fixture. They are cleared here so
  // that a status added in a later test does not start a model change.
  void TearDown() override {
    UserControl::ResetForTests();
    CharacterStatusControl::ChangeModel = nullptr;
    SkillTableSource::Reset();
    CombatantTest::TearDown();
  }
};

// The change is driven purely by the status: adding ST_TRANSFORM_WOLF leads to the model of row
// 203, and removing it from the new combatant leads back. The removal has to go to the wolf,
// because the hero that received the status is gone by then.
TEST_F(ShippedModelChange, TheWolfStatusTurnsTheHeroIntoItsMountAndItsEndTurnsItBack) {
  BattleStageControl* battle = MakeBattle();
  CharacterControl* hero = SetUpCombatant("Hero", "1");
  battle->MainPlayerControl = hero;
  Frames(1);
  engine::Ref<CharacterControl> before(hero);
  ASSERT_TRUE(hero->CharacterStatusControl->AddStatusNoNetSync(
      std::make_shared<StatusData>(engine::Ref<engine::Component>(hero), "ST_TRANSFORM_WOLF", std::string())));
  ASSERT_TRUE(Until([&] { return !before; }));
  CharacterControl* wolf = battle->MainPlayerControl.get();
  ASSERT_NE(wolf, nullptr);
  EXPECT_TRUE(wolf->IsMounts);
  EXPECT_NE(EngineHelper::GetChildByName<engine::Transform>(wolf->gameObject(), "sit"), nullptr);
  EXPECT_EQ(wolf->CharacterStatusControl->ChangeCharacterStaticData, CharacterStaticData::GetStaticData("203"));

  engine::Ref<CharacterControl> transformed(wolf);
  wolf->CharacterStatusControl->RemoveStatus("ST_TRANSFORM_WOLF");
  ASSERT_TRUE(Until([&] { return !transformed; }));
  ASSERT_NE(battle->MainPlayerControl.get(), nullptr);
  EXPECT_FALSE(battle->MainPlayerControl->IsMounts) << "back in the hero's own model";
  EXPECT_EQ(battle->MainPlayerControl->gameObject()->name(), "Hero");
}

TEST_F(ShippedModelChange, TheGolemKingHasABreakableHornAndArmAndPetsHaveTheirParameters) {
  engine::GameObject* prefab = engine::Resources::LoadTemplate("Monster/M_GolemKing");
  ASSERT_NE(prefab, nullptr);
  engine::GameObject* golem = FileSystem::InstantiateObject(prefab);
  engine::Destroy(prefab);
  // Inactive children are included in the search. The names checked below also fix the order, Horn
  // before Arm.
  const auto parts = golem->GetComponentsInChildren<CharacterControlProxy>(true);
  ASSERT_EQ(parts.size(), 2u);
  for (const CharacterControlProxy* part : parts) {
    SCOPED_TRACE(part->gameObject()->name());
    ASSERT_EQ(part->BrokenPartList.size(), 1u);
    EXPECT_TRUE(part->BrokenPartList.front());
    EXPECT_NE(part->GetComponent<engine::Collider>(), nullptr);
  }
  EXPECT_EQ(parts[0]->gameObject()->name(), "Horn");
  EXPECT_EQ(parts[1]->gameObject()->name(), "Arm");

  auto pet = std::dynamic_pointer_cast<engine::AnimatorController>(engine::RuntimeAnimatorController::Load("Animator/Pet"));
  ASSERT_NE(pet, nullptr);
  std::set<std::string> names;
  for (const auto& parameter : pet->parameters) names.insert(parameter.name);
  // Comparing whole sets makes an extra parameter fail the test as well as a missing one.
  EXPECT_EQ(names, (std::set<std::string>{"Move", "Attack", "Skill"}));
}

}  // namespace
