/*
 * Shows one growth plan entry and claims its reward. SetData looks the entry up by ID, draws icon
 * and text, and leaves button and mark to ShowState, which also runs after a claim. The row keeps
 * only the ID, so the static table is read again each time the entry is needed. OnRecieve checks
 * the switch and the record's active flag before it asks the manager.
 */
#include "events/screens/rewards/GrowthPlanItem.h"

#include "events/GrowthPlanManager.h"
#include "events/model/GrowthPlanData.h"
#include "events/screens/GrowthPlanUIPanel.h"
#include "events/screens/rewards/AddGoldRewardScreens.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/ui/MessageBoxControl.h"
#include "items/model/RewardItem.h"
#include "items/screens/inventory/ItemIconControl.h"
#include "lobby/main/LobbyMainUIControl.h"
#include "startup/AccountManager.h"
#include "startup/model/AccountData.h"
#include "startup/model/VersionControlManager.h"
#include "tables/LocalizationText.h"

namespace {

int32_t AccountLevel() {
  ::AccountManager* root = AddGoldRewardScreens::Root();
  const ::AccountData* account = root ? root->AccountData.get() : nullptr;
  // Without an account or a profile the level counts as 0.
  return account && account->Info ? account->Info->Level : 0;
}

}  // namespace

void GrowthPlanItem::SetData(const std::string& inID) {
  const GrowthPlanStaticData* row = GrowthPlanStaticData::GetStaticData(inID);
  if (!row) return;
  // The ID is stored only after the lookup succeeded, so an unknown one leaves the row showing,
  // and claiming, its previous entry.
  _ID = inID;
  if (Icon) {
    ::RewardItem reward;
    reward.ID = row->RewardItem;
    reward.Count = row->Count;
    Icon->SetRewardItemIcon(reward);
  }
  EngineHelper::SetTextValue(Info.get(), LocalizationText::Get(row->Content));
  ShowState(*row);
}

void GrowthPlanItem::ShowState(const GrowthPlanStaticData& inRow) {
  const ::GrowthPlanRecord* record = GrowthPlanUIPanel::GrowthPlanRecord();
  // A missing record hides both the button and the mark, instead of leaving them as they were.
  EngineHelper::SetActivity(Receive.get(), record && record->CanReceive(inRow, AccountLevel()));
  EngineHelper::SetActivity(Received.get(), record && record->IsReceived(inRow));
}

void GrowthPlanItem::OnRecieve() {
  const GrowthPlanStaticData* row = GrowthPlanStaticData::GetStaticData(_ID);
  if (!row || !AddGoldRewardScreens::IsOn(VersionControlManager::GrowthPlan)) return;
  const ::GrowthPlanRecord* record = GrowthPlanUIPanel::GrowthPlanRecord();
  // A missing record is treated like an inactive plan, and the player gets the same message.
  if (!record || !record->IsActive) {
    MessageBoxControl::ShowMessage(LocalizationText::Get("UI_MsgBox_Msg"),
                                   LocalizationText::Get("UI_GrowthPlanMsg_NotActive"));
    return;
  }
  ::AccountManager* root = AddGoldRewardScreens::Root();
  if (!root || !root->GrowthPlanManager) return;
  root->GrowthPlanManager->Receive(_ID, [self = engine::Ref<GrowthPlanItem>(this)](const std::vector<ItemData>* inItems) {
    // Only null ends the callback here; an empty list still goes on to the popup and the redraw.
    if (!inItems) return;
    AddGoldRewardScreens::ShowRewards(*inItems);
    if (self)
      if (const GrowthPlanStaticData* shown = GrowthPlanStaticData::GetStaticData(self->_ID)) self->ShowState(*shown);
    // The reminder is refreshed only while the event list is shown, after the row has been
    // redrawn.
    if (!AddGoldRewardScreens::IsEventListShown()) return;
    if (LobbyMainUIControl* lobby = AddGoldRewardScreens::Lobby()) lobby->RefreshRemind_GrowthPlan();
  });
}
