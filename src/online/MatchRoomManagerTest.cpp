/*
 * Drives the matchmaking requests against a recording HTTP client and checks both directions: the
 * route and body that go out, and what callbacks receive for an error, an empty reply and a full
 * one. The fixture builds a signed-in account root; tests set http->errors or http->replies by
 * route before sending. Since answers arrive within the call, results can be read on the next line
 * and lambdas may capture locals by reference. The last test compares room sizes with the scene
 * catalogue and needs no fixture.
 */
#include "online/MatchRoomManager.h"

#include "app/testing/AppTestFixture.h"
#include "items/ItemManager.h"
#include "items/model/ItemStaticData.h"
#include "startup/AccountManager.h"
#include "tables/catalogue/SceneStaticData.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace json = boost::json;

// An account root signed in as "acc-1" ("Mira" of the guild "Dawn"), whose
// requests the recording client answers at once.
class MatchRoomManagerTest : public app_testing::AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    // Item 65 is put in the table for the ranking test, whose reply carries an item of that static
    // id.
    ASSERT_TRUE(ItemStaticData::InitStaticData("ID,TYPE,STACK_LIMIT\n65,1,999\n", true));
    root = std::make_unique<AccountManager>();
    root->AccountData = std::make_shared<::AccountData>();
    root->AccountData->Info->_id = "acc-1";
    root->AccountData->Info->Name = "Mira";
    root->HttpManager->CommandParameter = {{"AID", "acc-1"}, {"DBID", "1"}};
  }
  void TearDown() override {
    // The root goes while the static item table is still loaded, the reverse of the order in
    // SetUp.
    root.reset();
    ItemStaticData::ClearStaticData();
    AppTest::TearDown();
  }
  MatchRoomManager& match() { return *root->MatchRoomManager; }
  // Gives the last body sent on a route, or an empty object when nothing was sent. An expected
  // body of {} would match that too, so the number of requests is checked first.
  json::object Body(const std::string& inRoute) const {
    auto sent = http->Routes(inRoute);
    if (sent.empty()) return {};
    json::object body = sent.back().body;
    // Only what the operation itself puts in.
    for (const char* standing : {"AID", "DBID", "Lang", "SessionID"}) body.erase(standing);
    return body;
  }

  std::unique_ptr<AccountManager> root;
};

TEST_F(MatchRoomManagerTest, EachRequestSendsItsRouteAndBodyWithTheCurrentRegion) {
  EXPECT_EQ(match().BestRegion, 1) << "until the region test chooses";
  match().BestRegion = 3;
  GNET::MatchRoom::QueryRoomInfo query;
  query.SceneId = "3002";
  RoomServer::Entry::ServerInfos infos;
  infos.InfoList.emplace_back()._id = 7;
  // The const auto* parameter lets one lambda serve for the different record types.
  const auto ignore = [](const WWWError*, const auto*) {};
  const auto done = [](const WWWError*) {};
  struct Case {
    std::string route;
    std::function<void()> send;
    // Null when the body is checked by hand after the loop.
    const char* body;
  };
  const std::vector<Case> cases = {
      {"MatchRoomHandler.GetServerIP", [&] { match().GetServerIP(ignore); }, R"({"Region":3})"},
      {"MatchRoomHandler.GetRoomServerIP", [&] { match().GetRoomServerIP("12", ignore); }, R"({"RoomID":"12"})"},
      {"MatchRoomHandler.GetRoomServerInfo", [&] { match().GetRoomServerInfo(ignore); }, "{}"},
      {"MatchRoomHandler.QueryRoomList", [&] { match().QueryRoomList(query, ignore); }, R"({"SceneId":"3002","ActivityId":""})"},
      {"MatchRoomHandler.QueryRegionsInfo", [&] { match().QueryRegionsInfo(ignore); }, "{}"},
      {"MatchRoomHandler.DeleteRoomInfoServerID", [&] { match().DeleteRoomInfoServerID(ignore, infos); },
       nullptr},
      {"MatchRoomHandler.MatchPVPRoom", [&] { match().MatchPVPRoom(ignore); }, R"({"Region":3})"},
      {"MatchRoomHandler.MatchPVERoom", [&] { match().MatchPVERoom("3002", "", ignore); },
       R"({"SceneID":"3002","LastRoom":"","Region":3})"},
      {"MatchRoomHandler.QueryWorldKingRankDatas", [&] { match().QueryWorldKingRankDatas(ignore); }, "{}"},
      {"MatchRoomHandler.GMSetKingScore", [&] { match().GMSetKingScore(900, done); }, R"({"Score":900})"},
      {"MatchRoomHandler.GMKingPVPEndGame", [&] { match().GMKingPVPEndGame(40, {"7", "8"}, done); },
       R"({"Score":40,"RoleIDs":["7","8"]})"},
      {"MatchRoomHandler.GMPVP1V1EndGame", [&] { match().GMPVP1V1EndGame(-5, {"9"}, done); },
       R"({"Score":-5,"RoleIDs":["9"]})"},
  };
  for (const Case& c : cases) {
    c.send();
    // The routes differ from case to case, so exactly one request on each shows that a call sends
    // once and to the right place.
    ASSERT_EQ(http->Routes(c.route).size(), 1u) << c.route;
    if (c.body) {
      EXPECT_EQ(Body(c.route), json::parse(c.body).as_object()) << c.route;
    }
  }
  // Looks only at the id set above, so the other fields of a server info do not matter to this
  // test.
  const json::object deleted = Body("MatchRoomHandler.DeleteRoomInfoServerID");
  ASSERT_TRUE(deleted.contains("InfoList")) << json::serialize(deleted);
  EXPECT_EQ(deleted.at("InfoList").as_array().at(0).as_object().at("_id"), 7);
}

TEST_F(MatchRoomManagerTest, AnErrorOrAnEmptyReplyPassesNoRecord) {
  struct Seen {
    bool called = false;
    std::string error;
    std::optional<GNET::MatchRoom::EndPointData> record;
  };
  // Returns what the callback saw; the flag tells a callback with two nulls from one that did not
  // run.
  auto ask = [&] {
    Seen seen;
    match().GetRoomServerIP("12", [&](const WWWError* inError, const GNET::MatchRoom::EndPointData* inRecord) {
      seen.called = true;
      if (inError) seen.error = inError->ID;
      if (inRecord) seen.record = *inRecord;
    });
    return seen;
  };
  http->errors["MatchRoomHandler.GetRoomServerIP"] = "RoomNotFoundError";
  Seen refused = ask();
  EXPECT_TRUE(refused.called);
  EXPECT_EQ(refused.error, "RoomNotFoundError");
  EXPECT_FALSE(refused.record);

  http->errors.clear();
  // With neither an error nor a reply set, the answer comes back empty: the callback runs with
  // both pointers null.
  Seen empty = ask();
  EXPECT_TRUE(empty.called);
  EXPECT_EQ(empty.error, "");
  EXPECT_FALSE(empty.record) << "an empty answer is no endpoint";

  http->replies["MatchRoomHandler.GetRoomServerIP"] =
      json::parse(R"({"ID":"12","IP":"127.0.0.1","Port":6621})").as_object();
  Seen found = ask();
  ASSERT_TRUE(found.record);
  EXPECT_EQ(found.record->ID, "12");
  EXPECT_EQ(found.record->Port, 6621);

  // Unset until the callback runs, so a callback that did not come fails the comparison below.
  std::optional<std::string> gm;
  http->errors["MatchRoomHandler.GMSetKingScore"] = "Version Disable";
  match().GMSetKingScore(1, [&](const WWWError* inError) { gm = inError ? inError->ID : ""; });
  EXPECT_EQ(gm, "Version Disable");
}

TEST_F(MatchRoomManagerTest, TheWorldRankingNamesAndSortsInTheOwnEntryAndTakesItsItems) {
  root->AccountData->Guild.emplace().GuildName = "Dawn";
  root->ItemManager->InitItemsMap();
  http->replies["MatchRoomHandler.QueryWorldKingRankDatas"] = json::parse(R"({
      "MyData": {"Rank": 3, "FightValue": 700},
      "RankList": [{"Name": "Cato", "Rank": 4}, {"Name": "Aria", "Rank": 1}, {"Name": "Bram", "Rank": 2}],
      "Items": [{"_id": "t1", "_StaticID": "65", "Count": 2}]})")
                                                                 .as_object();
  const KingRankDataList* got = nullptr;
  match().QueryWorldKingRankDatas([&](const WWWError*, const KingRankDataList* inRanking) { got = inRanking; });
  // Comparing addresses shows that the callback gets the stored ranking, which may be read after
  // the call, unlike the record of an ordinary reply.
  ASSERT_EQ(got, &match().WorldKingRankDatas);
  std::vector<std::string> order;
  for (const KingRankData& entry : got->RankList) order.push_back(entry.Name + ":" + std::to_string(entry.Rank));
  // Mira's entry comes from MyData: rank 3 puts it between Bram at 2 and Cato at 4.
  EXPECT_EQ(order, (std::vector<std::string>{"Aria:1", "Bram:2", "Mira:3", "Cato:4"}));
  EXPECT_EQ(got->MyData.Name, "Mira");
  EXPECT_EQ(got->MyData.Guild, "Dawn");
  const ItemData* ticket = root->ItemManager->GetItemByUID("t1");
  ASSERT_NE(ticket, nullptr) << "the answer's items go into the inventory";
  EXPECT_EQ(ticket->Count, 2);

  // The good reply above is still set, so the error has to win over it.
  http->errors["MatchRoomHandler.QueryWorldKingRankDatas"] = "E0001";
  bool failed = false;
  match().QueryWorldKingRankDatas([&](const WWWError* inError, const KingRankDataList* inRanking) {
    failed = inError && !inRanking;
  });
  EXPECT_TRUE(failed);
  // Three listed entries plus the own one.
  EXPECT_EQ(match().WorldKingRankDatas.RankList.size(), 4u) << "an error keeps the ranking";
}

TEST(MatchRoomConstants, TheCatalogueRoomSizesAreTheMatchmakingOnes) {
  EXPECT_EQ(SceneStaticData::MatchRoomPVECount, MatchRoomManager::PVECount);
  EXPECT_EQ(SceneStaticData::MatchRoomPVPCount, MatchRoomManager::PVPCount);
}

}  // namespace
