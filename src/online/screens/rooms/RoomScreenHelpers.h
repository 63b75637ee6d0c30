#pragma once

// What the room screens read of the signed-in account: none of it before
// the application and its account root exist.

#include <string>
#include <vector>

class StageControl;
struct AccountData;
struct ActivityStaticData;
struct SceneStaticData;

namespace room_screens {

::AccountData* Account();
::StageControl* Stages();
// The running co-op activities for the account (none before the server's
// rotations arrive).
std::vector<const ActivityStaticData*> RunningCoopActivities();
// The activity's stages under the account's feature switches.
std::vector<const SceneStaticData*> ActivityScenes(const ActivityStaticData& inActivity);

// Today's attempts of an activity from the account's record: the row's
// count less the attempts used, never below 0; the whole count without a
// record; 0 without a row. An unlimited row answers its (negative) count.
int AttemptsLeft(const std::string& inActivityID);
// A paid extra attempt is left for the activity, and the price of the next
// one (0 when none is left).
struct ResetOffer {
  bool CheckCanReset = false;
  int ResetCost = 0;
};
// None when the account has no record of the activity.
bool GetResetOffer(const std::string& inActivityID, ResetOffer& outOffer);

}  // namespace room_screens
