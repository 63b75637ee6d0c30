/*
 * Decides when a reminder dot shows. Start may launch a coroutine that waits for the activity
 * groups and appends row ids to CheckActivitys; Update asks CheckNeedRemind on a timer, and one
 * row that qualifies is enough. LastUpdateTime, which all three write, holds the time the next
 * check is due, not the time of the last one.
 */
#include "events/screens/activities/ActivityRemindUI.h"

#include "app/GameControl.h"
#include "battle/stage/StageControl.h"
#include "engine/runtime/Time.h"
#include "events/ActivityManager.h"
#include "events/WorldBossManager.h"
#include "events/model/ActivityGroupSetting.h"
#include "events/model/ActivityStaticData.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/core/TimeHelper.h"
#include "startup/AccountManager.h"
#include "startup/model/AccountData.h"
#include "tables/catalogue/SceneStaticData.h"

namespace {

::AccountManager* Root() {
  GameControl* game = GameControl::Existing();
  return game ? game->AccountManager.get() : nullptr;
}

const ::ActivityManager* Activities() {
  ::AccountManager* root = Root();
  return root ? root->ActivityManager.get() : nullptr;
}

}  // namespace

void ActivityRemindUI::Start() {
  LastUpdateTime = engine::Time::time();
  if (RemindActivityType != ERemindActivityType::None) StartCoroutine(CollectListRows());
}

engine::Task ActivityRemindUI::CollectListRows() {
  // The groups may not be there yet, so this looks again each frame. Past the loop Activities() is
  // known to be non-null, which the row loop relies on.
  while (true) {
    const ::ActivityManager* activities = Activities();
    if (activities && activities->ActivityGroupSettingContainer) break;
    co_yield engine::NextFrame{};
  }
  const bool isNet = RemindActivityType == ERemindActivityType::NetActivity;
  for (const ::ActivityStaticData* row : Activities()->ActivityGroupSettingContainer->GetAllActivitys_InPanelList(isNet))
    if (row) CheckActivitys.push_back(row->ID);
  // An Update during the wait may have put the next check up to 60 seconds ahead; pulling it back
  // to now checks the new ids without that delay.
  LastUpdateTime = engine::Time::time();
}

void ActivityRemindUI::Update() {
  // The timer is left untouched, so a check that fell due under the lock runs on the first frame
  // after it.
  if (Lock && Lock->activeInHierarchy()) {
    EngineHelper::SetActivity(Remind.get(), false);
    return;
  }
  const float now = engine::Time::time();
  if (now < LastUpdateTime) return;
  LastUpdateTime = now + kCheckInterval;
  EngineHelper::SetActivity(Remind.get(), CheckNeedRemind());
}

bool ActivityRemindUI::CheckNeedRemind() const {
  for (const std::string& id : CheckActivitys)
    if (const ::ActivityStaticData* row = ::ActivityStaticData::GetStaticData(id); row && CheckNeedRemind(*row))
      return true;
  return false;
}

bool ActivityRemindUI::CheckNeedRemind(const ::ActivityStaticData& inRow) {
  ::AccountManager* root = Root();
  const ::AccountData* account = root ? root->AccountData.get() : nullptr;
  if (!inRow.PreScene.empty() && !(account && account->CheckScenePass(inRow.PreScene))) return false;
  if (inRow.Type == ::ActivityStaticData::ExpeditionType) return !StageControl::IsEnterActivityToday(inRow.ID);
  if (inRow.Type == ::ActivityStaticData::WorldBossType) {
    const ::WorldBossManager* bosses = root ? root->WorldBossManager.get() : nullptr;
    if (!::WorldBossManager::HasWorldBossNow || !bosses || !bosses->WorldBossData()) return false;
    const ::SceneStaticData* stage = bosses->WorldBossData()->Info.SceneStaticData();
    // The entry is looked up under the stage's Activity, not under this row's ID.
    return stage && !StageControl::IsEnterActivityToday(stage->Activity);
  }
  // A row with a Count is decided by the joins left alone; neither OpenTime nor today's entry is
  // looked at here.
  if (inRow.Count > 0) {
    const ::ActivityManager* activities = Activities();
    return activities && activities->GetNowCanJoinCount(&inRow) > 0;
  }
  if (!inRow.OpenTime.empty() && !inRow.CheckOpenTime(TimeHelper::NowTime())) return false;
  return !StageControl::IsEnterActivityToday(inRow.ID);
}
