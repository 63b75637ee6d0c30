/*
 * Shows one spending reward and claims it through one of two events. SetData stores the row and
 * Refresh draws it, so a finished claim can redraw without new data. The drawing reads the record
 * of the manager chosen by the panel, while OnReceive picks its manager from the chosen version.
 * After a claim the popup comes first, then the row, then the lobby reminder.
 */
#include "events/screens/rewards/CostGoldRewardItem.h"

#include "events/CostGoldRewardManager.h"
#include "events/NewAccountCostGoldRewardManager.h"
#include "events/screens/CostGoldRewardPanel.h"
#include "events/screens/rewards/AddGoldRewardScreens.h"
#include "foundation/core/EngineHelper.h"
#include "items/model/ItemStaticData.h"
#include "items/screens/inventory/ItemIconControl.h"
#include "lobby/main/LobbyMainUIControl.h"
#include "startup/AccountManager.h"
#include "startup/model/VersionControlManager.h"
#include "tables/LocalizationText.h"

#include <string>

bool CostGoldRewardItem::IsNewAccount() { return CostGoldRewardPanel::IsNewAccount(); }

const ::CostGoldRewardRecord* CostGoldRewardItem::CostGoldRewardRecord() {
  const CostGoldRewardEvent* manager = CostGoldRewardPanel::ChosenManager();
  return manager ? manager->CostGoldRewardRecord().get() : nullptr;
}

::AccountManager* CostGoldRewardItem::AccountManager() { return AddGoldRewardScreens::Root(); }

void CostGoldRewardItem::SetData(const AccumulateCostGoldReward& inRow) {
  _AccumulateCostGoldReward = inRow;
  Refresh();
}

void CostGoldRewardItem::Refresh() {
  // The optional is empty until SetData has run, and there is nothing to draw before that.
  if (!_AccumulateCostGoldReward) return;
  const AccumulateCostGoldReward& row = *_AccumulateCostGoldReward;
  const ::ItemStaticData* item = row.RewardItem.ItemStaticData();
  if (!item) return;
  if (ItemIcon) ItemIcon->SetRewardItemIcon(row.RewardItem);
  // The reward's own name in the current language comes first; the item's name is used only if
  // that is empty.
  std::string name = row.RewardItem.Name_Lang.GetValue(LocalizationText::CurrentLanguage);
  if (name.empty()) name = item->ItemName();
  EngineHelper::SetTextValue(ItemInfo.get(), name);
  EngineHelper::SetTextValue(TargetGold.get(), std::to_string(row.TargetValue));
  const ::CostGoldRewardRecord* record = CostGoldRewardRecord();
  // Without a record the button and the mark keep their state, while icon, name and target are
  // already new.
  if (!record) return;
  EngineHelper::SetActivity(ReceiveObejct.get(), record->CanReceive(row));
  EngineHelper::SetActivity(RewardedObject.get(), record->IsRewarded(row.RewardItem.IndexID));
}

void CostGoldRewardItem::OnReceive() {
  ::AccountManager* root = AccountManager();
  if (!root || !_AccumulateCostGoldReward) return;
  // The choice is read once and captured, so the claim and the reminder belong to the same event
  // even if the panel's choice changes before the reply.
  const bool newAccount = CostGoldRewardPanel::ChosenVersionID() == VersionControlManager::CostGoldReward_NewAccount;
  // Both managers are cast to their common base because the two branches of the conditional need
  // one type.
  CostGoldRewardEvent* manager = newAccount ? static_cast<CostGoldRewardEvent*>(root->NewAccountCostGoldRewardManager.get())
                                            : static_cast<CostGoldRewardEvent*>(root->CostGoldRewardManager.get());
  if (!manager) return;
  manager->Receive(*_AccumulateCostGoldReward, [self = engine::Ref<CostGoldRewardItem>(this),
                                                newAccount](const std::vector<ItemData>* inItems) {
    if (!inItems || inItems->empty()) return;
    AddGoldRewardScreens::ShowRewards(*inItems);
    if (self) self->Refresh();
    // The reminder is refreshed only while the event list is open; the popup and the row do not
    // depend on it.
    if (!AddGoldRewardScreens::IsEventListShown()) return;
    LobbyMainUIControl* lobby = AddGoldRewardScreens::Lobby();
    if (!lobby) return;
    // The reminder of the event the claim was made in.
    if (newAccount)
      lobby->RefreshRemind_NewAccountCostGoldReward();
    else
      lobby->RefreshRemind_CostGoldReward();
  });
}
