/*
 * Checks the score bands on their own, then drives the manager through a whole account root whose
 * HTTP layer answers with replies and errors set per route. Answers arrive inside the call, so a
 * test can read what its callback captured on the very next line. Setup loads the item table
 * before it builds the root, and teardown undoes this in the opposite order.
 */
#include "online/PVP1V1Manager.h"

#include "app/testing/AppTestFixture.h"
#include "items/ItemManager.h"
#include "items/model/ItemStaticData.h"
#include "online/MatchRoomManager.h"
#include "startup/AccountManager.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace json = boost::json;

// The scores sit on both sides of a band's edge: 299 is still level 1 and 300 is level 2, 2399 is
// level 7 and 2400 is level 8. A negative score gives level 0. The static function and the entry's
// own method must agree on each of them.
TEST(PVP1V1ScoreTest, ScoreLevelsAreTheLadderBands) {
  const std::vector<std::pair<int, int>> cases{{-1, 0},  {0, 1},    {299, 1},  {300, 2},  {1599, 5},
                                               {1600, 6}, {2399, 7}, {2400, 8}, {100000, 8}};
  for (const auto& [score, level] : cases) {
    EXPECT_EQ(PVP1V1Score::GetScoreLevel(score), level) << score;
    PVP1V1Score entry;
    entry.Score = score;
    EXPECT_EQ(entry.ScoreLevel(), level) << score;
  }
}

class PVP1V1ManagerTest : public app_testing::AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    // One item is enough here: 70, the id the ladder reply below carries, with a stack limit of 5
    // that its count of 3 stays under.
    ASSERT_TRUE(ItemStaticData::InitStaticData("ID,TYPE,STACK_LIMIT\n70,1,5\n", true));
    root = std::make_unique<AccountManager>();
    root->AccountData = std::make_shared<::AccountData>();
    root->AccountData->Info->_id = "acc-1";
    root->HttpManager->CommandParameter = {{"AID", "acc-1"}, {"DBID", "1"}};
  }
  void TearDown() override {
    root.reset();
    ItemStaticData::ClearStaticData();
    AppTest::TearDown();
  }
  PVP1V1Manager& duels() { return *root->PVP1V1Manager; }

  std::unique_ptr<AccountManager> root;
};

TEST_F(PVP1V1ManagerTest, MatchSendsTheBestRegionAndHandsTheEndpointOn) {
  // Differs from the manager's fallback of 1, so the region check below fails if the best region
  // is ignored.
  root->MatchRoomManager->BestRegion = 2;
  http->replies[std::string(PVP1V1Manager::MatchPVP1V1RoomRoute)] = {{"ID", ""}, {"IP", "10.0.0.2"}, {"Port", 6620}};
  // Stays unset when the callback never runs or brings no record, which the comparison below then
  // reports.
  std::optional<std::string> ip;
  duels().MatchPVP1V1Room([&](const WWWError* inError, const GNET::MatchRoom::EndPointData* inReply) {
    EXPECT_EQ(inError, nullptr);
    if (inReply) ip = inReply->IP;
  });
  EXPECT_EQ(ip, "10.0.0.2");
  const auto sent = http->Routes(PVP1V1Manager::MatchPVP1V1RoomRoute);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent.back().body.at("Region").as_int64(), 2);

  // The reply set above is still in place, so this also shows that an error takes precedence over
  // it.
  http->errors[std::string(PVP1V1Manager::MatchPVP1V1RoomRoute)] = "Busy";
  bool failed = false;
  duels().MatchPVP1V1Room([&](const WWWError* inError, const GNET::MatchRoom::EndPointData* inReply) {
    failed = inError && !inReply;
  });
  EXPECT_TRUE(failed);
}

TEST_F(PVP1V1ManagerTest, TheLadderIsKeptAndItsItemsGoToTheBag) {
  http->replies[std::string(PVP1V1Manager::QueryPVP1V1RankRankDatasRoute)] = {
      {"Ranks", json::array{json::object{{"_id", "b"}, {"Rank", 1}, {"Value", 2450}}}},
      {"PlayerData", json::object{{"_id", "acc-1"}, {"Rank", 4}, {"Value", 650}}},
      {"Items", json::array{json::object{{"_id", "u70"}, {"_StaticID", "70"}, {"Count", 3}}}}};
  const RankDataList* got = nullptr;
  duels().QueryPVP1V1RankRankDatas([&](const WWWError*, const RankDataList* inBoard) { got = inBoard; });
  // Compares addresses: the callback must get the manager's own board and not a copy. As an ASSERT
  // it also stops the test before a null board is read.
  ASSERT_EQ(got, &duels().RankDataList);
  ASSERT_EQ(got->Ranks.size(), 1u);
  EXPECT_EQ(got->PlayerData.Value, 650);
  // Looked up by the table id 70, not by the reply's own item id u70.
  const ItemData* tickets = root->ItemManager->GetItemByID("70");
  ASSERT_NE(tickets, nullptr);
  EXPECT_EQ(tickets->Count, 3);

  http->errors[std::string(PVP1V1Manager::QueryPVP1V1RankRankDatasRoute)] = "Busy";
  bool failed = false;
  duels().QueryPVP1V1RankRankDatas([&](const WWWError* inError, const RankDataList* inBoard) {
    failed = inError && !inBoard;
  });
  EXPECT_TRUE(failed);
  EXPECT_EQ(duels().RankDataList.PlayerData.Value, 650) << "an error keeps the ladder held";
}

}  // namespace
