// The world boss the dev server keeps for every account: one pool, one
// ranking, one boss a game day.

#include "routes/WorldBossStore.h"

#include "rules/AccountJson.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using devserver::Number;
using devserver::Text;
using devserver::WorldBossStore;
namespace json = boost::json;

constexpr std::int64_t kDay = 86400;
// Noon of a game day.
constexpr std::int64_t kNoon = 20000 * kDay + 12 * 3600;

// FreeGold is in the header so that a test can check it does not reach the rows other players see.
json::object Player(const std::string& inID) {
  return {{"_id", inID}, {"Name", "Name " + inID}, {"GName", "Dawn"}, {"FreeGold", 900}, {"Level", 12}};
}

// Each row of the answer as "AID:damage@rank".
std::vector<std::string> Ranking(const json::object& inAnswer) {
  // Keeps the order of the answer, so a comparison checks the sorting as well as the rank numbers.
  std::vector<std::string> rows;
  for (const json::value& row : inAnswer.at("Damages").as_array())
    rows.push_back(Text(row.as_object(), "AID") + ":" + std::to_string(Number(row.as_object(), "Damage")) + "@" +
                   std::to_string(Number(row.as_object(), "Rank")));
  return rows;
}

// HPLeft is asked between battles too, so the test covers the pool while it drains and not just
// its end.
TEST(WorldBossStore, EveryPlayerDrainsTheOnePoolWhichEndsTheBossAtItsHP) {
  WorldBossStore bosses({{"7001"}, 1000});
  EXPECT_EQ(bosses.HPLeft(kNoon, "7001"), 1000);
  EXPECT_EQ(bosses.HPLeft(kNoon, "7002"), std::nullopt) << "not the day's boss";
  bosses.AddDamage(kNoon, Player("a"), "7001", 400);
  EXPECT_EQ(bosses.HPLeft(kNoon, "7001"), 600) << "the next battle's boss";
  struct Battle {
    const char* who;
    std::int64_t damage;
    std::int64_t counted;
  };
  // The pool stands at 600 here. 200 and 300 leave 100, so b's 250 counts 100 and ends the boss;
  // c's 50 comes too late, and a negative damage counts nothing.
  for (const Battle& b : {Battle{"a", 200, 200}, Battle{"b", 300, 300}, Battle{"b", 250, 100}, Battle{"c", 50, 0},
                          Battle{"a", -20, 0}})
    EXPECT_EQ(bosses.AddDamage(kNoon, Player(b.who), "7001", b.damage), b.counted) << b.who << " " << b.damage;
  const json::object answer = bosses.Query(kNoon, Player("c"));
  const json::object& info = answer.at("Info").as_object();
  EXPECT_EQ(Number(info, "Damage"), 1000) << "never past the pool";
  EXPECT_EQ(bosses.HPLeft(kNoon, "7001"), 0);
  EXPECT_EQ(Number(info, "MaxHP"), 1000);
  EXPECT_TRUE(info.at("IsDead").as_bool());
  EXPECT_EQ(Text(info, "Scene"), "7001");
  EXPECT_EQ(Ranking(answer), (std::vector<std::string>{"a:600@1", "b:400@2"})) << "c came too late to count";
  // The second row is b: the best battle counted 300, and the one cut down to 100 is still a join.
  const json::object& best = answer.at("Damages").as_array()[1].as_object();
  EXPECT_EQ(Number(best, "MaxDamage"), 300);
  EXPECT_EQ(Number(best, "JoinCount"), 2);
  EXPECT_EQ(Text(best, "GuildName"), "Dawn");
  EXPECT_FALSE(best.contains("FreeGold")) << "other players see public fields only";
}

TEST(WorldBossStore, RanksByDamageTheEarlierFirstAndShowsTheAskerPastTheTop) {
  // The last setting shows 2 rows, so places 3 and 4 fall past the top.
  WorldBossStore bosses({{"7001"}, WorldBossStore::Settings{}.maxHP, 2});
  // A lawful total past 2^31.
  bosses.AddDamage(kNoon, Player("a"), "7001", 2500000000);
  // b and c reach the same total; b got there first, so b takes place 2 and c is cut off at 3.
  bosses.AddDamage(kNoon, Player("b"), "7001", 300);
  bosses.AddDamage(kNoon, Player("c"), "7001", 300);
  bosses.AddDamage(kNoon, Player("d"), "7001", 10);
  EXPECT_EQ(Ranking(bosses.Query(kNoon, Player("x"))), (std::vector<std::string>{"a:2500000000@1", "b:300@2"}));
  // d is fourth and gets a row after the top with its true rank, while x, who never fought, gets
  // none.
  EXPECT_EQ(Ranking(bosses.Query(kNoon, Player("d"))), (std::vector<std::string>{"a:2500000000@1", "b:300@2", "d:10@4"}));
  EXPECT_FALSE(bosses.Query(kNoon, Player("x")).at("Info").at("IsDead").as_bool());
}

TEST(WorldBossStore, ANewGameDayBringsTheNextBossWithAFullPoolAndNoRanking) {
  WorldBossStore bosses({{"7001", "7002"}, 1000});
  const std::string today = bosses.SceneOf(kNoon);
  // Asking for a later day already turns the store to it, and the calls at kNoon below turn it
  // back to a new boss.
  const std::string tomorrow = bosses.SceneOf(kNoon + kDay);
  EXPECT_NE(today, tomorrow);
  EXPECT_EQ(bosses.SceneOf(kNoon + 2 * kDay), today) << "the rotation turns";
  // Empties the pool, so the next day's zero damage and living boss can only come from a renewal.
  EXPECT_EQ(bosses.AddDamage(kNoon, Player("a"), today, 1000), 1000);
  EXPECT_EQ(bosses.AddDamage(kNoon, Player("a"), tomorrow, 500), 0) << "not today's boss";
  const json::object next = bosses.Query(kNoon + kDay, Player("a"));
  EXPECT_EQ(Text(next.at("Info").as_object(), "Scene"), tomorrow);
  EXPECT_EQ(Number(next.at("Info").as_object(), "Damage"), 0);
  EXPECT_FALSE(next.at("Info").at("IsDead").as_bool());
  EXPECT_TRUE(next.at("Damages").as_array().empty());
  // The id holds the day and the turn, so the bosses of two days differ in it.
  EXPECT_NE(next.at("Info").at("_id"), bosses.Query(kNoon, Player("a")).at("Info").at("_id"));
  // Day 20001 since 1970 is 5 October 2024, and the boss ends as the next day begins.
  EXPECT_EQ(Text(next.at("Info").as_object(), "EndTime"), "2024/10/6 0:0:0");
}

// The order of the calls matters: each GM call starts from the boss the one before left behind.
TEST(WorldBossStore, TheGmRoutesSetDamageEndAndRenewTheDaysBoss) {
  WorldBossStore bosses({{"7001", "7002"}, 1000});
  bosses.AddDamage(kNoon, Player("a"), "7001", 200);
  // a holds 200 of the 1000, so b gets at most 800, which also empties the pool.
  bosses.SetPlayerDamage(kNoon, Player("b"), 5000);
  json::object answer = bosses.Query(kNoon, Player("a"));
  EXPECT_EQ(Ranking(answer), (std::vector<std::string>{"b:800@1", "a:200@2"})) << "set up to what the pool holds";
  EXPECT_TRUE(answer.at("Info").at("IsDead").as_bool());
  bosses.ReBorn(kNoon);
  answer = bosses.Query(kNoon, Player("a"));
  EXPECT_FALSE(answer.at("Info").at("IsDead").as_bool());
  EXPECT_TRUE(answer.at("Damages").as_array().empty());
  bosses.EndToday(kNoon);
  EXPECT_EQ(bosses.AddDamage(kNoon, Player("a"), "7001", 100), 0) << "a boss brought down takes no more";
  // Goes from turn 20000 to 20001, which picks the second of the two scenes, and the new boss
  // takes damage although the last one was brought down.
  bosses.NextBoss(kNoon);
  EXPECT_EQ(bosses.SceneOf(kNoon), "7002");
  EXPECT_EQ(bosses.AddDamage(kNoon, Player("a"), "7002", 100), 100);
}

}  // namespace
