/*
 * Turns a waiting step's unlock time into the minutes and bar fill shown.
 */
#include "events/model/OnlineRewardData.h"

#include <algorithm>

int OnlineRewardRules::MinutesLeft(DateTime inStepEndTime, DateTime inNow) {
  // Division drops part minutes: 119 s gives 1, while 30 s gives 0, which the next line raises to
  // 1.
  const int64_t minutes = (inStepEndTime - inNow).count() / (60 * DateTime::kTicksPerSecond);
  return static_cast<int>(std::max<int64_t>(minutes, 1));
}

float OnlineRewardRules::BarFill(int inMinutesLeft, int inWaitTime) {
  if (inWaitTime == 0) return 1.0f;
  return static_cast<float>(inMinutesLeft) / static_cast<float>(inWaitTime);
}
