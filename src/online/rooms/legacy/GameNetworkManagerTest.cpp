/*
 * Runs a host and two clients, a and b, inside one process to check monster companions, the start
 * message, the room screen and the shutdown. The fixture supplies the managers and the battle, and
 * Screen() brings up the room screen for the tests that need it. The screen's shown state is
 * shared by all three managers, so one test counts log lines to tell the clients apart.
 */
#include "online/rooms/legacy/testing/LegacyNetFixture.h"

#include "engine/core/Transform.h"
#include "engine/net/NetworkServer.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/testing/LogCapture.h"
#include "foundation/core/MathHelper.h"
#include "foundation/ui/CanvasControl.h"
#include "foundation/ui/UIFramework.h"
#include "online/screens/rooms/legacy/NetRoomUIControl.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

namespace {

using legacy_testing::LegacyNetTest;

class GameNetwork : public LegacyNetTest {
 protected:
  void SetUp() override {
    LegacyNetTest::SetUp();
    // The copy goes under root_, which belongs to the base fixture, so the base SetUp has to come
    // first.
    std::filesystem::copy(std::filesystem::path(GAME_SOURCE_DIR) / "content" / "UI", root_ / "content" / "UI",
                          std::filesystem::copy_options::recursive);
    UIFramework::RegisterComponents();
    UIFramework::InstantiateBuiltIn("UI/Canvas");
  }
  // The room screen the host's manager opens as it starts.
  NetRoomUIControl* Screen() {
    // Start returns early while this flag is set, so it must be cleared before the host's first
    // frame; tests therefore call Screen() before they start any networking.
    host->IsForTest = false;
    NetRoomUIControl* screen = nullptr;
    EXPECT_TRUE(Until([&] {
      screen = engine::GameObject::FindObjectOfType<NetRoomUIControl>();
      return screen && screen->GameNetworkManager;
    }));
    // Its own start comes in the frame after.
    Frames(1);
    return screen;
  }
  // Counts by hierarchy: a companion made for a monster is its child, while one that is merely
  // assigned to the pointer does not count.
  int MonsterCompanions(const CharacterControl* inMonster) const {
    return static_cast<int>(inMonster->gameObject()->GetComponentsInChildren<NetCharacter>(true).size());
  }
};

TEST_F(GameNetwork, AMonsterBornOnTheHostGetsOneCompanionAndOneWithACompanionNone) {
  ASSERT_TRUE(host->StartHost());
  EXPECT_TRUE(host->IsServerRunner);
  // InitServer is a coroutine that looks for the battle stage, so the callback needs some frames
  // to appear.
  Frames(4);
  ASSERT_TRUE(battle->MonsterBornCallback) << "installed once the battle root is there";
  CharacterControl* slime = SetUpCombatant("Slime", "M_SLIME", CampEnum::ENEMY_CAMP);
  battle->MonsterBornCallback(slime);
  // The first call set NetCharacter on the slime, so this repeat must not add a second companion.
  battle->MonsterBornCallback(slime);
  ASSERT_TRUE(slime->NetCharacter);
  EXPECT_EQ(MonsterCompanions(slime), 1);
  EXPECT_TRUE(slime->NetCharacter->IsMonster);
  EXPECT_EQ(slime->NetCharacter->Name, "Slime");
  EXPECT_EQ(slime->NetCharacter->transform()->parent(), slime->transform());

  CharacterControl* wolf = SetUpCombatant("Wolf", "M_SLIME", CampEnum::ENEMY_CAMP);
  // Borrowing the slime's companion is enough to make the callback pass the wolf over, so nothing
  // is created beneath it.
  wolf->NetCharacter = slime->NetCharacter;
  battle->MonsterBornCallback(wolf);
  EXPECT_EQ(MonsterCompanions(wolf), 0);
  Frames(2);
  EXPECT_EQ(slime->NetCharacter->NetCharacterType(), ENetCharacterType::ServerMonster);
  // A companion for the wolf would have made this three.
  EXPECT_EQ(host->client()->Objects().size(), 2u) << "the host's player and the monster's companion";

  host->StopHost();
  EXPECT_FALSE(host->IsServerRunner);
  EXPECT_FALSE(battle->MonsterBornCallback);
}

TEST_F(GameNetwork, TheStartMessageHidesEveryClientsRoomScreenAndAClientSendsNone) {
  NetRoomUIControl* screen = Screen();
  ASSERT_NE(screen, nullptr);
  JoinAll();
  ASSERT_TRUE(NetRoomUIControl::IsShow());

  engine::testing::LogCapture log;
  // On a client IsServerRunner is false, so the call returns without sending. The log capture is
  // already running, so a message sent here by mistake would also upset the count at the end.
  a->OnServerStartGame();
  Frames(4);
  EXPECT_TRUE(NetRoomUIControl::IsShow()) << "a client sends nothing";

  host->OnServerStartGame();
  Frames(4);
  EXPECT_FALSE(NetRoomUIControl::IsShow());
  // A hidden screen alone would prove just one delivery, since the first message hides it for
  // everyone. Three log lines show that each client's handler ran.
  EXPECT_EQ(log.Count("hide UI/Battle/Net/NetRoomUIControl"), 3) << "the host's client, A and B";
}

TEST_F(GameNetwork, TheRoomScreenNamesARoomAndCountsItsSize) {
  NetRoomUIControl* screen = Screen();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(engine::PlayerPrefs::GetString("CloudNetworkingId"), "100200");
  EXPECT_FALSE(screen->NetRoomInfoItemPrefab->gameObject()->activeSelf()) << "the row template is hidden";

  std::set<int> numbers;
  // If the ten numbers are equally likely, 300 draws miss a given one with a chance of 0.9 to the
  // power 300, about 2 in 10^14, so requiring all ten does not make the test flaky.
  for (int i = 0; i < 300; ++i) {
    screen->OnRandomRoomName();
    const std::string name = screen->CreateName->text();
    ASSERT_EQ(name.rfind("UI_Room_Name_", 0), 0u) << name;
    // The prefix is 13 characters long, so UI_Room_Name_10 leaves 10.
    numbers.insert(std::stoi(name.substr(13)));
  }
  EXPECT_EQ(*numbers.begin(), 1);
  EXPECT_EQ(*numbers.rbegin(), 10);
  EXPECT_EQ(numbers.size(), 10u);

  ASSERT_EQ(screen->Options.size(), 3u);
  EXPECT_EQ(screen->GetCreateRoomCount(), 2) << "none on";
  // The count is the option's index plus one: index 2 gives 3 and index 0 gives 1. Without a
  // choice it is 2.
  screen->Options[2]->SetIsOn(true);
  EXPECT_EQ(screen->GetCreateRoomCount(), 3);
  screen->Options[0]->SetIsOn(true);
  EXPECT_EQ(screen->GetCreateRoomCount(), 1) << "the first that is on";
}

TEST_F(GameNetwork, LeavingTheWaitingViewWhileAMatchExistsDoesNothing) {
  NetRoomUIControl* screen = Screen();
  ASSERT_NE(screen, nullptr);
  JoinAll();
  screen->WaitingPanel->SetActive(true);
  // A Ref turns null once its object is destroyed, which the last check of this test relies on.
  engine::Ref<NetRoomInfoItem> row =
      engine::Instantiate(*screen->NetRoomInfoItemPrefab->gameObject())->GetComponent<NetRoomInfoItem>();
  screen->NetRoomInfoItemList.push_back(row);

  // While match information is present the exit is refused as a whole: panel, client and rows all
  // stay.
  host->matchInfo = engine::MatchInfo{7, "room"};
  screen->OnExitWaiting();
  Frames(2);
  EXPECT_TRUE(screen->WaitingPanel->activeSelf());
  EXPECT_TRUE(host->client());
  EXPECT_EQ(screen->NetRoomInfoItemList.size(), 1u);

  // With the match gone the same call goes through, which shows that matchInfo alone held it back.
  host->matchInfo.reset();
  screen->OnExitWaiting();
  Frames(2);
  EXPECT_FALSE(screen->WaitingPanel->activeSelf());
  // Client, server and transport are checked together because leaving has to end the session and
  // still keep the manager ready for another, with a match maker in place.
  EXPECT_FALSE(host->client());
  EXPECT_FALSE(host->server());
  EXPECT_EQ(engine::NetworkServer::Active(), nullptr);
  EXPECT_EQ(host->transportInits(), 1) << "the transport is reset";
  ASSERT_NE(host->matchMaker(), nullptr);
  EXPECT_EQ(host->matchMaker()->applicationId, 100200u);
  EXPECT_TRUE(screen->NetRoomInfoItemList.empty());
  EXPECT_FALSE(row) << "the rows are destroyed";
}

TEST_F(GameNetwork, TheWaitingCountShowsPlayersAndStartsTheGameOnceTheMatchIsFull) {
  NetRoomUIControl* screen = Screen();
  ASSERT_NE(screen, nullptr);
  // The host and a make two of three, so the waiting view stays open until b joins.
  host->matchSize = 3;
  ASSERT_TRUE(host->StartHost());
  ASSERT_TRUE(a->StartClient());
  Frames(8);
  // The monster's companion is a third networked object, which would fill the match if companions
  // were counted as players.
  host->SpawnMonster(SetUpCombatant("Slime", "M_SLIME", CampEnum::ENEMY_CAMP));
  Frames(2);
  EXPECT_EQ(screen->GetNowPlayersCount(), 2) << "monsters do not count";

  screen->WaitingPanel->SetActive(true);
  screen->StartCoroutine(screen->ProcessWaiting());
  Frames(1);
  EXPECT_EQ(screen->WaitingInfo->text, "UI_Room_PlayerCount2/3UI_Room_Wait");
  // Four dots a fifth of a second apart, before the count is tested again.
  Frames(54);
  EXPECT_EQ(screen->WaitingInfo->text, "UI_Room_PlayerCount2/3UI_Room_Wait....");
  ASSERT_TRUE(NetRoomUIControl::IsShow());

  ASSERT_TRUE(b->StartClient());
  // The count is tested again only after a round of dots, so the start may lag b's arrival; 180
  // bounds the wait.
  EXPECT_TRUE(Until([] { return !NetRoomUIControl::IsShow(); }, 180)) << "three players start the game";
}

TEST_F(GameNetwork, GoingStopsAllNetworking) {
  JoinAll();
  // No stop call is made here: destroying the object reaches StopAll through OnDestroy, and the
  // other managers lose their clients as a result.
  engine::Destroy(host->gameObject());
  Frames(4);
  EXPECT_EQ(engine::NetworkServer::Active(), nullptr);
  EXPECT_FALSE(a->client()) << "the clients hear it";
}

}  // namespace
