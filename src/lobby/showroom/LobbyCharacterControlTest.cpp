/*
 * Plays the showroom's hero presenter against a scripted template loader, so a test decides when a
 * model arrives, in what order, and whether it arrives at all. SetUp builds a main camera with the
 * lobby root, a floor and an account; a test then asks for heroes by row, mode and skin, answers
 * the loads through Arrive and reads back what is shown, cached or hidden. The last two tests
 * leave the heroes alone and check the lobby root itself: the pet choice saved per account, and
 * the hourly pet behaviour under a clock moved by hand.
 */
#include "lobby/showroom/LobbyCharacterControl.h"

#include "battle/characters/testing/CombatantFixture.h"
#include "engine/physics/CharacterController.h"
#include "engine/runtime/WallClock.h"
#include "engine/testing/LogCapture.h"
#include "hero/model/FashionStaticData.h"
#include "hero/model/testing/HeroModelFixture.h"
#include "items/model/EquipData.h"
#include "items/model/ItemData.h"
#include "items/model/EquipClassStaticData.h"
#include "items/model/EquipStaticData.h"
#include "items/model/EquipsetStaticData.h"
#include "items/model/ItemStaticData.h"
#include "lobby/LobbyScreens.h"
#include "lobby/showroom/LobbyCameraControl.h"
#include "lobby/showroom/LobbyControl.h"
#include "lobby/showroom/LobbyFloorControl.h"
#include "lobby/showroom/testing/ShowroomFixture.h"
#include "pets/model/PetBehaviorStaticData.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>

namespace {

using Game::LobbyCharacterControl;
using Mode = Game::LobbyCameraMode;
using showroom_testing::ScriptedLoader;

// The hero id lands in EquipRoleID; it stays empty for the items handed to OnEquipChange below.
ItemData Item(const std::string& uid, const std::string& tableID, const std::string& hero = "") {
  ItemData item;
  item._id = uid;
  item.ChangeStaticID(tableID);
  item.EquipRoleID = hero;
  return item;
}

// Adds the link to a set: EquipID names a row of the equip table and that row's SetID names the
// set, so "E" leads to "S" in the set effects test.
ItemData Equip(const std::string& uid, const std::string& tableID, const std::string& equipID, const std::string& hero) {
  ItemData item = Item(uid, tableID, hero);
  item.EquipData = std::make_shared<EquipData>();
  item.EquipData->ItemID = tableID;
  item.EquipData->EquipID = equipID;
  return item;
}

// Heroes 39003 (model P_Hero, skin 501 with P_Hero_Gold, skin 502 of another
// hero) and the monster row M_SLIME (Monster/M_Slime) on the lobby camera,
// their templates answered by hand.
class LobbyCharacterControlTest : public combatant_testing::CombatantTest {
 protected:
  void SetUp() override {
    CombatantTest::SetUp();
    showroom_testing::ResetShowroomState();
    LobbyScreens::RegisterTypes();
    ASSERT_TRUE(FashionStaticData::InitStaticData("ID,Role,Model\n501,39003,P_Hero_Gold\n502,M_SLIME,P_Other\n", true));
    GameControl* game = GameControl::Instance();
    game->StopAllCoroutines();
    game->AccountManager->AccountData = std::make_shared<::AccountData>();
    game->AccountManager->AccountData->Info->_id = "A1";
    game->GameReady = true;
    engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->set_tag("MainCamera");
    cameraObject->AddComponent<engine::Camera>();
    // The root is added by hand. Its Awake fills the slot that Instance() reads first, so no lobby
    // main screen has to be up.
    root = cameraObject->AddComponent<Game::LobbyControl>();
    engine::GameObject* floorObject = engine::GameObject::Create("Floor");
    floor = floorObject->AddComponent<Game::LobbyFloorControl>();
    floor->Floor_Transparent = engine::GameObject::Create("Transparent");
    floor->Floor_Grid = engine::GameObject::Create("Grid");
    // Must follow the camera: this accessor makes no presenter while there is no main camera.
    heroes = root->LobbyCharacterControl();
    // The camera is there before the first hero, as in the lobby, so its own
    // start-up mode does not come after the mode a test asks for.
    root->LobbyCameraControl();
    loader.Install();
    Frames(1);
  }

  // The data tables are static, so rows filled by one test would otherwise still be there in the
  // next.
  void TearDown() override {
    CombatantTest::TearDown();
    showroom_testing::ResetShowroomState();
    FashionStaticData::ClearStaticData();
    ItemStaticData::ClearStaticData();
    EquipClassStaticData::ClearStaticData();
    EquipStaticData::ClearStaticData();
    EquipsetStaticData::ClearStaticData();
  }

  // A hero template named after its model, kept out of the frame.
  engine::GameObject* HeroTemplate(const std::string& model) {
    engine::GameObject* asset = MakeCombatant(model)->gameObject();
    asset->SetActive(false);
    return asset;
  }
  // Answers the model's load and lets the load task finish.
  void Arrive(const std::string& path, engine::GameObject* asset) {
    // The load is a task, so frames have to pass after the answer before the cache and the shown
    // hero can be read. A null asset plays a failed load. A failed ASSERT leaves only this helper,
    // not the calling test.
    ASSERT_TRUE(loader.Arrive(path, asset)) << path;
    Frames(3);
  }
  const CharacterStaticData* Row(const char* id) { return CharacterStaticData::GetStaticData(id); }
  // Tells heroes apart by object name, which is the model name without its folder: "Player/P_Hero"
  // shows as "P_Hero".
  std::string Shown() {
    return heroes->TargetCharacter ? heroes->TargetCharacter->gameObject()->name() : std::string("none");
  }
  // The hero of that row loaded and shown in a mode.
  void ShowLoaded(Mode mode) {
    // Works only for a hero that is not cached yet, since Arrive needs an open load to answer. The
    // load is asked for in the given mode, so that mode's settings are in force when this returns.
    heroes->ChangeCharacter(Row("39003"), mode, "");
    Arrive("Player/P_Hero", HeroTemplate("P_Hero"));
    ASSERT_EQ(Shown(), "P_Hero");
  }

  // These belong to their game objects; the fixture only points at them.
  Game::LobbyControl* root = nullptr;
  Game::LobbyFloorControl* floor = nullptr;
  LobbyCharacterControl* heroes = nullptr;
  ScriptedLoader loader;
};

TEST_F(LobbyCharacterControlTest, SameSkinWhileLoadingStartsNothingAndTheNewestRequestWins) {
  heroes->ChangeCharacter(Row("39003"), Mode::RoleSelect, "");
  heroes->ChangeCharacter(Row("39003"), Mode::RoleSelect, "");
  EXPECT_EQ(loader.Count("Player/P_Hero"), 1);

  // The same hero row with a skin that has its own model is a different request, so a second load
  // starts while the first is still open.
  heroes->ChangeCharacter(Row("39003"), Mode::RoleSelect, "501");
  EXPECT_EQ(loader.Count("Player/P_Hero_Gold"), 1);
  // Skin 502 belongs to M_SLIME, so the request is refused: the count stays at two loads, and the
  // gold skin stays the pending request, as its arrival below shows.
  heroes->ChangeCharacter(Row("39003"), Mode::RoleSelect, "502");  // another hero's skin
  EXPECT_EQ(loader.asked.size(), 2u);

  // Answered in reverse order on purpose: the newest request lands first, and the older load must
  // not take its place afterwards.
  Arrive("Player/P_Hero_Gold", HeroTemplate("P_Hero_Gold"));
  EXPECT_EQ(Shown(), "P_Hero_Gold");
  // The older load still lands, cached and hidden.
  Arrive("Player/P_Hero", HeroTemplate("P_Hero"));
  EXPECT_EQ(Shown(), "P_Hero_Gold");
  ASSERT_TRUE(heroes->CharacterMap.at("P_Hero"));
  EXPECT_FALSE(heroes->CharacterMap.at("P_Hero")->gameObject()->activeSelf());
  EXPECT_TRUE(heroes->CharacterMap.at("P_Hero_Gold")->gameObject()->activeSelf());
  EXPECT_EQ(heroes->NowLoadingStaticData, nullptr);
}

// Showing a cached hero does not drop the request still loading. The slime is asked for first and
// P_Hero is shown from the cache meanwhile, yet the slime takes over once its model lands.
TEST_F(LobbyCharacterControlTest, CachedHeroShowsAtOnceAndThePendingOneReplacesItOnArrival) {
  ShowLoaded(Mode::RoleSelect);
  heroes->ChangeCharacter(Row("M_SLIME"), Mode::RoleSelect, "");
  EXPECT_EQ(loader.Count("Monster/M_Slime"), 1);
  heroes->ChangeCharacter(Row("39003"), Mode::Equip, "");
  EXPECT_EQ(Shown(), "P_Hero");
  EXPECT_EQ(loader.Count("Player/P_Hero"), 1) << "cached: no second load";

  Arrive("Monster/M_Slime", HeroTemplate("M_Slime"));
  EXPECT_EQ(Shown(), "M_Slime");
  EXPECT_FALSE(heroes->CharacterMap.at("P_Hero")->gameObject()->activeSelf());
}

// Each step starts from the state the step before left, so the order of the modes is part of the
// test: None can only prove that it changes nothing after Skill has set everything.
TEST_F(LobbyCharacterControlTest, ModesSetPoseCameraColliderAndFloorAndNoneLeavesThem) {
  ShowLoaded(Mode::Skill);
  CharacterControl* hero = heroes->TargetCharacter.get();
  EXPECT_FALSE(heroes->IsStand);
  EXPECT_EQ(root->LobbyCameraControl()->CameraMode, Mode::Skill);
  EXPECT_TRUE(hero->CharacterController->enabled());
  EXPECT_TRUE(floor->Floor_Grid->activeSelf());
  EXPECT_FALSE(floor->Floor_Transparent->activeSelf());

  // Planted by hand, as this hero wears no set; an empty list afterwards shows that None cleared
  // it.
  heroes->_NowEquipSetEffects = {"left over"};
  heroes->ChangeCharacter(Row("39003"), Mode::None, "");
  EXPECT_FALSE(heroes->IsStand);
  EXPECT_EQ(root->LobbyCameraControl()->CameraMode, Mode::Skill);
  EXPECT_TRUE(hero->CharacterController->enabled());
  EXPECT_TRUE(floor->Floor_Grid->activeSelf());
  EXPECT_THAT(heroes->_NowEquipSetEffects, ::testing::IsEmpty()) << "None removes the set effects";

  heroes->ChangeCharacter(Row("39003"), Mode::RoleSelectSkillPreview, "");
  EXPECT_FALSE(hero->CharacterController->enabled());
  EXPECT_TRUE(floor->Floor_Transparent->activeSelf());
  EXPECT_FALSE(floor->Floor_Grid->activeSelf());
  // Store brings the standing pose back and turns off the transparent floor that the skill preview
  // had turned on.
  heroes->ChangeCharacter(Row("39003"), Mode::Store, "");
  EXPECT_TRUE(heroes->IsStand);
  EXPECT_FALSE(floor->Floor_Transparent->activeSelf());

  // Hiding clears the target and switches off the common parent, so no cached hero stays visible
  // under it.
  heroes->HideCharacter();
  EXPECT_EQ(heroes->TargetCharacter, nullptr);
  EXPECT_FALSE(heroes->CharacterParent->activeSelf());
}

// The tables form one chain: item "gold" is exclusive to hero 39003, its equip row "E" belongs to
// set "S", and that set names "LG" as its gold lobby effect. Only the LG prefab is written, so the
// effect counted below is that one.
TEST_F(LobbyCharacterControlTest, SetEffectsShowInTheHeroScreensOnly) {
  hero_testing::Fill<ItemStaticData>("ID,TYPE,Color,EQUIP_PART\ngold,2,4,3\n");
  hero_testing::Fill<EquipClassStaticData>("ID,ExclusiveRole\ngold,39003\n");
  hero_testing::Fill<EquipStaticData>("ID,SetID\nE,S\n");
  hero_testing::Fill<EquipsetStaticData>("SetID,LobbyPurpleEffect,LobbyGoldEffect\nS,LP,LG\n");
  WriteContent("Effect/LG.prefab", R"({"name": "LG", "components": [{"type": "EffectControl"}]})");
  ShowLoaded(Mode::Store);
  // Four pieces of the same set, put straight into the worn list; the effect is then worked out by
  // the next ChangeCharacter.
  for (int i = 0; i < 4; ++i)
    heroes->TargetCharacter->CharacterData->EquipItems.push_back(
        Equip(std::to_string(i), "gold", "E", "39003"));

  // Modes with and without the effect alternate, so each step has to change the result. A run of
  // equal results could hide an effect that was not removed, or one that was added twice.
  const std::pair<Mode, bool> cases[] = {
      {Mode::RoleSelect, true}, {Mode::Store, false},  {Mode::RoleSelectSkillPreview, true},
      {Mode::StoreSkillPreview, false}, {Mode::Equip, true}, {Mode::None, false}, {Mode::Skill, true},
  };
  for (const auto& [mode, shown] : cases) {
    heroes->ChangeCharacter(Row("39003"), mode, "");
    Frames(3);
    // Two lists are compared: the effect names now in force, and the effect objects made on this
    // hero. Both must empty together, or an object would outlive its name.
    EXPECT_EQ(heroes->_NowEquipSetEffects.size(), shown ? 1u : 0u) << static_cast<int>(mode);
    EXPECT_EQ(heroes->_CharacterEffectList["39003"].size(), shown ? 1u : 0u) << static_cast<int>(mode);
  }
}

// The match is by part, not by id: "helm" and "helm2" share part 3, "boots" is part 4.
TEST_F(LobbyCharacterControlTest, UnequippingRemovesTheFirstWornItemOfThatPart) {
  hero_testing::Fill<ItemStaticData>("ID,TYPE,Color,EQUIP_PART\nhelm,2,1,3\nhelm2,2,1,3\nboots,2,1,4\n");
  ShowLoaded(Mode::Equip);
  std::vector<ItemData>& worn = heroes->TargetCharacter->CharacterData->EquipItems;
  worn = {Item("b", "boots", "39003"),
          Item("h1", "helm", "39003"),
          Item("h2", "helm2", "39003")};
  // Names a helm2 that is not worn. The first worn item of part 3 is h1, so h1 goes and h2 stays,
  // although h2 has the table id that was passed.
  heroes->OnEquipChange(Item("other", "helm2"), false);
  ASSERT_EQ(worn.size(), 2u);
  EXPECT_EQ(worn[0].UID(), "b");
  EXPECT_EQ(worn[1].UID(), "h2");
  // Equipping replaces the item of the same part: h2 makes way for "new", and the count stays at
  // two.
  heroes->OnEquipChange(Item("new", "helm"), true);
  ASSERT_EQ(worn.size(), 2u);
  EXPECT_EQ(worn[1].UID(), "new");
}

// A failure must clear the pending request. If it stayed, the second identical request would count
// as already loading and the loader would be asked once, not twice.
TEST_F(LobbyCharacterControlTest, AFailedLoadLetsTheNextRequestLoadAgain) {
  engine::testing::LogCapture log;
  heroes->ChangeCharacter(Row("39003"), Mode::Equip, "");
  Arrive("Player/P_Hero", nullptr);
  EXPECT_TRUE(log.Contains("Player/P_Hero not found! Create player failed."));
  EXPECT_EQ(heroes->NowLoadingStaticData, nullptr);
  heroes->ChangeCharacter(Row("39003"), Mode::Equip, "");
  EXPECT_EQ(loader.Count("Player/P_Hero"), 2);
  Arrive("Player/P_Hero", HeroTemplate("P_Hero"));
  EXPECT_EQ(Shown(), "P_Hero");
}

TEST_F(LobbyCharacterControlTest, TheLobbyPetIsKeptPerAccount) {
  EXPECT_EQ(Game::LobbyControl::LobbyPetID(), "12");
  Game::LobbyControl::SetLobbyPetID("5");
  EXPECT_EQ(Game::LobbyControl::LobbyPetID(), "5");
  // Switching the account id changes the key the choice is read from, so "5" stays with A1 and A2
  // falls back to the default.
  GameControl::Instance()->AccountData()->Info->_id = "A2";
  EXPECT_EQ(Game::LobbyControl::LobbyPetID(), "12") << "a second account starts with the first pet";
  // The space at the end is part of the saved key; without it, choices already stored would no
  // longer be found.
  EXPECT_EQ(engine::PlayerPrefs::GetString("A1LobbyPetID "), "5");
}

TEST_F(LobbyCharacterControlTest, TheHourlyBehaviourPlaysOncePerNewFullHourOnTheDeviceClock) {
  // The row answers to the default lobby pet "12" and to event 12, the type the code reaches at
  // 10:00. Its voice column is empty, so the behaviour is reported without waiting for a sound.
  ASSERT_TRUE(PetBehaviorStaticData::InitStaticData(
      "TribeID,EventID,BehaviorFile,FaceFile,VoiceFile\n12,12,Happy.mtn,Smile.mtn,\n", true));
  // The root's Update checks the clock in this state only.
  GameControl::Instance()->SetCurrentGameState(GameControl::GameState::LobbyState);
  std::vector<float> waits;
  root->OnPlayPetChronopher = [&waits](const PetBehaviorStaticData& row, float wait) {
    EXPECT_EQ(row.BehaviorFile, "Happy.mtn");
    waits.push_back(wait);
  };
  using namespace std::chrono;
  // With the local offset at zero, device time equals the system time set here, so 10 hours past
  // midnight reads as 10:00.
  const engine::SysMillis day1 = engine::SysMillis{sys_days{year{2026} / 3 / 2}.time_since_epoch()} + hours(10);
  engine::WallClock::SetLocalOffset(minutes(0));
  const std::pair<engine::SysMillis, size_t> steps[] = {
      {day1 - minutes(1), 0},             // 09:59
      {day1, 1},                          // 10:00 plays
      {day1 + seconds(30), 1},            // still 10:00: once
      {day1 + minutes(30), 1},            // 10:30
      {day1 + hours(24), 1},              // 10:00 the next day: the same hour number
      {day1 + hours(25), 1},              // 11:00: no behaviour of that hour
      {day1 + hours(48), 2},              // 10:00 on the third day
  };
  // The expected number is the running total of plays, not the plays of that step. The 11:00 step
  // finds no row but still saves hour 11, which is why 10:00 on the third day counts as new.
  for (const auto& [at, plays] : steps) {
    engine::WallClock::Set(at);
    Frames(2);
    EXPECT_EQ(waits.size(), plays);
  }
  EXPECT_THAT(waits, ::testing::Each(10.0f)) << "no voice: the shortest hold";
  // Hands the clock back, as the time set here would outlast this test.
  engine::WallClock::UseSystemClock();
}

}  // namespace
