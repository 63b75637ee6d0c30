/*
 * Takes the day of the year from the game clock's current time.
 */
#include "social/model/FriendFightHelpData.h"

#include "foundation/core/TimeHelper.h"

int FriendFightHelpData::TodayOfYear() { return TimeHelper::NowTime().DayOfYear(); }
