/*
 * Runs an event panel with one target sum for the whole reward list, marks for a reached and a
 * received reward, and a countdown. SetData fetches the table, writes the target and then fetches
 * the record; ShowRecord sets the marks and the sum and refills the list through DisplayItem.
 * After the query, the panel reads the table from the manager's cache through CachedTable.
 * OnDisable has the lobby refresh its reminder for this event.
 */
#include "events/screens/AddGoldRewardPanel_B.h"

#include "engine/core/GameObject.h"
#include "events/AddGoldRewardManager_B.h"
#include "events/model/BusinessActivityRules.h"
#include "events/model/EventTimeLeft.h"
#include "events/screens/rewards/AddGoldRewardItem_B.h"
#include "events/screens/rewards/AddGoldRewardScreens.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/core/MathHelper.h"
#include "foundation/core/TimeHelper.h"
#include "lobby/main/LobbyMainUIControl.h"
#include "startup/AccountManager.h"
#include "startup/model/VersionControlManager.h"
#include "tables/LocalizationText.h"

#include <string>

namespace {

AddGoldRewardManager_B* Manager() {
  ::AccountManager* root = AddGoldRewardScreens::Root();
  return root ? root->AddGoldRewardManager_B.get() : nullptr;
}

// Gives a bare pointer to the table the manager owns. It is fetched anew in each method and not
// stored, because a later query may replace the table.
const AccumulateAddGoldTable_BC* CachedTable() {
  const AddGoldRewardManager_B* manager = Manager();
  return manager ? manager->AccumulateAddGoldTable_B().get() : nullptr;
}

}  // namespace

void AddGoldRewardPanel_B::Start() {
  if (LoopScrollRect)
    LoopScrollRect->fillCell = [this](engine::Transform* inCell, int inIndex) { DisplayItem(inCell, inIndex); };
}

void AddGoldRewardPanel_B::SetData() {
  AddGoldRewardManager_B* manager = Manager();
  if (!manager) return;
  manager->QueryTable([self = engine::Ref<AddGoldRewardPanel_B>(this)](std::shared_ptr<AccumulateAddGoldTable_BC> inTable) {
    if (!self) return;
    // This comes before anything is written, so a missing table or one outside its time only hides
    // the panel.
    if (!inTable || !inTable->CheckTime()) {
      self->gameObject()->SetActive(false);
      return;
    }
    BusinessActivityRules::SetSeen(VersionControlManager::AddGold_B, inTable->EndTime);
    // The target is shown rounded down, 9.9 as 9, while ShowRecord compares against the unrounded
    // value.
    EngineHelper::SetTextValue(self->UI_AddGoldReward_B_Money.get(),
                               std::to_string(MathHelper::FloorToInt(inTable->TargetValue)) +
                                   LocalizationText::Get("UI_AddGoldReward_B_Money"));
    AddGoldRewardManager_B* owner = Manager();
    if (!owner) return;
    // Asked for only after the table has arrived, because ShowRecord needs the target and the
    // reward list to make sense of the record.
    owner->QueryRecord(true, [self](std::shared_ptr<AccumulateAddGoldRecord> inRecord) {
      if (self && inRecord) self->ShowRecord(*inRecord);
    });
  });
}

void AddGoldRewardPanel_B::ShowRecord(const AccumulateAddGoldRecord& inRecord) {
  const AccumulateAddGoldTable_BC* table = CachedTable();
  // Without a table there is no target to compare with, so the marks and the sum stay unchanged.
  if (!table) return;
  // Reaching the target exactly is enough. With a target of 100, a sum of 99 shows neither mark,
  // 100 shows the first while nothing is rewarded, and the second once something is. Both are set
  // on each call, so a mark from an earlier record is switched off.
  const bool reached = table->TargetValue <= inRecord.AccumulateAddGold;
  EngineHelper::SetActivity(ComplatedObject.get(), reached && !inRecord.AnyRewarded());
  EngineHelper::SetActivity(ReceivedObject.get(), reached && inRecord.AnyRewarded());
  EngineHelper::SetTextValue(AccumulateAddGoldText.get(),
                             LocalizationText::GetFormat("UI_AddGoldGold", inRecord.AccumulateAddGold));
  // Tested only now, so the marks and the sum are updated even on a panel without a list.
  if (!LoopScrollRect) return;
  // Covers a record that is shown before Start has set the callback.
  if (!LoopScrollRect->fillCell)
    LoopScrollRect->fillCell = [this](engine::Transform* inCell, int inIndex) { DisplayItem(inCell, inIndex); };
  LoopScrollRect->totalCount = static_cast<int>(table->AllRewardItems.size());
  LoopScrollRect->RefillCells(0);
}

void AddGoldRewardPanel_B::DisplayItem(engine::Transform* inCell, int inIndex) {
  const AccumulateAddGoldTable_BC* table = CachedTable();
  // The lower bound is tested before the cast to an unsigned type, and the upper one against the
  // table as it is now, which may be shorter than when the list was filled.
  if (!inCell || !table || inIndex < 0 || static_cast<std::size_t>(inIndex) >= table->AllRewardItems.size()) return;
  if (AddGoldRewardItem_B* row = inCell->gameObject()->GetComponent<AddGoldRewardItem_B>())
    row->SetData(table->AllRewardItems[static_cast<std::size_t>(inIndex)]);
}

void AddGoldRewardPanel_B::Update() {
  const AccumulateAddGoldTable_BC* table = CachedTable();
  if (!table) return;
  // The time left is worked out anew from the end time on each update, not counted down, so it
  // follows the game clock and a newly cached table.
  AddGoldRewardScreens::ShowTimeLeft(EventTimeLeft::Until(table->EndTime, TimeHelper::NowTime()), EndTime_Day.get(),
                                     EndTime_Hour.get(), EndTime_Min.get(), EndTime_Sec.get());
}

void AddGoldRewardPanel_B::OnDisable() {
  // With no lobby there is no reminder to refresh, and closing does nothing more.
  if (LobbyMainUIControl* lobby = AddGoldRewardScreens::Lobby()) lobby->RefreshRemind_AddGoldReward_B();
}
