/*
 * Checks the month-card day counts and stacking limit against fixed times in March 2024. The
 * fixture loads a 30-day period and a 60-day maximum before each test, and the expected numbers
 * follow from those two values. Every call passes its own time, so the results don't depend on the
 * clock.
 */
#include "events/model/MonthCardData.h"

#include "tables/catalogue/PublicVariableStaticData.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

class MonthCardDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The true forces a reload, so rows left by another test cannot stand in for these values.
    ASSERT_TRUE(PublicVariableStaticData::InitStaticData("VARIABLE,VALUE\nMonthCardDays,30\nMonthCardMaxDays,60\n", true));
  }
  // The map is static and outlives the fixture, so it is emptied for whichever test runs next.
  void TearDown() override { PublicVariableStaticData::s_StaticDataMap.clear(); }

  static DateTime At(int day, int hour, int minute = 0) { return *DateTime::TryCreate(2024, 3, day, hour, minute); }
};

TEST_F(MonthCardDataTest, TheNormalCardCountsWholeCalendarDaysFromItsActivation) {
  const DateTime now = At(31, 10);
  // Activation on March 2 plus 30 days ends on April 1, one day after now, whatever the hour.
  // March 1 ends on March 31, today, so 0. The minimum date lies far in the past and shows the
  // floor at 0.
  const struct {
    DateTime activated;
    int days;
  } cases[] = {
      {At(31, 0), 30},  {At(31, 23, 59), 30}, {At(2, 0), 1}, {At(2, 23, 59), 1}, {At(1, 23, 59), 0},
      {DateTime::MinValue(), 0},
  };
  for (const auto& c : cases) {
    MonthCardData card;
    card.MonthCardActiveTime = c.activated;
    EXPECT_EQ(card.GetActivityDays(MonthCardType::MonthCard_Normal, now), c.days) << c.activated.Day();
  }
}

TEST_F(MonthCardDataTest, LevelCardsEndOnTheirDayAndStackUpToTheMaximum) {
  const DateTime now = At(10, 10);
  MonthCardData card;
  EXPECT_EQ(card.GetActivityDays(MonthCardType::MonthCard_IAP_Lv1, now), 0) << "a new record";
  EXPECT_EQ(card.GetActivityDays(MonthCardType::MonthCard_AllLife, now), 9999);
  card.MonthCard_IAP_Lv1_EndTime = At(10, 23);
  EXPECT_EQ(card.GetActivityDays(MonthCardType::MonthCard_IAP_Lv1, now), 0) << "ends later today";
  card.MonthCard_IAP_Lv1_EndTime = At(11, 1);
  EXPECT_EQ(card.GetActivityDays(MonthCardType::MonthCard_IAP_Lv1, now), 1);

  card.MonthCard_IAP_Lv2_EndTime = now + std::chrono::days(30);
  EXPECT_FALSE(card.IsMonthCardDayLimit(MonthCardType::MonthCard_IAP_Lv2, now)) << "30 + 30 is not past 60";
  card.MonthCard_IAP_Lv2_EndTime = now + std::chrono::days(31);
  EXPECT_TRUE(card.IsMonthCardDayLimit(MonthCardType::MonthCard_IAP_Lv2, now));
  // This leaves 40 + 30 = 70 days, well past 60, so the false result comes from the card type
  // alone.
  card.MonthCardActiveTime = now + std::chrono::days(40);
  EXPECT_FALSE(card.IsMonthCardDayLimit(MonthCardType::MonthCard_Normal, now)) << "only the level cards stack";
}

}  // namespace
