/*
 * Tells whether a banner shows now; a permanent one ignores its dates.
 */
#include "store/model/StoreRecords.h"

#include "foundation/core/TimeHelper.h"

bool StoreBannerData::IsShow() const {
  if (IsForever) return true;
  const DateTime now = TimeHelper::NowTime();
  return StartTime <= now && now < EndTime;
}
