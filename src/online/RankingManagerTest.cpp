/*
 * Checks how places are given to a ranked list, then how the manager merges the own entry, keeps
 * boards and answers failures. The manager tests set replies or errors per route on the fake HTTP
 * layer and compare boards as short strings, counting the sent requests to tell a held answer from
 * a fetched one.
 */
#include "online/RankingManager.h"

#include "app/testing/AppTestFixture.h"
#include "startup/AccountManager.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

namespace json = boost::json;

// Gives one "name:place" string per entry in list order, so a comparison covers sorting and places
// together.
std::vector<std::string> Places(const RankDataList& inList) {
  std::vector<std::string> places;
  for (const RankData& entry : inList.Ranks) places.push_back(entry.Name + ":" + std::to_string(entry.Rank));
  return places;
}

// Equal values share the place of the first among them, and the next value counts on from its
// position: 900, 800, 800, 700 become 1, 2, 2, 4. Equal entries keep the order they were added in,
// c before b.
TEST(RankDataList, EqualValuesShareAPlaceAndTheOwnEntryKeepsTheServersPlace) {
  RankDataList list;
  for (auto [name, value] : {std::pair{"c", 800}, std::pair{"a", 900}, std::pair{"d", 700}, std::pair{"b", 800}})
    list.Ranks.push_back(RankData{.Name = name, .Value = value});
  list.ReRankAll();
  EXPECT_EQ(Places(list), (std::vector<std::string>{"a:1", "c:2", "b:2", "d:4"}));

  // The own entry keeps 57, the server's place, though it sorts second. It still takes up a
  // position, so the two at 800 move from place 2 to 3 and d from 4 to 5.
  list.PlayerData = RankData{._id = "me", .Rank = 57, .Name = "me", .Value = 850};
  list.Ranks.push_back(list.PlayerData);
  list.ReRankAll();
  EXPECT_EQ(Places(list), (std::vector<std::string>{"a:1", "me:57", "c:3", "b:3", "d:5"}));

  // Starting a group, the own entry gives its place to the equal ones.
  list.Ranks.pop_back();
  // After the sort above, index 1 is the own entry; with d already popped, a, c and b remain.
  list.Ranks.erase(list.Ranks.begin() + 1);
  list.PlayerData.Value = 800;
  // Placed ahead of c and b, which have the same 800, so that it opens their group; both then take
  // over its 57 instead of 2.
  list.Ranks.insert(list.Ranks.begin() + 1, list.PlayerData);
  list.ReRankAll();
  EXPECT_EQ(Places(list), (std::vector<std::string>{"a:1", "me:57", "c:57", "b:57"}));
}

class RankingManagerTest : public app_testing::AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    root = std::make_unique<AccountManager>();
    root->AccountData = std::make_shared<::AccountData>();
  }
  void TearDown() override {
    root.reset();
    AppTest::TearDown();
  }
  RankingManager& ranking() { return *root->RankingManager; }

  std::unique_ptr<AccountManager> root;
};

// Both routes get the same reply, so the difference comes from the merge rule alone. Appending
// gives Mira twice at place 2 and pushes Ember to 4; replacing by name leaves one Mira and Ember
// at 3.
TEST_F(RankingManagerTest, PlayerBoardsAppendTheOwnEntryAndGuildBoardsShowItOnce) {
  const json::object board = json::parse(R"({
      "Ranks": [{"Name": "Dawn", "Value": 900}, {"Name": "Mira", "Value": 800}, {"Name": "Ember", "Value": 700}],
      "PlayerData": {"_id": "acc-1", "Name": "Mira", "Value": 800, "Rank": 2}})")
                                 .as_object();
  http->replies["RankingHandler.QueryPlayerFightValue"] = board;
  http->replies["RankingHandler.QueryGuildFightValue"] = board;
  std::vector<std::string> players, guilds;
  ranking().QueryPlayerFightValue([&](const RankDataList& inList) { players = Places(inList); });
  ranking().QueryGuildFightValue([&](const RankDataList& inList) { guilds = Places(inList); });
  EXPECT_EQ(players, (std::vector<std::string>{"Dawn:1", "Mira:2", "Mira:2", "Ember:4"}))
      << "the server's entry and the own one";
  EXPECT_EQ(guilds, (std::vector<std::string>{"Dawn:1", "Mira:2", "Ember:3"}));
  EXPECT_EQ(Places(ranking().GuildFightValueRankList), guilds) << "kept";

  // Only the guild route fails; its earlier reply stays set, yet the held board must be what comes
  // back.
  http->errors["RankingHandler.QueryGuildFightValue"] = "E0001";
  std::vector<std::string> after;
  ranking().QueryGuildFightValue([&](const RankDataList& inList) { after = Places(inList); });
  EXPECT_EQ(after, guilds) << "a failure answers the board held";
}

TEST_F(RankingManagerTest, HeroBoardsAreAskedOncePerHeroUnlessForcedAndAFailedOneIsNotKept) {
  http->errors["RankingHandler.QueryRoleFightValue"] = "E0001";
  int answers = 0;
  // Starts at a value no reply here could give, so a row count of 0 proves that the callback set
  // it.
  std::size_t rows = 99;
  ranking().QueryRoleFightValue(false, "2", [&](const RankDataList& inList) {
    ++answers;
    rows = inList.Ranks.size();
  });
  EXPECT_EQ(answers, 1);
  EXPECT_EQ(rows, 0u) << "an empty board";
  // Had the failure left an empty board in the map, the next unforced call would be answered from
  // it and send nothing.
  EXPECT_FALSE(ranking().QueryRoleFightValueRankMap.contains("2"));

  // The error has to go first, or it would still be answered in place of the reply set below.
  http->errors.clear();
  http->replies["RankingHandler.QueryRoleFightValue"] = json::parse(R"({
      "Ranks": [{"Name": "Aria", "Value": 900}, {"Name": "Mira", "Value": 10}],
      "PlayerData": {"Name": "Mira", "Value": 10, "Rank": 0}})")
                                                          .as_object();
  std::vector<std::string> board;
  ranking().QueryRoleFightValue(false, "2", [&](const RankDataList& inList) { board = Places(inList); });
  EXPECT_EQ(board, std::vector<std::string>{"Aria:1"}) << "an unranked own entry is left out, its namesake too";
  // Sends nothing, since hero 2 is held by now. The empty callback is allowed because the manager
  // tests it before calling.
  ranking().QueryRoleFightValue(false, "2", {});
  ranking().QueryRoleFightValue(false, "3", {});
  EXPECT_EQ(http->Routes("RankingHandler.QueryRoleFightValue").size(), 3u) << "hero 2 twice (one failed), hero 3 once";
  EXPECT_EQ(http->Routes("RankingHandler.QueryRoleFightValue").back().body.at("StaticID"), "3");
  // Force skips the held board, so a fourth request goes out for a hero that already has one.
  ranking().QueryRoleFightValue(true, "2", {});
  EXPECT_EQ(http->Routes("RankingHandler.QueryRoleFightValue").size(), 4u);
}

}  // namespace
