/*
 * Exercises FriendManager through its public calls, with server replies scripted by route, and
 * checks three things: the requests sent, the copy held in GameFriendData and the names in
 * ChatManager::Blacklist. A test usually loads the copy with Query(), scripts an answer or a
 * refusal with Answer or Refuse, makes the call and looks at the result at once, since the
 * scripted replies arrive before the call returns. A route with nothing scripted counts as a
 * success. Requests pile up in client->sent, so tests that expect silence clear it after Query().
 */
#include "social/FriendManager.h"

#include "items/ItemManager.h"
#include "items/model/ItemData.h"
#include "items/model/ItemStaticData.h"
#include "social/ChatManager.h"
#include "social/testing/SocialFixture.h"
#include "foundation/core/TimeHelper.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Friends "f-old" (Cy, last in 2023) and "f-new" (Bo, 2024), a request from
// "r-1" (Dee) and "r-2" (Eve), "b-1" (Gus) black-listed, request setting 1.
constexpr std::string_view kQuery = "FriendHandler.QueryGameFriends";

class FriendManagerTest : public social_testing::SocialTest {
 protected:
  FriendManager& friends() { return *root->FriendManager; }
  // Dereferences the optional, so it may be used only once a query has succeeded; tests that run
  // without a copy look at GameFriendData itself.
  NetGameFriendData& copy() { return *friends().GameFriendData; }

  // Loads the standard copy. Friends and requests are listed oldest login first on purpose, so a
  // manager that kept the server's order would fail the order checks. Calling it again in a test
  // puts back whatever earlier operations took out of the lists.
  void Query() {
    Answer(std::string(kQuery),
           R"({"FriendCode":"","AskSetting":1,"Friends":[)" + Entry("f-old", "Cy", "2023/5/1 0:0:0") + "," +
               Entry("f-new", "Bo", "2024/3/9 8:0:0") + R"(],"AskList":[)" + Entry("r-1", "Dee", "2024/1/1 0:0:0") +
               "," + Entry("r-2", "Eve", "2024/2/1 0:0:0") + R"(],"BlackList":[)" +
               Entry("b-1", "Gus", "2024/1/1 0:0:0") + "]}");
    // Turns true only if the callback has run with success by the time QueryGameFriends returns,
    // which is what lets the tests read the copy straight after a call.
    bool answered = false;
    friends().QueryGameFriends([&](bool ok) { answered = ok; });
    ASSERT_TRUE(answered);
  }

  // Keeps the list order, so ElementsAre on the result checks the sorting as well as the
  // membership.
  static std::vector<std::string> AIDs(const std::vector<GameFriendData>& inList) {
    std::vector<std::string> ids;
    for (const GameFriendData& entry : inList) ids.push_back(entry.AID());
    return ids;
  }
};

// Every operation that needs the copy, before the first query.
TEST_F(FriendManagerTest, BeforeAnyQueryNothingIsSentAndNothingCallsBack) {
  // One counter is shared by all the callbacks below, so a single stray call from any of them
  // shows up at the end.
  int calls = 0;
  const auto ok = [&](bool) { ++calls; };
  const auto okError = [&](bool, const std::string&) { ++calls; };
  friends().DeleteGameFriend("a", ok);
  friends().SendGameFriendGift("a", okError);
  friends().SendAllGameFriendGift(ok);
  friends().AskGameFriend("a", okError);
  friends().AskGameFriendByName("Bo", okError);
  friends().AgreeAskGameFriend("a", okError);
  friends().AgreeAllAskGameFriend(ok);
  friends().RejectAskGameFriend("a", ok);
  friends().RejectAllAskGameFriend(ok);
  friends().InputFriendCode("X-9", [&](bool, const std::vector<ItemData>*, const std::string&) { ++calls; });
  friends().AddGameFriendBlack("Bo", okError);
  friends().RemoveGameFriendBlack("a", ok);
  EXPECT_THAT(Routes(), IsEmpty());
  EXPECT_EQ(calls, 0);

  // The optional tells a callback that never ran (empty) from one that reported false.
  std::optional<bool> setting;
  friends().AskSetting(1, [&](bool inOk) { setting = inOk; });
  EXPECT_EQ(setting, false) << "the one operation that answers a refused precondition";
  EXPECT_THAT(Routes(), IsEmpty());

  friends().FindGameFriend("C-2", nullptr);
  friends().QueryRecommendGameFriends(nullptr);
  EXPECT_THAT(Routes(), ElementsAre("FriendHandler.FindGameFriend", "FriendHandler.QueryRecommendGameFriends"))
      << "the search and the recommendations need no copy";
  EXPECT_FALSE(friends().GameFriendData);
}

// The calls run in an order that keeps their preconditions true: f-old is deleted first and the
// gift goes to f-new, which is still a friend, and -1 differs from the setting 1 that the query
// loaded.
TEST_F(FriendManagerTest, EveryRouteSendsTheAccountAndItsKeys) {
  Query();
  friends().DeleteGameFriend("f-old", nullptr);
  friends().SendGameFriendGift("f-new", nullptr);
  friends().SendAllGameFriendGift(nullptr);
  friends().AskSetting(EGameFriendAskSetting::NotAccept, nullptr);
  friends().AskGameFriend("p-1", nullptr);
  friends().AskGameFriendByName("Hal", nullptr);
  friends().AgreeAskGameFriend("r-1", nullptr);
  friends().RejectAskGameFriend("r-2", nullptr);
  // The single agree and reject have worked on r-1 and r-2; a fresh copy gives the agreement to
  // all a full request list. The same is done before the rejection of all, because agreeing to all
  // empties the list.
  Query();
  friends().AgreeAllAskGameFriend(nullptr);
  Query();
  friends().RejectAllAskGameFriend(nullptr);
  friends().InputFriendCode("X-9", nullptr);
  friends().AddGameFriendBlack("Ivy", nullptr);
  friends().RemoveGameFriendBlack("b-1", nullptr);
  friends().FindGameFriend("C-2", nullptr);
  friends().QueryRecommendGameFriends(nullptr);
  // In call order, one row for each of the 15 operations. The calls for all friends or all
  // requests carry just the account's two keys, and AskSetting goes out as a number, not as a
  // string.
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"FriendHandler.DeleteGameFriends", R"({"DBID":"1","AID":"acc-1","TargetAID":"f-old"})"},
      {"FriendHandler.SendGameFriendGift", R"({"DBID":"1","AID":"acc-1","TargetAID":"f-new"})"},
      {"FriendHandler.SendAllGameFriendGift", R"({"DBID":"1","AID":"acc-1"})"},
      {"FriendHandler.AskSetting", R"({"DBID":"1","AID":"acc-1","AskSetting":-1})"},
      {"FriendHandler.AskGameFriend", R"({"DBID":"1","AID":"acc-1","TargetAID":"p-1"})"},
      {"FriendHandler.AskGameFriendByName", R"({"DBID":"1","AID":"acc-1","TargetAID":"Hal"})"},
      {"FriendHandler.AgreeAskGameFriend", R"({"DBID":"1","AID":"acc-1","TargetAID":"r-1"})"},
      {"FriendHandler.RejectAskGameFriend", R"({"DBID":"1","AID":"acc-1","TargetAID":"r-2"})"},
      {"FriendHandler.AgreeAllAskGameFriend", R"({"DBID":"1","AID":"acc-1"})"},
      {"FriendHandler.RejectAllAskGameFriend", R"({"DBID":"1","AID":"acc-1"})"},
      {"FriendHandler.InputFriendCode", R"({"DBID":"1","AID":"acc-1","FriendCode":"X-9"})"},
      {"FriendHandler.AddGameFriendBlack", R"({"DBID":"1","AID":"acc-1","TargetAID":"Ivy"})"},
      {"FriendHandler.RemoveGameFriendBlack", R"({"DBID":"1","AID":"acc-1","TargetAID":"b-1"})"},
      {"FriendHandler.FindGameFriend", R"({"DBID":"1","AID":"acc-1","FriendCode":"C-2"})"},
      {"FriendHandler.QueryRecommendGameFriends", R"({"DBID":"1","AID":"acc-1"})"},
  };
  std::vector<std::pair<std::string, std::string>> sent;
  // The three queries only prepare the copy, so they are left out before the rows are matched by
  // index.
  for (const auto& request : client->sent)
    if (request.route != kQuery) sent.emplace_back(request.route, boost::json::serialize(request.body));
  // Must stop the test on a mismatch, as the loop below indexes sent by the size of expected.
  ASSERT_EQ(sent.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(sent[i].first, expected[i].first);
    // Both sides pass through Json, so JSON values are compared and not their text.
    EXPECT_EQ(Json(sent[i].second), Json(expected[i].second)) << expected[i].first;
  }
}

TEST_F(FriendManagerTest, AQueryReplacesTheCopySortedLatestLoginFirst) {
  Query();
  // The answer listed f-old (2023/5/1) before f-new (2024/3/9); the copy has them the other way
  // round. The requests turn likewise: r-2 of February comes before r-1 of January.
  EXPECT_THAT(AIDs(copy().Friends), ElementsAre("f-new", "f-old"));
  EXPECT_THAT(AIDs(copy().AskList), ElementsAre("r-2", "r-1"));
  EXPECT_THAT(ChatManager::Blacklist, ElementsAre("Gus"));
  EXPECT_EQ(copy().EAskSettings(), EGameFriendAskSetting::AutoAgreeAsk);
  EXPECT_EQ(log->Count("FriendHandler.QueryGameFriends answered: 2 friends, 2 requests, 1 black-listed"), 1);

  // This answer has no AskList at all. The old requests must still go, so a missing list reads as
  // an empty one and nothing is merged with the earlier copy.
  Answer(std::string(kQuery), R"({"Friends":[)" + Entry("f-9", "Zed", "2024/1/1 0:0:0") + "]}");
  friends().QueryGameFriends(nullptr);
  EXPECT_THAT(AIDs(copy().Friends), ElementsAre("f-9")) << "a query without a callback still takes the answer";
  EXPECT_THAT(copy().AskList, IsEmpty());

  // A refusal wins over the answer scripted earlier for the same route.
  Refuse(std::string(kQuery), "E0001", "no network");
  std::optional<bool> answer;
  friends().QueryGameFriends([&](bool ok) { answer = ok; });
  EXPECT_EQ(answer, false);
  EXPECT_THAT(AIDs(copy().Friends), ElementsAre("f-9")) << "a failed query keeps the copy";
}

TEST_F(FriendManagerTest, OnlyAChangedRequestSettingIsSent) {
  Query();
  client->sent.clear();
  // Collects one result per call: false for 1, which is already held, true for -1, which the
  // server takes, and false for 0, which it refuses.
  std::vector<bool> answers;
  friends().AskSetting(1, [&](bool ok) { answers.push_back(ok); });
  EXPECT_THAT(Routes(), IsEmpty()) << "the setting held already";
  friends().AskSetting(-1, [&](bool ok) { answers.push_back(ok); });
  EXPECT_EQ(LastBody("FriendHandler.AskSetting").at("AskSetting"), -1);
  EXPECT_EQ(copy().AskSetting, -1);
  Refuse("FriendHandler.AskSetting", "E0001", "no network");
  friends().AskSetting(0, [&](bool ok) { answers.push_back(ok); });
  EXPECT_EQ(copy().AskSetting, -1) << "refused: unchanged";
  EXPECT_THAT(answers, ElementsAre(false, true, false));
}

// Apart from "zz", each id used here does exist in the copy, but in another list: r-1 is a request
// and not a friend, f-new a friend and not a request. A lookup across all lists would therefore
// send something and fail the test.
TEST_F(FriendManagerTest, IdsMissingFromTheirListSendNothing) {
  Query();
  client->sent.clear();
  int calls = 0;
  friends().DeleteGameFriend("r-1", [&](bool) { ++calls; });
  friends().SendGameFriendGift("b-1", [&](bool, const std::string&) { ++calls; });
  friends().AgreeAskGameFriend("f-new", [&](bool, const std::string&) { ++calls; });
  friends().RejectAskGameFriend("zz", [&](bool) { ++calls; });
  friends().RemoveGameFriendBlack("f-old", [&](bool) { ++calls; });
  EXPECT_THAT(Routes(), IsEmpty());
  EXPECT_EQ(calls, 0);
}

TEST_F(FriendManagerTest, GiftsMarkTheFriendsGiftedNowAndARefusalPassesItsName) {
  Query();
  // LastGift is compared with this value for equality, so the game clock has to give the same time
  // throughout the test.
  const DateTime now = TimeHelper::NowTime();
  // Starts as a text no reply gives, so the empty string below proves that the callback ran.
  std::string error = "unset";
  friends().SendGameFriendGift("f-old", [&](bool, const std::string& e) { error = e; });
  EXPECT_EQ(error, "");
  // Index 1 is f-old and index 0 is f-new, since the copy is sorted by latest login.
  EXPECT_EQ(copy().Friends[1].LastGift, now);
  EXPECT_LT(copy().Friends[0].LastGift, now);

  Refuse("FriendHandler.SendGameFriendGift", "ErrorSendGift", "ErrorSendGift");
  friends().SendGameFriendGift("f-new", [&](bool, const std::string& e) { error = e; });
  EXPECT_EQ(error, "ErrorSendGift");
  EXPECT_LT(copy().Friends[0].LastGift, now);

  // The refusal above is bound to the single gift's route, so this request succeeds and marks
  // f-new too.
  friends().SendAllGameFriendGift(nullptr);
  EXPECT_EQ(copy().Friends[0].LastGift, now) << "sent though one was gifted today";
  EXPECT_EQ(copy().Friends[1].LastGift, now);
}

TEST_F(FriendManagerTest, AnAgreedRequestJoinsTheFriendsAndIsDroppedWhenTheyAreFriendsAlready) {
  Query();
  // The answer's login, 2024/3/10, is later than f-new's 2024/3/9, while the request itself said
  // 2024/1/1. Finding r-1 in front shows that the answer's entry joins the friends and that the
  // list is sorted again.
  Answer("FriendHandler.AgreeAskGameFriend", Entry("r-1", "Dee", "2024/3/10 0:0:0"));
  friends().AgreeAskGameFriend("r-1", nullptr);
  EXPECT_THAT(AIDs(copy().AskList), ElementsAre("r-2"));
  EXPECT_THAT(AIDs(copy().Friends), ElementsAre("r-1", "f-new", "f-old"));

  // Brings r-1 back as a request and takes it out of the friends, so both refusals below start
  // from the same lists.
  Query();
  std::vector<std::string> errors;
  Refuse("FriendHandler.AgreeAskGameFriend", "ErrorTargetFriendFull", "ErrorTargetFriendFull");
  friends().AgreeAskGameFriend("r-1", [&](bool ok, const std::string& e) { errors.push_back(ok ? "ok" : e); });
  EXPECT_THAT(AIDs(copy().AskList), ElementsAre("r-2", "r-1")) << "another refusal keeps the request";
  Refuse("FriendHandler.AgreeAskGameFriend", "ErrorAlreadyFriend", "ErrorAlreadyFriend");
  friends().AgreeAskGameFriend("r-1", [&](bool ok, const std::string& e) { errors.push_back(ok ? "ok" : e); });
  EXPECT_THAT(AIDs(copy().AskList), ElementsAre("r-2"));
  // ErrorAlreadyFriend removes the request but adds no friend: the refusal carries no entry to
  // insert, so r-1 is absent here.
  EXPECT_THAT(AIDs(copy().Friends), ElementsAre("f-new", "f-old"));
  EXPECT_THAT(errors, ElementsAre("ErrorTargetFriendFull", "ErrorAlreadyFriend"));
}

TEST_F(FriendManagerTest, AgreeingToAllTakesTheAnswersFriendsAndRecommendationsLeaveTheCopy) {
  Query();
  // f-old is left out of this answer, so its absence below shows that the friend list is replaced
  // and not extended.
  Answer("FriendHandler.AgreeAllAskGameFriend", R"({"Friends":[)" + Entry("r-1", "Dee", "2024/1/1 0:0:0") + "," +
                                                     Entry("f-new", "Bo", "2024/3/9 8:0:0") + "]}");
  friends().AgreeAllAskGameFriend(nullptr);
  EXPECT_THAT(copy().AskList, IsEmpty());
  EXPECT_THAT(AIDs(copy().Friends), ElementsAre("f-new", "r-1")) << "the answer's list, sorted";

  Answer("FriendHandler.QueryRecommendGameFriends",
         R"({"Friends":[)" + Entry("p-1", "Old", "2020/1/1 0:0:0") + "," + Entry("p-2", "New", "2024/1/1 0:0:0") +
             "]}");
  std::vector<std::string> recommended;
  friends().QueryRecommendGameFriends([&](const std::vector<GameFriendData>* list) {
    ASSERT_NE(list, nullptr);
    // Only the ids are copied out, inside the callback, so the test does not depend on how long
    // the list lives.
    recommended = AIDs(*list);
  });
  EXPECT_THAT(recommended, ElementsAre("p-2", "p-1"));
  EXPECT_THAT(AIDs(copy().Friends), ElementsAre("f-new", "r-1"));
}

TEST_F(FriendManagerTest, AFriendCodeIsNeverTheOwnOneAndItsItemsReachTheInventory) {
  // The granted item refers to static id 3001, so its row has to be loaded before the items reach
  // the inventory. The table is static and is cleared again at the end, so that it does not carry
  // over into other tests.
  ASSERT_TRUE(ItemStaticData::InitStaticData("ID,TYPE,STACK_LIMIT\n3001,16,999\n", true));
  Query();
  client->sent.clear();
  friends().InputFriendCode("", nullptr);
  // "C-1" is the code of the fixture's own player, so it is held back just like the empty one.
  friends().InputFriendCode("C-1", nullptr);
  EXPECT_THAT(Routes(), IsEmpty());

  Refuse("FriendHandler.InputFriendCode", "ErrorFriendCode", "ErrorFriendCode");
  std::string error;
  friends().InputFriendCode("X-9", [&](bool, const std::vector<ItemData>* items, const std::string& e) {
    EXPECT_EQ(items, nullptr);
    error = e;
  });
  EXPECT_EQ(error, "ErrorFriendCode");
  EXPECT_EQ(copy().FriendCode, "");

  // The refusal has to be taken away first, or it would still beat the answer scripted next.
  client->refusals.clear();
  Answer("FriendHandler.InputFriendCode", R"({"Items":[{"_id":"i-1","_StaticID":"3001","Count":2}]})");
  std::vector<std::string> granted;
  friends().InputFriendCode("X-9", [&](bool ok, const std::vector<ItemData>* items, const std::string&) {
    ASSERT_TRUE(ok);
    for (const ItemData& item : *items) granted.push_back(item.StaticID());
  });
  EXPECT_THAT(granted, ElementsAre("3001"));
  EXPECT_EQ(copy().FriendCode, "X-9");
  EXPECT_EQ(root->ItemManager->GetItemCount("3001"), 2);
  ItemStaticData::ClearStaticData();
}

TEST_F(FriendManagerTest, TheBlackListReachesTheChatOnceAndOnlyItsRemovedNameLeaves) {
  Query();
  // The chat list is now Gus, Bo, Spam. Bo is there before being black-listed, which tests that
  // the mirror adds no duplicate; Spam has no entry in the copy, which tests that foreign names
  // survive.
  ChatManager::Blacklist.push_back("Bo");
  ChatManager::Blacklist.push_back("Spam");
  Answer("FriendHandler.AddGameFriendBlack", Entry("f-new", "Bo", "2024/3/9 8:0:0"));
  friends().AddGameFriendBlack("Bo", nullptr);
  EXPECT_THAT(ChatManager::Blacklist, ElementsAre("Gus", "Bo", "Spam"));
  // The entry in the answer supplies the id f-new for the name Bo, and its later login puts it
  // before b-1.
  EXPECT_THAT(AIDs(copy().BlackList), ElementsAre("f-new", "b-1"));
  client->sent.clear();
  friends().AddGameFriendBlack("Bo", nullptr);
  EXPECT_THAT(Routes(), IsEmpty()) << "black-listed already";

  // Removal goes by id, yet the chat loses the name Bo. The entry has to be out of the copy before
  // the names are mirrored, or Bo would be added straight back.
  friends().RemoveGameFriendBlack("f-new", nullptr);
  EXPECT_THAT(ChatManager::Blacklist, ElementsAre("Gus", "Spam"));
  EXPECT_THAT(AIDs(copy().BlackList), ElementsAre("b-1"));

  // Gus is taken off first and then found missing while b-1 is still black-listed, so the name is
  // appended: Gus, Spam becomes Spam, Gus.
  friends().ProcessBlackListToChatPanel("Gus");
  EXPECT_THAT(ChatManager::Blacklist, ElementsAre("Spam", "Gus")) << "still black-listed: it comes back";
}

TEST_F(FriendManagerTest, TheStageEntryAndTheBattleEndReadTheFriendsOfTheCopy) {
  // Without a copy both readers give a plain negative result, so callers need not check for one
  // first.
  EXPECT_FALSE(friends().IsGameFriend("f-new"));
  EXPECT_THAT(friends().FriendNames(), IsEmpty());
  Query();
  EXPECT_TRUE(friends().IsGameFriend("f-new"));
  // r-1 is known to the copy, but merely as a request, and that does not make a friend.
  EXPECT_FALSE(friends().IsGameFriend("r-1"));
  EXPECT_FALSE(friends().IsGameFriend(""));
  EXPECT_THAT(friends().FriendNames(), ElementsAre("Bo", "Cy"));
  EXPECT_EQ(FriendManager::Instance(), &friends());
}

}  // namespace
