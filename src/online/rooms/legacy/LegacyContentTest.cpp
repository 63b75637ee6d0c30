// The older networking path's part of the shipped content: the test scene
// that carries its manager, the player template, the room screen and its
// texts.

#include "foundation/ui/testing/UIFixture.h"

#include "engine/assets/Resources.h"
#include "engine/net/NetworkIdentity.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scenes/SceneManager.h"
#include "engine/testing/ShippedContent.h"
#include "online/rooms/OnlineRooms.h"
#include "online/rooms/legacy/GameNetworkManager.h"
#include "online/rooms/legacy/NetCharacter.h"
#include "online/rooms/legacy/NetMoveCharacter.h"
#include "online/screens/rooms/legacy/NetRoomUIControl.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Points the resource loader at the shipped folder and registers the component types before either
// test body runs, so a scene loaded by a test meets types that are already known.
class LegacyContent : public ui_testing::UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    engine::Resources::SetRoot(engine::testing::ShippedContentFolder());
    OnlineRooms::RegisterTypes();
    NetRoomUIControl::Install();
  }
};

TEST_F(LegacyContent, TheTestSceneCarriesTheManagerWhoseRoomScreenShowsAndWhoseHostMakesAPlayer) {
  auto load = engine::SceneManager::LoadSceneAsync("net_battle_test");
  // Being done and having succeeded are separate answers, so the failure flag is still checked
  // after the wait.
  ASSERT_TRUE(rt().RunUntil([&] { return load->isDone(); }, 60));
  ASSERT_FALSE(load->failed);
  auto* manager = engine::GameObject::FindObjectOfType<GameNetworkManager>();
  ASSERT_NE(manager, nullptr);
  EXPECT_FALSE(manager->IsForTest);
  EXPECT_EQ(manager->matchSize, 2u);
  ASSERT_TRUE(manager->playerPrefab);
  EXPECT_NE(manager->playerPrefab->GetComponent<engine::NetworkIdentity>(), nullptr);
  EXPECT_NE(manager->playerPrefab->GetComponent<NetCharacter>(), nullptr);
  EXPECT_NE(manager->playerPrefab->GetComponent<NetMoveCharacter>(), nullptr);

  // Filled by the polling lambda. The wait ends when the screen exists and refers to this very
  // manager, so a screen that is found but not yet linked keeps it going.
  NetRoomUIControl* screen = nullptr;
  ASSERT_TRUE(rt().RunUntil(
      [&] {
        screen = engine::GameObject::FindObjectOfType<NetRoomUIControl>();
        return screen && screen->GameNetworkManager.get() == manager;
      },
      60));
  rt().RunFrames(1);
  EXPECT_TRUE(NetRoomUIControl::IsShow());
  EXPECT_EQ(screen->Options.size(), 3u);
  // A search limited to position 0 matches a prefix alone: "UI_Room_Name_7" gives 0, while a text
  // that starts otherwise gives npos.
  EXPECT_EQ(screen->CreateName->text().rfind("UI_Room_Name_", 0), 0u);
  EXPECT_FALSE(screen->WaitingPanel->activeSelf());
  EXPECT_EQ(engine::PlayerPrefs::GetString("CloudNetworkingId"), "100200");

  ASSERT_TRUE(manager->StartHost());
  // The host's own client must list its player first; the assertion also guards the index 0 below.
  ASSERT_TRUE(rt().RunUntil([&] { return manager->client()->Objects().size() == 1; }, 30));
  EXPECT_TRUE(manager->client()->Objects()[0]->isLocalPlayer());
  manager->StopHost();
}

TEST_F(LegacyContent, EveryLanguageNamesTheTenRoomsAndTheWaitingCount) {
  for (const char* language : {"ENG", "CHS"}) {
    const std::string texts = engine::testing::ShippedText(std::string("StaticData/Text/") + language + ".txt");
    std::vector<std::string> keys = {"UI_Room_PlayerCount@", "UI_Room_Wait@"};
    for (int i = 1; i <= NetRoomUIControl::kRoomNameCount; ++i) keys.push_back("UI_Room_Name_" + std::to_string(i) + "@");
    // The leading newline ties the key to the start of a line and the closing @ ends it, so
    // "UI_Room_Name_1@" is not satisfied by "UI_Room_Name_10@".
    for (const std::string& key : keys) EXPECT_NE(texts.find("\n" + key), std::string::npos) << language << " " << key;
  }
}

}  // namespace
