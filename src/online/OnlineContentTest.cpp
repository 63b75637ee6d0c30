// The online rooms' part of the shipped content: the short-key map gives the
// character data its short key, the room connection object's template
// carries the networked character, and the build settings name the room
// protocol.

#include "app/MiscSetting.h"
#include "battle/ai/AIStateContainer.h"
#include "battle/characters/GNetCharacter.h"
#include "battle/model/StatusStaticData.h"
#include "battle/scene/BattleComponents.h"
#include "battle/scene/LevelDesignControl.h"
#include "engine/assets/Resources.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/ShippedContent.h"
#include "events/model/ActivityStaticData.h"
#include "foundation/core/JsonSerializer.h"
#include "foundation/resources/FileSystem.h"
#include "foundation/ui/UIFramework.h"
#include "hero/model/CharacterEvent.h"
#include "online/MatchRoomManager.h"
#include "online/model/KingFightScoresData.h"
#include "online/model/NetCharacterInfo.h"
#include "online/rooms/NetAISetting.h"
#include "online/rooms/OnlineRooms.h"
#include "online/rooms/RoomNetworkManager.h"
#include "online/rooms/sync/NetworkControl.h"
#include "online/screens/pvp/KingBattlePanel.h"
#include "online/screens/rooms/PVENetMessageBox.h"
#include "tables/catalogue/SceneStaticData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

namespace {

// Runs against the content folder that ships rather than sample data, so a test here fails when a
// content file and the code no longer agree. The key map and the settings are static, so they are
// reset both before and after a test.
class OnlineContent : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Resources::SetRoot(engine::testing::ShippedContentFolder());
    JsonSerializer::ResetKeysForTests();
    MiscSetting::ResetForTests();
    // Component types are registered before a template is loaded, so that GetComponent can find
    // them on it.
    UIFramework::RegisterComponents();
    OnlineRooms::RegisterTypes();
  }
  void TearDown() override {
    JsonSerializer::ResetKeysForTests();
    MiscSetting::ResetForTests();
    EngineTest::TearDown();
  }
};

// Goes through the shipped key map and back: a character record is written, must appear under the
// short key and not under Data, and must read back with the same StaticID.
TEST_F(OnlineContent, TheShortKeyMapGivesTheCharacterDataAShortKey) {
  const std::string keys = engine::testing::ShippedText("StaticData/JsonKey.txt");
  ASSERT_FALSE(keys.empty());
  JsonSerializer::ReadMatchString(keys);
  const std::string key = JsonSerializer::GetKey("Data");
  // GetKey has to return something other than its argument, or the map has no short form for it.
  EXPECT_NE(key, "Data");
  // A short key must not stand for a key of the room messages themselves.
  for (const char* message : {"NetID", "CreateR", "JoinR", "StartR", "Roles", "ID", "CI", "HP", "Master", "From"})
    EXPECT_NE(key, message);

  GNET::NetCharacterInfo info;
  info.Data = std::make_shared<CharacterData>();
  info.Data->StaticID = "2";
  const boost::json::object written = JsonSerializer::s_JsonSerializer.SerializeToJson(info);
  EXPECT_FALSE(written.contains("Data"));
  ASSERT_TRUE(written.contains(key));
  JsonResult<GNET::NetCharacterInfo> read =
      JsonSerializer::s_JsonSerializer.Deserialize<GNET::NetCharacterInfo>(written);
  ASSERT_TRUE(read);
  ASSERT_TRUE(read->Data);
  EXPECT_EQ(read->Data->StaticID, "2");
}

// Checks the first prefab by making a copy of the character and looking at its parts, then the
// manager itself by making a copy and following it until it is destroyed.
TEST_F(OnlineContent, TheRoomTemplateCarriesTheNetworkedCharacterFirst) {
  engine::GameObject* prefab = engine::Resources::LoadTemplate(RoomNetworkManager::PrefabName);
  ASSERT_NE(prefab, nullptr);
  const RoomNetworkManager* manager = prefab->GetComponent<RoomNetworkManager>();
  ASSERT_NE(manager, nullptr);
  // The list must not be empty and its first slot must be linked before index 0 is used below.
  ASSERT_FALSE(manager->GameObjectPrefabs.empty());
  ASSERT_TRUE(manager->GameObjectPrefabs[0]);
  EXPECT_EQ(manager->GameObjectPrefabs[0]->gameObject()->name(), "NetCharacter");

  // The character template's parts, in the order that numbers them on every
  // client, linked to each other on the copy a room spawns.
  GNET::NetworkControl* character = FileSystem::InstantiateObject<GNET::NetworkControl>(
      manager->GameObjectPrefabs[0].get());
  ASSERT_NE(character, nullptr);
  character->Init();
  // An assertion that stops the test, because indexes 0 to 3 are read next.
  ASSERT_EQ(character->NetComponents.size(), 4u);
  auto* net = dynamic_cast<GNetCharacter*>(character->NetComponents[0].get());
  ASSERT_NE(net, nullptr);
  EXPECT_NE(dynamic_cast<GNetMoveCharacter*>(character->NetComponents[1].get()), nullptr);
  EXPECT_NE(dynamic_cast<GNetSkillCharacter*>(character->NetComponents[2].get()), nullptr);
  EXPECT_NE(dynamic_cast<GNetStatusCharacter*>(character->NetComponents[3].get()), nullptr);
  // Compares addresses on the copy: a link that still pointed at the template's part would be of
  // the right type and yet fail here.
  EXPECT_EQ(net->NetMoveCharacter.get(), character->NetComponents[1].get());
  EXPECT_EQ(net->NetSkillCharacter.get(), character->NetComponents[2].get());
  EXPECT_EQ(net->StatusCharacter(), character->NetComponents[3].get());
  engine::Destroy(character->gameObject());

  RoomNetworkManager* made = FileSystem::InstantiateObject<RoomNetworkManager>(manager);
  ASSERT_NE(made, nullptr);
  // The copy, not the template it was made from, is what Instance returns.
  EXPECT_EQ(RoomNetworkManager::Instance(), made);
  EXPECT_EQ(made->GameObjectPrefabs.size(), manager->GameObjectPrefabs.size());
  EXPECT_EQ(made->Connection(), nullptr);
  engine::Destroy(made->gameObject());
  // One frame is run before Instance is checked, so that a destruction put off to the end of the
  // frame has taken place.
  rt().RunFrames(1);
  EXPECT_EQ(RoomNetworkManager::Instance(), nullptr);
}

TEST_F(OnlineContent, TheBuildSettingsNameTheRoomProtocolInNineLetters) {
  const std::string version = MiscSetting::Instance().RoomServerVersion;
  EXPECT_EQ(version, "roomproto");
  EXPECT_EQ(version.size(), 9u);
  // all_of is true for an empty string, so the length is checked apart from the letters.
  EXPECT_TRUE(std::all_of(version.begin(), version.end(), [](char c) { return c >= 'a' && c <= 'z'; }));
  EXPECT_EQ(RoomNetworkManager::RoomServerVersion(), version);
}

TEST_F(OnlineContent, TheNetworkAISettingsNameGraphsThatLoadAndTheRoomStartStatusIsATableRow) {
  // Settings and graphs are dropped first, so that what is checked is read afresh and not left
  // over from an earlier test.
  NetAISetting::ResetForTests();
  AIStateContainer::ClearCache();
  const NetAISetting& settings = NetAISetting::Instance();
  ASSERT_FALSE(settings.NetRoleAISettings.empty());
  for (const GNET::NetRoleAISetting& entry : settings.NetRoleAISettings) {
    // Fails only when both ids are empty; one of them is enough for an entry to fit someone.
    EXPECT_FALSE(entry.CharacterID.empty() && entry.BuffID.empty()) << entry.AISetting << " fits no one";
    EXPECT_NE(AIStateContainer::Load(entry.AISetting), nullptr) << entry.AISetting;
  }
  // Dropped again so that later tests do not see the shipped settings and graphs.
  NetAISetting::ResetForTests();
  AIStateContainer::ClearCache();

  ASSERT_TRUE(StatusStaticData::InitStaticData(engine::testing::ShippedText("StaticData/STATUS.txt"), true));
  const StatusStaticData* start = StatusStaticData::GetStaticData(std::string(RoomBattlePolicy::StartBuff));
  ASSERT_NE(start, nullptr);
  EXPECT_TRUE(start->IsBuff);
  EXPECT_GT(start->PERIOD, 0.0f);
  StatusStaticData::ClearStaticData();
}

TEST_F(OnlineContent, TheCoopStageAndItsWaitingBoxShip) {
  // Both tables are loaded, because the scene's IsPVE depends on its activity row.
  ASSERT_TRUE(ActivityStaticData::InitStaticData(engine::testing::ShippedText("StaticData/Activity.txt"), true));
  ASSERT_TRUE(SceneStaticData::InitStaticData(engine::testing::ShippedText("StaticData/SCENE.txt"), true));
  const SceneStaticData* stage = SceneStaticData::GetStaticData("3002");
  ASSERT_NE(stage, nullptr);
  EXPECT_TRUE(stage->IsPVE()) << "its activity row allows co-op";
  EXPECT_EQ(stage->PeopleCan, 4);
  // The stage row, its player count and the matchmaking constant must agree on 4.
  EXPECT_EQ(stage->PlayerCount(), MatchRoomManager::PVECount);
  EXPECT_EQ(stage->LevelName, "battle_tutorial");
  // LevelDesign holds a name without folder or extension. Here the path is built for the file
  // itself, and below for the loader, which is given no extension.
  EXPECT_TRUE(std::filesystem::exists(engine::testing::ShippedContentFolder() / "LevelDesign" /
                                      (stage->LevelDesign + ".prefab")))
      << "its own level design";
  // The room's start is the room's: a level that waited for each player's
  // tap would never tell the room it is ready.
  BattleComponents::RegisterTypes();
  engine::GameObject* level = engine::Resources::LoadTemplate("LevelDesign/" + stage->LevelDesign);
  ASSERT_NE(level, nullptr);
  const LevelDesignControl* design = level->GetComponent<LevelDesignControl>();
  ASSERT_NE(design, nullptr);
  EXPECT_FALSE(design->IsShowPauseUI);

  // The box is made of the framework's widgets.
  UIFramework::RegisterComponents();
  engine::GameObject* prefab = engine::Resources::LoadTemplate(PVENetMessageBox::Name);
  ASSERT_NE(prefab, nullptr);
  const PVENetMessageBox* box = prefab->GetComponent<PVENetMessageBox>();
  ASSERT_NE(box, nullptr);
  for (const auto* button : {&box->StartGameButton, &box->TeamSettingButton, &box->ReadyButton, &box->CancelButton,
                             &box->AIButton})
    EXPECT_TRUE(*button);
  ASSERT_TRUE(box->NetPlayerItemPrefab);
  EXPECT_TRUE(box->NetPlayerItemPrefab->Name && box->NetPlayerItemPrefab->IsReady);
  // Energe must be linked and must sit under a parent; the first test guards the second against a
  // null link.
  EXPECT_TRUE(box->Energe && box->Energe->transform()->parent());
  SceneStaticData::ResetForTests();
  ActivityStaticData::ResetForTests();
}

}  // namespace

namespace {

// The room kinds' sample content: spawn points in the King and duel arenas,
// every king buff a status row (the types' own ones too), the score board,
// and the policies' texts in both shipped languages.
TEST_F(OnlineContent, TheRoomKindsHaveTheirArenasBuffsBoardAndTexts) {
  BattleComponents::RegisterTypes();
  ASSERT_TRUE(SceneStaticData::InitStaticData(engine::testing::ShippedText("StaticData/SCENE.txt"), true));
  struct Arena {
    const char* scene;
    std::size_t spawns;
  };
  // Four spawn points match the size of a King PVP room, PVPCount; the duel scenes have two.
  for (const Arena& arena : {Arena{"2001", 4}, Arena{"2101", 2}, Arena{"2002", 4}, Arena{"2102", 2}}) {
    // Adds the scene id to a failure inside the loop, where the checks do not name it.
    SCOPED_TRACE(arena.scene);
    const SceneStaticData* row = SceneStaticData::GetStaticData(arena.scene);
    ASSERT_NE(row, nullptr);
    engine::GameObject* design = engine::Resources::LoadTemplate("LevelDesign/" + row->LevelDesign);
    ASSERT_NE(design, nullptr);
    const LevelDesignControl* level = design->GetComponent<LevelDesignControl>();
    ASSERT_NE(level, nullptr);
    // The number must match exactly; a spare spawn point fails as a missing one does. The links
    // are checked next, since a slot can exist and be empty.
    ASSERT_EQ(level->RandomPlayerBornPositions.size(), arena.spawns);
    for (const auto& spawn : level->RandomPlayerBornPositions) EXPECT_TRUE(spawn);
  }
  SceneStaticData::ResetForTests();

  ASSERT_TRUE(StatusStaticData::InitStaticData(engine::testing::ShippedText("StaticData/STATUS.txt"), true));
  ASSERT_TRUE(CharacterEvent::InitStaticData(engine::testing::ShippedText("StaticData/CharacterEvent.txt"), true));
  // Empty ids are skipped, as there is no row to look for.
  for (std::string_view buff : GNET::BattlePolicy::KingFightScoresData::KingBuffIDs)
    if (!buff.empty()) {
      EXPECT_NE(StatusStaticData::GetStaticData(buff), nullptr) << buff;
    }
  // KingStatus is optional; where set, it must name a row of the status table, so both tables stay
  // loaded until the loop ends.
  for (const auto& [type, event] : CharacterEvent::s_StaticDataMap)
    if (!event.KingStatus.empty()) {
      EXPECT_NE(StatusStaticData::GetStaticData(event.KingStatus), nullptr) << type;
    }
  StatusStaticData::ClearStaticData();
  CharacterEvent::ClearStaticData();

  engine::GameObject* board = engine::Resources::LoadTemplate(KingBattlePanel::Name);
  ASSERT_NE(board, nullptr);
  EXPECT_NE(board->GetComponent<KingBattlePanel>(), nullptr);

  for (const char* language : {"StaticData/Text/ENG.txt", "StaticData/Text/CHS.txt"}) {
    const std::string texts = engine::testing::ShippedText(language);
    // The newline before and the @ after make this a whole-key match at the start of a line: the
    // search for UI_PVP_KingStart does not accept a longer key that contains it. A key on the very
    // first line of the text would not be found, having no newline before it.
    for (const char* key : {"UI_PVP_Disconnect", "UI_PVP_KingScoreDouble", "UI_PVP_KingStart", "UI_PVP_OtherStart",
                            "UI_PVP_KingChange", "UI_PVP_KingOtherDeath", "UI_Activity_AIPVPStart",
                            "UI_Activity_ConnectingState", "UI_Activity_DisconnectState"})
      EXPECT_NE(texts.find(std::string("\n") + key + "@"), std::string::npos) << language << " " << key;
  }
}

}  // namespace
