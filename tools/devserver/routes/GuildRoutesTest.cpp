/*
 * Drives the guild routes by calling their functions directly on accounts, a guild store and
 * content tables held in memory, with the time passed in as a number. The guild tests go through
 * the fixture's Run into GuildRoute; the activity, boss and donation tests call
 * GuildActivityRoute, GuildQuestRoute or KeepGuildBossDamage on an account themselves. A reply is
 * read either as a refusal, by the text before its first underscore, or as a parsed JSON body.
 * Calls within a test share the same accounts and store, so each step builds on the ones before it
 * and the order of the lines matters.
 */
#include "routes/GuildRoutes.h"

#include "rules/AccountJson.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using devserver::GuildRoute;
using devserver::Reply;

// 1710072000 seconds are 19792 whole days and 12 hours, so a test can add a minute and stay within
// the day, or add kDay and land on the next day's noon.
constexpr std::int64_t kNoon = 1710072000;
constexpr std::int64_t kDay = 24 * 3600;

// GoogleTest builds a new fixture for every test, so guilds, money and content rows set in one
// test are not seen by another. By convention L founds and leads while M and N join, ask or stay
// outside.
class GuildRoutes : public ::testing::Test {
 protected:
  // Level 1 asks 100 points to rise, prices a skill step at 0 and holds two members; level 2 has a
  // skill price of 50 and room for three. The full-guild checks rest on that limit of two.
  void SetUp() override {
    content.levels[1] = {100, 0, 2};
    content.levels[2] = {0, 50, 3};
    // Battles in scene 6101 count as guild boss battles; the boss test uses 7001 as a scene
    // outside this list.
    content.bossScenes = {"6101"};
    // 600 diamonds pay for one founding, which costs 500, and leave 100.
    for (const char* id : {"L", "M", "N"})
      accounts[id] = boost::json::object{{"Info", {{"_id", id}, {"Name", id}, {"FreeGold", 600}, {"RealGold", 0}}}};
  }
  // An id not yet in accounts gets an empty account here, because operator[] inserts it. The route
  // receives the caller's account and the whole map, so one player's call can change another's
  // account, as ConfirmJoin does.
  Reply Run(const std::string& who, std::string_view route, const boost::json::object& data = {},
            std::int64_t now = kNoon) {
    return GuildRoute(route, data, accounts[who], accounts, store, content, now, grant);
  }
  // Gives the empty string for a JSON or empty body, which the tests read as "not refused".
  // Otherwise it keeps what stands before the first underscore: "GuildError_ErrorTargetNotFound"
  // becomes "GuildError". An id that itself holds an underscore is cut short, so tests of such ids
  // compare the body instead.
  static std::string Refusal(const Reply& reply) {
    if (reply.body.empty() || reply.body.front() == '{') return "";
    return reply.body.substr(0, reply.body.find('_'));
  }
  // Parsing throws on a refusal's plain text, so calling this on a refused reply fails the test.
  // Tests that want a readable failure check Refusal first.
  static boost::json::object Body(const Reply& reply) { return boost::json::parse(reply.body).as_object(); }
  std::string GuildOf(const std::string& who) { return devserver::Text(devserver::InfoOf(accounts[who]), "Guild"); }
  // L founds "Lanterns" with that examine type; its id.
  std::string Found(int examine) {
    // Type 0 makes a join wait for the leader, 1 lets players in at once and 2 turns them away.
    // The check is an EXPECT because GoogleTest's ASSERT macros return without a value and do not
    // compile in a function that returns a string.
    const Reply made = Run("L", "GuildHandler.Create", {{"GuildName", "Lanterns"}, {"ExamineType", examine}});
    EXPECT_EQ(Refusal(made), "");
    return GuildOf("L");
  }

  devserver::SocialAccounts accounts;
  devserver::GuildStore store;
  devserver::GuildContent content;
  // This default only reports what would be granted and leaves the account alone. A test that
  // looks into the bag replaces it with one that stores the item; Run passes whichever is set at
  // the time of the call.
  devserver::GuildGrant grant = [](boost::json::object&, const std::string& id, std::int64_t count) {
    return boost::json::object{{"_StaticID", id}, {"Count", count}};
  };
};

// Each refusal is set up so that a single rule explains it: M can afford a guild but picks a taken
// name, and N picks a free name but is made too poor.
TEST_F(GuildRoutes, FoundingCostsDiamondsAndOneGuildPerAccount) {
  const std::string id = Found(0);
  ASSERT_FALSE(id.empty());
  EXPECT_EQ(devserver::Number(devserver::InfoOf(accounts["L"]), "FreeGold"), 100);
  // L has only 100 diamonds left, too few for a second founding, yet the answer is HaveGuildError:
  // membership is checked before the price.
  EXPECT_EQ(Refusal(Run("L", "GuildHandler.Create", {{"GuildName", "Other"}})), "HaveGuildError");
  EXPECT_EQ(Refusal(Run("M", "GuildHandler.Create", {{"GuildName", "Lanterns"}})), "GuildError") << "name taken";
  devserver::InfoOf(accounts["N"])["FreeGold"] = 10;
  EXPECT_EQ(Refusal(Run("N", "GuildHandler.Create", {{"GuildName", "Poor"}})), "GuildError");
}

// Walks one guild through all three examine types. The order matters: M must be confirmed under
// type 0 first, so that the guild is full when N tries under type 1.
TEST_F(GuildRoutes, JoinsFollowTheExamineTypeAndTheLeadersWord) {
  const std::string id = Found(0);
  EXPECT_EQ(Refusal(Run("M", "GuildHandler.Join", {{"_id", id}})), "");
  EXPECT_EQ(GuildOf("M"), "") << "waiting for the leader";
  EXPECT_EQ(Refusal(Run("M", "GuildHandler.QueryGuildJoinRequest")), "GuildError") << "not a member";
  EXPECT_EQ(Body(Run("L", "GuildHandler.QueryGuildJoinRequest")).at("Accounts").as_array().size(), 1u);
  EXPECT_EQ(Refusal(Run("L", "GuildHandler.ConfirmJoin", {{"JoinID", "M"}})), "");
  EXPECT_EQ(GuildOf("M"), id);
  EXPECT_EQ(Refusal(Run("M", "GuildHandler.UpdateGuildExamineType", {{"ExamineType", 1}})), "PermissionCheckError");
  EXPECT_EQ(Refusal(Run("L", "GuildHandler.UpdateGuildExamineType", {{"ExamineType", 2}})), "");
  // The trailing space is part of the expected id. The comparison is exact, so trimming it here
  // makes the test fail.
  EXPECT_EQ(Refusal(Run("N", "GuildHandler.Join", {{"_id", id}})), "GuildJoinNotAllowError ");
  ASSERT_EQ(Refusal(Run("L", "GuildHandler.UpdateGuildExamineType", {{"ExamineType", 1}})), "");
  // Type 1 would let N in at once, but L and M already fill the two places, so an open guild still
  // refuses when full.
  EXPECT_EQ(Refusal(Run("N", "GuildHandler.Join", {{"_id", id}})), "GuildError") << "level 1 holds two members";
}

// Only the leaders see who asks to join; a member's reminder asks too and
// is told of nobody.
TEST_F(GuildRoutes, AMembersJoinRequestQueryAnswersAnEmptyList) {
  const std::string id = Found(0);
  ASSERT_EQ(Refusal(Run("M", "GuildHandler.Join", {{"_id", id}})), "");
  ASSERT_EQ(Refusal(Run("L", "GuildHandler.ConfirmJoin", {{"JoinID", "M"}})), "");
  // N's request has to be pending here, and the leader's query has to show it. Otherwise M's empty
  // list would prove nothing about what a plain member is told.
  ASSERT_EQ(Refusal(Run("N", "GuildHandler.Join", {{"_id", id}})), "");
  EXPECT_EQ(Body(Run("L", "GuildHandler.QueryGuildJoinRequest")).at("Accounts").as_array().size(), 1u);
  const Reply member = Run("M", "GuildHandler.QueryGuildJoinRequest");
  ASSERT_EQ(Refusal(member), "") << member.body;
  EXPECT_TRUE(Body(member).at("Accounts").as_array().empty());
}

// A join from a player's chat line or card names the player; the request
// is filed in that player's guild with the checks of a join by id, and a
// refusal names the text the card shows.
TEST_F(GuildRoutes, JoiningAPlayersGuildFilesARequestInThatGuild) {
  accounts["P"] = boost::json::object{{"Info", {{"_id", "P"}, {"Name", "P"}}}};
  const std::string id = Found(0);
  // Returns the whole body rather than Refusal's short form, because these answers share the
  // prefix "GuildError" and differ only after the underscore.
  const auto ask = [&](const std::string& who, const std::string& name) {
    return Run(who, "GuildHandler.JoinTargetAccountGuild", {{"TargetAID", name}}).body;
  };
  struct Case {
    const char* who;
    const char* target;
    std::string answer;
  };
  // The rows run in order on the same store. Naming oneself is answered like naming an unknown
  // player, and the second request to L succeeds like the first without filing another entry.
  const std::vector<Case> cases = {
      {"N", "Nobody", "GuildError_ErrorTargetNotFound"},
      {"N", "N", "GuildError_ErrorTargetNotFound"},
      {"N", "M", "GuildError_ErrorTargetNoGuild"},
      {"N", "L", "{}"},
      {"N", "L", "{}"},
  };
  for (const Case& join : cases) EXPECT_EQ(ask(join.who, join.target), join.answer) << join.who << " asks " << join.target;
  const boost::json::array asking = Body(Run("L", "GuildHandler.QueryGuildJoinRequest")).at("Accounts").as_array();
  ASSERT_EQ(asking.size(), 1u) << "one request, filed once";
  EXPECT_EQ(devserver::Text(asking[0].as_object(), "_id"), "N");
  EXPECT_EQ(GuildOf("N"), "") << "waiting for the leader's word";

  ASSERT_EQ(Refusal(Run("L", "GuildHandler.ConfirmJoin", {{"JoinID", "N"}})), "");
  EXPECT_EQ(GuildOf("N"), id);
  EXPECT_EQ(ask("N", "L"), "GuildError_ErrorAlreadyInGuild");
  ASSERT_EQ(Refusal(Run("L", "GuildHandler.UpdateGuildExamineType", {{"ExamineType", 1}})), "");
  // N is an ordinary member, so the player named need not be the leader for the guild to be found.
  // L and N fill it, hence the refusal under type 1.
  EXPECT_EQ(ask("M", "N"), "GuildError_UI_GuildError_GuildError") << "level 1 holds two members";
  ASSERT_EQ(Refusal(Run("L", "GuildHandler.UpdateGuildExamineType", {{"ExamineType", 2}})), "");
  // The guild is still full here, yet the answer is the one for a closed guild: the examine type
  // is judged before the number of members.
  EXPECT_EQ(ask("P", "L"), "GuildError_UI_GuildError_GuildJoinNotAllowError");
}

// M joins at once under type 1 and checks in. The limit is per day, not per 24 hours of play: a
// second try 60 seconds later is refused, while one a day later passes.
TEST_F(GuildRoutes, MembersComeWithTheGuildAndTheDaysCheckins) {
  const std::string id = Found(1);
  ASSERT_EQ(Refusal(Run("M", "GuildHandler.Join", {{"_id", id}})), "");
  EXPECT_EQ(Refusal(Run("M", "GuildHandler.GetCheckinReward")), "");
  EXPECT_EQ(Refusal(Run("M", "GuildHandler.GetCheckinReward", {}, kNoon + 60)), "Checked Error");
  const boost::json::object members = Body(Run("L", "GuildHandler.QueryAllMember"));
  EXPECT_EQ(members.at("Guild").as_object().at("Count"), 2);
  EXPECT_EQ(members.at("Members").as_array().size(), 2u);
  // Two members but one entry, since only M has checked in so far. This query has to run before
  // the next day's check-in below.
  EXPECT_EQ(members.at("CheckinResult").as_object().at("AllCheckinList").as_array().size(), 1u);
  EXPECT_EQ(Refusal(Run("M", "GuildHandler.GetCheckinReward", {}, kNoon + kDay)), "") << "a new day";
  // A player without a guild is not refused; the reply is a JSON object that lacks the "Guild"
  // key.
  EXPECT_FALSE(Body(Run("N", "GuildHandler.QueryAllMember")).contains("Guild")) << "no guild, no guild record";
}

// A check-in pays the member coins, brings the guild its points (kept on
// the guild, never in the member's bag), and, once enough members checked
// in the day before, the reward row of the guild's level.
TEST_F(GuildRoutes, ACheckinPaysTheGuildItsPointsAndTheRewardRowTheDayBeforeReached) {
  // The two rows differ in their last pair of numbers, and that pair sets the amount: 2, 2 pays
  // two units of 3001 and 1, 1 pays one of 3002. Equal ends keep the expected amounts fixed.
  auto drops = std::make_shared<devserver::EconomyContent>();
  drops->drops["D1"].push_back({devserver::EconomyContent::DropRow::Kind::Item, "3001", {}, 1, 1, 2, 2});
  drops->drops["D2"].push_back({devserver::EconomyContent::DropRow::Kind::Item, "3002", {}, 1, 1, 1, 1});
  drops->items = {{"3001", {}, -1}, {"3002", {}, -1}};
  content.drops = drops;
  // For guild level 1, one check-in the day before earns D1 and two earn D2. Only the highest row
  // reached is paid: day 2 below expects 3002 and no 3001.
  content.checkinRewards[1] = {{1, "D1"}, {2, "D2"}};
  // Unlike the fixture's grant, this one puts the item into the account, so that the last loop of
  // the test has a bag to look through.
  grant = [](boost::json::object& ioAccount, const std::string& inID, std::int64_t inCount) {
    boost::json::object entry{{"_StaticID", inID}, {"Count", inCount}};
    devserver::ArrayAt(ioAccount, "Items").push_back(entry);
    return entry;
  };
  const std::string id = Found(1);
  ASSERT_EQ(Refusal(Run("M", "GuildHandler.Join", {{"_id", id}})), "");
  // Adds up counts by item id, so the comparison does not depend on the order of the reply's items
  // or on an item being split over several entries.
  const auto paid = [](const Reply& inReply) {
    std::map<std::string, std::int64_t> items;
    const boost::json::object body = Body(inReply);
    for (const boost::json::value& item : body.at("Items").as_array())
      items[devserver::Text(item.as_object(), "_StaticID")] += devserver::Number(item.as_object(), "Count");
    return items;
  };
  struct Case {
    std::int64_t day;
    std::vector<std::string> members;
    std::map<std::string, std::int64_t> items;  // what the last of them is paid
  };
  // Day 1 is judged by day 0's single check-in, although two members check in on day 1 itself;
  // those two then count for day 2. The days must therefore run in sequence.
  const std::vector<Case> days = {
      {0, {"L"}, {{"1", 1000}, {"21", 10}}},                          // nobody checked in the day before
      {1, {"L", "M"}, {{"1", 1000}, {"21", 10}, {"3001", 2}}},        // one did
      {2, {"M"}, {{"1", 1000}, {"21", 10}, {"3002", 1}}},             // two did
  };
  std::int64_t points = 0;
  for (const Case& today : days) {
    SCOPED_TRACE(today.day);
    Reply reply;
    // Every check-in must succeed, but reply is overwritten on each turn, so the payment compared
    // after the loop is that of the day's last member.
    for (const std::string& member : today.members) {
      reply = Run(member, "GuildHandler.GetCheckinReward", {}, kNoon + today.day * kDay);
      ASSERT_EQ(Refusal(reply), "") << reply.body;
      points += 10;
    }
    EXPECT_EQ(paid(reply), today.items);
  }
  // One, two and one check-ins make four, at 10 points each, so the guild should hold 40. Nothing
  // in this test spends them.
  EXPECT_EQ(devserver::Number(store.guilds.at(id), "Point"), points) << "every check-in's points are the guild's";
  for (const char* member : {"L", "M"})
    for (const boost::json::value& item : devserver::ArrayAt(accounts[member], "Items"))
      EXPECT_NE(devserver::Text(item.as_object(), "_StaticID"), "21") << member << " holds guild points in the bag";
}

// Covers who may leave and who may hand out roles. The steps depend on each other: M must be
// promoted before the kick is tried, and must leave before L can.
TEST_F(GuildRoutes, ALeaderLeavesLastAndRolesAreTheLeadersToGive) {
  const std::string id = Found(1);
  ASSERT_EQ(Refusal(Run("M", "GuildHandler.Join", {{"_id", id}})), "");
  EXPECT_EQ(Refusal(Run("L", "GuildHandler.LeaveGuild")), "LeaderError");
  EXPECT_EQ(Refusal(Run("M", "GuildHandler.Promotion", {{"MemberID", "M"}})), "PermissionCheckError");
  EXPECT_EQ(Body(Run("L", "GuildHandler.Promotion", {{"MemberID", "M"}})).at("ViceLeader"), "M");
  // M is vice leader now and gets LeaderError, not the PermissionCheckError a plain member got
  // above: the leader cannot be kicked even by the second in rank.
  EXPECT_EQ(Refusal(Run("M", "GuildHandler.KickMember", {{"MemberID", "L"}})), "LeaderError");
  EXPECT_EQ(Refusal(Run("M", "GuildHandler.LeaveGuild")), "");
  EXPECT_EQ(GuildOf("M"), "");
  EXPECT_EQ(Refusal(Run("L", "GuildHandler.LeaveGuild")), "") << "the last member";
  // The last member's leaving removes the guild itself, so no empty guild stays behind in the
  // store.
  EXPECT_TRUE(store.guilds.empty());
}

// Guild points are written straight into the store, as earning 150 of them through check-ins would
// take many days.
TEST_F(GuildRoutes, LevelsAndSkillsArePaidWithGuildPoints) {
  Found(1);
  EXPECT_EQ(Refusal(Run("L", "GuildHandler.LevelUp")), "GuildError") << "100 points needed";
  // Found made the only guild in the store, so the first entry is L's. Of the 150 points, rising
  // from level 1 takes 100 and leaves 50.
  store.guilds.All().begin()->second["Point"] = 150;
  EXPECT_EQ(Body(Run("L", "GuildHandler.LevelUp")).at("Level"), 2);
  EXPECT_EQ(Refusal(Run("L", "GuildHandler.LevelUp")), "GuildError") << "the last level";
  const boost::json::object up = Body(Run("L", "GuildHandler.SkillLevelUp", {{"SkillIndex", 2}}));
  EXPECT_EQ(up.at("GuildData").as_object().at("Skills").as_array()[2], 1);
  // The price follows the skill's own next level, not the guild's level. Had row 2 been used, its
  // 50 would have brought the points down to 0.
  EXPECT_EQ(up.at("GuildData").as_object().at("Point"), 50) << "skill level 1 costs row 1's 0";
}

TEST_F(GuildRoutes, ActivitySkillsRiseWithContributionPointsUpToTheirTop) {
  // Skill A ends at level 2, and its steps cost 30 and 50 points. The points are the account's
  // stack of item 20, which starts at 60.
  content.activitySkillMaxLv["A"] = 2;
  content.activitySkillCosts = {{1, 30}, {2, 50}};
  boost::json::object& account = accounts["M"];
  account["Items"] = boost::json::array{boost::json::object{{"_id", "p"}, {"_StaticID", "20"}, {"Count", 60}}};
  // The ids hold '_' themselves: the refusal is the id, '_' and the message.
  auto refused = [](const Reply& reply, const std::string& id) { return reply.body.rfind(id + "_", 0) == 0; };
  auto raise = [&] { return devserver::GuildActivityRoute("GuildActivitySkillHandler.AddSkill", {{"Skill", "A"}}, account, content); };
  const Reply first = raise();
  ASSERT_EQ(Refusal(first), "");
  EXPECT_EQ(Body(first).at("SkillLv").at("A"), 1);
  EXPECT_TRUE(refused(raise(), "Error_PointNotEnough")) << "30 points left, level 2 costs 50";
  // Exactly the price: 50 points are enough for a cost of 50, and a stack that reaches zero is
  // removed rather than kept with a count of 0.
  account["Items"].as_array()[0].as_object()["Count"] = 50;
  ASSERT_EQ(Refusal(raise()), "");
  EXPECT_TRUE(account["Items"].as_array().empty()) << "the spent stack is gone";
  // The bag is empty by now, so the answer also shows that the top level is checked before the
  // points.
  EXPECT_TRUE(refused(raise(), "Error_MaxLv"));
  EXPECT_TRUE(refused(
      devserver::GuildActivityRoute("GuildActivitySkillHandler.AddSkill", {{"Skill", "Z"}}, account, content),
      "Error_SkillID"));
  const Reply held = devserver::GuildActivityRoute("GuildActivitySkillHandler.QueryData", {}, account, content);
  EXPECT_EQ(Body(held).at("SkillLv").at("A"), 2);
  // Outside a guild this query is not refused. It answers with a JSON object that carries a
  // "GuildError" key, so the body can still be parsed.
  EXPECT_EQ(Body(devserver::GuildActivityRoute("GuildActivityQuestHandler.QueryMemberActivityQuest", {}, account,
                                               content))
                .count("GuildError"),
            1u)
      << "not in a guild";
}

TEST_F(GuildRoutes, MembersTakeOneActivityQuestAtATimeFromTheGuildsPool) {
  // The keys are the numbers a client asks by, and the values are the quests behind them: asking
  // for 2 yields quest 9002. The guild's own quest is reported by its key, 3.
  content.memberQuests = {{1, 9001}, {2, 9002}};
  content.guildQuests = {{3, 9003}};
  boost::json::object& account = accounts["M"];
  // Setting the field is enough to count as a member here: these routes are not handed the guild
  // store, so no guild with that id has to exist.
  account["Info"].as_object()["Guild"] = "g1";
  auto route = [&](const char* inRoute, boost::json::object inData = {}) {
    return devserver::GuildActivityRoute(inRoute, inData, account, content);
  };
  const auto guild = Body(route("GuildActivityQuestHandler.QueryGuildActivityQuest"));
  EXPECT_EQ(guild.at("Quests").as_array().size(), 2u);
  EXPECT_EQ(guild.at("NowQuest").at("StaticID"), 3);
  const Reply taken = route("GuildActivityQuestHandler.MemberGetQeust", {{"StaticID", 2}});
  ASSERT_EQ(Refusal(taken), "");
  EXPECT_EQ(Body(taken).at("MInfo").at("NowQuest").at("QuestData").at("StaticID"), 9002);
  EXPECT_EQ(Refusal(route("GuildActivityQuestHandler.MemberGetQeust", {{"StaticID", 1}})), "HasQuest");
  EXPECT_EQ(Body(route("GuildActivityQuestHandler.GiveUpQuest")).count("NowQuest"), 0u);
  ASSERT_EQ(Refusal(route("GuildActivityQuestHandler.MemberGetQeust", {{"StaticID", 1}})), "");
  // Counts both quests taken, including the one given up: dropping a quest frees the slot but does
  // not give the count back.
  EXPECT_EQ(Body(route("GuildActivityQuestHandler.QueryMemberActivityQuest")).at("QuestCount"), 2);
  // No account map is passed through this lambda, so the members' real damage cannot be added up
  // and the reply holds the sample match instead.
  const auto match = Body(route("GuildBossHandler.QueryGuildBossDatas"));
  EXPECT_EQ(match.at("Data").at("Info").at("Guild"), "g1");
  EXPECT_EQ(match.at("Data").at("EnemyDamages").as_array().size(), 2u) << "a guild member sees a sample match";
  EXPECT_EQ(match.at("Data").at("Damages").as_array().at(0).at("AID"), "M") << "with the member's own line";
}

TEST_F(GuildRoutes, TheMembersBattlesOnTheGuildBossAddUpOnTheGuildsSide) {
  for (const char* id : {"L", "M"}) devserver::InfoOf(accounts[id])["Guild"] = "g1";
  devserver::InfoOf(accounts["N"])["Guild"] = "g2";
  struct Battle {
    const char* who;
    const char* scene;
    std::int64_t damage;
    std::int64_t counted;
  };
  // The last number is what the call should return, the damage counted. A scene outside the list
  // and negative damage both count 0. For g1 that leaves 300 + 500 from L and 120 from M; g2 has
  // 40 from N.
  for (const Battle& b : {Battle{"L", "6101", 300, 300}, Battle{"M", "6101", 120, 120}, Battle{"L", "6101", 500, 500},
                          Battle{"M", "7001", 900, 0}, Battle{"N", "6101", 40, 40}, Battle{"L", "6101", -5, 0}})
    EXPECT_EQ(devserver::KeepGuildBossDamage(accounts[b.who], content, b.scene, b.damage), b.counted)
        << b.who << " " << b.scene << " " << b.damage;
  boost::json::object outsider{{"Info", {{"_id", "O"}}}};
  EXPECT_EQ(devserver::KeepGuildBossDamage(outsider, content, "6101", 50), 0) << "no guild, no guild boss";

  // Passing the account map is what lets the route add up every member's damage. The result is
  // copied into match, since the parsed body it comes from is gone after this statement.
  const auto match = Body(devserver::GuildActivityRoute("GuildBossHandler.QueryGuildBossDatas", {}, accounts["M"], content,
                                                        &accounts))
                         .at("Data")
                         .as_object();
  EXPECT_EQ(match.at("Info").at("Scene"), "6101");
  EXPECT_EQ(match.at("Info").at("Damage"), 920) << "both members of g1, not g2's";
  const boost::json::array& lines = match.at("Damages").as_array();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].at("AID"), "M") << "the asker's line first";
  EXPECT_EQ(lines[0].at("AllDamage"), 120);
  EXPECT_EQ(lines[1].at("AID"), "L");
  EXPECT_EQ(lines[1].at("AllDamage"), 800);
  EXPECT_EQ(lines[1].at("MaxDamage"), 500) << "the best battle";
  // A line shows battle figures only; other fields of the member's account, such as the diamonds,
  // must not reach the other members.
  EXPECT_FALSE(lines[1].as_object().contains("FreeGold"));

  // L moves to g2: its battles there start afresh, and count for g1 no more.
  devserver::InfoOf(accounts["L"])["Guild"] = "g2";
  // L's 800 stay with g1's past and are not carried over. Afterwards g1 is left with M's 120, and
  // g2 has N's 40 plus these 10.
  EXPECT_EQ(devserver::KeepGuildBossDamage(accounts["L"], content, "6101", 10), 10);
  auto side = [&](const char* inWho) {
    return Body(devserver::GuildActivityRoute("GuildBossHandler.QueryGuildBossDatas", {}, accounts[inWho], content,
                                              &accounts))
        .at("Data")
        .at("Info")
        .at("Damage");
  };
  EXPECT_EQ(side("M"), 120);
  EXPECT_EQ(side("N"), 50);
}

TEST_F(GuildRoutes, TheGmRoutesSetTheGuildBossWeekAndResetTheActivityQuests) {
  content.memberQuests = {{1, 9001}};
  boost::json::object& account = accounts["M"];
  auto route = [&](const char* inRoute, boost::json::object inData = {}) {
    return devserver::GuildActivityRoute(inRoute, inData, account, content);
  };
  EXPECT_EQ(Refusal(route("GuildBossHandler.GM_SetGildBPoint", {{"BPoint", 40}})), "GuildError") << "members only";
  devserver::InfoOf(account)["Guild"] = "g1";
  ASSERT_EQ(Refusal(route("GuildBossHandler.GM_SetGildBPoint", {{"BPoint", 40}})), "");
  // Scene 7001 is not in the content's boss scenes, where a battle would count 0, but the GM's
  // damage is taken for it all the same.
  EXPECT_EQ(Body(route("GuildBossHandler.GM_GuildBossDamage", {{"Scene", "7001"}, {"Damage", 25}})).at("Damage"), 25);
  // 2024-03-10 12:00 as ticks since 0001-01-01.
  ASSERT_EQ(Refusal(route("GuildBossHandler.GM_SetEndTime", {{"Scene", "7001"}, {"EndTime", 638456688000000000}})), "");
  EXPECT_EQ(Refusal(route("GuildBossHandler.GM_SetEndTime", {{"EndTime", 0}})), "Data error");
  auto week = Body(route("GuildBossHandler.QueryGuildBossDatas")).at("Data").as_object();
  EXPECT_EQ(week.at("Info").at("NowScore"), 40);
  // The ticks are units of 100 nanoseconds. 638456688000000000 of them are 63845668800 seconds,
  // and less the 62135596800 seconds up to 1970 that is kNoon. The parts are written without
  // leading zeros.
  EXPECT_EQ(week.at("Info").at("EndTime"), "2024/3/10 12:0:0");
  EXPECT_EQ(week.at("Damages").as_array().at(0).at("Damage"), 25) << "the GM's damage on the member's own";
  EXPECT_EQ(week.at("Info").at("Damage"), 25) << "and on the guild's side";
  ASSERT_EQ(Refusal(route("GuildBossHandler.GM_ChangeGuildBossToNextWeek")), "");
  week = Body(route("GuildBossHandler.QueryGuildBossDatas")).at("Data").as_object();
  EXPECT_EQ(week.at("Info").at("Week"), 1);
  EXPECT_EQ(week.at("Info").at("NowScore"), 0) << "a new week starts from nothing";
  // The end time set for the old week must not carry over, so the key is absent instead of holding
  // a past date.
  EXPECT_EQ(week.at("Info").as_object().count("EndTime"), 0u);

  // A quest is taken first so that the reset has something to clear: afterwards both the held
  // quest and the count of quests taken are gone.
  ASSERT_EQ(Refusal(route("GuildActivityQuestHandler.MemberGetQeust", {{"StaticID", 1}})), "");
  const auto reset = Body(route("GuildActivityQuestHandler.GMResetQeust"));
  EXPECT_EQ(reset.at("Quests").as_array().size(), 1u) << "the guild's quests dealt again";
  const auto member = Body(route("GuildActivityQuestHandler.QueryMemberActivityQuest"));
  EXPECT_EQ(member.count("NowQuest"), 0u);
  EXPECT_EQ(devserver::Number(member, "QuestCount"), 0);
}

TEST_F(GuildRoutes, DonationsOfferTwoAGroupAndTakeTheStacksHandedIn) {
  using Donation = devserver::GuildContent::Donation;
  // Quests 1 to 4 belong to group 1 and quest 11 to group 2. The fourth value is the lowest
  // account level: quest 4 asks for 50 and stays closed to this account of level 10.
  content.donations = {{1, Donation{"ore", 10, 1, 1, 999, "D1"}}, {2, Donation{"ore", 5, 1, 1, 999}},
                       {3, Donation{"", 2, 1, 1, 999}},     {4, Donation{"ore", 1, 1, 50, 999}},
                       {11, Donation{"", 1, 2, 1, 999}}};
  auto drops = std::make_shared<devserver::EconomyContent>();
  drops->drops["D1"].push_back({devserver::EconomyContent::DropRow::Kind::Item, "3001", {}, 1, 1, 2, 2});
  drops->items = {{"3001", {}, -1}};
  content.drops = drops;
  boost::json::object& account = accounts["M"];
  auto route = [&](const char* inRoute, boost::json::object inData = {}, std::int64_t inNow = kNoon) {
    return devserver::GuildQuestRoute(inRoute, inData, account, content, inNow, grant);
  };
  EXPECT_EQ(Refusal(route("GuildQuestHandler.QueryQuest")), "GuildError") << "members only";
  devserver::InfoOf(account)["Guild"] = "g1";
  devserver::InfoOf(account)["Level"] = 10;
  // One of 2 ore, one stack of 3 ore and two gems.
  account["Items"] = boost::json::array{boost::json::object{{"_id", "u1"}, {"_StaticID", "ore"}, {"Count", 12}},
                                       boost::json::object{{"_id", "g1"}, {"_StaticID", "gem"}, {"Count", 1}},
                                       boost::json::object{{"_id", "g2"}, {"_StaticID", "gem"}, {"Count", 1}}};
  const std::string open = devserver::Text(Body(route("GuildQuestHandler.QueryQuest")), "OpenQuests");
  // The open quests are a bit set in base64, where quest id sits in byte id / 8 at bit id % 8.
  // Quest 11 is therefore bit 3 of the second byte.
  const std::vector<std::uint8_t> bits = devserver::DecodeBase64(open);
  ASSERT_EQ(bits.size(), 2u);
  // Which two of quests 1, 2 and 3 are offered is not fixed, so the test counts their bits and
  // does not expect particular ids.
  int firstGroup = 0;
  for (int id : {1, 2, 3}) firstGroup += (bits[0] >> id) & 1;
  EXPECT_EQ(firstGroup, 2);
  EXPECT_EQ((bits[0] >> 4) & 1, 0) << "above the account level";
  EXPECT_EQ(bits[1], 1u << 3) << "the one quest of the second group";
  EXPECT_EQ(devserver::Text(Body(route("GuildQuestHandler.QueryQuest")), "OpenQuests"), open) << "the same day";

  // Whatever was offered, make quests 1 and 3 open for the hand-ins.
  account["GuildAccountInfo"].as_object()["OpenQuests"] = devserver::Base64({0x0a, 0x08});
  // In the set written above, 0x0a opens quests 1 and 3 and 0x08 in the second byte opens 11.
  // Quest 2 is closed, and that gets the same answer as a quest already done, even though 12 ore
  // would cover its 5.
  EXPECT_EQ(Refusal(route("GuildQuestHandler.QuestRequest", {{"QuestID", 2}, {"Items", {"u1"}}})), "Completed");
  EXPECT_EQ(Refusal(route("GuildQuestHandler.QuestRequest", {{"QuestID", 3}, {"Items", {"g1"}}})), "ItemError");
  EXPECT_EQ(Refusal(route("GuildQuestHandler.QuestRequest", {{"QuestID", 1}, {"Items", {"zz"}}})), "ItemError");
  const Reply item = route("GuildQuestHandler.QuestRequest", {{"QuestID", 1}, {"Items", {"u1"}}});
  ASSERT_EQ(Refusal(item), "");
  // The cost is listed by the stack's own id, not by the item's. Ten of the 12 ore are taken,
  // which leaves the 2 checked below.
  EXPECT_EQ(Body(item).at("CostItems"), boost::json::value(boost::json::object{{"u1", 10}}));
  const boost::json::array paid = Body(item).at("Items").as_array();
  ASSERT_EQ(paid.size(), 2u) << "the contribution and the row's reward";
  EXPECT_EQ(paid.at(0).at("_StaticID"), "20");
  EXPECT_EQ(paid.at(0).at("Count"), content.donationContribution);
  EXPECT_EQ(paid.at(1).at("_StaticID"), "3001");
  EXPECT_EQ(paid.at(1).at("Count"), 2);
  EXPECT_EQ(Body(item).at("Info").at("Contribute"), content.donationContribution);
  EXPECT_EQ(account["Items"].as_array().at(0).at("Count"), 2);
  // Only 2 ore are left, yet the answer is "Completed" and not "ItemError": whether the quest is
  // open comes before the items.
  EXPECT_EQ(Refusal(route("GuildQuestHandler.QuestRequest", {{"QuestID", 1}, {"Items", {"u1"}}})), "Completed");
  // g1 is named twice but counts once, so the two units come from two different stacks. That g1 is
  // still there shows that the earlier refused hand-in took nothing.
  const Reply tags = route("GuildQuestHandler.QuestRequest", {{"QuestID", 3}, {"Items", {"g1", "g2", "g1"}}});
  ASSERT_EQ(Refusal(tags), "");
  EXPECT_EQ(Body(tags).at("CostItems"), boost::json::value(boost::json::object{{"g1", 1}, {"g2", 1}}));
  EXPECT_EQ(account["Items"].as_array().size(), 1u) << "both gems handed in";

  const auto next = Body(route("GuildQuestHandler.QueryQuest", {}, kNoon + kDay));
  EXPECT_EQ(devserver::Text(next, "Quests"), "") << "a new day starts with nothing done";
}

TEST_F(GuildRoutes, AResolvedActivityQuestPaysItsScoreAndTheRankingsAddUpTheMembers) {
  content.memberQuests = {{1, 9001}};
  // Keyed by the number the quest is taken by, 1, and not by 9001. The 30 is paid twice over: as
  // the member's score and as 30 units of item 20.
  content.questScores = {{1, 30}};
  // Quest 9001 asks for three clears.
  auto quests = std::make_shared<devserver::QuestContent>();
  devserver::QuestContent::Row clears;
  clears.id = 9001;
  clears.mainType = 3;
  clears.type = 34;
  clears.value = 3;
  quests->rows[9001] = clears;
  content.quests = quests;
  for (const auto& [id, guild] : {std::pair{"L", "g1"}, std::pair{"M", "g1"}, std::pair{"N", "g2"}}) {
    devserver::InfoOf(accounts[id])["Guild"] = guild;
    // guild is a plain char pointer, so it is wrapped in a string before comparing; == on the
    // pointer alone would compare addresses.
    devserver::InfoOf(accounts[id])["GName"] = std::string(guild) == "g1" ? "Lanterns" : "Owls";
  }
  // N's score is written directly, giving g2 a total of 50 to rank against the 30 that M earns for
  // g1.
  accounts["N"]["GuildActivityQuestMember"] = boost::json::object{{"Score", 50}};
  auto route = [&](const char* who, const char* inRoute, boost::json::object inData = {}) {
    return devserver::GuildActivityRoute(inRoute, inData, accounts[who], content, &accounts, grant);
  };
  EXPECT_EQ(Refusal(route("M", "GuildActivityQuestHandler.ResolveQuest")), "ErrorNoQuest");
  ASSERT_EQ(Refusal(route("M", "GuildActivityQuestHandler.MemberGetQeust", {{"StaticID", 1}})), "");
  // A reference into the live account, used to fake progress. The path is walked again after the
  // next route call, because a call that edits the account may leave the reference dangling.
  boost::json::object& held = accounts["M"]["GuildActivityQuestMember"].as_object()["NowQuest"].as_object()["QuestData"].as_object();
  held["Value"] = 2;
  EXPECT_EQ(Refusal(route("M", "GuildActivityQuestHandler.ResolveQuest")), "ErrorNotComplate") << "two clears of three";
  accounts["M"]["GuildActivityQuestMember"].as_object()["NowQuest"].as_object()["QuestData"].as_object()["Value"] = 3;
  const auto paid = Body(route("M", "GuildActivityQuestHandler.ResolveQuest"));
  EXPECT_EQ(paid.at("MInfo").at("Score"), 30);
  EXPECT_EQ(paid.at("MInfo").as_object().count("NowQuest"), 0u);
  EXPECT_EQ(paid.at("Items").as_array().at(0).at("_StaticID"), "20");
  EXPECT_EQ(paid.at("Items").as_array().at(0).at("Count"), 30);

  const auto members = Body(route("L", "GuildActivityQuestHandler.QueryMemberGuildRank"));
  ASSERT_EQ(members.at("List").as_array().size(), 2u) << "the own guild's members only";
  // One line per guild, highest total first: g2 with 50, then g1 with M's 30 and nothing from L.
  // Ranks count from 1, so L's guild is second.
  const auto world = Body(route("L", "GuildActivityQuestHandler.QueryGuildWorldRank"));
  ASSERT_EQ(world.at("List").as_array().size(), 2u);
  EXPECT_EQ(world.at("List").as_array().at(0).at("Guild"), "g2");
  EXPECT_EQ(world.at("List").as_array().at(1).at("Score"), 30);
  EXPECT_EQ(world.at("MyRank"), 2);
}

// The guilds to join, a page of 100 from the client's step (the next step
// one short of a full page, so pages overlap by a guild), and the search
// by any part of a name, its answer a page at most; a guild the GM removes
// leaves both, its name free again and its join requests gone.
TEST_F(GuildRoutes, TheGuildListPagesByTheStepAndTheSearchFindsAnyPartOfAName) {
  // Each guild needs a founder of its own, as an account can hold only one. Together with L's
  // guild this makes 151, more than one page holds.
  for (int i = 0; i < 150; ++i) {
    char id[8];
    std::snprintf(id, sizeof id, "a%03d", i);
    accounts[id] = boost::json::object{{"Info", {{"_id", id}, {"Name", id}, {"FreeGold", 600}}}};
    char name[16];
    std::snprintf(name, sizeof name, "Guild %03d", i);
    ASSERT_EQ(Refusal(Run(id, "GuildHandler.Create", {{"GuildName", name}})), "");
  }
  const std::string lanterns = Found(0);
  ASSERT_EQ(Refusal(Run("M", "GuildHandler.Join", {{"_id", lanterns}})), "");
  const auto page = [&](std::int64_t step) {
    return Body(Run("M", "GuildHandler.QueryAccountJoinRequest", {{"QueryStep", step}}));
  };
  const auto found = [&](const std::string& text) {
    return Body(Run("N", "GuildHandler.QueryAccountJoinRequestByName", {{"GuildName", text}})).at("Guilds").as_array().size();
  };
  const boost::json::object first = page(0);
  ASSERT_EQ(first.at("Guilds").as_array().size(), 100u);
  ASSERT_EQ(first.at("Requests").as_array().size(), 1u);
  EXPECT_EQ(first.at("Requests").as_array()[0].at("_id").as_string(), lanterns);
  // The step is the index of the first guild to send: from 99 up to 150 makes 52. Guild 99 also
  // closes the first page, which is the overlap checked next.
  const boost::json::array second = page(99).at("Guilds").as_array();
  ASSERT_EQ(second.size(), 52u);
  EXPECT_EQ(second[0].at("_id"), first.at("Guilds").as_array()[99].at("_id"));
  // A step past the last guild gives an empty page and no refusal, so a client can page on until
  // nothing comes.
  EXPECT_TRUE(page(151).at("Guilds").as_array().empty());

  // The search is exact about case and spaces: "L" misses the small l in "Guild", and "149 " finds
  // nothing. "Guild 14" matches 140 to 149, "ld 1" matches 100 to 149, and "G" matches 150 names
  // but is cut to 100.
  const std::pair<const char*, std::size_t> searches[] = {
      {"Lanterns", 1}, {"ntern", 1}, {"L", 1},  {"Guild 14", 10}, {"d 149", 1}, {"G", 100},
      {"ld 1", 50},    {"nterx", 0}, {"Guild 1499", 0}, {"149 ", 0}, {"s", 1},
  };
  for (const auto& [text, count] : searches) EXPECT_EQ(found(text), count) << text;

  ASSERT_EQ(Refusal(Run("L", "GuildHandler.GM_DeleteGuildByName", {{"GuildName", "Lanterns"}})), "");
  EXPECT_EQ(found("ntern"), 0u);
  // With Lanterns gone 150 guilds remain, so indexes 99 to 149 make 51. M's request to it has to
  // disappear as well, or it would point at a guild that no longer exists.
  EXPECT_EQ(page(99).at("Guilds").as_array().size(), 51u);
  EXPECT_TRUE(page(0).at("Requests").as_array().empty());
  EXPECT_EQ(Refusal(Run("N", "GuildHandler.Create", {{"GuildName", "Lanterns"}})), "") << "the name is free again";
  EXPECT_EQ(found("Lant"), 1u);
}

}  // namespace
