// The online rooms' part of the shipped content: the short-key map gives the
// character data its short key, the room connection object's template
// carries the networked character, and the build settings name the room
// protocol.

#include "app/MiscSetting.h"
#include "engine/assets/Resources.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/ShippedContent.h"
#include "foundation/core/JsonSerializer.h"
#include "foundation/resources/FileSystem.h"
#include "online/model/NetCharacterInfo.h"
#include "online/rooms/OnlineRooms.h"
#include "online/rooms/RoomNetworkManager.h"
#include "online/rooms/sync/NetworkControl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace {

class OnlineContent : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Resources::SetRoot(engine::testing::ShippedContentFolder());
    JsonSerializer::ResetKeysForTests();
    MiscSetting::ResetForTests();
    OnlineRooms::RegisterTypes();
  }
  void TearDown() override {
    JsonSerializer::ResetKeysForTests();
    MiscSetting::ResetForTests();
    EngineTest::TearDown();
  }
};

TEST_F(OnlineContent, TheShortKeyMapGivesTheCharacterDataAShortKey) {
  const std::string keys = engine::testing::ShippedText("StaticData/JsonKey.txt");
  ASSERT_FALSE(keys.empty());
  JsonSerializer::ReadMatchString(keys);
  const std::string key = JsonSerializer::GetKey("Data");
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

TEST_F(OnlineContent, TheRoomTemplateCarriesTheNetworkedCharacterFirst) {
  engine::GameObject* prefab = engine::Resources::LoadTemplate(RoomNetworkManager::PrefabName);
  ASSERT_NE(prefab, nullptr);
  const RoomNetworkManager* manager = prefab->GetComponent<RoomNetworkManager>();
  ASSERT_NE(manager, nullptr);
  ASSERT_FALSE(manager->GameObjectPrefabs.empty());
  ASSERT_TRUE(manager->GameObjectPrefabs[0]);
  EXPECT_EQ(manager->GameObjectPrefabs[0]->gameObject()->name(), "NetCharacter");

  RoomNetworkManager* made = FileSystem::InstantiateObject<RoomNetworkManager>(manager);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(RoomNetworkManager::Instance(), made);
  EXPECT_EQ(made->GameObjectPrefabs.size(), manager->GameObjectPrefabs.size());
  EXPECT_EQ(made->Connection(), nullptr);
  engine::Destroy(made->gameObject());
  rt().RunFrames(1);
  EXPECT_EQ(RoomNetworkManager::Instance(), nullptr);
}

TEST_F(OnlineContent, TheBuildSettingsNameTheRoomProtocolInNineLetters) {
  const std::string version = MiscSetting::Instance().RoomServerVersion;
  EXPECT_EQ(version, "roomproto");
  EXPECT_EQ(version.size(), 9u);
  EXPECT_TRUE(std::all_of(version.begin(), version.end(), [](char c) { return c >= 'a' && c <= 'z'; }));
  EXPECT_EQ(RoomNetworkManager::RoomServerVersion(), version);
}

}  // namespace
