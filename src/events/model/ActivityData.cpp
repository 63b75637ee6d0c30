/*
 * Answers whether an activity can still be entered and what another attempt costs. The count and
 * cost methods look up the table row by the record's id and combine it with the record's counts;
 * an id without a row gives false or a cost of 0.
 */
#include "events/model/ActivityData.h"

#include "events/model/ActivityStaticData.h"

#include <chrono>

const ActivityStaticData* ActivityData::ActivityStaticData() const {
  // The leading :: is needed: inside this class the plain name means the method, not the struct.
  return ::ActivityStaticData::GetStaticData(Activity);
}

bool ActivityData::CheckCount() const {
  const ::ActivityStaticData* row = ActivityStaticData();
  if (!row) return false;
  return row->IsUnLimitCount() || Count < row->Count;
}

bool ActivityData::Check() const {
  const ::ActivityStaticData* row = ActivityStaticData();
  return row && CheckCount() && row->IsInTime();
}

// With prices 50 and 100, RetryCount 1 costs 100 and RetryCount 2 gives 0. That 0 means no price
// is left, not a free attempt; CheckCanReset is false then.
int32_t ActivityData::GetResetCost() const {
  const ::ActivityStaticData* row = ActivityStaticData();
  if (!row || RetryCount < 0) return 0;
  const std::vector<int32_t> costs = row->ResetGoldCosts();
  return static_cast<std::size_t>(RetryCount) < costs.size() ? costs[static_cast<std::size_t>(RetryCount)] : 0;
}

bool ActivityData::CheckCanReset() const {
  const ::ActivityStaticData* row = ActivityStaticData();
  return row && RetryCount < static_cast<int32_t>(row->ResetGoldCosts().size());
}

bool ActivityData::IsNextDay() const {
  const auto shift = std::chrono::hours(TimeShift);
  return (Time + shift).DayOfYear() != (TimeHelper::NowTime() + shift).DayOfYear();
}
