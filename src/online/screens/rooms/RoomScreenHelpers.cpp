/*
 * Finds the account, the stage control and the co-op activity data that the room screens show.
 * Each lookup starts again from the existing GameControl and follows its links, so a missing link
 * gives null, an empty list or the row's own count. Nothing is kept between calls.
 */
#include "online/screens/rooms/RoomScreenHelpers.h"

#include "app/GameControl.h"
#include "battle/stage/StageControl.h"
#include "events/ActivityManager.h"
#include "events/model/ActivityGroupSetting.h"
#include "events/model/ActivityStaticData.h"
#include "startup/AccountManager.h"
#include "startup/model/AccountData.h"
#include "tables/catalogue/SceneStaticData.h"

#include <algorithm>

namespace room_screens {

namespace {

const ::ActivityManager* Activities() {
  const GameControl* game = GameControl::Existing();
  const ::AccountManager* root = game ? game->AccountManager.get() : nullptr;
  return root ? root->ActivityManager.get() : nullptr;
}

const ActivityData* Record(const std::string& inActivityID) {
  const ::ActivityManager* activities = Activities();
  return activities ? activities->GetActivityData(inActivityID) : nullptr;
}

}  // namespace

::AccountData* Account() {
  const GameControl* game = GameControl::Existing();
  return game ? game->AccountData() : nullptr;
}

::StageControl* Stages() {
  const GameControl* game = GameControl::Existing();
  return game ? game->StageControl.get() : nullptr;
}

std::vector<const ActivityStaticData*> RunningCoopActivities() {
  const GameControl* game = GameControl::Existing();
  ::AccountManager* root = game ? game->AccountManager.get() : nullptr;
  // The account and the settings container are dereferenced below, so each link up to them has to
  // be there first.
  if (!root || !root->AccountData || !root->ActivityManager || !root->ActivityManager->ActivityGroupSettingContainer)
    return {};
  return root->ActivityManager->ActivityGroupSettingContainer->GetAllMutiPVEActivitys(*root->AccountData);
}

std::vector<const SceneStaticData*> ActivityScenes(const ActivityStaticData& inActivity) {
  const ::AccountData* account = Account();
  std::vector<SceneStaticData*> rows = account ? inActivity.GetActivityScenes(*account)
                                               : inActivity.GetActivityScenes(std::string_view());
  return {rows.begin(), rows.end()};
}

int AttemptsLeft(const std::string& inActivityID) {
  const ActivityStaticData* row = ActivityStaticData::GetStaticData(inActivityID);
  if (!row) return 0;
  // An unlimited row answers before the manager is asked, so attempts used do not lessen its
  // count.
  if (row->IsUnLimitCount()) return row->Count;
  const ::ActivityManager* activities = Activities();
  return activities ? activities->GetNowCanJoinCount(row) : row->Count;
}

bool GetResetOffer(const std::string& inActivityID, ResetOffer& outOffer) {
  const ActivityData* record = Record(inActivityID);
  if (!record) return false;
  const ActivityStaticData* row = ActivityStaticData::GetStaticData(inActivityID);
  const std::vector<int32_t> costs = row ? row->ResetGoldCosts() : std::vector<int32_t>();
  // The number already bought indexes the price list: with prices 10 and 20, none bought offers
  // 10, one offers 20, and two leave no offer and price 0. A negative count is raised to 0 first,
  // because the cast would make it a huge index.
  const auto bought = static_cast<std::size_t>(std::max(0, record->RetryCount));
  outOffer.CheckCanReset = bought < costs.size();
  outOffer.ResetCost = outOffer.CheckCanReset ? costs[bought] : 0;
  // True tells only that a record exists; CheckCanReset tells whether an attempt can still be
  // bought.
  return true;
}

}  // namespace room_screens
