/*
 * Ties two table names to the functions that parse them, so the table registry can fill both
 * tables.
 */
#include "sdk/model/SdkTables.h"

#include "sdk/model/AchievementStaticData.h"
#include "sdk/model/FBInviteRewardStaticData.h"
#include "tables/StaticDataControl.h"

void SdkTables::Register() {
  StaticDataControl::RegisterParser("StaticData/Achievement", &Game::AchievementStaticData::InitStaticData);
  StaticDataControl::RegisterParser("StaticData/FBInviteReward", &Game::FBInviteRewardStaticData::InitStaticData);
}
