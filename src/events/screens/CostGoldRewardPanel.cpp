/*
 * Shows one window for two spend events and decides afresh, on each access, which of them it
 * stands for. ChosenVersionID makes the choice, and ChosenManager and CostGoldRewardTable build on
 * it, so rows, counters and countdown follow the same rule. SetData queries the table, then the
 * record, and then Fill reads the record back from the chosen manager. No event or table pointer
 * is kept in the window, so a change of event needs no reset here.
 */
#include "events/screens/CostGoldRewardPanel.h"

#include "engine/core/GameObject.h"
#include "events/CostGoldRewardManager.h"
#include "events/NewAccountCostGoldRewardManager.h"
#include "events/model/BusinessActivityRules.h"
#include "events/model/EventTimeLeft.h"
#include "events/screens/rewards/AddGoldRewardScreens.h"
#include "events/screens/rewards/CostGoldRewardItem.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/core/TimeHelper.h"
#include "lobby/main/LobbyMainUIControl.h"
#include "startup/AccountManager.h"
#include "startup/model/VersionControlManager.h"
#include "tables/catalogue/PublicVariableStaticData.h"

#include <string>

// Without a manager, account data or account info the answer is false, which leads to the normal
// event.
bool CostGoldRewardPanel::IsNewAccount() {
  ::AccountManager* root = AddGoldRewardScreens::Root();
  const ::AccountData* account = root ? root->AccountData.get() : nullptr;
  return account && account->Info && BusinessActivityRules::IsInNewAccountWindow(*account->Info);
}

// The order gives the new-account event precedence. An account inside its window with both events
// on gets CostGoldReward_NewAccount; the same account with just the normal one on gets
// CostGoldReward.
std::string_view CostGoldRewardPanel::ChosenVersionID() {
  if (IsNewAccount() && AddGoldRewardScreens::IsOn(VersionControlManager::CostGoldReward_NewAccount))
    return VersionControlManager::CostGoldReward_NewAccount;
  if (AddGoldRewardScreens::IsOn(VersionControlManager::CostGoldReward)) return VersionControlManager::CostGoldReward;
  return {};
}

// Maps the id to its manager by comparing the text of the views. The empty id for no event matches
// neither and gives null, as does a missing account manager.
CostGoldRewardEvent* CostGoldRewardPanel::ChosenManager() {
  ::AccountManager* root = AddGoldRewardScreens::Root();
  if (!root) return nullptr;
  const std::string_view chosen = ChosenVersionID();
  if (chosen == VersionControlManager::CostGoldReward_NewAccount) return root->NewAccountCostGoldRewardManager.get();
  if (chosen == VersionControlManager::CostGoldReward) return root->CostGoldRewardManager.get();
  return nullptr;
}

// The pointer belongs to the chosen manager's cache and is meant for use within one call; a later
// call may return another event's table.
const ::CostGoldRewardTable* CostGoldRewardPanel::CostGoldRewardTable() {
  const CostGoldRewardEvent* manager = ChosenManager();
  return manager ? manager->CostGoldRewardTable().get() : nullptr;
}

void CostGoldRewardPanel::Start() {
  if (LoopScrollRect && !LoopScrollRect->fillCell)
    LoopScrollRect->fillCell = [this](engine::Transform* inCell, int inIndex) { DisplayItem(inCell, inIndex); };
}

// Brings back the rows from the cache without a query. The spend and bonus texts are not touched
// here; they change in Fill.
void CostGoldRewardPanel::OnEnable() {
  if (CostGoldRewardTable()) Refill();
}

void CostGoldRewardPanel::SetData() {
  // Repeats Start's setup for the case where SetData is called first, as the rows cannot be filled
  // without the callback.
  if (LoopScrollRect && !LoopScrollRect->fillCell)
    LoopScrollRect->fillCell = [this](engine::Transform* inCell, int inIndex) { DisplayItem(inCell, inIndex); };
  CostGoldRewardEvent* manager = ChosenManager();
  if (!manager) return;
  manager->QueryTable(false, [self = engine::Ref<CostGoldRewardPanel>(this)](std::shared_ptr<::CostGoldRewardTable> inTable) {
    if (!self || !inTable) return;
    // The manager is picked again because the reply may come later than the call, and the earlier
    // raw pointer is not carried into the callback.
    CostGoldRewardEvent* chosen = ChosenManager();
    if (!chosen) return;
    BusinessActivityRules::SetSeen(ChosenVersionID(), inTable->EndTime);
    chosen->QueryRecord(false, [self](std::shared_ptr<::CostGoldRewardRecord> inRecord) {
      if (self && inRecord) self->Fill();
    });
  });
}

// Bonus is worked out by the record's type from the amount spent and a setting in the static data,
// so both texts come from the same amount. Without a cached record nothing changes, the rows
// included.
void CostGoldRewardPanel::Fill() {
  const CostGoldRewardEvent* manager = ChosenManager();
  const ::CostGoldRewardRecord* record = manager ? manager->CostGoldRewardRecord().get() : nullptr;
  if (!record) return;
  EngineHelper::SetTextValue(CostCount.get(), std::to_string(record->AccumulateCostGold));
  EngineHelper::SetTextValue(
      Bonus.get(), std::to_string(::CostGoldRewardRecord::Bonus(record->AccumulateCostGold,
                                                                PublicVariableStaticData::CostGoldRewardBonus())));
  Refill();
}

void CostGoldRewardPanel::Refill() {
  const ::CostGoldRewardTable* table = CostGoldRewardTable();
  if (!LoopScrollRect || !table) return;
  // The count has to be set before RefillCells, which starts again from the first row.
  LoopScrollRect->totalCount = static_cast<int>(table->AllRewardItems.size());
  LoopScrollRect->RefillCells(0);
}

void CostGoldRewardPanel::DisplayItem(engine::Transform* inCell, int inIndex) {
  const ::CostGoldRewardTable* table = CostGoldRewardTable();
  // Negative indexes are refused before the cast to an unsigned type, and the size is read from
  // the current table, which may be shorter than the one the count came from.
  if (!inCell || !table || inIndex < 0 || static_cast<std::size_t>(inIndex) >= table->AllRewardItems.size()) return;
  if (CostGoldRewardItem* row = inCell->gameObject()->GetComponent<CostGoldRewardItem>())
    row->SetData(table->AllRewardItems[static_cast<std::size_t>(inIndex)]);
}

void CostGoldRewardPanel::Update() {
  const ::CostGoldRewardTable* table = CostGoldRewardTable();
  if (!table) return;
  AddGoldRewardScreens::ShowTimeLeft(EventTimeLeft::Until(table->EndTime, TimeHelper::NowTime()), Day.get(),
                                     Hour.get(), Min.get(), Sec.get());
}

// Refreshes both reminders, since either event may have been on show and the choice can have
// changed by the time the window closes.
void CostGoldRewardPanel::OnDisable() {
  if (LobbyMainUIControl* lobby = AddGoldRewardScreens::Lobby()) {
    lobby->RefreshRemind_CostGoldReward();
    lobby->RefreshRemind_NewAccountCostGoldReward();
  }
}
