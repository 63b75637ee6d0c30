/*
 * Checks how the guild requests change the account's stored guild state, with a client that
 * answers from replies and errors scripted per route. A test scripts a route, calls the manager,
 * then looks at the callback's result, the account copy, the captured log or the body that was
 * sent. Replies are handled before the call returns, so results can be read on the next line and
 * callbacks may capture locals by reference. The display order of members is a static function and
 * is tested apart, from a table of cases without the fixture.
 */
#include "guild/GuildManager.h"

#include "app/testing/AppTestFixture.h"
#include "engine/testing/LogCapture.h"
#include "startup/AccountManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Guild::GuildManager;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// An account root signed in as "S", answered by the recording client: a
// scripted error, else a scripted reply, else {}.
class GuildRequests : public app_testing::AppTest {
 protected:
  // The account record is filled by hand in place of a login. Its ID "S" is what the requests send
  // as the account's own and what the member order looks for. The log capture starts last, once
  // the root is built.
  void SetUp() override {
    AppTest::SetUp();
    root = std::make_unique<AccountManager>();
    root->AccountData = std::make_shared<::AccountData>();
    root->AccountData->Info->_id = "S";
    log = std::make_unique<engine::testing::LogCapture>();
  }
  // Takes things down in the reverse order of SetUp, the base fixture last.
  void TearDown() override {
    log.reset();
    root.reset();
    AppTest::TearDown();
  }

  GuildManager& guilds() { return *root->GuildManager; }
  // Scripts the reply of one route; a later call for the same route replaces it. Text that is not
  // a JSON object throws here, before any request is made. A scripted error for the route still
  // wins over the reply.
  void Answer(const std::string& inRoute, const std::string& inJson) {
    http->replies[inRoute] = boost::json::parse(inJson).as_object();
  }
  // The body of the newest request on the route. When nothing was sent it is an empty object, so a
  // following at() throws and fails the test instead of reading past an empty list.
  boost::json::object LastBody(std::string_view inRoute) const {
    const auto sent = http->Routes(inRoute);
    return sent.empty() ? boost::json::object{} : sent.back().body;
  }
  static std::vector<std::string> IDs(const std::vector<AccountInfo>& inMembers) {
    std::vector<std::string> ids;
    for (const AccountInfo& m : inMembers) ids.push_back(m._id);
    return ids;
  }

  std::unique_ptr<AccountManager> root;
  std::unique_ptr<engine::testing::LogCapture> log;
};

// Runs OrderMembers on bare ID lists, since the order depends on the IDs, the guild's two posts
// and the system flag, and not on other member fields.
TEST(GuildMemberOrder, LeaderViceLeaderAndTheAccountComeFirst) {
  struct Case {
    std::vector<std::string> server;
    std::string leader;
    std::string vice;
    std::string self;
    bool system;
    std::vector<std::string> shown;
  };
  // In an ordinary guild the leader comes first, then the vice-leader, then the account, and the
  // rest keep the server's order; someone holding two of these places is listed once. Without the
  // leader in the list nothing moves: A, S, V stays as it is. In a system guild the account goes
  // ahead of the leader, so A, V, S, L becomes S, L, V, A. There a missing account leaves the list
  // untouched, even though leader and vice-leader are present.
  const Case cases[] = {
      {{"A", "B", "L", "C", "S", "V"}, "L", "V", "S", false, {"L", "V", "S", "A", "B", "C"}},
      {{"A", "V", "B", "L"}, "L", "V", "V", false, {"L", "V", "A", "B"}},
      {{"A", "V", "B", "L"}, "L", "V", "L", false, {"L", "V", "A", "B"}},
      {{"A", "S", "B", "L"}, "L", "", "S", false, {"L", "S", "A", "B"}},
      {{"A", "S", "V"}, "L", "V", "S", false, {"A", "S", "V"}},
      {{"A", "S", "V"}, "L", "V", "S", true, {"S", "A", "V"}},
      {{"A", "V", "S", "L"}, "L", "V", "S", true, {"S", "L", "V", "A"}},
      {{"A", "L", "V"}, "L", "V", "S", true, {"A", "L", "V"}},
  };
  for (const Case& c : cases) {
    std::vector<AccountInfo> members;
    for (const std::string& id : c.server) members.emplace_back()._id = id;
    Guild::GuildData guild;
    guild.Leader = c.leader;
    guild.ViceLeader = c.vice;
    guild.IsSystemGuild = c.system;
    GuildManager::OrderMembers(members, guild, c.self);
    std::vector<std::string> ids;
    for (const AccountInfo& m : members) ids.push_back(m._id);
    EXPECT_THAT(ids, ElementsAreArray(c.shown)) << c.self << (c.system ? " system" : "");
  }
}

TEST_F(GuildRequests, TheMemberQueryStoresTheGuildAndReportsTheCheckin) {
  Answer("GuildHandler.QueryAllMember",
         R"({"Guild":{"_id":"g1","Leader":"L","ViceLeader":"V"},)"
         R"("Members":[{"_id":"A"},{"_id":"S"},{"_id":"L"},{"_id":"V"}],)"
         R"("CheckinResult":{"CheckinData":{"Guild":"g1","Checkined":0},"AllCheckinList":["A","L"]}})");
  std::vector<std::string> shown;
  // A failed ASSERT leaves only this lambda; the order check after the call then fails too,
  // because the list is still empty.
  guilds().QueryAllMember([&](const WWWError* error, const Guild::GuildMembersResult* result) {
    ASSERT_EQ(error, nullptr);
    ASSERT_NE(result, nullptr);
    shown = IDs(result->Members);
  });
  // The server sent A, S, L, V; the callback already sees the display order, the same one that is
  // kept in GuildMembers.
  EXPECT_THAT(shown, ElementsAre("L", "V", "S", "A"));
  ASSERT_TRUE(guilds().GuildMembers);
  EXPECT_THAT(IDs(guilds().GuildMembers->Accounts), ElementsAre("L", "V", "S", "A"));
  ASSERT_TRUE(root->AccountData->Guild);
  EXPECT_EQ(root->AccountData->Guild->_id, "g1");
  EXPECT_EQ(root->AccountData->Info->Guild, "g1");
  ASSERT_TRUE(guilds().GuildCheckinDataResult);
  // The count is the length of AllCheckinList, here A and L, and is independent of the account's
  // own Checkined flag, which is 0.
  EXPECT_EQ(guilds().GuildCheckinDataResult->AllCheckinCount(), 2);
  ASSERT_TRUE(root->AccountData->GuildCheckinData);
  EXPECT_FALSE(root->AccountData->GuildCheckinData->Checkined);
  EXPECT_TRUE(log->Contains("[QuestManager] progress GuildSignIn 0 0")) << "reported even when not checked in";
}

// A reply without a "Guild" key is a success that says the account has no guild. The old ID, the
// guild record and the member list must all go together, or screens would show a guild the account
// is no longer in.
TEST_F(GuildRequests, AMemberReplyWithoutAGuildLeavesNoGuildBehind) {
  root->AccountData->Info->Guild = "g-old";
  root->AccountData->Guild = Guild::GuildData{._id = "g-old"};
  // An engaged but empty list, so that the check below tells a cleared optional from a list
  // without members.
  guilds().GuildMembers = AccountInfoList{};
  Answer("GuildHandler.QueryAllMember", R"({"Members":[]})");
  bool answered = false;
  guilds().QueryAllMember([&](const WWWError* error, const Guild::GuildMembersResult*) { answered = !error; });
  EXPECT_TRUE(answered);
  EXPECT_EQ(root->AccountData->Info->Guild, "");
  EXPECT_FALSE(root->AccountData->Guild);
  EXPECT_FALSE(guilds().GuildMembers);
}

TEST_F(GuildRequests, LeavingKeepsOnlyTheOldCheckinPicture) {
  root->AccountData->Info->Guild = "g1";
  root->AccountData->Guild = Guild::GuildData{._id = "g1"};
  guilds().GuildMembers = AccountInfoList{};
  guilds().GuildCheckinDataResult = Guild::GuildCheckinDataResult{};
  // The first attempt is refused and must leave the state alone. After the errors are cleared the
  // same call is answered with {}, which is enough for a request that expects no record.
  http->errors["GuildHandler.LeaveGuild"] = "LeaderError";
  guilds().LeaveGuild(nullptr);
  EXPECT_TRUE(root->AccountData->Guild) << "a refusal changes nothing";
  http->errors.clear();
  guilds().LeaveGuild(nullptr);
  EXPECT_EQ(root->AccountData->Info->Guild, "");
  EXPECT_FALSE(root->AccountData->Guild);
  EXPECT_FALSE(guilds().GuildMembers);
  EXPECT_TRUE(guilds().GuildCheckinDataResult);
}

TEST_F(GuildRequests, SettingsRequestsSendTheirKeysAndStoreTheReturnedGuild) {
  // The reply is the guild record itself, not wrapped in a "Guild" key as in the member query.
  Answer("GuildHandler.UpdateGuildExamineType", R"({"_id":"g1","ExamineType":1})");
  const Guild::GuildData* stored = nullptr;
  guilds().UpdateGuildExamineType(Guild::eExamineType::AutoAllow,
                                  [&](const WWWError*, const Guild::GuildData* guild) { stored = guild; });
  // The enum travels as its number, AutoAllow as 1.
  EXPECT_EQ(LastBody("GuildHandler.UpdateGuildExamineType").at("ExamineType"), 1);
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(root->AccountData->Guild->ExamineType, 1);

  // No replies are scripted from here on; the recorded bodies are what counts, and a null callback
  // is allowed. Some routes are spelled differently from their methods, such as
  // QueryAccountJoinRequest for QueryAccountJoinRequests.
  guilds().KickMember("M", nullptr);
  EXPECT_EQ(LastBody("GuildHandler.KickMember").at("MemberID"), "M");
  guilds().QueryAccountJoinRequests(2, nullptr);
  EXPECT_EQ(LastBody("GuildHandler.QueryAccountJoinRequest").at("QueryStep"), 2);
  guilds().DeleteGuildJoinRequestsAll(nullptr);
  EXPECT_EQ(LastBody("GuildHandler.DeleteGuildJoinRequestAll").at("AID"), "S");
  guilds().SkillLevelUp(2, nullptr);
  EXPECT_EQ(LastBody("GuildHandler.SkillLevelUp").at("SkillIndex"), 2);
}

TEST_F(GuildRequests, TheNameSearchIsSortedAndNotKept) {
  Answer("GuildHandler.QueryAccountJoinRequest", R"({"Guilds":[{"_id":"kept"}]})");
  guilds().QueryAccountJoinRequests(0, nullptr);
  Answer("GuildHandler.QueryAccountJoinRequestByName",
         R"({"Guilds":[{"_id":"a","Level":1,"Count":9},{"_id":"b","Level":3,"Count":2},{"_id":"c","Level":3,"Count":5}]})");
  std::vector<std::string> order;
  guilds().QueryAccountJoinRequestByName("x", [&](const WWWError*, const Guild::QueryAllGuildResult* result) {
    ASSERT_NE(result, nullptr);
    for (const Guild::GuildData& g : result->Guilds) order.push_back(g._id);
  });
  // Level decides before Count: b and c share level 3, so c with 5 members precedes b with 2, and
  // a comes last in spite of its 9.
  EXPECT_THAT(order, ElementsAre("c", "b", "a"));
  // The earlier page is still there, so a search does not overwrite the list being browsed.
  ASSERT_EQ(guilds().QueryAllGuildResult.Guilds.size(), 1u);
  EXPECT_EQ(guilds().QueryAllGuildResult.Guilds[0]._id, "kept");
}

TEST_F(GuildRequests, AnImmediateJoinAsksForTheMembersBeforeAnswering) {
  std::vector<std::string> routes;
  http->onRequest = [&](const std::string& route, const boost::json::object&) { routes.push_back(route); };
  bool answered = false;
  // With {} as the answer the join is only a request waiting for the guild, so no member query
  // follows.
  guilds().JoinGuild("g1", [&](const WWWError* error) { answered = !error; });
  EXPECT_TRUE(answered);
  EXPECT_THAT(routes, ElementsAre("GuildHandler.Join")) << "only recorded: no member query";

  // An answer carrying the guild means the account is in at once, which triggers the member query.
  // That query is made to fail here to show that its error does not turn the join into a failure.
  Answer("GuildHandler.Join", R"({"_id":"g1"})");
  http->errors["GuildHandler.QueryAllMember"] = "GuildError";
  routes.clear();
  answered = false;
  guilds().JoinGuild("g1", [&](const WWWError* error) { answered = !error; });
  EXPECT_THAT(routes, ElementsAre("GuildHandler.Join", "GuildHandler.QueryAllMember"));
  EXPECT_TRUE(answered) << "a join reports success even when the member query fails";

  std::string message = "unset";
  http->errors["GuildHandler.JoinTargetAccountGuild"] = "GuildJoinNotAllowError ";
  // The callback receives the error's message, not its ID, which ends in a blank. The player's
  // display name is sent under "TargetAID".
  guilds().JoinFriendGuild("Bob", [&](bool ok, const std::string& text) { message = ok ? "ok" : text; });
  EXPECT_EQ(message, "refused");
  EXPECT_EQ(LastBody("GuildHandler.JoinTargetAccountGuild").at("TargetAID"), "Bob");
}

TEST_F(GuildRequests, TheCheckinStoresItsPictureAndReportsTheQuest) {
  // One object carries both the check-in picture and the granted items, and each part is read from
  // it separately.
  Answer("GuildHandler.GetCheckinReward",
         R"({"CheckinData":{"Checkined":1},"AllCheckinList":["S"],"Items":[{"_id":"u1","_StaticID":"1","Count":10}]})");
  std::size_t items = 0;
  guilds().GetCheckinReward([&](const WWWError*, const CreateItemResult* result) {
    ASSERT_NE(result, nullptr);
    items = result->Items.size();
  });
  EXPECT_EQ(items, 1u);
  ASSERT_TRUE(root->AccountData->GuildCheckinData);
  EXPECT_TRUE(root->AccountData->GuildCheckinData->Checkined);
  EXPECT_EQ(guilds().GuildCheckinDataResult->AllCheckinCount(), 1);
  // The first number follows Checkined: 1 here, 0 in the member query test.
  EXPECT_TRUE(log->Contains("[QuestManager] progress GuildSignIn 1 0"));
}

}  // namespace
