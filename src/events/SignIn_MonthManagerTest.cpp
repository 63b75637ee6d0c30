/*
 * Tests the monthly sign-in's cache and its local checks with scripted replies and a wall clock
 * set by hand. The evidence is mostly the number of requests per route, which tells an answer from
 * the cache apart from one that was asked for. Replies may take some frames, so the helpers Table
 * and RecordNow run the loop until the callback has come before they return its result.
 */
#include "engine/runtime/WallClock.h"
#include "events/SignIn_MonthManager.h"
#include "items/testing/ItemScreensFixture.h"
#include "tables/catalogue/PublicVariableStaticData.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

namespace {

// 2023-06-01 12:00 on the game clock.
constexpr std::int64_t kJuneFirst = 1'685'592'000'000;

class SignInMonthCache : public item_testing::ItemScreensTest {
 protected:
  void SetUp() override {
    ItemScreensTest::SetUp();
    // Supplies the make-up price of 50, which the balances of 1000 and 10 in the cases below lie
    // above and below.
    ASSERT_TRUE(PublicVariableStaticData::InitStaticData("VARIABLE,VALUE\nFillSignInGold,50\n", true));
  }
  void TearDown() override {
    // The map is static, so its rows would otherwise remain for later tests.
    PublicVariableStaticData::s_StaticDataMap.clear();
    ItemScreensTest::TearDown();
  }
  static SignIn_MonthManager& Manager() { return *GameControl::Instance()->AccountManager->SignIn_MonthManager; }
  std::shared_ptr<SignInTable_Month> Table() {
    std::shared_ptr<SignInTable_Month> table;
    bool answered = false;
    Manager().QueryTable([&](std::shared_ptr<SignInTable_Month> t) {
      table = t;
      answered = true;
    });
    // The callback writes to locals of this function, so it has to run before the return; giving
    // up the wait fails the test.
    EXPECT_TRUE(Until([&] { return answered; }));
    return table;
  }
  std::shared_ptr<SignInRecord_Month> RecordNow() {
    std::shared_ptr<SignInRecord_Month> record;
    bool answered = false;
    Manager().QueryRecord([&](std::shared_ptr<SignInRecord_Month> r) {
      record = r;
      answered = true;
    });
    EXPECT_TRUE(Until([&] { return answered; }));
    return record;
  }
};

TEST_F(SignInMonthCache, TheTableIsAskedAgainInANewMonthTheRecordIsNot) {
  Reply("SignIn_MonthHandler.QueryTable", R"({"Month":5,"Rewards":[{"Day":1,"ItemID":"1","Count":1}]})");
  Reply("SignIn_MonthHandler.QueryRecord", R"({"RewardTimes":3})");
  // Two days before 1 June 12:00 is 30 May 12:00, so the clock's month matches the table's Month
  // of 5.
  engine::WallClock::Set(engine::SysMillis(std::chrono::milliseconds(kJuneFirst - 2LL * 24 * 3600 * 1000)));
  ASSERT_TRUE(Table());
  ASSERT_TRUE(Table());
  ASSERT_TRUE(RecordNow());
  EXPECT_EQ(http->Routes("SignIn_MonthHandler.QueryTable").size(), 1u) << "May's table serves May";

  engine::WallClock::Set(engine::SysMillis(std::chrono::milliseconds(kJuneFirst)));
  Refuse("SignIn_MonthHandler.QueryTable", "Error NoData");
  // The May table no longer fits the clock, so the server is asked and refuses; the caller gets
  // null although the old table is still held.
  EXPECT_FALSE(Table()) << "a failure answers null";
  ASSERT_TRUE(Manager().Table) << "and keeps the cache";
  EXPECT_EQ(Manager().Table->Month, 5);
  EXPECT_TRUE(RecordNow());
  EXPECT_EQ(http->Routes("SignIn_MonthHandler.QueryTable").size(), 2u);
  EXPECT_EQ(http->Routes("SignIn_MonthHandler.QueryRecord").size(), 1u) << "the record is kept across the month";

  Manager().ClearCache();
  EXPECT_FALSE(Manager().Table);
  EXPECT_FALSE(Manager().Record);
}

TEST_F(SignInMonthCache, ClaimsAnswerNullAtOnceWithoutTheirPreconditions) {
  engine::WallClock::Set(engine::SysMillis(std::chrono::milliseconds(kJuneFirst)));
  struct Case {
    const char* name;
    const char* record;
    int gold;
    // These two say whether a request is expected to go out, not whether it is granted: the server
    // refuses both in each case.
    bool claim;
    bool makeUp;
  };
  // The clock stands on 1 June and the table has 2 rows. A last claim on 31 May leaves today open,
  // so just the claim is sent; one on 1 June allows just the make-up, if 1 of 2 rows is taken and
  // the balance covers the price. With 2 of 2 taken, neither goes out.
  const Case cases[] = {
      {"nothing cached", nullptr, 1000, false, false},
      {"today open", R"({"RewardTimes":0,"LastRewardTime":"2023/5/31 12:0:0"})", 1000, true, false},
      {"today claimed", R"({"RewardTimes":1,"LastRewardTime":"2023/6/1 8:0:0"})", 1000, false, true},
      {"too few diamonds", R"({"RewardTimes":1,"LastRewardTime":"2023/6/1 8:0:0"})", 10, false, false},
      {"every row taken", R"({"RewardTimes":2,"LastRewardTime":"2023/6/1 8:0:0"})", 1000, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Otherwise the previous case's table and record would answer the queries, and the new replies
    // would go unused.
    Manager().ClearCache();
    http->sent.clear();
    Account().Info->SetGold(c.gold);
    if (c.record) {
      Reply("SignIn_MonthHandler.QueryTable", R"({"Month":6,"Rewards":[{"Day":1},{"Day":2}]})");
      Reply("SignIn_MonthHandler.QueryRecord", c.record);
      ASSERT_TRUE(Table());
      ASSERT_TRUE(RecordNow());
    }
    // Refusals leave the record and the balance as they were, so the claim cannot change what the
    // make-up after it is checked against.
    Refuse("SignIn_MonthHandler.Receive", "Error Received");
    Refuse("SignIn_MonthHandler.FillSignInReward", "Error Receive Limit");
    bool answered = false;
    Manager().ReciveReward([&](std::shared_ptr<SignInRecord_Month_ReceiveResult> r) {
      EXPECT_FALSE(r);
      answered = true;
    });
    Manager().FillSignInReward([&](const std::vector<ItemData>* items) { EXPECT_FALSE(items); });
    // A request that must not go out cannot be waited for, so a few frames pass before the routes
    // are counted.
    Frames(3);
    EXPECT_TRUE(answered);
    EXPECT_EQ(http->Routes("SignIn_MonthHandler.Receive").size(), c.claim ? 1u : 0u);
    EXPECT_EQ(http->Routes("SignIn_MonthHandler.FillSignInReward").size(), c.makeUp ? 1u : 0u);
    EXPECT_EQ(Account().Info->Gold(), c.gold) << "a refusal charges nothing";
  }
}

}  // namespace
