// Friends, helpers, chat and mail against the dev server's social routes, on
// the sample content, between accounts of one server.

#include "routes/GameRoutes.h"
#include "routes/SocialRoutes.h"
#include "app/AppServices.h"
#include "engine/runtime/WallClock.h"
#include "engine/testing/ShippedContent.h"
#include "items/ItemManager.h"
#include "items/model/ItemData.h"
#include "items/model/ItemStaticData.h"
#include "net/testing/RequestLayerFixture.h"
#include "social/ChatManager.h"
#include "social/FriendFightHelpManager.h"
#include "guild/GuildManager.h"
#include "social/FriendManager.h"
#include "social/MailManager.h"
#include "social/model/GFInviteRewardStaticData.h"
#include "social/model/MailStaticData.h"
#include "startup/model/VersionControlManager.h"
#include "sdk/FBManager.h"
#include "sdk/model/FBInviteRewardStaticData.h"
#include "startup/AccountManager.h"
#include "startup/model/AccountData.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Runs several client accounts against one dev server that serves the shipped content. The answers
// come asynchronously, so helpers and tests start a call, pump until its callback has run, and
// then look at the result. Each account keeps its own client-side copies of friends, chat and
// mail; what another account changed shows up there after a query.
class SocialDevServerTest : public net_testing::RequestLayerTest {
 protected:
  void SetUp() override {
    RequestLayerTest::SetUp();
    AppServices::Reset();
    // The black list is static and shared by every account of the process, so an entry from one
    // test would otherwise reach the next.
    ChatManager::Blacklist.clear();
    // The client's tables and the server's content come from the same shipped files, so both sides
    // know the same mail and item ids.
    ASSERT_TRUE(MailStaticData::InitStaticData(engine::testing::ShippedText("StaticData/Mail.txt"), true));
    ASSERT_TRUE(ItemStaticData::InitStaticData(engine::testing::ShippedText("StaticData/ITEM.txt"), true));
    ASSERT_TRUE(Game::FBInviteRewardStaticData::InitStaticData(
        engine::testing::ShippedText("StaticData/FBInviteReward.txt"), true));
    ASSERT_TRUE(Game::GFInviteRewardStaticData::InitStaticData(
        engine::testing::ShippedText("StaticData/GameFriendInviteReward.txt"), true));
    devserver::GameRoutesOptions options;
    options.social = devserver::ReadSocialContent(engine::testing::ShippedContentFolder());
    options.gmAccounts = std::make_shared<devserver::GmAccounts>();
    // GM rights go by player name here. The mail test signs in a player called Gil and compares
    // that box with an ordinary player's.
    options.gmAccounts->AddName("Gil");
    // Guilds are founded for nothing here; their price is the guild routes'.
    options.guilds.createGold = 0;
    devserver::RegisterGameRoutes(server_, std::move(options));
  }
  void TearDown() override {
    // The accounts go first, while the request layer they send through and the tables they read
    // are still there.
    players.clear();
    RequestLayerTest::TearDown();
    MailStaticData::ClearStaticData();
    Game::FBInviteRewardStaticData::ClearStaticData();
    Game::GFInviteRewardStaticData::ClearStaticData();
    ItemStaticData::ClearStaticData();
    ChatManager::Blacklist.clear();
    AppServices::Reset();
  }

  // A new account of the server with that name, on a device of its own.
  AccountManager& Player(const std::string& inName) {
    auto root = std::make_unique<AccountManager>();
    root->HttpManager->HttpClient = std::make_shared<net_testing::DeviceHttpClient>();
    // One counter serves both steps: the sign-in brings it to 1 and the naming to 2, which is why
    // the second pump waits for more than 1. The naming starts after the first pump because it
    // needs a signed-in account.
    int calls = 0;
    root->Login(LoginInfo{}, [&](const WWWError* error, const AccountInfoList*) {
      ++calls;
      EXPECT_EQ(error, nullptr);
    });
    // EXPECT instead of ASSERT, because ASSERT returns without a value and so does not compile in
    // a function that returns a reference. The other helpers that return something do the same.
    EXPECT_TRUE(Pump([&] { return calls > 0; }));
    root->SetName(inName, [&](const WWWError* error, const std::string*) {
      ++calls;
      EXPECT_EQ(error, nullptr);
    });
    EXPECT_TRUE(Pump([&] { return calls > 1; }));
    players.push_back(std::move(root));
    return *players.back();
  }
  static std::string ID(AccountManager& inRoot) { return inRoot.AccountData->ID(); }

  void QueryFriends(AccountManager& inRoot) {
    // Unset means no answer yet, which a plain bool could not tell from an answered false. The
    // callback writes to this local by reference, so the function has to wait for it before it
    // returns.
    std::optional<bool> ok;
    inRoot.FriendManager->QueryGameFriends([&](bool inOk) { ok = inOk; });
    ASSERT_TRUE(Pump([&] { return ok.has_value(); }));
    ASSERT_TRUE(*ok);
  }
  static std::vector<std::string> Names(const std::vector<GameFriendData>& inList) {
    std::vector<std::string> names;
    // A row without account info shows as "?" so that it turns up in a comparison instead of being
    // dereferenced.
    for (const GameFriendData& entry : inList) names.push_back(entry.Info ? entry.Info->Name : "?");
    return names;
  }
  // Folds the outcome into one string: "ok", the error text, or "unanswered" when the pump ended
  // without a callback. Tests can then compare accepted and refused requests in the same way.
  std::string Ask(AccountManager& inRoot, const std::string& inName) {
    std::optional<std::string> answer;
    inRoot.FriendManager->AskGameFriendByName(inName,
                                              [&](bool ok, const std::string& error) { answer = ok ? "ok" : error; });
    EXPECT_TRUE(Pump([&] { return answer.has_value(); }));
    return answer.value_or("unanswered");
  }
  // Like Ask, but a refusal gives the error's ID. Lines go to the Complex channel as ENG, which
  // the chat test reads back from the stored line.
  std::string Say(AccountManager& inRoot, const std::string& inLine) {
    std::optional<std::string> answer;
    inRoot.ChatManager->SendMsg(inLine, ChatManager::Channel::Complex, Languages::ENG,
                                [&](const WWWError* error) { answer = error ? error->ID : "ok"; });
    EXPECT_TRUE(Pump([&] { return answer.has_value(); }));
    return answer.value_or("unanswered");
  }

  // Held by pointer because tests keep a reference to one account while they add the next: growing
  // the vector moves the pointers, not the accounts.
  std::vector<std::unique_ptr<AccountManager>> players;
};

TEST_F(SocialDevServerTest, RequestsBetweenAccountsWaitForAnAnswerAndTheBuiltInPlayerTakesThemAtOnce) {
  AccountManager& ann = Player("Ann");
  AccountManager& bo = Player("Bo");
  QueryFriends(ann);
  QueryFriends(bo);
  EXPECT_THAT(ann.FriendManager->GameFriendData->Friends, IsEmpty());

  // Rowan is the built-in player and accepts at once, while the request to Bo stays open. That is
  // why the query below finds Rowan alone.
  EXPECT_EQ(Ask(ann, "Rowan"), "ok");
  EXPECT_EQ(Ask(ann, "Bo"), "ok");
  EXPECT_EQ(Ask(ann, "Bo"), "ErrorAskExisted");
  EXPECT_EQ(Ask(ann, "Nobody"), "ErrorTargetNotFound");
  QueryFriends(ann);
  EXPECT_THAT(Names(ann.FriendManager->GameFriendData->Friends), ElementsAre("Rowan"));

  QueryFriends(bo);
  EXPECT_THAT(Names(bo.FriendManager->GameFriendData->AskList), ElementsAre("Ann"));
  std::optional<bool> agreed;
  // The one who was asked agrees, naming the asker by account id, whereas the request itself went
  // by player name.
  bo.FriendManager->AgreeAskGameFriend(ID(ann), [&](bool ok, const std::string&) { agreed = ok; });
  ASSERT_TRUE(Pump([&] { return agreed.has_value(); }));
  EXPECT_TRUE(*agreed);
  // Bo's list holds Ann right after agreeing, without another query. Ann's copy learns of it from
  // her next query and then counts Rowan and Bo.
  EXPECT_THAT(Names(bo.FriendManager->GameFriendData->Friends), ElementsAre("Ann"));
  QueryFriends(ann);
  EXPECT_EQ(ann.FriendManager->GameFriendData->Friends.size(), 2u);
  EXPECT_EQ(Ask(ann, "Bo"), "ErrorAlreadyFriend");

  // An optional around a pointer keeps "not answered" apart from "answered with null", which is
  // how a failed query would show.
  std::optional<const GameFriendFightDataList*> helpers;
  ann.FriendFightHelpManager->QueryFriendHelper([&](const GameFriendFightDataList* list) { helpers = list; });
  ASSERT_TRUE(Pump([&] { return helpers.has_value(); }));
  ASSERT_NE(*helpers, nullptr);
  ASSERT_EQ((*helpers)->List.size(), 2u) << "Rowan and Bo lend a hero each";
  // A copy of the lent hero, which has to be enough to find the account that lent it.
  const RoleData lent = (*helpers)->List.front().Role();
  ASSERT_NE(ann.FriendFightHelpManager->FindLenderAccount(lent), nullptr);

  std::optional<bool> blacked;
  // The block goes by name and has two effects: the name joins the chat's black list on the
  // client, and the server ends the friendship for Bo as well, which Bo sees after a query.
  ann.FriendManager->AddGameFriendBlack("Bo", [&](bool ok, const std::string&) { blacked = ok; });
  ASSERT_TRUE(Pump([&] { return blacked.has_value(); }));
  EXPECT_TRUE(*blacked);
  EXPECT_THAT(ChatManager::Blacklist, ElementsAre("Bo"));
  QueryFriends(bo);
  EXPECT_THAT(bo.FriendManager->GameFriendData->Friends, IsEmpty()) << "the black list ends the friendship";
  // A blocked asker gets an error of its own, not the ErrorTargetNotFound of an unknown name.
  EXPECT_EQ(Ask(bo, "Ann"), "ErrorTargetNotAccept");
}

// A friend's row carries the friend's guild, and a join from a friend's
// card files a request in that guild, which its leader then sees.
TEST_F(SocialDevServerTest, AFriendsGuildShowsOnTheRowAndAJoinFromTheCardReachesItsLeader) {
  AccountManager& ann = Player("Ann");
  AccountManager& bo = Player("Bo");
  std::optional<bool> founded;
  Guild::GuildData lanterns;
  lanterns.GuildName = "Lanterns";
  ann.GuildManager->CreateGuild(lanterns, [&](const WWWError* error, const Guild::GuildData*) { founded = !error; });
  // The guild has to exist before Bo fetches the friend rows, since the test reads its name from
  // Ann's row.
  ASSERT_TRUE(Pump([&] { return founded.has_value(); }));
  ASSERT_TRUE(*founded);

  QueryFriends(bo);
  EXPECT_EQ(Ask(bo, "Ann"), "ok");
  QueryFriends(ann);
  std::optional<bool> agreed;
  ann.FriendManager->AgreeAskGameFriend(ID(bo), [&](bool ok, const std::string&) { agreed = ok; });
  ASSERT_TRUE(Pump([&] { return agreed.has_value(); }));
  QueryFriends(bo);
  // Fatal on a mismatch, because front() on an empty list below would be undefined.
  ASSERT_EQ(Names(bo.FriendManager->GameFriendData->Friends), std::vector<std::string>{"Ann"});
  EXPECT_EQ(bo.FriendManager->GameFriendData->Friends.front().GuildName(), "Lanterns");

  const auto join = [&](const std::string& inName) {
    std::optional<std::string> answer;
    bo.GuildManager->JoinFriendGuild(inName, [&](bool ok, const std::string& text) { answer = ok ? "ok" : text; });
    EXPECT_TRUE(Pump([&] { return answer.has_value(); }));
    return answer.value_or("unanswered");
  };
  // A player without a guild and a name that does not exist give the same error, so a caller
  // cannot tell the two apart by it.
  EXPECT_EQ(join("Rowan"), "ErrorTargetNotFound") << "the built-in player keeps no guild";
  EXPECT_EQ(join("Nobody"), "ErrorTargetNotFound");
  EXPECT_EQ(join("Ann"), "ok");
  std::optional<std::vector<std::string>> asking;
  ann.GuildManager->QueryGuildJoinRequests([&](const WWWError* error, const ::AccountInfoList* list) {
    // An error or a null list leaves the names empty but still sets the answer. The pump then ends
    // and the comparison fails, instead of the test waiting until the pump gives up.
    std::vector<std::string> names;
    if (!error && list)
      for (const AccountInfo& info : list->Accounts) names.push_back(info.Name);
    asking = names;
  });
  ASSERT_TRUE(Pump([&] { return asking.has_value(); }));
  EXPECT_EQ(*asking, std::vector<std::string>{"Bo"});
}

// A friend's hero taken into a stage: the clear keeps the day's use and
// pays friend points to the player and to the friend who lent it; the same
// friend a second time, or a player who is no friend, is refused. A gift
// pays its receiver friend points too.
TEST_F(SocialDevServerTest, AFriendsHeroInAStageIsKeptInTheDaysUseAndPaysBothSides) {
  AccountManager& ann = Player("Ann");
  AccountManager& bo = Player("Bo");
  QueryFriends(ann);
  QueryFriends(bo);
  EXPECT_EQ(Ask(ann, "Rowan"), "ok");
  EXPECT_EQ(Ask(ann, "Bo"), "ok");
  std::optional<bool> agreed;
  QueryFriends(bo);
  bo.FriendManager->AgreeAskGameFriend(ID(ann), [&](bool ok, const std::string&) { agreed = ok; });
  ASSERT_TRUE(Pump([&] { return agreed.has_value(); }));
  EXPECT_TRUE(ann.VersionControlManager->IsVersionActive(VersionControlManager::FriendHelp))
      << "the team panel offers friends' heroes";

  // Sends the end of the stage as a raw request, because the checks need fields of the reply
  // itself. The reply is copied inside the callback as it is read after the callback has returned;
  // a refusal leaves it an empty object.
  const auto clear = [&](const std::string& inFriend) {
    std::optional<std::string> answer;
    std::optional<boost::json::object> reply;
    ann.HttpManager->Request("StageHandler.EndGame",
                             boost::json::object{{"SceneData", {{"SceneID", "101"}, {"StarString", "111"}}},
                                                 {"GetReward", 1},
                                                 {"UseFriendName", inFriend},
                                                 {"CharacterGenres", boost::json::array{"2"}}},
                             [&](const WWWError* error, const boost::json::object* body) {
                               answer = error ? error->ID : "ok";
                               if (body) reply = *body;
                             });
    EXPECT_TRUE(Pump([&] { return answer.has_value(); }));
    return std::pair{answer.value_or("unanswered"), reply.value_or(boost::json::object{})};
  };
  // Adds up every entry of item 100, as the points may be spread over several. A reply without an
  // item list counts as 0.
  const auto friendPoints = [](const boost::json::object& inReply) {
    std::int64_t points = 0;
    if (const boost::json::value* items = inReply.if_contains("ItemList"); items && items->is_array())
      for (const boost::json::value& item : items->as_array())
        if (item.at("_StaticID") == "100") points += item.at("Count").as_int64();
    return points;
  };
  const auto [withBo, boReply] = clear("Bo");
  ASSERT_EQ(withBo, "ok");
  EXPECT_EQ(friendPoints(boReply), 10);
  ASSERT_TRUE(boReply.contains("FriendFightHelpData"));
  // The day's use is kept as account ids although the request named the friend by player name.
  EXPECT_EQ(boReply.at("FriendFightHelpData").at("UsedAIDs"), (boost::json::array{boost::json::value(ID(bo))}));
  EXPECT_EQ(clear("Bo").first, "FriendHelpError") << "Bo's hero was taken today";
  EXPECT_EQ(clear("Cy").first, "FriendHelpError") << "not a friend";
  const auto [withRowan, rowanReply] = clear("Rowan");
  EXPECT_EQ(withRowan, "ok");
  // Bo and Rowan. The two refused clears in between left no entry, and Bo is not listed twice.
  EXPECT_EQ(rowanReply.at("FriendFightHelpData").at("UsedAIDs").as_array().size(), 2u);

  // Bo's points for lending, and for Ann's gift, arrive with Bo's next
  // sign-in.
  QueryFriends(ann);
  // The gift goes out after the clears, so Bo is owed two separate payments by the time of the
  // sign-in below.
  std::optional<bool> gifted;
  ann.FriendManager->SendGameFriendGift(ID(bo), [&](bool ok, const std::string&) { gifted = ok; });
  ASSERT_TRUE(Pump([&] { return gifted.has_value(); }));
  EXPECT_TRUE(*gifted);
  int calls = 0;
  // Signs in with Bo's own account info, so the server finds the same account again; the empty
  // LoginInfo in Player gets a new one.
  bo.Login(LoginInfo(*bo.AccountData->Info), [&](const WWWError*, const AccountInfoList*) { ++calls; });
  ASSERT_TRUE(Pump([&] { return calls > 0; }));
  // 10 for the lent hero plus 5 for the gift. Ann's clear with Rowan adds nothing for Bo.
  EXPECT_EQ(bo.ItemManager->GetItemCount("100"), 10 + 5);
}

// The account header keeps the time the account was made, the same at
// every sign-in, for the publisher's role reports.
TEST_F(SocialDevServerTest, TheAccountKeepsItsCreationTimeFromSignInToSignIn) {
  // A device whose clock stands years back: a header without the time
  // would read as the device's now.
  struct BackToTheSystemClock {
    // Done in a destructor so that the system clock comes back even when an ASSERT leaves the test
    // early.
    ~BackToTheSystemClock() { engine::WallClock::UseSystemClock(); }
  } clock;
  // Set before Player runs, so the sign-in that makes the account already happens on a device
  // standing at 1 January 2020. The check against 2021 separates the two clocks: a time taken from
  // the device falls below it, the server's above it.
  engine::WallClock::Set(engine::SysMillis(std::chrono::sys_days(std::chrono::year(2020) / 1 / 1).time_since_epoch()));
  AccountManager& ann = Player("Ann");
  // Kept by value, because the second sign-in may replace the account info it is read from.
  const DateTime created = ann.AccountData->Info->CreateTime;
  EXPECT_GT(created, DateTime(2021, 1, 1, 0, 0, 0)) << "the server's time, not the device's";
  int calls = 0;
  ann.Login(LoginInfo(*ann.AccountData->Info), [&](const WWWError* error, const AccountInfoList*) {
    ++calls;
    EXPECT_EQ(error, nullptr);
  });
  ASSERT_TRUE(Pump([&] { return calls > 0; }));
  EXPECT_EQ(ann.AccountData->Info->CreateTime, created);
}

TEST_F(SocialDevServerTest, AFriendCodeIsEnteredOnceAndGivesItsItems) {
  AccountManager& ann = Player("Ann");
  AccountManager& bo = Player("Bo");
  QueryFriends(ann);
  // Success gives the number of item entries, such as "items 1", and a refusal gives the error
  // text, so one comparison checks both the outcome and the reward.
  const auto enter = [&](const std::string& code) {
    std::optional<std::string> answer;
    ann.FriendManager->InputFriendCode(code, [&](bool ok, const std::vector<ItemData>* items, const std::string& e) {
      answer = ok ? "items " + std::to_string(items->size()) : e;
    });
    EXPECT_TRUE(Pump([&] { return answer.has_value(); }));
    return answer.value_or("unanswered");
  };
  const int before = ann.ItemManager->GetItemCount("3001");
  // An unknown code does not use up the one entry the account has: the valid code right after it
  // is accepted.
  EXPECT_EQ(enter("nope"), "ErrorFriendCode");
  EXPECT_EQ(enter(bo.CUID), "items 1");
  // A code has been accepted by now, so this one is refused for that reason and pays nothing; the
  // count below rises by one in all.
  EXPECT_EQ(enter("100000"), "ErrorFriendCodeNotEmpty");
  // Measured against the count from before, so items the new account starts with do not matter.
  EXPECT_EQ(ann.ItemManager->GetItemCount("3001"), before + 1);
  QueryFriends(bo);
  // The owner of the code sees the entry as an invitation after a query.
  EXPECT_EQ(bo.FriendManager->GameFriendData->InviteCount, 1);

  std::optional<std::string> found;
  ann.FriendManager->FindGameFriend(bo.CUID, [&](const GameFriendData* player, const std::string& error) {
    found = player ? player->Info->Name : error;
  });
  ASSERT_TRUE(Pump([&] { return found.has_value(); }));
  EXPECT_EQ(*found, "Bo");
}

// The server takes the sender from the account, keeps a cool-down, stars
// out the content's words and bans a player its reports reach the rule for.
TEST_F(SocialDevServerTest, TheChatTakesTheSenderFromTheAccountAndBansByReports) {
  AccountManager& ann = Player("Ann");
  EXPECT_EQ(Say(ann, "oh darn"), "ok");
  // A reference to the live list. The sent line is already in it when the send is answered, with
  // no query in between.
  const std::vector<ChatData>& lines = ann.ChatManager->NormalChatDatas;
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back().ChatMsg->SenderName, "Ann");
  // The word is starred out letter for letter: "darn" becomes four stars and the rest of the line
  // stays.
  EXPECT_EQ(lines.back().ChatMsg->Content, "oh ****");
  EXPECT_EQ(lines.back().ChatMsg->LanguageType, "ENG");
  // Sent right after the first line, so it falls into the cool-down.
  EXPECT_EQ(Say(ann, "again"), "Error Send Time in CD.");

  AccountManager& eve = Player("Eve");
  // Goes out as a raw request because SendMsg takes no sender to forge. The body claims Ann's id
  // and name while the request comes from Eve's session.
  boost::json::object forged{{"MsgType", "Complex"}, {"SenderAccountID", ID(ann)}, {"SenderName", "Ann"},
                             {"Content", "I am Ann"}};
  auto outcome = Send(*eve.HttpManager, "ChatHandler.SendMsg", forged);
  ASSERT_TRUE(Pump([&] { return outcome->calls > 0; }));
  // The raw request bypassed Eve's chat manager, so the line has to be fetched before it can be
  // checked.
  std::optional<bool> queried;
  eve.ChatManager->QueryMsg([&] { queried = true; });
  ASSERT_TRUE(Pump([&] { return queried.has_value(); }));
  EXPECT_EQ(eve.ChatManager->NormalChatDatas.back().ChatMsg->SenderName, "Eve");

  // Three accounts report Eve twice each. The expected ban is about the three reporters, not the
  // six reports.
  for (const char* name : {"R1", "R2", "R3"}) {
    AccountManager& reporter = Player(name);
    for (int twice = 0; twice < 2; ++twice) {
      bool done = false;
      reporter.ChatManager->Report("Eve", [&] { done = true; });
      ASSERT_TRUE(Pump([&] { return done; }));
    }
  }
  EXPECT_EQ(Say(eve, "hello"), "Error in ban list.") << "three reporters reach the sample rule's first row";
}

TEST_F(SocialDevServerTest, ANewAccountFindsAWelcomeMailWhoseAttachmentIsTakenOnce) {
  AccountManager& ann = Player("Ann");
  MailManager& box = *ann.MailManager;
  bool queried = false;
  box.QueryAllMail([&] { queried = true; });
  ASSERT_TRUE(Pump([&] { return queried; }));
  ASSERT_EQ(box.Mails.size(), 1u);
  // A copy from before the taking. The test goes on using it after the box has marked its own
  // entry and later removed it.
  const MailData welcome = box.Mails.front();
  EXPECT_FALSE(welcome.Received);
  EXPECT_EQ(welcome.Items, (std::map<std::string, int>{{"3001", 2}, {"120", 1}}));
  EXPECT_NE(welcome.StaticData(), nullptr);

  const int before = ann.ItemManager->GetItemCount("3001");
  // Unset until the answer arrives, then null for a refusal or the list of items taken.
  std::optional<const std::vector<ItemData>*> taken;
  box.ReceveMail(welcome, [&](const std::vector<ItemData>* items) { taken = items; });
  ASSERT_TRUE(Pump([&] { return taken.has_value(); }));
  ASSERT_NE(*taken, nullptr);
  EXPECT_EQ(ann.ItemManager->GetItemCount("3001"), before + 2);
  EXPECT_TRUE(box.Mails.front().Received);

  // Without the reset the next pump would end at once on the first answer. The copied mail still
  // reads as not received, yet a second taking has to end in null.
  taken.reset();
  box.ReceveMail(welcome, [&](const std::vector<ItemData>* items) { taken = items; });
  ASSERT_TRUE(Pump([&] { return taken.has_value(); }));
  EXPECT_EQ(*taken, nullptr) << "taken already";

  std::optional<bool> deleted;
  box.DelMail(welcome, MailManager::Delete::Player, [&](bool ok) { deleted = ok; });
  ASSERT_TRUE(Pump([&] { return deleted.has_value(); }));
  EXPECT_TRUE(*deleted);
  EXPECT_THAT(box.Mails, IsEmpty());

  box.GMTestMail();
  // GMTestMail takes no callback, so the test waits until the request layer has no transfer left.
  // Querying earlier could read the box before the server has handled the request.
  ASSERT_TRUE(Pump([&] { return www().ActiveTransfers() == 0; })) << "the test mail's answer, read by nobody";
  queried = false;
  box.QueryAllMail([&] { queried = true; });
  ASSERT_TRUE(Pump([&] { return queried; }));
  EXPECT_THAT(box.Mails, IsEmpty()) << "the test mail is for GM accounts";

  // Gil is on the GM list from SetUp, so the same call that left Ann's box empty adds two mails
  // here, next to the welcome mail each new account gets.
  MailManager& gmBox = *Player("Gil").MailManager;
  gmBox.GMTestMail();
  ASSERT_TRUE(Pump([&] { return www().ActiveTransfers() == 0; }));
  queried = false;
  gmBox.QueryAllMail([&] { queried = true; });
  ASSERT_TRUE(Pump([&] { return queried; }));
  EXPECT_EQ(gmBox.Mails.size(), 3u) << "the welcome mail and the two test mails";
}

TEST_F(SocialDevServerTest, InviteRewardsComeOnceWhenReachedAndAShareIsClaimedOncePerPeriod) {
  AccountManager& ann = Player("Ann");
  FBManager& fb = *ann.FBManager;
  // Counts the answers of three calls in turn: the invite query makes it 1, the share query 2 and
  // the share update 3. Each pump waits for its own number.
  int answers = 0;
  fb.QueryFBInviteData([&](const WWWError* error, std::shared_ptr<const FBInviteData>) {
    EXPECT_EQ(error, nullptr);
    ++answers;
  });
  ASSERT_TRUE(Pump([&] { return answers == 1; }));
  ASSERT_NE(fb.FBInviteData, nullptr);
  EXPECT_EQ(fb.FBInviteData->InviteCount, 0);

  std::optional<bool> claimed;
  fb.InviteReward(5, [&](bool ok, const std::vector<ItemData>*) { claimed = ok; });
  ASSERT_TRUE(Pump([&] { return claimed.has_value(); }));
  EXPECT_FALSE(*claimed) << "five invitations are not reached yet";

  std::optional<bool> counted;
  // Goes past the step of 5 to 6, so the claim below shows that a step counts as reached without
  // being hit exactly.
  fb.InviteCount(6, [&](bool ok, std::shared_ptr<const FBInviteData>) { counted = ok; });
  ASSERT_TRUE(Pump([&] { return counted.has_value(); }));
  EXPECT_EQ(fb.FBInviteData->InviteCount, 6);
  claimed.reset();
  fb.InviteReward(5, [&](bool ok, const std::vector<ItemData>*) { claimed = ok; });
  ASSERT_TRUE(Pump([&] { return claimed.has_value(); }));
  EXPECT_TRUE(*claimed);
  EXPECT_THAT(fb.FBInviteData->GetedList, ElementsAre(5));

  fb.QueryFBShareData([&](const WWWError* error, std::shared_ptr<const FBShareData>) {
    EXPECT_EQ(error, nullptr);
    ++answers;
  });
  ASSERT_TRUE(Pump([&] { return answers == 2; }));
  ASSERT_NE(fb.FBShareData, nullptr);
  // A ShareTime not later than NextTime means there is nothing to claim. After the update below it
  // is later, and the claim succeeds.
  EXPECT_LE(fb.FBShareData->ShareTime, fb.FBShareData->NextTime) << "nothing shared yet";

  std::optional<std::string> reward;
  // Clears the last outcome first, as the pump would otherwise end on it. A refusal gives
  // "refused" and a success the number of item entries, so a success without items would read "0"
  // and still differ from a refusal.
  const auto claim = [&] {
    reward.reset();
    fb.GetFBShareReward([&](const WWWError* error, const std::vector<ItemData>* items) {
      reward = error ? std::string("refused") : std::to_string(items ? items->size() : 0);
    });
    EXPECT_TRUE(Pump([&] { return reward.has_value(); }));
  };
  claim();
  EXPECT_EQ(reward, "refused") << "no share in the period";
  fb.UpdateFBShareData([&](const WWWError* error, std::shared_ptr<const FBShareData>) {
    EXPECT_EQ(error, nullptr);
    ++answers;
  });
  ASSERT_TRUE(Pump([&] { return answers == 3; }));
  EXPECT_GT(fb.FBShareData->ShareTime, fb.FBShareData->NextTime);
  claim();
  EXPECT_EQ(reward, "1");
  // No new share came in between, so the period's reward is used up.
  claim();
  EXPECT_EQ(reward, "refused") << "once a period";
}


TEST_F(SocialDevServerTest, SocialFriendsComeWithTheLoginAndTakeOneGiftADay) {
  AccountManager& ann = Player("Ann");
  EXPECT_TRUE(VersionControlManager::IsVersionActive(ann.AccountData->VersionControlInfo,
                                                     VersionControlManager::GameFriendInviteCode));
  // A reference to the list that came with the sign-in, so the gift's effect shows below without
  // another query. Entry 0 has a game account and entry 1 has none.
  std::vector<FriendData>& social = ann.AccountData->Friends;
  ASSERT_EQ(social.size(), 2u);
  EXPECT_TRUE(FriendManager::HasNoAccount(social[1]));
  EXPECT_FALSE(FriendManager::IsGiftedToday(social[0]));

  std::optional<bool> ok;
  ann.FriendManager->SendGift(social[0].FriendInfo->FBID, [&](bool inOk) { ok = inOk; });
  ASSERT_TRUE(Pump([&] { return ok.has_value(); }));
  EXPECT_TRUE(*ok);
  EXPECT_TRUE(FriendManager::IsGiftedToday(social[0]));
  ok.reset();
  ann.FriendManager->SendAllGift([&](bool inOk) { ok = inOk; });
  // Checked without a pump, since the callback has to run before the call returns. An unset
  // optional does not equal true, so a missing callback fails here too.
  EXPECT_EQ(ok, true) << "nobody with a game account is due: nothing sent";

  FriendDBData record;
  record._id = "fb-ann";
  ok.reset();
  ann.FriendManager->QueryFriendList(record, [&](bool inOk) { ok = inOk; });
  ASSERT_TRUE(Pump([&] { return ok.has_value(); }));
  EXPECT_TRUE(*ok);
  // Read again through the account after the query, so the gift mark comes from the server's list
  // and not from the one the client marked itself.
  ASSERT_EQ(ann.AccountData->Friends.size(), 2u);
  EXPECT_TRUE(FriendManager::IsGiftedToday(ann.AccountData->Friends[0])) << "the server kept the gift";
}

TEST_F(SocialDevServerTest, FriendCodeRewardsUnlockWithTheCodesEnteredAndAreClaimedOnce) {
  AccountManager& ann = Player("Ann");
  QueryFriends(ann);
  std::optional<bool> ok;
  // The first step needs one entered code and there is none. The refusal does not spend the
  // reward, as the same claim succeeds later.
  ann.FriendManager->GFInviteReward(1, [&](bool inOk, const std::vector<ItemData>*) { ok = inOk; });
  ASSERT_TRUE(Pump([&] { return ok.has_value(); }));
  EXPECT_FALSE(*ok) << "nobody entered Ann's code yet";

  AccountManager& bo = Player("Bo");
  QueryFriends(bo);
  std::optional<bool> entered;
  bo.FriendManager->InputFriendCode(ann.CUID, [&](bool inOk, const std::vector<ItemData>*, const std::string&) {
    entered = inOk;
  });
  ASSERT_TRUE(Pump([&] { return entered.has_value(); }));
  ASSERT_TRUE(*entered);

  QueryFriends(ann);
  EXPECT_EQ(ann.FriendManager->GameFriendData->InviteCount, 1);
  ok.reset();
  ann.FriendManager->GFInviteReward(1, [&](bool inOk, const std::vector<ItemData>* items) {
    // True when the claim succeeded and brought at least one item, so an empty reward fails the
    // test as well.
    ok = inOk && items && !items->empty();
  });
  ASSERT_TRUE(Pump([&] { return ok.has_value(); }));
  EXPECT_TRUE(*ok);
  // Queries once more so that the claimed step is read from the server's record, not from what the
  // client noted when it claimed.
  QueryFriends(ann);
  EXPECT_THAT(ann.FriendManager->GameFriendData->InviteRewards, ::testing::ElementsAre(1)) << "kept by the server";
}
}  // namespace
