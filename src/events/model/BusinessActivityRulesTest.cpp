/*
 * Checks the event time window, the seen flags and the new-account window at and around their
 * limits. The window cases are laid around the fixed time kNow, so they do not depend on the real
 * clock. The flag and account tests run on the engine fixture, and the account test loads its day
 * limit from a small table text.
 */
#include "events/model/BaseBusinessActivityTable.h"
#include "events/model/BusinessActivityRules.h"

#include "engine/testing/EngineFixture.h"
#include "startup/model/AccountData.h"
#include "tables/catalogue/PublicVariableStaticData.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

constexpr DateTime::Ticks Seconds(std::int64_t n) { return DateTime::Ticks(n * DateTime::kTicksPerSecond); }
constexpr DateTime::Ticks Hours(std::int64_t n) { return Seconds(n * 3600); }

const DateTime kNow = *DateTime::TryCreate(2024, 3, 10, 12, 0, 0);

TEST(BaseBusinessActivityTable, TheWindowIsOpenStrictlyBetweenItsDates) {
  const DateTime min = DateTime::MinValue();
  struct Case {
    DateTime start;
    DateTime end;
    bool open;
  };
  // Both dates are excluded: the second case ends exactly at kNow, the third starts there, and
  // both are closed. A start at the minimum date sets no lower limit in practice.
  for (const Case& c : {Case{min, kNow + Seconds(1), true}, Case{min, kNow, false}, Case{kNow, kNow + Hours(1), false},
                        Case{min, min, false}, Case{kNow - Seconds(1), kNow + Seconds(1), true},
                        Case{kNow + Seconds(1), kNow + Hours(1), false}}) {
    BaseBusinessActivityTable table;
    table.StartTime = c.start;
    table.EndTime = c.end;
    EXPECT_EQ(table.CheckTime(kNow), c.open) << c.start.ticks() << " .. " << c.end.ticks();
  }
}

class BusinessActivityRulesTest : public engine::testing::EngineTest {
 protected:
  // The variable table is static and outlives the test, so its rows would otherwise carry over
  // into the next one.
  void TearDown() override {
    PublicVariableStaticData::s_StaticDataMap.clear();
    EngineTest::TearDown();
  }
};

TEST_F(BusinessActivityRulesTest, ASeenFlagBelongsToOneEndDate) {
  const DateTime end = *DateTime::TryCreate(2024, 3, 17, 23, 59, 0);
  // Has to run before SetSeen, since it shows that a missing flag reads as unseen.
  EXPECT_FALSE(BusinessActivityRules::IsSeen("130", end));
  BusinessActivityRules::SetSeen("130", end);
  EXPECT_TRUE(BusinessActivityRules::IsSeen("130", end));
  EXPECT_TRUE(BusinessActivityRules::IsSeen("130", *DateTime::TryCreate(2024, 3, 17, 8, 0, 0)))
      << "a run ending on the same day shares the flag";
  EXPECT_FALSE(BusinessActivityRules::IsSeen("130", *DateTime::TryCreate(2024, 3, 24, 23, 59, 0)))
      << "a run with another end date is unseen";
  EXPECT_FALSE(BusinessActivityRules::IsSeen("131", end)) << "each event has its own flag";
  // The id and the date are joined without a separator, and month and day are not padded.
  EXPECT_EQ(BusinessActivityRules::SeenFlagKey("130", end), "1302024/3/17");
}

TEST_F(BusinessActivityRulesTest, TheNewAccountWindowCountsWholeDays) {
  ASSERT_TRUE(PublicVariableStaticData::InitStaticData("VARIABLE,VALUE,SValue\nCostGoldRewardDays,3,\n", true));
  AccountInfo account;
  struct Case {
    DateTime::Ticks age;
    bool isNew;
  };
  // The third age is 77 hours, which truncates to 3 days and still meets the limit of 3; 96 hours
  // is the first whole day past it.
  for (const Case& c : {Case{Hours(0), true}, Case{Hours(3 * 24), true}, Case{Hours(3 * 24 + 5), true},
                        Case{Hours(4 * 24), false}, Case{Hours(10 * 24), false}}) {
    account.CreateTime = kNow - c.age;
    EXPECT_EQ(BusinessActivityRules::IsInNewAccountWindow(account, kNow), c.isNew) << c.age.count();
  }
}

}  // namespace
