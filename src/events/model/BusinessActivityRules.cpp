/*
 * Remembers in the player preferences which event runs have been seen, and measures an account's
 * age against a limit from the variable table. The flag's reader and writer meet only through the
 * key text, so both must build it from the same id and end date. The window check without a time
 * takes the current one from TimeHelper.
 */
#include "events/model/BusinessActivityRules.h"

#include "engine/prefs/PlayerPrefs.h"
#include "foundation/core/TimeHelper.h"
#include "startup/model/AccountData.h"
#include "tables/catalogue/PublicVariableStaticData.h"

std::string BusinessActivityRules::SeenFlagKey(std::string_view inFeatureID, DateTime inEndTime) {
  return std::string(inFeatureID) + TimeHelper::GetDayString(inEndTime);
}

void BusinessActivityRules::SetSeen(std::string_view inKey) { engine::PlayerPrefs::SetInt(inKey, 1); }

bool BusinessActivityRules::IsSeen(std::string_view inKey) { return engine::PlayerPrefs::GetInt(inKey, 0) != 0; }

int BusinessActivityRules::AccountAgeDays(const AccountInfo& inAccount, DateTime inNow) {
  // Integer division truncates toward zero, for a creation time ahead of the
  // clock too.
  return static_cast<int>((inNow - inAccount.CreateTime).count() / DateTime::kTicksPerDay);
}

// With a limit of 3, an account 3 days and 5 hours old truncates to 3 and is inside; at 4 full
// days it is out.
bool BusinessActivityRules::IsInNewAccountWindow(const AccountInfo& inAccount, DateTime inNow) {
  return AccountAgeDays(inAccount, inNow) <= PublicVariableStaticData::CostGoldRewardDays();
}

bool BusinessActivityRules::IsInNewAccountWindow(const AccountInfo& inAccount) {
  return IsInNewAccountWindow(inAccount, TimeHelper::NowTime());
}
