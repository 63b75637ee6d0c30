/*
 * Checks when the helper manager answers from memory and when it asks the server, by counting the
 * requests sent per route. The fixture's clock is moved by hand to age the held record, and the
 * canned replies are exchanged between calls. Failure cases first fill the cache, then make sure
 * that the next call cannot be answered from it.
 */
#include "social/FriendFightHelpManager.h"

#include "engine/runtime/WallClock.h"
#include "social/testing/SocialFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace std::chrono;
using ::testing::ElementsAre;

constexpr const char* kQueryData = "FriendFightHelpHandler.QueryData";
constexpr const char* kQueryHelper = "FriendFightHelpHandler.QueryFriendHelper";

// The clock stands on day 70 of 2024. Friends "f-1" and "f-2" lend heroes
// "h-1" and "h-2".
class FriendFightHelpManagerTest : public social_testing::SocialTest {
 protected:
  void SetUp() override {
    SocialTest::SetUp();
    Answer(kQueryHelper, R"({"List":[
        {"FightAccountData":{"Info":{"_id":"f-1","Name":"Bo"},"RoleMap":{"3":{"_id":"h-1","StaticID":"3"}}}},
        {"FightAccountData":{"Info":{"_id":"f-2","Name":"Cy"},"RoleMap":{"4":{"_id":"h-2","StaticID":"4"}}}}]})");
  }
  FriendFightHelpManager& helpers() { return *root->FriendFightHelpManager; }

  // Changes only what the server will answer next; the manager keeps its held record until it asks
  // again.
  void UseRecord(int inDay, std::vector<std::string> inUsed = {}) {
    boost::json::array used(inUsed.begin(), inUsed.end());
    client->replies[kQueryData] = {{"_id", "u-1"}, {"Day", inDay}, {"UsedAIDs", used}};
  }
  // What QueryFriendHelpData handed over: the day, or -1 for null.
  int HelpDataDay() {
    std::optional<int> day;
    helpers().QueryFriendHelpData([&](const FriendFightHelpData* data) { day = data ? data->Day : -1; });
    // The callback has to have run by now. The fallback of -2 keeps a missing answer apart from
    // -1, which stands for a null one.
    EXPECT_TRUE(day.has_value()) << "no answer";
    return day.value_or(-2);
  }
  // The lenders QueryFriendHelper handed over; {"null"} for null.
  std::vector<std::string> Lenders() {
    std::vector<std::string> lenders;
    helpers().QueryFriendHelper([&](const GameFriendFightDataList* list) {
      if (!list) lenders.push_back("null");
      else
        for (const GameFriendFightData& helper : list->List) lenders.push_back(helper.FightAccountData.ID());
    });
    return lenders;
  }
  size_t Sent(const char* inRoute) const { return client->Routes(inRoute).size(); }
  void Advance(hours inBy) { engine::WallClock::Set(engine::WallClock::UtcNow() + inBy); }
};

TEST_F(FriendFightHelpManagerTest, TodaysUseIsServedFromTheCacheOnTheDateItWasTaken) {
  UseRecord(70);
  EXPECT_EQ(HelpDataDay(), 70);
  EXPECT_EQ(HelpDataDay(), 70);
  EXPECT_EQ(Sent(kQueryData), 1u) << "today's record served from the cache";
  EXPECT_EQ(LastBody(kQueryData), Json(R"({"AID":"acc-1","DBID":"1"})")) << "what the request layer adds";

  // Moving on by a day makes the held record stale, so the new reply with day 71 is fetched.
  Advance(hours(24));
  UseRecord(71);
  EXPECT_EQ(HelpDataDay(), 71);
  EXPECT_EQ(Sent(kQueryData), 2u) << "yesterday's record is asked for anew";
}

// The record names a day of the year only: the same day a year on is not
// today's use.
TEST_F(FriendFightHelpManagerTest, TheSameDayOfTheYearAYearLaterIsAskedForAgain) {
  UseRecord(70);
  HelpDataDay();
  // Day 70 is 10 March in the leap year 2024 but 11 March in 2025, which is 366 days later. The
  // day number matches again while the date does not.
  Advance(hours(24 * 366));
  ASSERT_EQ(TimeHelper::NowTime().DayOfYear(), 70);
  HelpDataDay();
  EXPECT_EQ(Sent(kQueryData), 2u);
}

TEST_F(FriendFightHelpManagerTest, TheHelpersServeUntilOneOfTheirLendersIsUsedToday) {
  EXPECT_THAT(Lenders(), ElementsAre("f-1", "f-2"));
  EXPECT_THAT(Lenders(), ElementsAre("f-1", "f-2"));
  EXPECT_EQ(Sent(kQueryHelper), 2u) << "no use record yet: asked each time";

  // "f-9" is not among the lenders "f-1" and "f-2", so the held list stays usable and the request
  // count remains at 2.
  UseRecord(70, {"f-9"});
  HelpDataDay();
  EXPECT_THAT(Lenders(), ElementsAre("f-1", "f-2"));
  EXPECT_EQ(Sent(kQueryHelper), 2u) << "no held lender used today";

  FriendFightHelpData afterStage;
  afterStage.UsedAIDs = {"f-2"};
  helpers().SetFriendFightHelpData(afterStage);
  Lenders();
  EXPECT_EQ(Sent(kQueryHelper), 3u) << "a stage result used one of them";
}

TEST_F(FriendFightHelpManagerTest, AFailedQueryGivesNullAndKeepsTheCache) {
  // "f-2" is one of the held lenders, so the list may not be served from memory and the refused
  // request below is really sent. With any other name the cache would answer.
  UseRecord(70, {"f-2"});
  HelpDataDay();
  Lenders();
  Refuse(kQueryHelper, "E0001", "no network");
  EXPECT_THAT(Lenders(), ElementsAre("null"));
  ASSERT_TRUE(helpers().GameFriendFightDataList);
  EXPECT_EQ(helpers().GameFriendFightDataList->List.size(), 2u);
  EXPECT_EQ(log->Count("FriendFightHelpHandler.QueryFriendHelper failed: E0001_no network"), 1);

  // On the same day the held record would be returned without a request, and the refusal would
  // never be met.
  Advance(hours(24));
  Refuse(kQueryData, "E0001", "no network");
  EXPECT_EQ(HelpDataDay(), -1);
  ASSERT_TRUE(helpers().FriendFightHelpData());
  EXPECT_EQ(helpers().FriendFightHelpData()->Day, 70);
}

TEST_F(FriendFightHelpManagerTest, ALentHeroLeadsToItsLendersAccount) {
  RoleData hero;
  hero._id = "h-2";
  EXPECT_EQ(helpers().FindLenderAccount(hero), nullptr) << "no helpers asked for yet";
  Lenders();
  const AccountData* lender = helpers().FindLenderAccount(hero);
  ASSERT_NE(lender, nullptr);
  EXPECT_EQ(lender->ID(), "f-2");
  // A hero that no held helper has leads to no account.
  hero._id = "own";
  EXPECT_EQ(helpers().FindLenderAccount(hero), nullptr);
  EXPECT_EQ(FriendFightHelpManager::Instance(), &helpers());
}

}  // namespace
