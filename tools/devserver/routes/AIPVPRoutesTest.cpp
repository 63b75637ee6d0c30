/*
 * Drives AIPVPRoute directly, without a server, using a fixed clock and a simple grant function.
 * The fixture's account carries the state: each successful Call writes its changes back, so the
 * steps within a test depend on their order. Some tests edit the ladder inside the account to
 * reach a state that would otherwise take many fights. Duels are drawn from seeds made of the
 * account id and the fight number, so the tests check either near-certain outcomes, ranges over
 * many accounts, or results that follow from what was drawn.
 */
#include "routes/AIPVPRoutes.h"

#include "rules/AccountJson.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <set>
#include <string>

namespace devserver {
namespace {

namespace json = boost::json;

// An account owning heroes 1 (level 1, as weak as the first opponent's)
// and 2 (level 20, class 3, far stronger than any of the first step),
// holding one entry item.
class AIPVPRoutesTest : public ::testing::Test {
 protected:
  // By the server's reckoning hero 1 has a strength of 1000 and hero 2 has 28000, against 1000 for
  // each hero of "ai-1".
  void SetUp() override {
    account = json::parse(R"({"Info": {"_id": "acc", "Name": "Mira"},
        "RoleMap": {"1": {"_id": "acc-1", "StaticID": "1", "Level": 1, "Class": 1},
                    "2": {"_id": "acc-2", "StaticID": "2", "Level": 20, "Class": 3}},
        "Items": [{"_id": "t", "_StaticID": "70", "Count": 1}]})")
                  .as_object();
  }
  // Wins of the player's first duel over a set of accounts, each fighting
  // once with its hero 1 at that level against the opponent.
  int FirstDuelWins(int inLevel, int inGear, const std::string& inEnemy, int inAccounts) {
    int wins = 0;
    for (int n = 0; n < inAccounts; ++n) {
      account = json::object{{"Info", {{"_id", "acc-" + std::to_string(n)}}},
                             {"RoleMap", {{"1", {{"_id", "r1"}, {"StaticID", "1"}, {"Level", inLevel}, {"Class", 1}}}}},
                             {"Items", json::array{json::object{{"_id", "t"}, {"_StaticID", "70"}, {"Count", 1}}}}};
      for (int piece = 0; piece < inGear; ++piece)
        account["Items"].as_array().push_back(json::object{
            {"_id", "e" + std::to_string(piece)}, {"_StaticID", "5001"}, {"Count", 1}, {"EquipRoleID", "1"},
            {"EquipData", {{"Level", 1}}}});
      const json::value script = Call("AIPVPFight", {{"Order", json::array{1}}, {"EnemyID", inEnemy}});
      EXPECT_TRUE(script.is_object()) << last.body;
      if (script.is_object() && script.at("PlayerInfos").at(0).at("IsWin").as_bool()) ++wins;
    }
    return wins;
  }
  // Keeps the raw reply in last for failure messages and gives a refusal back as a JSON string.
  // Callers can therefore tell success from refusal by is_object().
  json::value Call(std::string_view route, const json::object& data = {}, bool gm = false) {
    last = AIPVPRoute(std::string("AIPVPHandler.") + std::string(route), data, account, gm, now, grant, skills);
    if (last.contentType.rfind("application/json", 0) != 0) return json::value(last.body);
    return json::parse(last.body);
  }
  // Takes the part of a refusal before its first underscore. A successful reply gives an empty
  // string, so comparing with an expected id fails if the call went through.
  static std::string ErrorID(const json::value& reply) {
    return reply.is_string() ? std::string(reply.as_string()).substr(0, reply.as_string().find('_')) : "";
  }

  json::object account;
  std::int64_t now = 100000;
  Reply last;
  // Hero 1 is left out on purpose of the table, so its hits carry an empty skill id.
  std::map<std::string, std::vector<std::string>, std::less<>> skills{{"2", {"2001", "2002"}}};
  // Adds a new entry each time instead of raising the count of an existing one, which is enough
  // for the tests to hand out another entry item.
  EventGrant grant = [](json::object& ioAccount, const std::string& id, std::int64_t count) {
    json::object entry{{"_id", "g" + id}, {"_StaticID", id}, {"Count", count}};
    ArrayAt(ioAccount, "Items").push_back(entry);
    return entry;
  };
};

TEST_F(AIPVPRoutesTest, AFightSpendsTheTicketDrawsByStrengthAndBreaksTheOpponent) {
  const json::value ladder = Call("QueryEnemys");
  ASSERT_EQ(ladder.at("Enemys").as_array().size(), 9u);
  EXPECT_TRUE(ladder.at("Breaks").as_array().empty());
  EXPECT_EQ(Call("GetOrder").at("Order").as_array(), (json::array{1, 2}));

  // The account holds a single entry item, so the fight below can only go through if these two
  // refusals did not spend it.
  EXPECT_EQ(ErrorID(Call("AIPVPFight", {{"Order", json::array{2, 1}}, {"EnemyID", "ai-99"}})), "NoEnemyError");
  EXPECT_EQ(ErrorID(Call("AIPVPFight", {{"Order", json::array{7}}, {"EnemyID", "ai-1"}})), "ErrorOrder");
  const json::value script = Call("AIPVPFight", {{"Order", json::array{2, 1}}, {"EnemyID", "ai-1"}});
  ASSERT_TRUE(script.is_object()) << last.body;
  const json::array& mine = script.at("PlayerInfos").as_array();
  const json::array& theirs = script.at("EnemyInfos").as_array();
  ASSERT_EQ(mine.size(), 2u) << "two ordered heroes";
  EXPECT_TRUE(mine[0].at("IsWin").as_bool()) << "the level-20 hero beats the first step's";
  EXPECT_FALSE(theirs[0].at("IsWin").as_bool());
  // Both heroes reckon to 1000 here, so either side may win, but a draw needs two strengths of
  // zero.
  EXPECT_NE(mine[1].at("IsWin").as_bool(), theirs[1].at("IsWin").as_bool()) << "an even duel is won by one side";
  EXPECT_EQ(mine[0].at("Damages").at(0).at("Skill").as_string(), "2001") << "the hero's normal skills";
  const std::int64_t shown = script.at("Data").at("Info").at("FightValue").as_int64();
  std::int64_t heroes = 0;
  for (const auto& hero : script.at("Data").at("RoleMap").as_object()) heroes += hero.value().at("FV").as_int64();
  EXPECT_EQ(shown, heroes) << "the opponent is shown on the scale its duels are drawn on";
  EXPECT_EQ(script.at("Data").at("RoleMap").as_object().size(), 3u);
  bool ticketLeft = false;
  for (const json::value& item : account.at("Items").as_array()) ticketLeft |= item.at("_StaticID").as_string() == "70";
  EXPECT_FALSE(ticketLeft) << "the one ticket was spent";
  // The first duel is won, so the second decides: a win makes 2 and breaks the opponent, a loss
  // makes 0 and does not. The counts further down depend on this.
  const bool broken = mine[1].at("IsWin").as_bool();
  EXPECT_EQ(Call("QueryEnemys").at("Breaks").as_array().size(), broken ? 1u : 0u)
      << "two duels won break the opponent, one each way breaks no one";
  // The opponent is still offered and the hero is owned, so the missing item is the only reason
  // left to refuse.
  EXPECT_EQ(ErrorID(Call("AIPVPFight", {{"Order", json::array{2}}, {"EnemyID", "ai-2"}})), "ErrorItemNotEnough");

  grant(account, "70", 1);
  // One duel of 28000 against 1000 has odds of 784 / 785, and a single win is enough to break the
  // opponent.
  ASSERT_TRUE(Call("AIPVPFight", {{"Order", json::array{2}}, {"EnemyID", "ai-2"}}).is_object());
  const json::value after = Call("QueryEnemys");
  EXPECT_EQ(after.at("Breaks").as_array().size(), broken ? 2u : 1u);
  EXPECT_EQ(after.at("Enemys").as_array().size(), broken ? 7u : 8u);
  // Only the two fights that were played leave a record, not the refused ones.
  EXPECT_EQ(Call("QueryAIPVPRecord").at("Datas").as_array().size(), 2u);
}

// Over a set of accounts, each fight drawn from its own seed: the stronger
// side wins most duels, evenly matched heroes split them, and a hero well
// below the opponent wins few; the pieces a hero wears count.
TEST_F(AIPVPRoutesTest, TheStrongerSideWinsMostDuelsOfASeededSet) {
  struct Case {
    int level;
    int gear;
    const char* enemy;
    int least;
    int most;
  };
  // The odds give about 180 wins of 200 for 3000 against 1000, 166 for 2200 against 1000, 100 for
  // an even duel and 8 for 1000 against the 5000 of "ai-9". The bounds leave room around these,
  // and a change to the formula or the seed text can move the counts.
  for (const Case& duel : {Case{3, 0, "ai-1", 160, 200}, Case{1, 6, "ai-1", 140, 200}, Case{1, 0, "ai-1", 60, 140},
                           Case{1, 0, "ai-9", 0, 30}}) {
    SCOPED_TRACE(std::string("level ") + std::to_string(duel.level) + ", " + std::to_string(duel.gear) +
                 " pieces against " + duel.enemy);
    const int wins = FirstDuelWins(duel.level, duel.gear, duel.enemy, 200);
    EXPECT_GE(wins, duel.least);
    EXPECT_LE(wins, duel.most);
  }
}

// The script of a fight is drawn from the account and its number of
// fights: the same fight from the same state is the same script, and the
// next fight draws anew.
TEST_F(AIPVPRoutesTest, TheSameFightFromTheSameStateRepeatsItsScript) {
  // Brings hero 2 down to hero 1's strength. At 28000 it would win nearly every time, and the
  // later fights would hardly differ.
  account["RoleMap"].as_object()["2"].as_object()["Level"] = 1;
  account["RoleMap"].as_object()["2"].as_object()["Class"] = 1;
  // Sets up the ladder before the copy is taken, since the loop below reaches into "AIPVP"
  // directly.
  Call("QueryEnemys");
  const json::object before = account;
  const json::object order{{"Order", json::array{1, 2}}, {"EnemyID", "ai-1"}};
  Call("AIPVPFight", order);
  const std::string first = last.body;
  // Restores the entry item and the fight count together, and the count is part of the seed.
  account = before;
  Call("AIPVPFight", order);
  EXPECT_EQ(last.body, first);
  std::set<std::string> outcomes;
  for (int fight = 0; fight < 30; ++fight) {
    account = before;
    // Stands in for fights already played, so each round draws from another seed while all else
    // stays equal.
    account["AIPVP"].as_object()["Fights"] = fight;
    const json::value script = Call("AIPVPFight", order);
    ASSERT_TRUE(script.is_object()) << last.body;
    outcomes.insert(json::serialize(script.at("PlayerInfos")));
  }
  EXPECT_GT(outcomes.size(), 1u) << "later fights draw their own outcomes";
}

TEST_F(AIPVPRoutesTest, ResetsWaitAMinuteOrdersMustBeOwnedAndTheGMRouteIsGMOnly) {
  EXPECT_TRUE(Call("ResetEnemys").is_object());
  now += 30;
  EXPECT_EQ(ErrorID(Call("ResetEnemys")), "Cant Reset in Time");
  // Now 61 seconds after the first reset. The refused call in between did not restart the wait.
  now += 31;
  EXPECT_TRUE(Call("ResetEnemys").is_object());

  // Hero 1 is owned, so it is the repeat that gets refused.
  EXPECT_EQ(ErrorID(Call("SetOrder", {{"Order", json::array{1, 1}}})), "ErrorOrder");
  EXPECT_EQ(Call("SetOrder", {{"Order", json::array{2, 1}}}).at("Order").as_array(), (json::array{2, 1}));
  EXPECT_EQ(Call("GetOrder").at("Order").as_array(), (json::array{2, 1}));

  EXPECT_FALSE(Call("GM_SetNowFightValue", {{"FightValue", 9000}}).is_object());
  EXPECT_TRUE(Call("GM_SetNowFightValue", {{"FightValue", 9000}}, true).is_object());
  EXPECT_EQ(Call("QueryEnemys").at("NowFightValue").as_int64(), 9000);
}

TEST_F(AIPVPRoutesTest, BreakRewardsComeAtThreeSixAndNineAndTheLastStartsANewStep) {
  Call("QueryEnemys");
  EXPECT_EQ(ErrorID(Call("GetExtraReward")), "NoReward");
  // This reference holds only until the next successful Call, which replaces the account's
  // contents. That is why the ladder is looked up again further down.
  json::object& ladder = account.at("AIPVP").as_object();
  ladder["Breaks"] = json::array{"ai-1", "ai-2", "ai-3"};
  EXPECT_EQ(Call("GetExtraReward").at("Data").at("Reward").as_int64(), 1);
  EXPECT_EQ(ErrorID(Call("GetExtraReward")), "NoReward") << "six needed now";
  // Skips the second reward and goes straight to the last, which needs all nine breaks.
  account.at("AIPVP").as_object()["Reward"] = 2;
  account.at("AIPVP").as_object()["Breaks"] =
      json::array{"ai-1", "ai-2", "ai-3", "ai-4", "ai-5", "ai-6", "ai-7", "ai-8", "ai-9"};
  const json::value reward = Call("GetExtraReward");
  // Back to 0 instead of 3, which shows that the step was closed and a new one begun.
  EXPECT_EQ(reward.at("Data").at("Reward").as_int64(), 0);
  EXPECT_EQ(Call("QueryEnemys").at("Enemys").as_array().size(), 9u);
}

}  // namespace
}  // namespace devserver
