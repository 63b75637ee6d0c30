/*
 * Tests the star service's three requests on a small chart with a known page. Each test queues a
 * route's answer, sends the request, waits for the callback and compares the account's chart or
 * the recorded body. Later steps of a test build on the chart the earlier ones left, so their
 * order matters.
 */
#include "hero/StarManager.h"

#include "hero/model/StarInfo.h"
#include "hero/model/StarStaticData.h"
#include "hero/testing/HeroServicesFixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using hero_testing::Fill;

// One page of ordinary nodes 1, 2 and 3 and the closing node 4, nodes 1 and
// 2 open and 40 star points.
class StarManagerTest : public hero_testing::HeroServicesTest {
 protected:
  void SetUp() override {
    HeroServicesTest::SetUp();
    // Positions 32 and 99 are the service's LastStarPosition and AllOpenStarPosition, and the
    // first node's junction is its StartStarID.
    Fill<StarStaticData>(
        "StarID,RoleID,Page,StarPosition,Junction,NeedCount\n"
        "1,3,1,1,-1,10\n"
        "2,3,1,2,1,10\n"
        "3,3,1,32,2,10\n"
        "4,3,1,99,3,\n");
    SignIn({{"StarInfo", {{"_id", "a1"}, {"DKP", 40}, {"RoleStarMap", {{"3", "Bg=="}}}}}});
  }

  StarInfo& chart() { return *root->StarManager->StarInfo(); }

  // Role 3 is fixed and the node must be in the table, since the row is dereferenced unchecked.
  // "unanswered" keeps a missing callback apart from the empty text of a success.
  std::string Unlock(const char* id) {
    std::optional<std::string> answer;
    root->StarManager->StarUpgrade(*StarStaticData::GetStarData("3", id),
                                   [&](const std::string& key) { answer = key; });
    WaitUntil([&] { return answer.has_value(); });
    return answer.value_or("unanswered");
  }
};

TEST_F(StarManagerTest, EveryRouteSendsItsBody) {
  for (const char* route : {"StarHandler.QueryStarInfo", "StarHandler.StarUpgrade", "StarHandler.GM_SetStarDKP"})
    AnswerError(route, "StarUpgradeError");
  // Only the query and the grant are counted; Unlock waits for its own answer.
  int answers = 0;
  root->StarManager->QueryStarInfo([&](bool) { ++answers; });
  Unlock("3");
  root->StarManager->GM_SetStarDKP(25, [&](bool) { ++answers; });
  WaitUntil([&] { return answers == 2; });
  // StarManager does not put DBID in the body itself; it is added on the way out.
  EXPECT_EQ(Sent("StarHandler.QueryStarInfo"), boost::json::parse(R"({"AID":"a1","DBID":"3"})").as_object());
  EXPECT_EQ(Sent("StarHandler.StarUpgrade"),
            boost::json::parse(R"({"AID":"a1","StraID":"3","RoleID":"3","DBID":"3"})").as_object());
  EXPECT_EQ(Sent("StarHandler.GM_SetStarDKP"), boost::json::parse(R"({"AID":"a1","DKP":25,"DBID":"3"})").as_object());
}

TEST_F(StarManagerTest, TheLastOrdinaryNodeOfAPageOpensItsClosingNodeToo) {
  // The answer is queued once and one unlock is sent, yet two nodes must open.
  AnswerJson("StarHandler.StarUpgrade", {{"NowDKP", 30}});
  EXPECT_EQ(Unlock("3"), "");
  EXPECT_EQ(chart().DKP, 30);
  EXPECT_TRUE(chart().IsEquip("3", "3"));
  EXPECT_TRUE(chart().IsEquip("3", "4")) << "without a request of its own";
  EXPECT_EQ(chart().RoleStarMap["3"], "Hg==");
}

TEST_F(StarManagerTest, AnEarlierNodeLeavesTheClosingNodeShut) {
  // The chart now starts with node 2 shut, so unlocking node 3 leaves a gap although it holds the
  // page's last ordinary position.
  chart().RoleStarMap["3"] = "Ag==";
  AnswerJson("StarHandler.StarUpgrade", {{"NowDKP", "12"}});
  EXPECT_EQ(Unlock("3"), "");
  EXPECT_EQ(chart().DKP, 12) << "a number in text form";
  EXPECT_FALSE(chart().IsEquip("3", "4")) << "node 2 is still shut";

  AnswerJson("StarHandler.StarUpgrade", {});
  // Filling the gap completes the page, so the closing node depends on all the others being open
  // and not on which came last.
  EXPECT_EQ(Unlock("2"), "");
  EXPECT_EQ(chart().DKP, 0) << "no NowDKP in the reply";
  EXPECT_TRUE(chart().IsEquip("3", "4"));
}

TEST_F(StarManagerTest, FailuresLeaveTheChartAsItWas) {
  AnswerError("StarHandler.StarUpgrade", "StarUpgradeNoRoleError");
  // The server's own error id is replaced by the one key for every failed unlock.
  EXPECT_EQ(Unlock("3"), "UI_Star_ErrMsg_UpgradeError");
  EXPECT_EQ(chart().DKP, 40);
  EXPECT_EQ(chart().RoleStarMap["3"], "Bg==");

  AnswerError("StarHandler.QueryStarInfo", "Down");
  // An optional tells an answer of false from no answer yet. It is reset before the next query, or
  // that wait would end at once.
  std::optional<bool> queried;
  root->StarManager->QueryStarInfo([&](bool ok) { queried = ok; });
  WaitUntil([&] { return queried.has_value(); });
  EXPECT_FALSE(*queried);
  EXPECT_EQ(chart().DKP, 40);

  // The reply has no entry for role 3, so a merge would leave the old one behind.
  AnswerJson("StarHandler.QueryStarInfo", {{"_id", "a1"}, {"DKP", 7}, {"RoleStarMap", {{"", "AQ=="}}}});
  queried.reset();
  root->StarManager->QueryStarInfo([&](bool ok) { queried = ok; });
  WaitUntil([&] { return queried.has_value(); });
  EXPECT_TRUE(*queried);
  EXPECT_EQ(chart().DKP, 7);
  EXPECT_FALSE(chart().RoleStarMap.contains("3")) << "the reply replaces the whole chart";

  AnswerJson("StarHandler.GM_SetStarDKP", {});
  std::optional<bool> granted;
  root->StarManager->GM_SetStarDKP(100, [&](bool ok) { granted = ok; });
  WaitUntil([&] { return granted.has_value(); });
  EXPECT_TRUE(*granted);
  EXPECT_EQ(chart().DKP, 7) << "the grant changes nothing here";
}

}  // namespace
