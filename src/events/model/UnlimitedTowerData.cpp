/*
 * Resets the tower record in place, stamped with the game clock.
 */
#include "events/model/UnlimitedTowerData.h"

#include "foundation/core/TimeHelper.h"

void UnlimitedTowerData::Refresh() {
  Date = TimeHelper::NowTime();
  Layer = 0;
}
