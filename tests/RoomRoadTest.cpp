// Two players in one room of the dev server's room server, run as its own
// program, each signed in to its game server, whose live session the room
// server asks for: A is the game's room stack (the room connection object
// made from its template, the lobby protocol client, the room
// synchroniser), B a scripted peer on a socket of its own. A finds the room server through the
// game server's matchmaking, creates a room; B joins it by its id; they
// gather, A starts, B agrees, and the battle's first messages cross the room
// each way, stamped with their sender and never echoed: A's battle builds
// B's hero as a copy that stands, casts and carries statuses as B says, and
// B hears A's hero announced with its record, then its statuses, moves and
// skill uses as A's networked character sends them.

#include "battle/characters/CharacterControl.h"
#include "battle/characters/CharacterSkillControl.h"
#include "battle/characters/CharacterStatusControl.h"
#include "battle/model/SkillStaticData.h"
#include "battle/model/StatusData.h"
#include "battle/model/StatusStaticData.h"
#include "battle/scene/BattleComponents.h"
#include "battle/scene/BattleStageControl.h"
#include "battle/stage/testing/EnterSceneFixture.h"
#include "hero/model/AttributeStaticData.h"
#include "hero/model/CharacterStaticData.h"
#include "engine/assets/Resources.h"
#include "engine/testing/ShippedContent.h"
#include "foundation/core/JsonSerializer.h"
#include "foundation/resources/FileSystem.h"
#include "hero/model/CharacterData.h"
#include "net/HttpClient.h"
#include "net/PollingConnection.h"
#include "online/model/EndPointData.h"
#include "online/model/NetCharacterInfo.h"
#include "online/model/ServerInfo.h"
#include "online/model/GNetSkillUseInfo.h"
#include "online/rooms/LobbyControl.h"
#include "online/rooms/OnlineRooms.h"
#include "online/rooms/RoomNetworkManager.h"
#include "online/rooms/sync/RoomControl.h"
#include "online/rooms/testing/RoomFixture.h"
#include "online/rooms/testing/RoomFixture.h"
#include "testing/RoomPeer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "DevServerProcess.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;
using room_testing::RecordingLobbyContext;
using room_testing::RecordingPolicy;
using roomserver_testing::RoomPeer;
using ::testing::ElementsAre;
namespace json = boost::json;

class RoomRoad : public stage_testing::EnterSceneTest {
 protected:
  void SetUp() override {
    EnterSceneTest::SetUp();
    BuildLobby();
    ASSERT_TRUE(SceneStaticData::InitStaticData(room_testing::kRoomScenes, true));
    std::filesystem::copy(engine::testing::ShippedContentFolder() / "GNet", root_ / "content" / "GNet",
                          std::filesystem::copy_options::recursive);
    JsonSerializer::ReadMatchString(engine::testing::ShippedText("StaticData/JsonKey.txt"));
    OnlineRooms::RegisterTypes();
    BattleComponents::RegisterTypes();
    // The heroes of both players, with a model A's battle can build.
    ASSERT_TRUE(AttributeStaticData::InitStaticData("ID,MAX_HP,SPEED\nA_HERO,2000,6\n", true));
    ASSERT_TRUE(CharacterStaticData::InitStaticData(
        "ID,NAME,MODEL_NAME,TYPE,ATTRIBUTE_ID,IsPlayer\n7,N_7,P_Hero,3,A_HERO,1\n8,N_8,P_Hero,3,A_HERO,1\n"
        "9,N_9,P_Hero,3,A_HERO,1\n",
        true));
    ASSERT_TRUE(SkillStaticData::InitStaticData("ID,PROPERTY\n9101,5\n", true));
    ASSERT_TRUE(StatusStaticData::InitStaticData("ID,STACK_TYPE,PERIOD\n33,33,10\n34,34,10\n", true));
    WriteContent("Player/P_Hero.prefab", R"({"name": "P_Hero", "components": [
      {"type": "CharacterControl"}, {"type": "CharacterAnimatorControl"}, {"type": "CharacterSkillControl"},
      {"type": "CharacterStatusControl"}, {"type": "CharacterDamageControl"},
      {"type": "CharacterController", "fields": {"radius": 0.45, "height": 2, "center": [0, 1, 0]}},
      {"type": "Animator", "fields": {"controller": "Animator/Character"}}]})");
    WriteContent("Animator/Character.controller", engine::testing::ShippedText("Animator/Character.controller"));
    gamePort = server.PortOf("");
    roomPort = server.PortOf("room server ");
    ASSERT_GT(gamePort, 0) << server.Output();
    ASSERT_GT(roomPort, 0) << server.Output();
  }
  void TearDown() override {
    RoomNetworkManager::DestoryInstance();
    Frames(1);
    PollingConnection::s_TimeOut = 18;
    EnterSceneTest::TearDown();
    AttributeStaticData::ClearStaticData();
    SkillStaticData::ClearStaticData();
    StatusStaticData::ClearStaticData();
    JsonSerializer::ResetKeysForTests();
  }

  // A new account of the game server and its live session, which the room
  // server asks for when the account takes a seat.
  struct SignedIn {
    std::string aid;
    std::string session;
  };
  SignedIn SignIn() {
    HttpClient game("127.0.0.1:" + std::to_string(gamePort));
    SignedIn player;
    game.request("AccountHandler.Login", {{"NSession", 1}}, [&](const WWWError* inError, const json::object* inReply) {
      if (inError || !inReply || !inReply->contains("AID") || !inReply->contains("SessionID")) return;
      player = {std::string(inReply->at("AID").as_string()), std::string(inReply->at("SessionID").as_string())};
    });
    EXPECT_FALSE(player.aid.empty()) << "the login gave no account";
    return player;
  }
  // A matchmaking answer as its record, asked by the signed-in player.
  std::optional<GNET::MatchRoom::EndPointData> Ask(const SignedIn& inWho, const std::string& inRoute,
                                                   json::object inData) {
    HttpClient game("127.0.0.1:" + std::to_string(gamePort));
    inData["AID"] = inWho.aid;
    inData["SessionID"] = inWho.session;
    std::optional<GNET::MatchRoom::EndPointData> answer;
    game.request(inRoute, inData, [&](const WWWError* inError, const json::object* inReply) {
      if (inError || !inReply) return;
      JsonResult<GNET::MatchRoom::EndPointData> read =
          JsonSerializer::s_JsonSerializer.Deserialize<GNET::MatchRoom::EndPointData>(*inReply);
      if (read) answer = *read;
    });
    return answer;
  }
  // Runs A's frames (each polling its connection) until `inDone` holds or
  // the time is up, while the room server works on its own.
  bool FramesUntil(const std::function<bool()>& inDone, std::chrono::milliseconds inLimit = 10s) {
    const auto end = std::chrono::steady_clock::now() + inLimit;
    while (!inDone()) {
      if (std::chrono::steady_clock::now() > end) return false;
      Frames(1);
      std::this_thread::sleep_for(2ms);
    }
    return true;
  }
  // B's next message holding the key, while A's frames go on.
  std::optional<json::object> BHears(RoomPeer& ioB, std::string_view inKey) {
    std::optional<json::object> heard;
    FramesUntil([&] { return (heard = ioB.NextWith(inKey, 20ms)).has_value(); });
    return heard;
  }

  // B's hero as the networked character's spawn record gives it: the
  // character record with its battle data, an empty skill state, and the
  // status state with its statuses.
  static json::object HeroSpawn(const std::string& inOwner, const std::string& inID) {
    GNET::NetCharacterInfo info;
    info.CharID = "9";
    info.ScoreID = inOwner;
    info.Name = "B's hero";
    info.Data = std::make_shared<CharacterData>();
    info.Data->StaticID = "9";
    info.Data->LV = 5;
    info.Data->UsedSkills = {SkillData{"9101", 2}};
    info.Data->DirectSetHP(800);
    const json::object record = JsonSerializer::s_JsonSerializer.SerializeToJson(info);
    json::object statuses{
        {"CI", 3},
        {"ID", inID},
        {"Buffs", json::array{json::object{{"StatusStaticID", "33"}, {"StackCount", 1}, {"EndTime", 4}}}}};
    return {{"SpawnID", inID},
            {"Index", 0},
            {"NID", inOwner},
            {"Serial", json::array{json::object{{"R1", record}}, json::object{}, json::object{}, statuses}}};
  }
  static json::object MoveOf(const std::string& inID) {
    return {{"CI", 1}, {"ID", inID}, {"P", json::array{"3.0", "4.0"}}, {"D", -1}, {"R", 90}, {"M", 0}};
  }
  static json::object SkillUse(const std::string& inID) {
    return {{"CI", 2}, {"ID", inID}, {"Sk", json::object{{"SkillID", "9101"}, {"Direction", json::array{0, 0, 1}}}}};
  }
  static json::object StatusAdded(const std::string& inID) {
    return {
        {"CI", 3}, {"ID", inID}, {"Buff", json::object{{"StatusStaticID", "34"}, {"StackCount", 1}, {"EndTime", 2}}}};
  }

  DevServerProcess server{"room-road", {"--port", "0", "--room-port", "0"}};
  int gamePort = -1;
  int roomPort = -1;
};

TEST_F(RoomRoad, TwoPlayersGatherStartTogetherAndTheirFirstBattleMessagesCrossTheRoom) {
  // Both players are accounts of the game server with live sessions: the
  // room server seats no one else. A's game holds its account and session.
  const SignedIn playerA = SignIn();
  const SignedIn playerB = SignIn();
  ASSERT_FALSE(playerA.aid.empty() || playerB.aid.empty());
  const std::string idA = playerA.aid;
  const std::string idB = playerB.aid;
  Account().Info->_id = idA;
  WWWManager::SetSessionID("", playerA.session);
  // The saved line-up is the account's own.
  StageControl::SetLastP1Genre("7");
  StageControl::SetLastP2Genre("8");

  // A: matchmaking names the room server; the room object comes from its
  // template and connects.
  const std::optional<GNET::MatchRoom::EndPointData> where =
      Ask(playerA, "MatchRoomHandler.GetServerIP", {{"Region", 1}});
  ASSERT_TRUE(where);
  EXPECT_EQ(where->ID, "") << "a new room";
  ASSERT_EQ(where->Port, roomPort);
  RoomNetworkManager::DestoryInstance();
  engine::GameObject* prefab = engine::Resources::LoadTemplate(RoomNetworkManager::PrefabName);
  ASSERT_NE(prefab, nullptr);
  RoomNetworkManager* a = FileSystem::InstantiateObject<RoomNetworkManager>(prefab->GetComponent<RoomNetworkManager>());
  ASSERT_NE(a, nullptr);
  RecordingLobbyContext screenA;
  std::optional<bool> connected;
  a->StartConnect(RoomServer::Entry::ServerInfo(*where), &screenA, [&](bool ok) { connected = ok; });
  ASSERT_EQ(connected, true);
  GNET::LobbyControl* lobbyA = a->LobbyControl.get();
  lobbyA->CreateRoom("1201", false);
  ASSERT_TRUE(FramesUntil([&] { return lobbyA->IsInRoom() && lobbyA->GetPlayerInfo(); })) << server.Output();
  EXPECT_EQ(a->NetID, idA);
  EXPECT_TRUE(lobbyA->IsRoomMaster);
  const std::string roomID = lobbyA->RoomInfo->ID;
  // A's team for the room's own scene goes out at the next frame's poll.
  FramesUntil([] { return false; }, 300ms);

  // B: the room's server by its id, then the join.
  const std::optional<GNET::MatchRoom::EndPointData> room =
      Ask(playerB, "MatchRoomHandler.GetRoomServerIP", {{"RoomID", roomID}});
  ASSERT_TRUE(room);
  EXPECT_EQ(room->ID, roomID);
  RoomPeer b(room->Port);
  b.Send({{"JoinR", roomID},
          {"AID", idB},
          {"VKY", "roomproto"},
          {"Data",
           json::object{{"AID", idB}, {"Name", "Bo"}, {"RoleIDs", json::array{"9"}}, {"Session", playerB.session}}}});
  ASSERT_TRUE(BHears(b, "JoinR"));
  const std::optional<json::object> recordForB = BHears(b, "Data");
  b.Send({{"Roles", json::array{"9", "3"}}});

  // Both hold both records and both teams.
  ASSERT_TRUE(FramesUntil([&] {
    const GNET::NetPlayerInfo* other = lobbyA->NetPlayerInfoMap->Find(idB);
    return other && other->RoleIDs.size() == 2;
  }));
  EXPECT_THAT(lobbyA->NetPlayerInfoMap->Find(idB)->RoleIDs, ElementsAre("9", "3"));
  EXPECT_FALSE(lobbyA->NetPlayerInfoMap->Find(idB)->Session);
  ASSERT_TRUE(recordForB) << "B is given A's record on joining";
  const json::object* aForB = recordForB->at("Data").if_object();
  ASSERT_NE(aForB, nullptr);
  EXPECT_EQ(aForB->at("AID"), json::value(idA));
  EXPECT_FALSE(aForB->contains("Session"));
  const std::vector<std::string> teamA = lobbyA->GetPlayerInfo()->RoleIDs;
  ASSERT_FALSE(teamA.empty());
  json::array teamAOnWire;
  for (const std::string& id : teamA) teamAOnWire.emplace_back(id);
  EXPECT_EQ(aForB->at("RoleIDs"), json::value(teamAOnWire)) << "A's team as A sent it";

  // Ready, start, agree.
  lobbyA->PlayerReady();
  b.Send({{"IsReady", true}});
  ASSERT_TRUE(FramesUntil([&] {
    const GNET::NetPlayerInfo* other = lobbyA->NetPlayerInfoMap->Find(idB);
    const GNET::NetPlayerInfo* own = lobbyA->GetPlayerInfo();
    return other && own && other->IsReady && own->IsReady;
  }));
  lobbyA->StartRoom();
  const std::string design = a->NowLevelDesign;
  ASSERT_TRUE(BHears(b, "AskStartR"));
  b.Send({{"CanStartR", true}});
  std::optional<json::object> startB = BHears(b, "StartR");
  ASSERT_TRUE(startB);
  EXPECT_EQ(startB->at("StartR"), json::value(design));
  ASSERT_TRUE(FramesUntil([&] { return RoomNetworkManager::GetRoomControl() != nullptr; }));
  EXPECT_EQ(std::count(screenA.calls.begin(), screenA.calls.end(), "OnStartEnterRoomScene"), 1);
  EXPECT_EQ(a->NowLevelDesign, design) << "the one design, the master's";
  ::RoomControl* roomA = RoomNetworkManager::GetRoomControl();
  EXPECT_EQ(a->Connection()->Context(), roomA);
  for (const json::object& m : b.Drain(200ms)) EXPECT_FALSE(m.contains("StartR")) << "one start";

  // The battle: A's scene with its hero; the level is set up, the policy
  // takes the room's messages.
  auto* battleA = engine::GameObject::Create("BattleStage")->AddComponent<BattleStageControl>();
  rt().Step(0);
  battleA->StopAllCoroutines();
  engine::GameObject* heroA = FileSystem::InstantiateObject(engine::Resources::LoadTemplate("Player/P_Hero"));
  heroA->set_name(std::string(BattleStageControl::MainPlayerName));
  auto heroDataA = std::make_shared<CharacterData>();
  heroDataA->Init("7");
  heroA->GetComponent<CharacterControl>()->Init(heroDataA, CampEnum::PLAYER_CAMP, true);
  battleA->MainPlayerControl = heroA->GetComponent<CharacterControl>();
  auto policyA = std::make_shared<RecordingPolicy>();
  roomA->BattlePolicy = policyA;
  // As a room policy does once it is made: the room holds the others'
  // battle messages for each player until its level is loaded.
  a->Connection()->Send({{"LLoaded", 1}});
  b.Send({{"LLoaded", 1}});
  b.Send(HeroSpawn(idB, idB + "_1"));
  b.Send(MoveOf(idB + "_1"));
  b.Send(SkillUse(idB + "_1"));
  b.Send(StatusAdded(idB + "_1"));
  ASSERT_TRUE(FramesUntil([&] { return policyA->commands.size() >= 4; })) << server.Output();
  ASSERT_EQ(policyA->commands.size(), 4u);
  for (const json::object& m : policyA->commands) EXPECT_EQ(m.at("From"), json::value(idB));
  const json::object& spawn = policyA->commands[0];
  EXPECT_EQ(spawn.at("SpawnID"), json::value(idB + "_1"));
  JsonResult<GNET::NetCharacterInfo> hero = JsonSerializer::s_JsonSerializer.Deserialize<GNET::NetCharacterInfo>(
      spawn.at("Serial").as_array()[0].as_object().at("R1"));
  ASSERT_TRUE(hero);
  ASSERT_TRUE(hero->Data) << "the battle data under its short key";
  EXPECT_EQ(hero->Data->StaticID, "9");
  ASSERT_EQ(hero->Data->UsedSkills.size(), 1u);
  EXPECT_EQ(hero->Data->UsedSkills[0].Genre, "9101");
  EXPECT_EQ(hero->Data->NowHP(), 800);
  EXPECT_EQ(spawn.at("Serial").as_array()[3].as_object().at("Buffs").as_array().size(), 1u);
  EXPECT_TRUE(policyA->commands[1].contains("P"));
  EXPECT_TRUE(policyA->commands[2].contains("Sk"));
  EXPECT_TRUE(policyA->commands[3].contains("Buff"));
  // A's battle builds B's hero from the record, named by its object id.
  GNetCharacter* copyOfB = nullptr;
  ASSERT_TRUE(FramesUntil([&] {
    copyOfB = ::RoomControl::GetCharacterByObjectID(idB + "_1");
    return copyOfB && copyOfB->CharacterControl;
  }));
  EXPECT_EQ(copyOfB->NetCharacterType(), ENetCharacterType::RemotePlayer);
  EXPECT_EQ(copyOfB->CharacterControl->gameObject()->name(), idB + "_1");
  EXPECT_EQ(copyOfB->CharacterControl->CharacterData->NowHP(), 800);
  EXPECT_EQ(copyOfB->CharacterControl->CharacterName(), "B's hero");
  // What came before the copy stood applies to it: B's move places it, the
  // statuses of the spawn and of the command are on it.
  CharacterControl* copy = copyOfB->CharacterControl.get();
  EXPECT_NEAR(copy->transform()->position().x, 3.0f, 0.2f);
  EXPECT_NEAR(copy->transform()->position().z, 4.0f, 0.2f);
  EXPECT_TRUE(copy->CharacterStatusControl->ContainStatusID("33"));
  EXPECT_TRUE(copy->CharacterStatusControl->ContainStatusID("34"));
  // A skill use of B's hero now plays on the copy.
  b.Send(SkillUse(idB + "_1"));
  ASSERT_TRUE(FramesUntil([&] { return copy->CharacterSkillControl->NowSkillStaticData != nullptr; }));
  EXPECT_EQ(copy->CharacterSkillControl->NowSkillStaticData->ID, "9101");

  // A's hero, announced by A's synchroniser, then its room start status,
  // its moves (a teleport among them) and a skill use, all from its
  // networked character, reach B, and nothing of either comes back.
  roomA->StartProcessNetMainPlayer();
  CharacterControl* ownA = heroA->GetComponent<CharacterControl>();
  ASSERT_TRUE(ownA->GNetCharacter);
  ownA->DirectChangePosition({2, 0, 1});
  ownA->GNetCharacter->NetSkillCharacter->OnUseSkill(UseSkillInfo("9101", {0, 0, 1}));
  ASSERT_TRUE(ownA->CharacterStatusControl->AddStatusWithNetSync(
      std::make_shared<StatusData>(engine::Ref<engine::Component>(ownA), "34", "")));
  std::vector<json::object> toB;
  auto has = [&toB](std::string_view inKey) {
    return std::any_of(toB.begin(), toB.end(), [inKey](const json::object& m) { return m.contains(inKey); });
  };
  ASSERT_TRUE(FramesUntil([&] {
    for (json::object& m : b.Drain(10ms))
      if (m.contains("SpawnID") || m.contains("Sk") || m.contains("Buff") || m.contains("P")) toB.push_back(std::move(m));
    return has("SpawnID") && has("Buff") && has("Sk") &&
           std::count_if(toB.begin(), toB.end(), [](const json::object& m) { return m.contains("P"); }) >= 3;
  })) << [&toB] {
    std::string heard;
    for (const json::object& m : toB) heard += json::serialize(m) + "\n";
    return heard;
  }();
  EXPECT_EQ(toB[0].at("SpawnID"), json::value(idA + "_1"));
  // The room start status was added before the announcement; it travels in
  // the spawn's status state.
  const json::array& startStatuses = toB[0].at("Serial").as_array()[3].as_object().at("Buffs").as_array();
  ASSERT_EQ(startStatuses.size(), 1u);
  JsonResult<StatusData> start = JsonSerializer::s_JsonSerializer.Deserialize<StatusData>(startStatuses[0]);
  ASSERT_TRUE(start);
  EXPECT_EQ(start->StatusStaticID, "33") << "the room start status";
  for (const json::object& m : toB) {
    if (const json::value* status = m.if_contains("Buff")) {
      JsonResult<StatusData> read = JsonSerializer::s_JsonSerializer.Deserialize<StatusData>(*status);
      ASSERT_TRUE(read);
      EXPECT_EQ(read->StatusStaticID, "34") << "a status added once the hero is announced";
    }
    if (const json::value* use = m.if_contains("Sk")) {
      JsonResult<GNET::GNetSkillUseInfo> read = JsonSerializer::s_JsonSerializer.Deserialize<GNET::GNetSkillUseInfo>(*use);
      ASSERT_TRUE(read);
      EXPECT_EQ(read->SkillID, "9101");
      EXPECT_FLOAT_EQ(read->Position.x, 2.0f) << "where the hero stood";
    }
  }
  EXPECT_TRUE(std::any_of(toB.begin(), toB.end(), [](const json::object& m) {
    return m.contains("P") && m.contains("IP") && m.at("P") == json::value(json::array{"2.0", "1.0"});
  })) << "the teleport, forced";
  JsonResult<GNET::NetCharacterInfo> heroOfA = JsonSerializer::s_JsonSerializer.Deserialize<GNET::NetCharacterInfo>(
      toB[0].at("Serial").as_array()[0].as_object().at("R1"));
  ASSERT_TRUE(heroOfA) << "A's hero comes with its record";
  EXPECT_EQ(heroOfA->ScoreID, idA);
  EXPECT_EQ(heroOfA->CharID, "7");
  ASSERT_TRUE(heroOfA->Data) << "with its battle data";
  EXPECT_EQ(heroOfA->Data->StaticID, "7");
  for (const json::object& m : toB) {
    EXPECT_EQ(m.at("From"), json::value(idA));
    const json::value* id = m.contains("SpawnID") ? m.if_contains("SpawnID") : m.if_contains("ID");
    ASSERT_NE(id, nullptr);
    EXPECT_EQ(*id, json::value(idA + "_1")) << "none of B's own";
  }
  FramesUntil([] { return false; }, 300ms);
  EXPECT_EQ(policyA->commands.size(), 5u) << "A hears nothing of its own";
}

}  // namespace
