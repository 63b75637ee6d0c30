/*
 * Fills the reward window in two chained queries, table first and record second, because the
 * record's amount means nothing without the table's target. The replies are held by the manager,
 * and the later steps (ShowRecord, DisplayItem, OnReceive, Update) read them back from there
 * through CachedTable. A granted claim runs SetData again, so the window's new state comes from a
 * fresh record and not from local flags.
 */
#include "events/screens/AddGoldRewardPanel_C.h"

#include "engine/core/GameObject.h"
#include "events/AddGoldRewardManager_C.h"
#include "events/model/BusinessActivityRules.h"
#include "events/model/EventTimeLeft.h"
#include "events/screens/rewards/AddGoldRewardItem_C.h"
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

AddGoldRewardManager_C* Manager() {
  ::AccountManager* root = AddGoldRewardScreens::Root();
  return root ? root->AddGoldRewardManager_C.get() : nullptr;
}

// A raw pointer into the manager's cache, null before the table has loaded or without a manager.
// The callers fetch it again on each call and do not store it, since the manager may replace its
// table.
const AccumulateAddGoldTable_BC* CachedTable() {
  const AddGoldRewardManager_C* manager = Manager();
  return manager ? manager->AccumulateAddGoldTable_C().get() : nullptr;
}

}  // namespace

void AddGoldRewardPanel_C::Start() {
  if (LoopScrollRect)
    LoopScrollRect->fillCell = [this](engine::Transform* inCell, int inIndex) { DisplayItem(inCell, inIndex); };
}

void AddGoldRewardPanel_C::SetData() {
  AddGoldRewardManager_C* manager = Manager();
  if (!manager) return;
  // The callback holds a Ref and not a bare this, because the reply can come after the window is
  // gone.
  manager->QueryTable([self = engine::Ref<AddGoldRewardPanel_C>(this)](std::shared_ptr<AccumulateAddGoldTable_BC> inTable) {
    if (!self) return;
    // Tested before SetSeen, so an event outside its time is not marked as seen and no record is
    // asked for.
    if (!inTable || !inTable->CheckTime()) {
      self->gameObject()->SetActive(false);
      return;
    }
    BusinessActivityRules::SetSeen(VersionControlManager::AddGold_C, inTable->EndTime);
    // Rounded down for the title alone: a target of 300.7 reads "300", while the comparisons use
    // TargetValue as it is.
    EngineHelper::SetTextValue(self->TitleGold.get(), std::to_string(MathHelper::FloorToInt(inTable->TargetValue)));
    AddGoldRewardManager_C* owner = Manager();
    if (!owner) return;
    owner->QueryRecord(true, [self](std::shared_ptr<AccumulateAddGoldRecord> inRecord) {
      if (self && inRecord) self->ShowRecord(*inRecord);
    });
  });
}

void AddGoldRewardPanel_C::ShowRecord(const AccumulateAddGoldRecord& inRecord) {
  const AccumulateAddGoldTable_BC* table = CachedTable();
  if (!table) return;
  // Reaching the target exactly counts. With a target of 500, an amount of 499 shows
  // GoAddGoldObject, 500 shows ComplatedObject, and once a reward is claimed ReceivedObject is
  // shown together with ComplatedObject.
  const bool reached = table->TargetValue <= inRecord.AccumulateAddGold;
  EngineHelper::SetActivity(GoAddGoldObject.get(), !reached);
  EngineHelper::SetActivity(ComplatedObject.get(), reached);
  EngineHelper::SetActivity(ReceivedObject.get(), reached && inRecord.AnyRewarded());
  EngineHelper::SetTextValue(AddGoldMoneyCount.get(),
                             LocalizationText::GetFormat("UI_AddGoldGold", inRecord.AccumulateAddGold));
  if (!LoopScrollRect) return;
  // The reply may come before Start has set the callback, and RefillCells needs it to fill the
  // rows.
  if (!LoopScrollRect->fillCell)
    LoopScrollRect->fillCell = [this](engine::Transform* inCell, int inIndex) { DisplayItem(inCell, inIndex); };
  LoopScrollRect->totalCount = static_cast<int>(table->AllRewardItems.size());
  LoopScrollRect->RefillCells(0);
}

void AddGoldRewardPanel_C::DisplayItem(engine::Transform* inCell, int inIndex) {
  const AccumulateAddGoldTable_BC* table = CachedTable();
  if (!inCell || !table || inIndex < 0 || static_cast<std::size_t>(inIndex) >= table->AllRewardItems.size()) return;
  if (AddGoldRewardItem_C* row = inCell->gameObject()->GetComponent<AddGoldRewardItem_C>())
    row->SetData(table->AllRewardItems[static_cast<std::size_t>(inIndex)]);
}

void AddGoldRewardPanel_C::OnReceive() {
  AddGoldRewardManager_C* manager = Manager();
  if (!manager) return;
  const AccumulateAddGoldRecord* record = manager->AccumulateAddGoldRecord_C().get();
  const AccumulateAddGoldTable_BC* table = CachedTable();
  if (!record || !table) return;
  // The same boundary as in ShowRecord, tested on the cached record before a request is sent.
  if (record->AccumulateAddGold < table->TargetValue) return;
  if (record->AnyRewarded()) return;
  manager->ReceiveReward([self = engine::Ref<AddGoldRewardPanel_C>(this)](const std::vector<ItemData>* inItems) {
    if (inItems && !inItems->empty()) {
      // Shown even if the window has gone meanwhile; only the refill depends on self.
      AddGoldRewardScreens::ShowRewards(*inItems);
      if (self) self->SetData();
    }
    if (LobbyMainUIControl* lobby = AddGoldRewardScreens::Lobby()) lobby->RefreshRemind_AddGoldReward_C();
  });
}

void AddGoldRewardPanel_C::Update() {
  const AccumulateAddGoldTable_BC* table = CachedTable();
  if (!table) return;
  AddGoldRewardScreens::ShowTimeLeft(EventTimeLeft::Until(table->EndTime, TimeHelper::NowTime()), EndTime_Day.get(),
                                     EndTime_Hour.get(), EndTime_Min.get(), EndTime_Sec.get());
}

void AddGoldRewardPanel_C::OnDisable() {
  if (LobbyMainUIControl* lobby = AddGoldRewardScreens::Lobby()) lobby->RefreshRemind_AddGoldReward_C();
}
