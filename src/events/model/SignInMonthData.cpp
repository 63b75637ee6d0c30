/*
 * Answers two questions about the player's month: whether today's reward is already claimed,
 * judged on the game clock with the activities' shifted day boundary, and what the next make-up
 * costs.
 */
#include "events/model/SignInMonthData.h"

#include "events/model/ActivityData.h"
#include "foundation/core/TimeHelper.h"
#include "tables/catalogue/PublicVariableStaticData.h"

bool SignInRecord_Month::IsRewardedToday() const {
  return SignInDays::IsTheSameDay(LastRewardTime, TimeHelper::NowTime(), ActivityData::TimeShift);
}

int32_t SignInRecord_Month::FillSignCost(int32_t inFillSignInGold, int32_t inIncreaseCost, int32_t inFillSignTimes) {
  // The price grows in a straight line: base 20, step 10 and 3 make-ups done give 20 + 10 * 3 =
  // 50, and the first make-up costs the base alone.
  return inFillSignInGold + inIncreaseCost * inFillSignTimes;
}

int32_t SignInRecord_Month::FillSignCost() const {
  return FillSignCost(PublicVariableStaticData::FillSignInGold(), PublicVariableStaticData::SignInMonthFillIncreaseCost(),
                      FillSignTimes);
}
