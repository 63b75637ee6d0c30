/*
 * Checks gifts to social friends, the friend query and the invite rewards against scripted
 * answers. Tests put friends straight into the account's list, call the manager, and then compare
 * the requests sent, the list left behind and the quest progress written to the log. Several cases
 * expect no request at all, and they end in two ways: a gift that is not due still reports
 * success, while a reward that cannot be claimed stays silent. The reward tables are static, so
 * they are emptied again after each test.
 */
#include "social/FriendManager.h"

#include "items/ItemManager.h"
#include "items/model/ItemData.h"
#include "sdk/model/FBInviteRewardStaticData.h"
#include "social/model/GFInviteRewardStaticData.h"
#include "social/testing/SocialFixture.h"
#include "startup/model/SocialInfo.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The game clock stands at 2024-03-10 12:00 (the social fixture's).
class SocialFriendGiftsTest : public social_testing::SocialTest {
 protected:
  void SetUp() override {
    SocialTest::SetUp();
    // The linked social account has to exist before its fields are set. The failed query test
    // expects both values to be gone afterwards.
    root->AccountData->Info->SocialInfo = SocialInfo{};
    root->AccountData->Info->SocialInfo->FBID = "fb-me";
    root->AccountData->Info->SocialInfo->FBName = "Me";
  }
  void TearDown() override {
    // A header without rows leaves a loaded but empty table, so no reward row carries over to the
    // next test.
    Game::GFInviteRewardStaticData::InitStaticData("InviteCount,ItemID,ItemCount\n", true);
    Game::FBInviteRewardStaticData::InitStaticData("InviteCount,ItemID,ItemCount\n", true);
    SocialTest::TearDown();
  }

  FriendManager& friends() { return *root->FriendManager; }
  std::vector<FriendData>& social() { return root->AccountData->Friends; }

  // Builds a list entry from a gift time written as in the server's answers, with fields that are
  // not padded: "2024/3/9 23:0:0" becomes 9 March 2024, 23:00. The name "@NoAccount" makes a
  // friend without a game account.
  static FriendData Friend(std::string fbid, std::string lastGift, std::string name = "Bo") {
    FriendData entry;
    entry.AID = "a-" + fbid;
    entry.Name = std::move(name);
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, sec = 0;
    std::sscanf(lastGift.c_str(), "%d/%d/%d %d:%d:%d", &y, &mo, &d, &h, &mi, &sec);
    entry.FriendInfo = FriendInfo{fbid, "FB " + fbid, DateTime(y, mo, d, h, mi, sec)};
    return entry;
  }
  // Counts the log lines that report exactly this number of gifts, so QuestReports(2) does not
  // match a report of 1.
  int QuestReports(int inCount) const {
    return log->Count("[QuestManager] progress SendEnergy " + std::to_string(inCount) + " 0");
  }
};

TEST_F(SocialFriendGiftsTest, TheGiftDayComparesWholeGameClockDates) {
  struct Case {
    const char* lastGift;
    bool giftedToday;
  };
  // Each false case defeats a shortcut. 9 March 23:59:59 is just over 12 hours ago, so a 24-hour
  // window would be wrong. 10 March 2023 has the same month and day. 11 March 2023 is day 70 of
  // its year, as 10 March is in the leap year 2024, so comparing the day of the year would be
  // wrong too.
  for (const Case& c : {Case{"2024/3/10 0:0:0", true}, Case{"2024/3/10 11:59:59", true},
                        Case{"2024/3/9 23:59:59", false}, Case{"2023/3/10 12:0:0", false},
                        Case{"2023/3/11 12:0:0", false}}) {
    SCOPED_TRACE(c.lastGift);
    EXPECT_EQ(FriendManager::IsGiftedToday(Friend("1", c.lastGift)), c.giftedToday);
  }
}

TEST_F(SocialFriendGiftsTest, AGiftThatIsNotDueSucceedsWithoutARequest) {
  social() = {Friend("1", "2024/3/10 8:0:0")};
  std::vector<bool> answers;
  friends().SendGift("1", [&](bool ok) { answers.push_back(ok); });
  // A friend who is not in the list counts as nothing to do, not as a failure.
  friends().SendGift("missing", [&](bool ok) { answers.push_back(ok); });
  social().push_back(Friend("2", "2024/3/1 8:0:0", "@NoAccount"));
  friends().SendAllGift([&](bool ok) { answers.push_back(ok); });
  EXPECT_THAT(answers, ElementsAre(true, true, true));
  EXPECT_THAT(Routes(), IsEmpty()) << "the only due friend has no game account";
}

TEST_F(SocialFriendGiftsTest, AGiftToAFriendGiftedYesterdayIsSentAndTheQuestsCountEveryGiftOfToday) {
  // One friend gifted today, one yesterday and one earlier. The answer moves friend 2 to today, so
  // two of the three count for the quest report.
  social() = {Friend("1", "2024/3/10 8:0:0"), Friend("2", "2024/3/9 23:0:0"), Friend("3", "2024/3/1 0:0:0")};
  Answer("FriendHandler.SendGift", R"({"FBID":"2","FBName":"FB 2","LastGift":"2024/3/10 12:0:0"})");
  bool answer = false;
  friends().SendGift("2", [&](bool ok) { answer = ok; });
  EXPECT_TRUE(answer);
  // Compared as text because the order of the keys matters here, which comparing objects would not
  // show.
  EXPECT_EQ(boost::json::serialize(LastBody("FriendHandler.SendGift")), R"({"AID":"acc-1","FBID":"2","DBID":"1"})");
  EXPECT_TRUE(FriendManager::IsGiftedToday(social()[1]));
  EXPECT_EQ(QuestReports(2), 1) << "the earlier gift of today and the new one";
}

TEST_F(SocialFriendGiftsTest, AGiftToAllReplacesTheListAndReportsTheGiftedOfTheNewList) {
  social() = {Friend("1", "2024/3/9 8:0:0")};
  // Friends 1 and 4 carry a gift of 10 March and friend 5 one of 2 March, so the report is 2.
  // Friend 4 was not in the old list, which shows that the new one is counted.
  Answer("FriendHandler.SendAllGift",
         R"({"Friends":[{"Name":"Bo","FriendInfo":{"FBID":"1","LastGift":"2024/3/10 12:0:0"}},)"
         R"({"Name":"Cy","FriendInfo":{"FBID":"4","LastGift":"2024/3/10 9:0:0"}},)"
         R"({"Name":"@NoAccount","FriendInfo":{"FBID":"5","LastGift":"2024/3/2 9:0:0"}}]})");
  bool answer = false;
  friends().SendAllGift([&](bool ok) { answer = ok; });
  EXPECT_TRUE(answer);
  ASSERT_EQ(social().size(), 3u);
  EXPECT_EQ(social()[1].FriendInfo->FBID, "4");
  EXPECT_EQ(QuestReports(2), 1);
}

TEST_F(SocialFriendGiftsTest, ARefusedGiftChangesNothingAndReportsNoProgress) {
  social() = {Friend("1", "2024/3/9 8:0:0")};
  Refuse("FriendHandler.SendGift", "FriendError", "ErrorSendGift");
  std::optional<bool> answer;
  friends().SendGift("1", [&](bool ok) { answer = ok; });
  EXPECT_EQ(answer, false);
  EXPECT_FALSE(FriendManager::IsGiftedToday(social()[0]));
  // Searches without a number, so a report of any count would be found.
  EXPECT_EQ(log->Count("progress SendEnergy"), 0);
}

TEST_F(SocialFriendGiftsTest, AFailedFriendQueryKeepsTheFriendsAndDropsTheSocialLink) {
  social() = {Friend("1", "2024/3/9 8:0:0")};
  FriendDBData record;
  record._id = "fb-me";
  Refuse("FriendHandler.QueryFriends", "Error", "NoFB");
  std::optional<bool> answer;
  friends().QueryFriendList(record, [&](bool ok) { answer = ok; });
  EXPECT_EQ(answer, false);
  ASSERT_EQ(social().size(), 1u);
  EXPECT_EQ(root->AccountData->Info->FBID(), "");
  EXPECT_EQ(root->AccountData->Info->FBName(), "");
  EXPECT_EQ(LastBody("FriendHandler.QueryFriends").at("_id").as_string(), "fb-me");

  client->refusals.clear();
  Answer("FriendHandler.QueryFriends", R"({"Friends":[{"Name":"Dee","FriendInfo":{"FBID":"9"}}]})");
  // A success replaces the whole list: Dee stands in place of the friend who survived the refusal.
  friends().QueryFriendList(record, [&](bool ok) { answer = ok; });
  EXPECT_EQ(answer, true);
  ASSERT_EQ(social().size(), 1u);
  EXPECT_EQ(social()[0].Name, "Dee");
}

TEST_F(SocialFriendGiftsTest, FriendCodeRewardsAreSilentWithoutDataRowOrWhenClaimedAndAddedOnceOnSuccess) {
  Game::GFInviteRewardStaticData::InitStaticData("InviteCount,ItemID,ItemCount\n0,3001,1\n3,50,20\n", true);
  int calls = 0;
  // Step 3 has a table row, but the friend data has not been queried, and that alone stops the
  // claim without a callback.
  friends().GFInviteReward(3, [&](bool, const std::vector<ItemData>*) { ++calls; });
  EXPECT_THAT(Routes(), IsEmpty()) << "no friend data yet";

  friends().GameFriendData = NetGameFriendData{};
  friends().GameFriendData->InviteRewards = {5};
  friends().GFInviteReward(4, [&](bool, const std::vector<ItemData>*) { ++calls; });
  friends().GFInviteReward(5, [&](bool, const std::vector<ItemData>*) { ++calls; });
  EXPECT_THAT(Routes(), IsEmpty()) << "no row for 4; 5 is claimed";
  EXPECT_EQ(calls, 0);

  // An empty item list is still a success and reaches the callback as a list, not as null.
  Answer("FriendHandler.GFInviteReward", R"({"Items":[]})");
  bool ok = false;
  friends().GFInviteReward(3, [&](bool inOk, const std::vector<ItemData>* items) {
    ok = inOk && items != nullptr;
  });
  EXPECT_TRUE(ok);
  EXPECT_EQ(LastBody("FriendHandler.GFInviteReward").at("InviteCount").as_int64(), 3);
  // The client adds the claimed step itself. That entry is what stops the repeated claim below
  // before a request is sent.
  EXPECT_THAT(friends().GameFriendData->InviteRewards, ElementsAre(5, 3));
  friends().GFInviteReward(3, nullptr);
  EXPECT_EQ(Routes().size(), 1u) << "claimed now";
}

TEST_F(SocialFriendGiftsTest, TheSocialInviteRewardNeedsOnlyItsTableRow) {
  Game::FBInviteRewardStaticData::InitStaticData("InviteCount,ItemID,ItemCount\n5,3001,1\n", true);
  int calls = 0;
  friends().InviteReward(3, [&](bool, const std::vector<ItemData>*) { ++calls; });
  EXPECT_THAT(Routes(), IsEmpty());
  Refuse("FriendHandler.InviteReward", "Error", "Not enough");
  std::optional<bool> answer;
  // Step 5 has a row, so the request goes out although no friend data was set; whether enough
  // friends were invited is left to the server's answer.
  friends().InviteReward(5, [&](bool ok, const std::vector<ItemData>* items) {
    answer = ok;
    EXPECT_EQ(items, nullptr);
  });
  EXPECT_EQ(answer, false);
  EXPECT_EQ(calls, 0);
}

}  // namespace
