/*
 * Runs an event panel with the accumulated sum, a scrolling list of rewards and a countdown.
 * SetData asks the manager for the table and then for the record, and ShowRecord fills the text
 * and restarts the list, which calls DisplayItem for its cells. The panel keeps no table of its
 * own: ShowRecord, DisplayItem and Update read the manager's cached one. The answers arrive in
 * callbacks that hold a Ref to the panel and test it before use.
 */
#include "events/screens/AddGoldRewardPanel_A.h"

#include "engine/core/GameObject.h"
#include "events/AddGoldRewardManager_A.h"
#include "events/model/BusinessActivityRules.h"
#include "events/model/EventTimeLeft.h"
#include "events/screens/rewards/AddGoldRewardItem_A.h"
#include "events/screens/rewards/AddGoldRewardScreens.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/core/TimeHelper.h"
#include "lobby/main/LobbyMainUIControl.h"
#include "startup/AccountManager.h"
#include "startup/model/VersionControlManager.h"
#include "tables/LocalizationText.h"

namespace {

// Null while there is no account root or no manager in it; callers test for that.
AddGoldRewardManager_A* Manager() {
  ::AccountManager* root = AddGoldRewardScreens::Root();
  return root ? root->AddGoldRewardManager_A.get() : nullptr;
}

}  // namespace

void AddGoldRewardPanel_A::Start() {
  if (LoopScrollRect)
    LoopScrollRect->fillCell = [this](engine::Transform* inCell, int inIndex) { DisplayItem(inCell, inIndex); };
}

void AddGoldRewardPanel_A::OnEnable() {
  AddGoldRewardManager_A* manager = Manager();
  // Without a cached table there are no rows to show yet, so the record is not asked for; SetData
  // fetches both in order.
  if (!manager || !manager->AccumulateAddGoldTable_A()) return;
  manager->QueryAccumulateAddGoldRecord_A(
      false, [self = engine::Ref<AddGoldRewardPanel_A>(this)](std::shared_ptr<AccumulateAddGoldRecord> inRecord) {
        if (self && inRecord) self->ShowRecord(*inRecord);
      });
}

void AddGoldRewardPanel_A::SetData() {
  AddGoldRewardManager_A* manager = Manager();
  if (!manager) return;
  manager->QueryAccumulateAddGoldTable_A(
      [self = engine::Ref<AddGoldRewardPanel_A>(this)](std::shared_ptr<::AccumulateAddGoldTable_A> inTable) {
        if (!self) return;
        // With no table, or one that fails its time check, the panel hides itself; the event is
        // then not marked as seen and no record is requested.
        if (!inTable || !inTable->CheckTime()) {
          self->gameObject()->SetActive(false);
          return;
        }
        BusinessActivityRules::SetSeen(VersionControlManager::AddGold_A, inTable->EndTime);
        // The manager is looked up again because this runs when the answer arrives, and the
        // pointer taken in SetData may no longer hold by then.
        AddGoldRewardManager_A* owner = Manager();
        if (!owner) return;
        owner->QueryAccumulateAddGoldRecord_A(true, [self](std::shared_ptr<AccumulateAddGoldRecord> inRecord) {
          if (self && inRecord) self->ShowRecord(*inRecord);
        });
      });
}

void AddGoldRewardPanel_A::ShowRecord(const AccumulateAddGoldRecord& inRecord) {
  // Set before the table check, so the sum is shown even when the list cannot be filled.
  EngineHelper::SetTextValue(AddGoldText.get(), LocalizationText::GetFormat("UI_AddGoldGold", inRecord.AccumulateAddGold));
  const AddGoldRewardManager_A* manager = Manager();
  const ::AccumulateAddGoldTable_A* table = manager ? manager->AccumulateAddGoldTable_A().get() : nullptr;
  if (!LoopScrollRect || !table) return;
  // A record can arrive before Start has run; without this the refill would have no callback to
  // fill its cells.
  if (!LoopScrollRect->fillCell)
    LoopScrollRect->fillCell = [this](engine::Transform* inCell, int inIndex) { DisplayItem(inCell, inIndex); };
  // The count has to be in place before RefillCells, which rebuilds the list from the first row.
  LoopScrollRect->totalCount = static_cast<int>(table->AllRewardItems.size());
  LoopScrollRect->RefillCells(0);
}

void AddGoldRewardPanel_A::DisplayItem(engine::Transform* inCell, int inIndex) {
  const AddGoldRewardManager_A* manager = Manager();
  const ::AccumulateAddGoldTable_A* table = manager ? manager->AccumulateAddGoldTable_A().get() : nullptr;
  // The cached table may have changed since the count was set, so an index past its end leaves the
  // cell as it is.
  if (!inCell || !table || inIndex < 0 || static_cast<std::size_t>(inIndex) >= table->AllRewardItems.size()) return;
  if (AddGoldRewardItem_A* row = inCell->gameObject()->GetComponent<AddGoldRewardItem_A>())
    row->SetData(table->AllRewardItems[static_cast<std::size_t>(inIndex)]);
}

void AddGoldRewardPanel_A::Update() {
  const AddGoldRewardManager_A* manager = Manager();
  const ::AccumulateAddGoldTable_A* table = manager ? manager->AccumulateAddGoldTable_A().get() : nullptr;
  // Until a table is cached the countdown texts keep what they show.
  if (!table) return;
  AddGoldRewardScreens::ShowTimeLeft(EventTimeLeft::Until(table->EndTime, TimeHelper::NowTime()), EndTime_Day.get(),
                                     EndTime_Hour.get(), EndTime_Min.get(), EndTime_Sec.get());
}

void AddGoldRewardPanel_A::OnDisable() {
  if (LobbyMainUIControl* lobby = AddGoldRewardScreens::Lobby()) lobby->RefreshRemind_AddGoldReward_A();
}
