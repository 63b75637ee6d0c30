/*
 * Draws one reward of a pick-one offer and claims it. SetData writes name and icon at once and
 * sets mark and button in the record callback. OnReceive repeats the button's conditions on the
 * manager's current record and table before it sends the claim. Once items come back, the popup,
 * this row, the panel and the lobby reminder are updated in that order.
 */
#include "events/screens/rewards/AddGoldRewardItem_B.h"

#include "engine/core/GameObject.h"
#include "events/AddGoldRewardManager_B.h"
#include "events/screens/AddGoldRewardPanel_B.h"
#include "events/screens/rewards/AddGoldRewardScreens.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/ui/CanvasControl.h"
#include "items/screens/inventory/ItemIconControl.h"
#include "lobby/main/LobbyMainUIControl.h"
#include "startup/AccountManager.h"

#include <string>

namespace {

AddGoldRewardManager_B* Manager() {
  ::AccountManager* root = AddGoldRewardScreens::Root();
  return root ? root->AddGoldRewardManager_B.get() : nullptr;
}

}  // namespace

void AddGoldRewardItem_B::SetData(const ::RewardItem& inRewardItem) {
  _RewardItem = inRewardItem;
  EngineHelper::SetTextValue(ItemInfo.get(), _RewardItem.ItemName());
  if (ItemIcon) ItemIcon->SetRewardItemIcon(_RewardItem);
  AddGoldRewardManager_B* manager = Manager();
  if (!manager) return;
  manager->QueryRecord(false, [self = engine::Ref<AddGoldRewardItem_B>(this)](
                                  std::shared_ptr<AccumulateAddGoldRecord> inRecord) {
    if (!self || !inRecord) return;
    // The manager is looked up again instead of being captured, so a root that is gone by now
    // gives null. Without a table the target is unknown and the button is hidden.
    const AddGoldRewardManager_B* owner = Manager();
    const AccumulateAddGoldTable_BC* table = owner ? owner->AccumulateAddGoldTable_B().get() : nullptr;
    EngineHelper::SetActivity(self->Rewarded.get(), inRecord->IsRewarded(self->_RewardItem.IndexID));
    // With a target of 500, a total of 499 hides the button and 500 shows it, until a reward in
    // the record is claimed.
    EngineHelper::SetActivity(self->Receive.get(), table && inRecord->AccumulateAddGold >= table->TargetValue &&
                                                       !inRecord->AnyRewarded());
  });
}

void AddGoldRewardItem_B::OnReceive() {
  AddGoldRewardManager_B* manager = Manager();
  if (!manager) return;
  const AccumulateAddGoldRecord* record = manager->AccumulateAddGoldRecord_B().get();
  const AccumulateAddGoldTable_BC* table = manager->AccumulateAddGoldTable_B().get();
  if (!record || !table) return;
  if (record->AccumulateAddGold < table->TargetValue) return;
  // AnyRewarded looks at the whole record, so a claim of a different reward stops this one too.
  if (record->AnyRewarded()) return;
  manager->ReceiveReward(_RewardItem, [self = engine::Ref<AddGoldRewardItem_B>(this)](const std::vector<ItemData>* inItems) {
    if (!inItems || inItems->empty()) return;
    AddGoldRewardScreens::ShowRewards(*inItems);
    // This redraws the one row only, although the claim changes AnyRewarded for the other rewards
    // as well.
    if (self) self->SetData(self->_RewardItem);
    if (CanvasControl* canvas = CanvasControl::Instance())
      canvas->GetPanelAsync<AddGoldRewardPanel_B>(std::string(AddGoldRewardPanel_B::Name),
                                                  [](AddGoldRewardPanel_B* inPanel) {
                                                    if (inPanel) inPanel->SetData();
                                                  });
    if (LobbyMainUIControl* lobby = AddGoldRewardScreens::Lobby()) lobby->RefreshRemind_AddGoldReward_B();
  });
}
