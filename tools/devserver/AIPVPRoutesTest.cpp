/*
 * Calls AIPVPRoute directly on an account held in memory, with no server running. Calls within a
 * test share the account, the clock and the grant callback, so what one route stores is what the
 * next one sees, and the order of the calls matters. The tests follow a ladder through fights,
 * resets, hero orders and break rewards, sometimes editing the account between calls to reach a
 * later state.
 */
#include "AIPVPRoutes.h"

#include "AccountJson.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <string>

namespace devserver {
namespace {

namespace json = boost::json;

// An account owning heroes 1 (fight value 10) and 2 (fight value 5000),
// holding one entry item.
class AIPVPRoutesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    account = json::parse(R"({"Info": {"_id": "acc", "Name": "Mira"},
        "RoleMap": {"1": {"StaticID": "1", "FV": 10}, "2": {"StaticID": "2", "FV": 5000}},
        "Items": [{"_id": "t", "_StaticID": "70", "Count": 1}]})")
                  .as_object();
  }
  // Gives parsed JSON for a JSON reply and the plain body as a JSON string for others, so
  // is_object() tells an answer from a refusal. The whole reply stays in last for failure
  // messages.
  json::value Call(std::string_view route, const json::object& data = {}, bool gm = false) {
    last = AIPVPRoute(std::string("AIPVPHandler.") + std::string(route), data, account, gm, now, grant, skills);
    if (last.contentType.rfind("application/json", 0) != 0) return json::value(last.body);
    return json::parse(last.body);
  }
  // The ID is the text before the first underscore, or the whole text if there is none. A JSON
  // object gives an empty ID, so a route that wrongly succeeds fails the comparison.
  static std::string ErrorID(const json::value& reply) {
    return reply.is_string() ? std::string(reply.as_string()).substr(0, reply.as_string().find('_')) : "";
  }

  json::object account;
  std::int64_t now = 100000;
  Reply last;
  std::map<std::string, std::vector<std::string>, std::less<>> skills{{"2", {"2001", "2002"}}};
  EventGrant grant = [](json::object& ioAccount, const std::string& id, std::int64_t count) {
    json::object entry{{"_id", "g" + id}, {"_StaticID", id}, {"Count", count}};
    ArrayAt(ioAccount, "Items").push_back(entry);
    return entry;
  };
};

TEST_F(AIPVPRoutesTest, AFightSpendsTheTicketDecidesByFightValueAndBreaksTheOpponent) {
  const json::value ladder = Call("QueryEnemys");
  ASSERT_EQ(ladder.at("Enemys").as_array().size(), 9u);
  EXPECT_TRUE(ladder.at("Breaks").as_array().empty());
  EXPECT_EQ(Call("GetOrder").at("Order").as_array(), (json::array{1, 2}));

  // These refused fights come before the real one on purpose of order: the account has a single
  // ticket, so the accepted fight below also shows that refusals cost none.
  EXPECT_EQ(ErrorID(Call("AIPVPFight", {{"Order", json::array{2, 1}}, {"EnemyID", "ai-99"}})), "NoEnemyError");
  EXPECT_EQ(ErrorID(Call("AIPVPFight", {{"Order", json::array{7}}, {"EnemyID", "ai-1"}})), "ErrorOrder");
  // Hero 2 (5000) fights first and wins, hero 1 (10) fights second and loses. One win each is a
  // draw, which spends the ticket but leaves ai-1 on the ladder.
  const json::value script = Call("AIPVPFight", {{"Order", json::array{2, 1}}, {"EnemyID", "ai-1"}});
  ASSERT_TRUE(script.is_object()) << last.body;
  const json::array& mine = script.at("PlayerInfos").as_array();
  const json::array& theirs = script.at("EnemyInfos").as_array();
  ASSERT_EQ(mine.size(), 2u) << "two ordered heroes";
  EXPECT_TRUE(mine[0].at("IsWin").as_bool()) << "5000 beats the sample hero";
  EXPECT_FALSE(mine[1].at("IsWin").as_bool());
  EXPECT_TRUE(theirs[1].at("IsWin").as_bool());
  EXPECT_EQ(mine[0].at("Damages").at(0).at("Skill").as_string(), "2001") << "the hero's normal skills";
  EXPECT_EQ(script.at("Data").at("RoleMap").as_object().size(), 3u);
  bool ticketLeft = false;
  for (const json::value& item : account.at("Items").as_array()) ticketLeft |= item.at("_StaticID").as_string() == "70";
  EXPECT_FALSE(ticketLeft) << "the one ticket was spent";
  EXPECT_EQ(Call("QueryEnemys").at("Breaks").as_array().size(), 0u) << "a drawn challenge breaks no one";
  EXPECT_EQ(ErrorID(Call("AIPVPFight", {{"Order", json::array{2}}, {"EnemyID", "ai-1"}})), "ErrorItemNotEnough");

  // With a new ticket, hero 2 alone wins its only bout, so ai-1 is broken and the ladder goes from
  // nine opponents to eight. The records then hold the draw and this win, but no refused fight.
  grant(account, "70", 1);
  Call("AIPVPFight", {{"Order", json::array{2}}, {"EnemyID", "ai-1"}});
  const json::value after = Call("QueryEnemys");
  EXPECT_EQ(after.at("Breaks").as_array().size(), 1u);
  EXPECT_EQ(after.at("Enemys").as_array().size(), 8u);
  EXPECT_EQ(Call("QueryAIPVPRecord").at("Datas").as_array().size(), 2u);
}

TEST_F(AIPVPRoutesTest, ResetsWaitAMinuteOrdersMustBeOwnedAndTheGMRouteIsGMOnly) {
  EXPECT_TRUE(Call("ResetEnemys").is_object());
  now += 30;
  EXPECT_EQ(ErrorID(Call("ResetEnemys")), "Cant Reset in Time");
  // This is 61 seconds after the accepted reset but only 31 after the refused one, so it passes
  // only if a refusal doesn't restart the wait.
  now += 31;
  EXPECT_TRUE(Call("ResetEnemys").is_object());

  EXPECT_EQ(ErrorID(Call("SetOrder", {{"Order", json::array{1, 1}}})), "ErrorOrder");
  EXPECT_EQ(Call("SetOrder", {{"Order", json::array{2, 1}}}).at("Order").as_array(), (json::array{2, 1}));
  EXPECT_EQ(Call("GetOrder").at("Order").as_array(), (json::array{2, 1}));

  EXPECT_FALSE(Call("GM_SetNowFightValue", {{"FightValue", 9000}}).is_object());
  EXPECT_TRUE(Call("GM_SetNowFightValue", {{"FightValue", 9000}}, true).is_object());
  EXPECT_EQ(Call("QueryEnemys").at("NowFightValue").as_int64(), 9000);
}

TEST_F(AIPVPRoutesTest, BreakRewardsComeAtThreeSixAndNineAndTheLastStartsANewStep) {
  // The first query creates the AIPVP member that the at() calls below need; at() throws on a
  // missing key.
  Call("QueryEnemys");
  EXPECT_EQ(ErrorID(Call("GetExtraReward")), "NoReward");
  json::object& ladder = account.at("AIPVP").as_object();
  ladder["Breaks"] = json::array{"ai-1", "ai-2", "ai-3"};
  EXPECT_EQ(Call("GetExtraReward").at("Data").at("Reward").as_int64(), 1);
  EXPECT_EQ(ErrorID(Call("GetExtraReward")), "NoReward") << "six needed now";
  // AIPVP is looked up again rather than through ladder, since a route that inserts into the
  // account may move its members. A Reward of 2 marks the first two rewards as taken, so nine
  // breaks earn the last one.
  account.at("AIPVP").as_object()["Reward"] = 2;
  account.at("AIPVP").as_object()["Breaks"] =
      json::array{"ai-1", "ai-2", "ai-3", "ai-4", "ai-5", "ai-6", "ai-7", "ai-8", "ai-9"};
  const json::value reward = Call("GetExtraReward");
  EXPECT_EQ(reward.at("Data").at("Reward").as_int64(), 0);
  EXPECT_EQ(Call("QueryEnemys").at("Enemys").as_array().size(), 9u);
}

}  // namespace
}  // namespace devserver
