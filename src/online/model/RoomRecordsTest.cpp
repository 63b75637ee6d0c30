/*
 * Checks the records exchanged with room servers: how a room's scene decides its kind, how a
 * player record is filled and serialized, and how a listed endpoint becomes a server that can be
 * connected to. The fixture loads small scene and activity tables, which the room-kind test
 * depends on; the other tests build their records by hand.
 */
#include "online/model/EndPointData.h"
#include "online/model/NetPlayerInfo.h"
#include "online/model/RoomInfo.h"
#include "online/model/ServerInfo.h"

#include "events/model/ActivityStaticData.h"
#include "foundation/core/JsonSerializer.h"
#include "hero/model/RoleData.h"
#include "startup/model/AccountData.h"
#include "tables/catalogue/SceneStaticData.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using ::testing::ElementsAre;

// The tables are static and outlive a test, so they are reset both before loading and after each
// test, keeping rows from leaking into other tests.
class RoomRecords : public ::testing::Test {
 protected:
  void SetUp() override {
    SceneStaticData::ResetForTests();
    // The last column refers to an ID of the activity table below. K1, P1 and N1 leave it empty,
    // which covers scenes without an activity.
    ASSERT_TRUE(
        SceneStaticData::InitStaticData("ID,Name,SceneType,Activity\n"
                                        "G1,S,11,GB\nW1,S,13,WB\nK1,S,6,\nP1,S,15,\nA1,S,17,AB\nN1,S,5,\n",
                                        true));
    ActivityStaticData::ResetForTests();
    ASSERT_TRUE(ActivityStaticData::InitStaticData("ID,Type\nGB,Gboss\nWB,WBoss\nAB,Abyss\n", true));
  }
  void TearDown() override {
    ActivityStaticData::ResetForTests();
    SceneStaticData::ResetForTests();
  }
  static GNET::RoomInfo Room(const std::string& inScene) {
    GNET::RoomInfo room;
    room.SceneID = inScene;
    return room;
  }
};

TEST_F(RoomRecords, TheRoomsSceneDecidesItsKind) {
  struct Case {
    const char* scene;
    bool guildBoss, worldBoss, autoStart;
  };
  // A1 has an activity, but of type Abyss, so it must match neither boss kind and still start by
  // itself. The id "missing" has no row and must answer false to all three questions.
  for (const Case& c : {Case{"G1", true, false, false}, Case{"W1", false, true, false}, Case{"K1", false, false, true},
                        Case{"P1", false, false, true}, Case{"A1", false, false, true}, Case{"N1", false, false, false},
                        Case{"missing", false, false, false}}) {
    const GNET::RoomInfo room = Room(c.scene);
    EXPECT_EQ(room.IsGuildBoss(), c.guildBoss) << c.scene;
    EXPECT_EQ(room.IsWorldBoss(), c.worldBoss) << c.scene;
    EXPECT_EQ(room.IsAutoStartRoom(), c.autoStart) << c.scene;
  }
  EXPECT_EQ(Room("missing").SceneStaticData(), nullptr);
  EXPECT_NE(Room("N1").SceneStaticData(), nullptr);
}

TEST_F(RoomRecords, APlayerRecordTakesTheAccountItsTeamAndItsGuild) {
  AccountData account;
  account.Info->_id = "U9";
  account.Info->Name = "Mira";
  account.Info->Level = 12;
  account.Guild = Guild::GuildData{._id = "g1", .GuildName = "Lanterns"};
  RoleData first;
  first.StaticID = "7";
  RoleData second;
  second.StaticID = "9";
  GNET::NetPlayerInfo record;
  // The null in the middle must be skipped without leaving an empty id between "7" and "9".
  record.SetInfo(account, {&first, nullptr, &second});
  EXPECT_EQ(record.ID(), "U9");
  EXPECT_EQ(record.Name, "Mira");
  EXPECT_EQ(record.Level, 12);
  EXPECT_THAT(record.RoleIDs, ElementsAre("7", "9"));
  EXPECT_EQ(record.GuildName, "Lanterns");
}

TEST_F(RoomRecords, ATeamFromTheRoomKeepsTextFormsAndItsBound) {
  GNET::NetPlayerInfo record;
  // An earlier team must vanish, since SetRoles replaces the list.
  record.RoleIDs = {"old"};
  EXPECT_EQ(record.SetRoles(boost::json::array{101, "7", 2.5, true}), 0u);
  EXPECT_THAT(record.RoleIDs, ElementsAre("101", "7", "2.5", "True"));
  boost::json::array many;
  // 13 elements against a bound of 10 leave 3 out.
  for (int i = 0; i < 13; ++i) many.emplace_back(i);
  EXPECT_EQ(record.SetRoles(many), 3u);
  EXPECT_EQ(record.RoleIDs.size(), GNET::NetPlayerInfo::kMaxRoleIDs);
}

TEST_F(RoomRecords, AnAbsentSessionIsLeftOutOfTheRecordsJson) {
  GNET::NetPlayerInfo record;
  record.AID = "U9";
  // An empty optional must drop the key altogether, not write it as null.
  EXPECT_FALSE(JsonSerializer::s_JsonSerializer.SerializeToJson(record).contains("Session"));
  record.Session = "s";
  EXPECT_TRUE(JsonSerializer::s_JsonSerializer.SerializeToJson(record).contains("Session"));
}

TEST_F(RoomRecords, AnEndPointFromARoomListNamesTheServerNotTheRoom) {
  GNET::MatchRoom::RoomDBInfo listed;
  listed._id = "1201-7";
  listed.IP = "10.0.0.5";
  listed.Domain = "rooms.example";
  listed.Port = 6620;
  // The listed _id belongs to a room, so the endpoint's ID has to stay empty while the address
  // fields are taken over.
  const GNET::MatchRoom::EndPointData endpoint(listed);
  EXPECT_EQ(endpoint.ID, "");
  EXPECT_EQ(endpoint.IP, "10.0.0.5");
  EXPECT_EQ(endpoint.Domain, "rooms.example");
  EXPECT_EQ(endpoint.Port, 6620);

  const RoomServer::Entry::ServerInfo server(endpoint);
  EXPECT_EQ(server.IP, "10.0.0.5");
  EXPECT_EQ(server.Port, 6620);
  // The endpoint carries no region into the server, so the default of 1 remains.
  EXPECT_EQ(server.Region, 1);
}

TEST_F(RoomRecords, TheServersEndpointPrefersItsDomainAndFallsBackToItsAddress) {
  RoomServer::Entry::ServerInfo server;
  server.Port = 6620;
  server.IP = "127.0.0.2";
  std::optional<asio::ip::tcp::endpoint> endpoint = server.CreateIPPoint();
  ASSERT_TRUE(endpoint);
  EXPECT_EQ(endpoint->address().to_string(), "127.0.0.2") << "no domain: no look-up";
  EXPECT_EQ(endpoint->port(), 6620);

  server.Domain = "localhost";
  // This differs from the loopback address, so a loopback result can only have come from the
  // domain.
  server.IP = "203.0.113.9";
  endpoint = server.CreateIPPoint();
  ASSERT_TRUE(endpoint);
  EXPECT_TRUE(endpoint->address().is_loopback()) << "the domain wins";

  // The .invalid ending is reserved for names that do not resolve, which forces the fallback to
  // IP.
  server.Domain = "no-such-room-server.invalid";
  endpoint = server.CreateIPPoint();
  ASSERT_TRUE(endpoint);
  EXPECT_EQ(endpoint->address().to_string(), "203.0.113.9") << "a name that does not resolve falls back";

  // With the domain cleared, the text in IP is the only source left, and it does not parse.
  server.Domain.clear();
  server.IP = "not an address";
  EXPECT_FALSE(server.CreateIPPoint());
  server.IP = "127.0.0.1";
  // Above 65535; cast to 16 bits without the range check it would wrap to 70000 - 65536 = 4464.
  server.Port = 70000;
  EXPECT_FALSE(server.CreateIPPoint());

  server.InIP = "10.1.1.1";
  server.FPS = 30;
  server.ResetToPlayerData();
  EXPECT_EQ(server.InIP, "");
  EXPECT_EQ(server.FPS, 0);
}

}  // namespace
