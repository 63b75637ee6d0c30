/*
 * Adds each report to its second, sums the window ending there, and keeps the best sum until the
 * target is met.
 */
#include "battle/model/TimeCondition.h"

#include <algorithm>

void TimeCondition::Update(int32_t inTime, int64_t inValue) {
  if (IsFinish) return;
  ValueMap[inTime] += inValue;
  // Seconds inTime - Time + 1 .. inTime; a window of 0 or less holds nothing.
  int64_t sum = 0;
  if (Time > 0) {
    // With Time 3 and inTime 10 this is 8; 64-bit arithmetic keeps the subtraction from
    // overflowing.
    const int64_t first = static_cast<int64_t>(inTime) - Time + 1;
    for (auto it = ValueMap.lower_bound(static_cast<int32_t>(std::max<int64_t>(first, INT32_MIN)));
         it != ValueMap.end() && it->first <= inTime; ++it)
      sum += it->second;
  }
  BestValue = std::max(BestValue, sum);
  if (sum >= TargetValue) IsFinish = true;
}
