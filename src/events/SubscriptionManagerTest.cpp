/*
 * Checks the 30-day rule of a subscription level on fixed dates, then the manager's query against
 * canned server answers. The fixture's Answer and Refuse set what the next request gets, Query
 * runs one request and flattens the callback's arguments into a pair, and the tests then read the
 * record the manager kept.
 */
#include "events/SubscriptionManager.h"

#include "events/testing/EventsFixture.h"
#include "foundation/core/TimeHelper.h"
#include "net/WWWError.h"
#include "tables/catalogue/PublicVariableStaticData.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace {

using events_testing::EventsTest;

TEST(SubscriptionData, ALevelIsActiveThroughItsThirtiethDayAndLapsedAfter) {
  const DateTime now(2024, 3, 10, 12, 0, 0);
  // The smallest step of the clock, used to land just past the 30-day limit, which itself still
  // counts as active.
  const DateTime::Ticks tick(1);
  const struct {
    const char* what;
    bool taken;
    DateTime time;
    bool active;
    bool lapsed;
  } cases[] = {
      {"recorded now", true, now, true, false},
      {"exactly 30 days ago", true, now - std::chrono::days(30), true, false},
      {"one tick more", true, now - std::chrono::days(30) - tick, false, true},
      {"not taken, recent", false, now, false, false},
      {"not taken, long ago", false, now - std::chrono::days(90), false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SubscriptionData::Have(c.taken, c.time, now), c.active) << c.what;
    EXPECT_EQ(SubscriptionData::Lapsed(c.taken, c.time, now), c.lapsed) << c.what;
  }
  // Days left count calendar days with the month card's length.
  EXPECT_EQ(SubscriptionData::DaysLeft(now - std::chrono::hours(36), now, 30), 29) << "a calendar day back";
  // 45 days back would leave 30 - 45 = -15, which is raised to 0.
  EXPECT_EQ(SubscriptionData::DaysLeft(now - std::chrono::days(45), now, 30), 0) << "never below 0";
  // The last calendar day lies 2913104 days after 10 March 2024; with the card's 30 days that
  // makes 2913134.
  EXPECT_EQ(SubscriptionData::DaysLeft(DateTime::MaxValue(), now, 30), 2913134) << "no overflow past the calendar";
}

class SubscriptionManagerTest : public EventsTest {
 protected:
  void TearDown() override {
    // The table is static, so rows loaded by one test would otherwise still be there for the next.
    PublicVariableStaticData::s_StaticDataMap.clear();
    EventsTest::TearDown();
  }
  SubscriptionManager& manager() { return *root->SubscriptionManager; }
  // The callback's error id ("" for none) and whether it got a record.
  std::pair<std::string, bool> Query() {
    // The start value tells a callback that never ran from one that ran without an error. The
    // lambda writes to this local by reference, so the answer has to come before the request call
    // returns.
    std::pair<std::string, bool> got{"<not called>", false};
    manager().QuerySubscriptionData([&](const WWWError* inError, const SubscriptionData* inData) {
      got = {inError ? inError->ID : "", inData != nullptr};
    });
    return got;
  }
};

TEST_F(SubscriptionManagerTest, EveryQueryAsksAndAnErrorKeepsTheRecord) {
  EXPECT_FALSE(manager().HaveSubscription_1()) << "nothing before the first answer";
  Answer("SubscriptionHandler.QuerySubscription",
         R"({"_id":"s1","AID":"acc-1","BuySubscription_1":true,"BuySubscriptionTime_1":"2024/3/9 12:0:0",
             "BuySubscription_3":true,"BuySubscriptionTime_3":"2024/2/1 0:0:0"})");
  EXPECT_EQ(Query(), std::make_pair(std::string(), true));
  ASSERT_TRUE(manager().SubscriptionData.has_value());
  EXPECT_TRUE(manager().HaveSubscription_1());
  EXPECT_FALSE(manager().HaveSubscription_3()) << "recorded more than 30 days ago";
  // A level needs deleting when it was taken and its term has passed. The reply has no flag for
  // level 2, so that one counts as not taken.
  EXPECT_TRUE(manager().SubscriptionData->NeedDelete_Lv3());
  EXPECT_FALSE(manager().SubscriptionData->NeedDelete_Lv2()) << "level 2 was never taken";
  EXPECT_EQ(manager().SubscriptionData->BuySubscriptionTime_2, TimeHelper::NowTime()) << "a missing date is now";
  // GetDays takes the card's length from this table. Level 1 is one calendar day old, so 30 - 1 =
  // 29 days are left; level 3 is past its 30 days and stops at 0.
  ASSERT_TRUE(PublicVariableStaticData::InitStaticData("VARIABLE,VALUE\nMonthCardDays,30\n", true));
  EXPECT_EQ(manager().SubscriptionData->GetDays_Lv1(), 29);
  EXPECT_EQ(manager().SubscriptionData->GetDays_Lv3(), 0);

  Refuse("SubscriptionHandler.QuerySubscription");
  EXPECT_EQ(Query(), std::make_pair(std::string("Error NoData"), false));
  EXPECT_EQ(Sent("SubscriptionHandler.QuerySubscription"), 2u) << "no cache answers";
  EXPECT_TRUE(manager().HaveSubscription_1()) << "the kept record stays";
}

}  // namespace
