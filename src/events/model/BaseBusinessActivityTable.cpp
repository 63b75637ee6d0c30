/*
 * Reads the clock once and leaves the window test to the overload.
 */
#include "events/model/BaseBusinessActivityTable.h"

#include "foundation/core/TimeHelper.h"

bool BaseBusinessActivityTable::CheckTime() const { return CheckTime(TimeHelper::NowTime()); }
