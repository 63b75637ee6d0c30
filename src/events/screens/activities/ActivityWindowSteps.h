#pragma once

#include <string_view>

struct AccountData;
struct ActivityStaticData;
struct SceneStaticData;

// Steps the activity windows share: the stage entry screen for a stage and
// the store hub on an activity's exchange shop. Main thread only.
namespace activity_windows {

// The signed-in account copy; null outside a login.
AccountData* Account();
// The account level; 0 without an account.
int AccountLevel();

// The stage entry screen for the stage (looked up again by id when it is
// there), reset and put on the tool bar's history.
void OpenEnterScene(const SceneStaticData& inScene, bool IsHidePrePanel = true);
// The store hub in its activity-store mode, on the activity's exchange shop.
void OpenActivityStore(const ActivityStaticData* inActivity);

// The folder of the stages' boss pictures ("UI/MonsterImage/"), and whether
// a stage's BossPicture may be read from it: the stage table names a
// picture, never a path.
std::string_view MonsterImageFolder();
bool IsPictureName(std::string_view inPicture);

}  // namespace activity_windows
