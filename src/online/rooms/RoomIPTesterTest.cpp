/*
 * Feeds hand-built server lists to the region tester and checks which servers it pings, what it
 * stores and when its per-frame work ends. The pings go to a room server started by the fixture,
 * and the tester's runners are polled by running frames. The region map is static and the
 * preferences are stored, so SetUp resets both before a test can read them.
 */
#include "online/rooms/RoomIPTester.h"

#include "engine/prefs/PlayerPrefs.h"
#include "online/MatchRoomManager.h"
#include "online/rooms/testing/RoomFixture.h"
#include "RoomServer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using RoomServer::Entry::ServerInfo;
using RoomServer::Entry::ServerInfos;

// The application object signed in, a clean preference store and a room
// server that answers pings.
class RoomIPTesterTest : public room_testing::RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    RoomIPTester::ResetForTests();
    engine::PlayerPrefs::DeleteAll();
    // Server() copies pings.port() into each entry, so the ping server has to be up before a list
    // is built.
    ASSERT_GT(pings.Start(0), 0);
    // The list arrives in the test, not from the start.
    http->errors["MatchRoomHandler.QueryRegionsInfo"] = "E0001";
    tester = RoomIPTester::Instance();
    ASSERT_NE(tester, nullptr);
    Frames(1);
  }
  void TearDown() override {
    // The frame lets the destruction run while the ping server is still up; the static state is
    // reset only after that.
    if (tester) engine::Destroy(tester);
    Frames(1);
    pings.Stop();
    RoomIPTester::ResetForTests();
    RoomTest::TearDown();
  }
  ServerInfo Server(int inID, int inRegion, int inLoad) const {
    ServerInfo server;
    server._id = inID;
    server.Region = inRegion;
    server.Count = inLoad;
    server.IP = "127.0.0.1";
    server.Port = pings.port();
    return server;
  }
  ::MatchRoomManager& Match() { return *Game()->AccountManager->MatchRoomManager; }

  roomserver::RoomServer pings;
  RoomIPTester* tester = nullptr;
};

TEST_F(RoomIPTesterTest, TheLeastLoadedServerOfEachRegionIsPingedAndTheAnswerChoosesTheRegion) {
  ServerInfos infos;
  // Region 1 has loads 30, 10 and 20, so id 2 wins with 10. It is neither first nor last, so
  // simply keeping either end of the list would fail. Id 4 is picked despite its load of 50,
  // because loads are compared only within a region.
  infos.InfoList = {Server(1, 1, 30), Server(2, 1, 10), Server(3, 1, 20), Server(4, 2, 50)};
  tester->OnRegionsInfo(infos);
  ASSERT_EQ(RoomIPTester::s_RegionServerInfoMap.size(), 2u);
  EXPECT_EQ(RoomIPTester::s_RegionServerInfoMap.at(1)._id, 2);
  EXPECT_EQ(RoomIPTester::s_RegionServerInfoMap.at(2)._id, 4);
  EXPECT_EQ(tester->Runners.size(), 2u);
  EXPECT_TRUE(engine::PlayerPrefs::HasKey(RoomIPTester::RefreshRegionDayKey));

  // Frames have to run inside the wait, since the runners make progress only when the tester polls
  // them.
  ASSERT_TRUE(net_testing::WaitFor([&] {
    Frames(1);
    return tester->Runners.empty();
  }));
  EXPECT_FALSE(tester->IsRunning());
  EXPECT_TRUE(engine::PlayerPrefs::HasKey("RegionPing1"));
  EXPECT_TRUE(engine::PlayerPrefs::HasKey("RegionPing2"));
  // The first answer beats the other region's missing time; the second
  // beats the first only when it is faster.
  const int best = engine::PlayerPrefs::GetInt(RoomIPTester::BsetRegionKey, 0);
  // Both entries lead to the same local server, so either may answer faster. The value compared
  // here is the picked server's _id, 2 or 4.
  EXPECT_TRUE(best == 2 || best == 4) << best;
  EXPECT_EQ(Match().BestRegion, best);
  EXPECT_EQ(RoomIPTester::GetRegion(), best);
}

TEST_F(RoomIPTesterTest, OneRegionStartsNoRunnerAndWritesNothing) {
  ServerInfos infos;
  // Two servers but a single region leave nothing to compare, so no ping starts and the best
  // region stays at its default of 1.
  infos.InfoList = {Server(1, 1, 30), Server(2, 1, 10)};
  tester->OnRegionsInfo(infos);
  EXPECT_TRUE(tester->Runners.empty());
  EXPECT_FALSE(tester->IsRunning());
  EXPECT_FALSE(engine::PlayerPrefs::HasKey(RoomIPTester::RefreshRegionDayKey));
  EXPECT_EQ(Match().BestRegion, 1);
  EXPECT_EQ(RoomIPTester::GetRegion(), 1);
}

TEST_F(RoomIPTesterTest, AnAnswerWithoutPingIsIgnored) {
  // This runner belongs to no tester. Its handler is called directly with an object that lacks
  // PingKey, so PingTime must stay at -1 and no time may be stored.
  RoomIPRunner runner(Server(2, 1, 10));
  ASSERT_NE(runner.Connection, nullptr);
  runner.OnDataReceive(runner.Connection.get(), {{"HB", 1}});
  EXPECT_LT(runner.PingTime, 0);
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("RegionPing1"));
}

}  // namespace
