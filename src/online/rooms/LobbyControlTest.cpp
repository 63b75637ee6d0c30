/*
 * Drives a lobby control with messages put in as if from the room server, then compares three
 * things: the JSON it sends back, the calls it makes on a recording context, and the state it
 * keeps in its maps and flags. FromServer delivers a message at once, while steps that build the
 * client's own record need Frames to run before their result shows. The recorded calls pile up
 * during a test, so a test clears them before a step whose calls it wants to see alone. Later
 * tests follow the connection past the lobby: to the room synchroniser after a start, and through
 * leaving, closing and destruction in either order.
 */
#include "online/rooms/LobbyControl.h"

#include "engine/testing/LogCapture.h"
#include "foundation/core/JsonSerializer.h"
#include "online/rooms/testing/RoomFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using room_testing::RecordingPolicy;
using room_testing::RoomTest;
using ::testing::ElementsAre;
namespace json = boost::json;

// Boost.JSON objects iterate in insertion order, so the result can be compared with ElementsAre to
// check the order in which keys were written, not just their presence.
std::vector<std::string> Keys(const json::object& inMessage) {
  std::vector<std::string> keys;
  for (const auto& member : inMessage) keys.emplace_back(member.key());
  return keys;
}

// A record as another player would send it; "U2" gets the name "PU2". It carries a session on
// purpose, so that a test can see the lobby drop it on receipt.
json::object Player(const std::string& inID, json::array inRoles = {"3"}) {
  return {{"AID", inID}, {"Name", "P" + inID}, {"RoleIDs", std::move(inRoles)}, {"Session", "their-session"}};
}

using LobbyControlTest = RoomTest;

TEST_F(LobbyControlTest, CreateRoomSendsItsFiveKeysInOrderWithTheOwnRecord) {
  // Capturing starts before the create, so the loop at the end sees what is logged while the
  // record is built and sent.
  engine::testing::LogCapture log;
  lobby->CreateRoom("1201", true);
  // Nothing can be sent until the own record exists, and that waits for the stage entry panel.
  Frames(3);
  const std::vector<json::object> created = SentWith("CreateR");
  ASSERT_EQ(created.size(), 1u);
  EXPECT_THAT(Keys(created[0]), ElementsAre("CreateR", "AID", "Data", "VKY", "AutoMatch"));
  EXPECT_EQ(created[0].at("CreateR"), json::value("1201"));
  EXPECT_EQ(created[0].at("AID"), json::value("U9"));
  EXPECT_EQ(created[0].at("VKY"), json::value("roomproto"));
  EXPECT_EQ(created[0].at("AutoMatch"), json::value(true));
  // Read back through the serializer so that the checks fall on the record's fields and not on its
  // JSON spelling.
  JsonResult<GNET::NetPlayerInfo> record =
      JsonSerializer::s_JsonSerializer.Deserialize<GNET::NetPlayerInfo>(created[0].at("Data"));
  ASSERT_TRUE(record);
  EXPECT_EQ(record->AID, "U9");
  EXPECT_EQ(record->Name, "Mira");
  EXPECT_EQ(record->Session, "s3ss10n-of-U9") << "the room server's protocol carries it";
  EXPECT_FALSE(record->RoleIDs.empty()) << "the team the stage entry panel remembers";
  // The session has to be in the message but must not reach the log; searching for its first part
  // also catches a shortened copy.
  for (const auto& line : log.Lines()) EXPECT_EQ(line.text.find("s3ss10n"), std::string::npos) << line.text;
}

TEST_F(LobbyControlTest, JoinBeforeAnyRoomBuildsTheRecordForTheKingScene) {
  lobby->Join("42");
  // Checked before any frame runs: Join fills RoomInfo at once. IsInRoom stays false because it
  // also needs a non-empty ID, which the provisional room lacks although "42" was asked for.
  EXPECT_EQ(lobby->RoomInfo->SceneID, "105") << "the provisional room is the King PVP scene";
  EXPECT_FALSE(lobby->IsInRoom());
  Frames(3);
  const std::vector<json::object> joins = SentWith("JoinR");
  ASSERT_EQ(joins.size(), 1u);
  EXPECT_THAT(Keys(joins[0]), ElementsAre("JoinR", "AID", "VKY", "Data"));
  EXPECT_EQ(joins[0].at("JoinR"), json::value("42"));
}

TEST_F(LobbyControlTest, OneMessageEntersTheRoomAndBringsTheOtherRecordBeforeTheOwn) {
  FromServer({{"NetID", "U9"}, {"JoinR", json::object{{"ID", "42"}, {"SceneID", "1201"}}}, {"Data", Player("U2")}});
  ASSERT_TRUE(lobby->IsInRoom());
  EXPECT_FALSE(lobby->IsRoomMaster);
  ASSERT_NE(lobby->NetPlayerInfoMap->Find("U2"), nullptr);
  EXPECT_FALSE(lobby->NetPlayerInfoMap->Find("U2")->Session) << "a received record keeps no session";
  EXPECT_EQ(lobby->GetPlayerInfo(), nullptr) << "the own record waits for the panel";
  Frames(3);
  ASSERT_NE(lobby->GetPlayerInfo(), nullptr);
  // The join is reported last, after both list refreshes, so a screen that hears of it finds the
  // own record already in the map.
  EXPECT_THAT(context.calls, ElementsAre("OnNetConnect", "OnNetRefreshList", "OnNetRefreshList", "OnNetJoinRoom"));
  const std::vector<json::object> roles = SentWith("Roles");
  ASSERT_EQ(roles.size(), 1u) << "the team goes to the room once the record is in";
  EXPECT_EQ(roles[0].at("Roles").as_array().size(), lobby->GetPlayerInfo()->RoleIDs.size());
  EXPECT_FALSE(lobby->GetPlayerInfo()->RoleIDs.empty());
}

TEST_F(LobbyControlTest, RemovalWithTheOwnIDClearsTheRoomAndTellsOnlyOfTheLeave) {
  EnterAsMaster();
  FromServer({{"Data", Player("U2")}});
  // The own record U9, in the map since EnterAsMaster, and U2's.
  ASSERT_EQ(lobby->NetPlayerInfoMap->size(), 2u);
  ASSERT_TRUE(lobby->IsRoomMaster);

  FromServer({{"RRemove", "U2"}});
  EXPECT_EQ(lobby->NetPlayerInfoMap->size(), 1u);
  EXPECT_EQ(context.calls.back(), "OnNetRefreshList");

  // Cleared so that the exact list below proves that the own removal brings no list refresh,
  // unlike the removal of U2.
  context.calls.clear();
  FromServer({{"RRemove", "U9"}});
  EXPECT_TRUE(lobby->NetPlayerInfoMap->empty());
  EXPECT_FALSE(lobby->IsRoomMaster);
  EXPECT_FALSE(lobby->RoomInfo);
  EXPECT_FALSE(RoomNetworkManager::IsInLobbyRoom());
  EXPECT_THAT(context.calls, ElementsAre("OnNetLeaveRoom"));
}

TEST_F(LobbyControlTest, ARefusedJoinTellsTheScreenThenSaysClose) {
  FromServer({{"JoinErr", "the room is full"}});
  EXPECT_THAT(context.calls, ElementsAre("OnNetJoinError"));
  EXPECT_EQ(context.joinReason, "the room is full");
  const std::vector<json::object> sent = Sent();
  // The whole output is counted, so an additional message of another kind would fail the test too.
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], (json::object{{"Close", 1}}));
}

TEST_F(LobbyControlTest, EachKeyOfAMessageIsHandledInItsTurn) {
  EnterAsMaster();
  FromServer({{"Data", Player("U2")}});
  context.calls.clear();

  // A "CanStartR" of true adds no call to the list; the false in the second message does.
  FromServer({{"AskStartR", 1}, {"CanStartR", true}});
  FromServer({{"CanStartR", false}});
  EXPECT_THAT(context.calls, ElementsAre("OnAskStartRoom", "OnNetResponseRoomStart(false)"));

  context.calls.clear();
  FromServer({{"Roles", json::array{"U5-hero"}}, {"ID", "U5"}});
  EXPECT_TRUE(context.calls.empty()) << "a team of someone not in the room changes nothing";
  // Hero ids may come as numbers or text and are stored as text: 101 becomes "101".
  FromServer({{"Roles", json::array{101, "7"}}, {"ID", "U2"}});
  EXPECT_THAT(lobby->NetPlayerInfoMap->Find("U2")->RoleIDs, ElementsAre("101", "7"));

  // EnterAsMaster left the flag true; without this reset the check for "U9" would pass even if the
  // message did nothing.
  lobby->IsRoomMaster = false;
  context.calls.clear();
  FromServer({{"Master", "U2"}});
  EXPECT_FALSE(lobby->IsRoomMaster);
  FromServer({{"Master", "U9"}, {"AutoMatch", false}});
  EXPECT_TRUE(lobby->IsRoomMaster);
  EXPECT_FALSE(lobby->RoomInfo->AutoMatch);
  EXPECT_THAT(context.calls, ElementsAre("OnSetRoomMaster"));
}

TEST_F(LobbyControlTest, ARelayCountsOnlyForItsSender) {
  EnterAsMaster();
  FromServer({{"Data", Player("U2")}, {"From", "U2"}});
  ASSERT_NE(lobby->NetPlayerInfoMap->Find("U2"), nullptr);
  FromServer({{"Data", Player("U3")}, {"From", "U2"}});
  EXPECT_EQ(lobby->NetPlayerInfoMap->Find("U3"), nullptr) << "U2 cannot speak for U3";
  FromServer({{"Roles", json::array{"1"}}, {"ID", "U9"}, {"From", "U2"}});
  EXPECT_THAT(lobby->GetPlayerInfo()->RoleIDs, ::testing::Not(ElementsAre("1")));
  // Same team as the refused message, now with "ID" equal to "From": this shows that the refusal
  // depended on the sender and not on the team.
  FromServer({{"Roles", json::array{"1"}}, {"ID", "U2"}, {"From", "U2"}});
  EXPECT_THAT(lobby->NetPlayerInfoMap->Find("U2")->RoleIDs, ElementsAre("1"));
}

TEST_F(LobbyControlTest, AValueOfTheWrongKindSkipsTheRestOfItsMessage) {
  engine::testing::LogCapture log;
  EnterAsMaster();
  context.calls.clear();
  // Relies on "NetID" being tested before "JoinErr"; were the order reversed, the refusal would
  // already have been handled when the bad value is found.
  FromServer({{"NetID", json::object{}}, {"JoinErr", 1}});
  EXPECT_TRUE(log.Contains("\"NetID\": expected text, got an object; the rest of the message is skipped"));
  EXPECT_TRUE(context.calls.empty()) << "the refusal in the same message is not handled";
  EXPECT_TRUE(SentWith("Close").empty());

  // The same "Master" value sent alone at the end of this test does call OnSetRoomMaster, so the
  // empty list here comes from the skip.
  FromServer({{"Data", json::object{{"Level", "high"}}}, {"Master", "U9"}});
  EXPECT_TRUE(log.Contains("\"Data\""));
  EXPECT_TRUE(context.calls.empty());
  FromServer({{"Roles", "7"}, {"ID", "U9"}});
  EXPECT_TRUE(log.Contains("\"Roles\": expected an array, got text"));

  // The connection is still there for the next message.
  FromServer({{"Master", "U9"}});
  EXPECT_THAT(context.calls, ElementsAre("OnSetRoomMaster"));
}

TEST_F(LobbyControlTest, TheRoomsListsStayWithinTheirBounds) {
  EnterAsMaster();
  // The own record holds one of the eight places, so seven of these twelve fit. P0 is still found
  // below: a full map does not push out its earliest arrivals.
  for (int i = 0; i < 12; ++i) FromServer({{"Data", Player("P" + std::to_string(i))}});
  EXPECT_EQ(lobby->NetPlayerInfoMap->size(), GNET::LobbyControl::kMaxPlayers);

  // The team is cut to the bound and not refused as a whole; a refusal would leave P0 with the
  // single hero that Player gave it.
  json::array team;
  for (int i = 0; i < 14; ++i) team.emplace_back(std::to_string(i));
  FromServer({{"Roles", team}, {"ID", "P0"}});
  EXPECT_EQ(lobby->NetPlayerInfoMap->Find("P0")->RoleIDs.size(), GNET::NetPlayerInfo::kMaxRoleIDs);

  // Six distinct ids in one message, so the bound of four has to hold inside a single list as
  // well.
  json::array accounts;
  for (int i = 0; i < 6; ++i)
    accounts.push_back(json::object{{"Info", json::object{{"_id", "ai" + std::to_string(i)}, {"Name", "AI"}}}});
  FromServer({{"AIData", json::object{{"Datas", accounts}}}});
  EXPECT_EQ(lobby->AIAccountDataMap->size(), GNET::LobbyControl::kMaxAIAccounts);
}

TEST_F(LobbyControlTest, AfterTheStartTheNextMessageReachesTheSynchroniser) {
  EnterAsMaster();
  FromServer({{"Data", Player("U2")}});
  lobby->StartRoom();
  // The design is drawn from those of the scene, so the test accepts either one and reuses the
  // drawn value from here on.
  const std::string design = manager->NowLevelDesign;
  EXPECT_THAT(design, ::testing::AnyOf("LD_1201_A", "LD_1201_B"));
  ASSERT_EQ(SentWith("StartR").size(), 1u);
  EXPECT_EQ(SentWith("StartR")[0].at("StartR"), json::value(design));

  context.calls.clear();
  // Emptied so that the later check proves the server's "StartR" sets the design, not the value
  // left from StartRoom. The handover likewise happens on that message, not on the request.
  manager->NowLevelDesign.clear();
  FromServer({{"StartR", design}});
  EXPECT_THAT(context.calls, ElementsAre("OnStartEnterRoomScene"));
  EXPECT_EQ(manager->NowLevelDesign, design);
  EXPECT_EQ(manager->LobbyControl, nullptr);
  ::RoomControl* room = RoomNetworkManager::GetRoomControl();
  ASSERT_NE(room, nullptr);
  EXPECT_EQ(RoomControl::Instance(), room);
  // From here the connection delivers to the synchroniser. The lobby object itself survives
  // through the test's own pointer, which is why its map can still be read.
  EXPECT_EQ(client->Context(), room);
  EXPECT_EQ(room->RoomInfo.ID, "11");
  EXPECT_EQ(room->NetPlayerInfoMap, lobby->NetPlayerInfoMap) << "the same map objects";
  EXPECT_FALSE(room->IsRoomMaster) << "the synchroniser waits for the server's word";

  // Until the level is set up the room's messages are dropped ...
  FromServer({{"Master", "U9"}});
  EXPECT_FALSE(room->IsRoomMaster);
  // ... then they go to the policy, and never back to the lobby.
  auto policy = std::make_shared<RecordingPolicy>();
  room->BattlePolicy = policy;
  context.calls.clear();
  FromServer({{"Data", Player("U7")}, {"From", "U2"}});
  ASSERT_EQ(policy->commands.size(), 1u);
  EXPECT_EQ(policy->commands[0].at("From"), json::value("U2"));
  EXPECT_EQ(lobby->NetPlayerInfoMap->Find("U7"), nullptr);
  EXPECT_TRUE(context.calls.empty());
  FromServer({{"Master", "U9"}});
  EXPECT_TRUE(room->IsRoomMaster);
  // A single entry: the "Master" message dropped before the policy was set is not kept and
  // replayed.
  EXPECT_THAT(policy->masters, ElementsAre(true));
}

TEST_F(LobbyControlTest, LeavingSaysCloseAndRemoveAndStopsPollingOnceTheServerCloses) {
  EnterAsMaster();
  // Zeroed so that the count covers LeaveRoom alone; with the drop at the first poll, its loop has
  // to stop after one round.
  client->polls = 0;
  client->dropAtPoll = 1;
  lobby->LeaveRoom();
  EXPECT_EQ(client->polls, 1) << "the server closed at once: fewer than four polls";
  EXPECT_EQ(client->closes, 1);
  std::vector<json::object> sent = serverSide.Data();
  // Guards the index below: with fewer than two messages, the unsigned size() - 2 would wrap
  // around. The last two are compared because entering the room may have sent others before them.
  ASSERT_GE(sent.size(), 2u);
  EXPECT_EQ(sent[sent.size() - 2], (json::object{{"Close", 1}}));
  EXPECT_EQ(sent.back(), (json::object{{"RRemove", 1}}));
}

TEST_F(LobbyControlTest, ClosingTellsTheScreenRunsTheCallbackOnceAndEndsTheRoomObject) {
  int callbacks = 0;
  lobby->DisconnectCallback = [&] { ++callbacks; };
  lobby->OnConnectionClosed(client.get());
  EXPECT_EQ(lobby->Connection, nullptr);
  EXPECT_THAT(context.calls, ElementsAre("OnDisconnect"));
  EXPECT_EQ(callbacks, 1);
  // The room connection object goes during the frame, not inside OnConnectionClosed, so its end
  // and a possible second notice can be checked only afterwards.
  Frames(1);
  EXPECT_EQ(RoomNetworkManager::Instance(), nullptr) << "the room connection object destroyed itself";
  EXPECT_EQ(client->closes, 0) << "a closed connection gets no close message";
  EXPECT_THAT(context.calls, ElementsAre("OnDisconnect")) << "no second notice from the object's end";
}

// Screens and lobby controls end at different times; whichever goes first,
// the other is left with no pointer to it.
TEST_F(LobbyControlTest, AScreenOrALobbyControlThatGoesFirstLeavesNoPointerBehind) {
  {
    room_testing::RecordingLobbyContext shortLived;
    auto lobbyOfIt = std::make_shared<GNET::LobbyControl>(&shortLived, nullptr);
    EXPECT_EQ(shortLived.GetLobbyControl(), lobbyOfIt.get());
    // Keeps the control alive past the block, so that the context is the one destroyed first.
    lobby = lobbyOfIt;
  }
  EXPECT_EQ(lobby->Context, nullptr) << "the screen went first";
  // These keys lead to context calls in the tests above. With neither a context nor a connection,
  // the message must simply return, so there is nothing to compare.
  lobby->OnDataReceive(nullptr, {{"NetID", "U9"}, {"JoinErr", 1}, {"RRemove", "U9"}});

  room_testing::RecordingLobbyContext screen;
  {
    // This pointer is the control's owner, so the control ends with the block while the screen
    // lives on and must have been told to forget it.
    auto shortLived = std::make_shared<GNET::LobbyControl>(&screen, nullptr);
    ASSERT_EQ(screen.GetLobbyControl(), shortLived.get());
  }
  EXPECT_EQ(screen.GetLobbyControl(), nullptr) << "the lobby control went first";
}

TEST_F(LobbyControlTest, TheShortKeysMayComeFromAServersFolder) {
  std::string error;
  EXPECT_FALSE(GNET::LobbyControl::InitJsonKeyByPath(root_ / "nowhere", &error));
  EXPECT_NE(error.find("JsonKey.txt"), std::string::npos);
  // One pair a line, long key first: "Name,N" makes GetKey("Name") return "N".
  WriteContent("server/JsonKey.txt", "Data,DA\nName,N\n");
  ASSERT_TRUE(GNET::LobbyControl::InitJsonKeyByPath(root_ / "content" / "server"));
  EXPECT_EQ(JsonSerializer::GetKey("Name"), "N");
}

}  // namespace
