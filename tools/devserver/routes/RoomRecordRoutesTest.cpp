// The room results the room server keeps on the game routes, on the shipped
// content, read back through the routes the client queries.

#include "rules/AccountJson.h"
#include "rules/Authority.h"
#include "routes/GameRoutes.h"
#include "routes/RoomRecordRoutes.h"
#include "engine/testing/ShippedContent.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

namespace {

using devserver::Number;
using devserver::Text;
namespace json = boost::json;

// Runs the game routes in-process on one server, with one account logged in. Records go in through
// the room server's keeper and are read back with Call. The keeper is declared after the server
// because its initializer takes it, and it is made before SetUp registers the routes, which works
// because it looks the route up on each call.
class RoomRecords : public ::testing::Test {
 protected:
  void SetUp() override {
    devserver::GameRoutesOptions options = devserver::ReadGameRoutesOptions(engine::testing::ShippedContentFolder());
    // The set is shared with the routes, so a test can still make its account a GM after they are
    // registered.
    options.gmAccounts = gm;
    devserver::RegisterGameRoutes(server, std::move(options));
    // The id is still empty here, so Call sends this login without an AID.
    id = Text(Call("AccountHandler.Login", {{"DeviceID", "room-records"}}).at("Info").as_object(), "_id");
    ASSERT_FALSE(id.empty());
  }
  // Adds the current account's AID and returns the answer as an object. An error's body is plain
  // text, so it comes back as an empty object and the text is left in last.
  json::object Call(const std::string& inRoute, json::object inData = {}) {
    devserver::ReceivedRequest request;
    request.route = inRoute;
    if (!id.empty()) inData["AID"] = id;
    request.data = std::move(inData);
    const devserver::Reply reply = server.HandlerOf(inRoute)(request);
    last = reply.body;
    boost::system::error_code ec;
    json::value parsed = json::parse(reply.body, ec);
    return !ec && parsed.is_object() ? parsed.as_object() : json::object{};
  }
  std::optional<json::object> Keep(json::object inRecord) {
    inRecord["AID"] = id;
    return keeper(inRecord);
  }
  // Finds the account's own line among those the abyss query lists; an empty object means that it
  // has none.
  json::object OwnAbyss() {
    const json::object answer = Call("AbyssHandler.QueryAbyssData");
    for (const json::value& entry : answer.at("Datas").as_array())
      if (Text(entry.as_object(), "AID") == id) return entry.as_object();
    return {};
  }

  std::shared_ptr<devserver::GmAccounts> gm = std::make_shared<devserver::GmAccounts>();
  devserver::DevServer server;
  std::function<std::optional<json::object>(const json::object&)> keeper = devserver::RoomRecordKeeper(server);
  std::string id;
  std::string last;
};

// Two accounts fight the same boss: 300 + 450 from the first and 2200000000 from the second. The
// large value passes the range of a signed 32-bit number, so the sum also shows that the damage is
// kept wider than that.
TEST_F(RoomRecords, EveryAccountsBattlesDrainTheOneWorldBossAndRankByDamage) {
  const std::string first = id;
  ASSERT_EQ(Keep({{"Kind", "WorldBoss"}, {"Scene", "7001"}, {"Win", false}, {"BossDamage", 300}}).value().at("BossDamage"), 300);
  ASSERT_TRUE(Keep({{"Kind", "WorldBoss"}, {"Scene", "7001"}, {"Win", false}, {"BossDamage", 450}}));
  // Cleared so that the login goes out without the first account's AID and the new device gets an
  // account of its own.
  id.clear();
  id = Text(Call("AccountHandler.Login", {{"DeviceID", "room-records-2"}}).at("Info").as_object(), "_id");
  ASSERT_FALSE(id.empty());
  ASSERT_NE(id, first);
  ASSERT_TRUE(Keep({{"Kind", "WorldBoss"}, {"Scene", "7001"}, {"Win", false}, {"BossDamage", 2200000000},
                    {"Team", json::array{"2"}}}));
  const json::object boss = Call("WorldBossHandler.QueryWorldBossData");
  EXPECT_EQ(Number(boss.at("Info").as_object(), "Damage"), 2200000750) << "one pool for both";
  const json::array& ranking = boss.at("Damages").as_array();
  ASSERT_EQ(ranking.size(), 2u) << "real players only";
  // The second account dealt more in its one battle than the first did in two, so it must lead
  // although it came later.
  EXPECT_EQ(Text(ranking[0].as_object(), "AID"), id);
  EXPECT_EQ(Number(ranking[0].as_object(), "Rank"), 1);
  EXPECT_EQ(ranking[0].at("RoleIDs"), json::value(json::array{"2"}));
  EXPECT_EQ(Text(ranking[1].as_object(), "AID"), first);
  EXPECT_EQ(Number(ranking[1].as_object(), "Damage"), 750);
  // Damage sums the account's battles (750), while MaxDamage is its best single one (450).
  EXPECT_EQ(Number(ranking[1].as_object(), "MaxDamage"), 450);
  // A wrong stage is no refusal: the keeper still answers, with nothing counted.
  EXPECT_EQ(Keep({{"Kind", "WorldBoss"}, {"Scene", "9501"}, {"BossDamage", 10}}).value().at("BossDamage"), 0)
      << "not the world boss";
}

TEST_F(RoomRecords, AGuildMembersBattleOnTheGuildBossStageAddsToItsGuildsSide) {
  EXPECT_EQ(Keep({{"Kind", "GuildBoss"}, {"Scene", "6101"}, {"BossDamage", 400}}).value().at("BossDamage"), 0)
      << "no guild yet";
  Call("AddGoldHandler.SamplePurchase", {{"Gold", 1000}});
  Call("GuildHandler.Create", {{"GuildName", "Wardens"}});
  // A JSON answer starts with a brace and an error with its code, so looking for the brace at
  // position 0 tells whether the guild was made.
  ASSERT_EQ(last.rfind('{', 0), 0u) << last;
  const json::object before = Call("GuildBossHandler.QueryGuildBossDatas").at("Data").as_object();
  EXPECT_EQ(Text(before.at("Info").as_object(), "Scene"), "6101") << "the content's guild boss stage";
  EXPECT_EQ(Text(before.at("Enemy").as_object(), "Scene"), "6101");
  EXPECT_EQ(Keep({{"Kind", "GuildBoss"}, {"Scene", "6101"}, {"BossDamage", 400}}).value().at("BossDamage"), 400);
  // Comes after the counted 400 on purpose: the total read below must still be 400.
  EXPECT_EQ(Keep({{"Kind", "GuildBoss"}, {"Scene", "7001"}, {"BossDamage", 400}}).value().at("BossDamage"), 0)
      << "the world boss is not the guild's";
  const json::object after = Call("GuildBossHandler.QueryGuildBossDatas").at("Data").as_object();
  EXPECT_EQ(Number(after.at("Info").as_object(), "Damage"), 400);
  const json::object& own = after.at("Damages").as_array().at(0).as_object();
  EXPECT_EQ(Text(own, "AID"), id);
  EXPECT_EQ(Number(own, "MaxDamage"), 400);
}

TEST_F(RoomRecords, TheAbyssWeekRewardGoesOnlyToAnAccountThatPlayedThatWeek) {
  // GMChangeSetToNextWeek is a GM route, so the account has to be listed before the first call of
  // it.
  gm->AddID(id);
  // The query hands the reward out as well as showing it, so each call of this helper can use it
  // up. The order and number of the calls below matter.
  auto reward = [&] { return Call("AbyssHandler.QueryAbyssData").at("WeekReward").as_array().size(); };
  EXPECT_EQ(reward(), 0u) << "a new account never entered";
  Call("AbyssHandler.GMChangeSetToNextWeek");
  EXPECT_EQ(reward(), 0u) << "nor did it last week";
  // A lost battle is enough, since the week is marked as played whatever the outcome.
  ASSERT_TRUE(Keep({{"Kind", "Abyss"}, {"Scene", "9501"}, {"Win", false}, {"BossPercent", 10}}));
  EXPECT_EQ(reward(), 0u) << "this week is not over";
  Call("AbyssHandler.GMChangeSetToNextWeek");
  EXPECT_EQ(reward(), 1u) << "the week it played is over";
  EXPECT_EQ(reward(), 0u) << "once";
}

// The steps run on one account and each starts from the state the last one left, so they cannot be
// reordered or run alone.
TEST_F(RoomRecords, TheAbyssKeepsTheBossDamageAndTheHeroesHPUntilTheStageIsPassed) {
  struct Step {
    const char* scene;
    bool win;
    std::int64_t bossPercent;
    std::int64_t heroLost;
    // The record after it.
    std::int64_t lastSceneLv, bossDamage, heroDamage;
  };
  // In the second step the boss goes from 25 to 25 + 90 = 115, held at 99, and the hero from 70
  // left to 70 * 50 / 100 = 35 left, a loss of 65. The win after it clears the boss but not the
  // hero's loss.
  const Step steps[] = {
      {"9501", false, 25, 30, -1, 25, 30},
      // Losses never take the boss down; the hero falls on from 70 % HP.
      {"9501", false, 90, 50, -1, 99, 65},
      {"9501", true, 100, 0, 0, 0, 65},
      {"9502", true, 100, 100, 1, 0, 100},
      // A stage passed again moves nothing back.
      {"9501", true, 100, 0, 1, 0, 100},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(testing::Message() << step.scene << (step.win ? " won" : " lost"));
    const std::optional<json::object> kept = Keep({{"Kind", "Abyss"},
                                                   {"Scene", step.scene},
                                                   {"Win", step.win},
                                                   {"BossPercent", step.bossPercent},
                                                   {"HeroDamage", json::object{{"2", step.heroLost}}}});
    ASSERT_TRUE(kept) << last;
    // Checks the keeper's answer and the later query against the same numbers, so a change that
    // was answered but not stored would fail.
    for (const json::object& record : {kept->at("Abyss").as_object(), OwnAbyss()}) {
      EXPECT_EQ(Number(record, "LastSceneLv"), step.lastSceneLv);
      EXPECT_EQ(Number(record, "BossDamage"), step.bossDamage);
      EXPECT_EQ(Number(record.at("PlayerHpMap").as_object(), "2"), step.heroDamage);
      EXPECT_EQ(Text(record, "AID"), id);
    }
  }

  // A win of a layer past the account's next passes the next one only.
  id.clear();
  id = Text(Call("AccountHandler.Login", {{"DeviceID", "room-records-2"}}).at("Info").as_object(), "_id");
  // 9502 has index 1 and the new account stands at -1, so the win is held to index 0.
  const std::optional<json::object> skipped =
      Keep({{"Kind", "Abyss"}, {"Scene", "9502"}, {"Win", true}, {"BossPercent", 100}});
  ASSERT_TRUE(skipped) << last;
  EXPECT_EQ(Number(skipped->at("Abyss").as_object(), "LastSceneLv"), 0);
}

TEST_F(RoomRecords, TheKingLadderChangesByTheAccountsBandAndNeverFallsBelowZero) {
  // The shipped bands: up to 600 points gains count whole, losses half.
  struct Step {
    std::int64_t change, kept;
  };
  // Points run 0, 20, 5, 0, 10. The loss of 30 counts as 15; the loss of 40 counts as 20, but only
  // 5 points are left to take, so -5 is the change kept.
  for (const Step& step : {Step{20, 20}, Step{-30, -15}, Step{-40, -5}, Step{10, 10}}) {
    const std::optional<json::object> kept = Keep({{"Kind", "King"}, {"Scene", "2001"}, {"Change", step.change}});
    ASSERT_TRUE(kept) << last;
    EXPECT_EQ(kept->at("RealScore").as_int64(), step.kept) << step.change;
  }
}

// The units of an item a stage result's item list names.
std::int64_t Paid(const json::object& inAnswer, const std::string& inItem) {
  // Counts are summed because a drop may list the same item in more than one entry. An answer
  // without ResultData paid 0.
  std::int64_t units = 0;
  const json::value* result = inAnswer.if_contains("ResultData");
  if (!result) return 0;
  for (const json::value& item : result->at("ItemList").as_array())
    if (Text(item.as_object(), "_StaticID") == inItem) units += Number(item.as_object(), "Count");
  return units;
}

// A won King battle pays its place's "Single" row at the account's fight
// value, the King shop's ticket among the rest, but never past the
// ticket's stack (a new account's first look fills it: five); past the
// rows' places nothing.
TEST_F(RoomRecords, AKingBattlePaysItsPlaceWithTicketsUpToTheirStack) {
  // Logs in again to read the items from the account itself, so the paid counts are checked
  // against what it really holds.
  const auto held = [&] {
    std::int64_t units = 0;
    const json::object copy = Call("AccountHandler.Login");
    for (const json::value& item : copy.at("Items").as_array())
      if (Text(item.as_object(), "_StaticID") == "65") units += Number(item.as_object(), "Count");
    return units;
  };
  struct Case {
    int spent;  // tickets spent in the King shop first
    std::int64_t rank, tickets, coins, held;
  };
  // The tickets held run on from case to case: 5 - 3 spent + 2 paid = 4, then 4 + 1 = 5 at the
  // full stack, then 0 paid of place 1's tickets while its coins still come, then 5 - 1 = 4 with
  // nothing paid for place 5.
  for (const Case& c : {Case{3, 1, 2, 300, 4}, Case{0, 3, 1, 100, 5}, Case{0, 1, 0, 300, 5}, Case{1, 5, 0, 0, 4}}) {
    for (int i = 0; i < c.spent; ++i) {
      Call("NewStoreHandler.BuyItem", {{"StoreID", "KingShop_1"}});
      ASSERT_EQ(last.rfind('{', 0), 0u) << last;
    }
    // A Change of 0 leaves the ladder alone, so the cases differ only in place and in tickets
    // held.
    const std::optional<json::object> kept =
        Keep({{"Kind", "King"}, {"Scene", "2002"}, {"Rank", c.rank}, {"Players", 5}, {"Change", 0}});
    ASSERT_TRUE(kept) << last;
    EXPECT_EQ(Paid(*kept, "65"), c.tickets) << "place " << c.rank;
    EXPECT_EQ(Paid(*kept, "1"), c.coins) << "place " << c.rank;
    EXPECT_EQ(held(), c.held) << "place " << c.rank;
    // Place 5 is past the reward rows and has no ResultData at all, so the list is looked at only
    // where there is one.
    if (kept->contains("ResultData")) {
      for (const json::value& item : kept->at("ResultData").at("ItemList").as_array())
        EXPECT_GT(Number(item.as_object(), "Count"), 0) << "a ticket paid nothing is not listed";
    }
  }
}

// Each duel's result is kept, each step starting from the last: a win
// adds 90 and pays the one-against-one row, a loss takes 60 off, never
// below 0, and a draw changes nothing and pays nothing.
TEST_F(RoomRecords, TheDuelLadderKeepsEachResult) {
  struct Step {
    bool win;
    bool draw;
    std::int64_t now, added;
    bool paid;
  };
  // The first loss starts at 0 and so adds 0. Two wins then reach 180, the draw leaves it there,
  // and the last loss has room for its full 60.
  for (const Step& step : {Step{false, false, 0, 0, false}, Step{true, false, 90, 90, true},
                           Step{true, false, 180, 90, true}, Step{false, true, 180, 0, false},
                           Step{false, false, 120, -60, false}}) {
    // Draw is sent only when true, so the other steps also cover records that lack the member.
    json::object record{{"Kind", "Duel"}, {"Scene", "2102"}, {"Win", step.win}};
    if (step.draw) record["Draw"] = true;
    const std::optional<json::object> kept = Keep(record);
    ASSERT_TRUE(kept) << last;
    EXPECT_EQ(kept->at("NowScore").as_int64(), step.now);
    EXPECT_EQ(kept->at("AddScore").as_int64(), step.added);
    EXPECT_EQ(kept->contains("ResultData"), step.paid);
    if (step.paid) {
      EXPECT_EQ(Paid(*kept, "1"), 300) << "the Single1V1 row's coins";
    }
  }
}

// Tries the route without a key and with a wrong one; both must be refused by the code at the
// start of the body.
TEST_F(RoomRecords, OnlyTheRoomServerKeepsResults) {
  const json::object record{{"Kind", "WorldBoss"}, {"BossDamage", 1000000}};
  Call("RoomRecordHandler.KeepRoomRecord", {{"Record", record}});
  EXPECT_EQ(last.rfind("NoRight", 0), 0u) << last;
  Call("RoomRecordHandler.KeepRoomRecord", {{"Record", record}, {"Key", "guess"}});
  EXPECT_EQ(last.rfind("NoRight", 0), 0u) << last;
  // The keeper passes the right key, so this record gets past that check and fails on its kind,
  // which the keeper reports as nullopt.
  EXPECT_FALSE(Keep({{"Kind", "Nothing"}})) << "no such kind";
}

}  // namespace
