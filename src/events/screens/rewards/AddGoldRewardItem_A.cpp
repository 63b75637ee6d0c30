/*
 * Fills one reward row from its data and sends its claim. SetData stores the row, writes name,
 * target and icon at once, and sets the button and the mark when the manager answers with the
 * record. OnReceive hands the stored row to the manager. A claim that brings items shows them,
 * draws the row again, refills the panel and refreshes the lobby reminder.
 */
#include "events/screens/rewards/AddGoldRewardItem_A.h"

#include "engine/core/GameObject.h"
#include "events/AddGoldRewardManager_A.h"
#include "events/screens/AddGoldRewardPanel_A.h"
#include "events/screens/rewards/AddGoldRewardScreens.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/core/MathHelper.h"
#include "foundation/ui/CanvasControl.h"
#include "items/screens/inventory/ItemIconControl.h"
#include "lobby/main/LobbyMainUIControl.h"
#include "startup/AccountManager.h"

#include <string>

namespace {

AddGoldRewardManager_A* Manager() {
  ::AccountManager* root = AddGoldRewardScreens::Root();
  return root ? root->AddGoldRewardManager_A.get() : nullptr;
}

}  // namespace

void AddGoldRewardItem_A::SetData(const AccumulateAddGoldRewatdItem_A& inData) {
  _Data = inData;
  EngineHelper::SetTextValue(ItemInfo.get(), _Data.RewardItem.ItemName());
  EngineHelper::SetTextValue(AddGoldText.get(), std::to_string(MathHelper::TruncToInt64(_Data.TargetValue)));
  if (ItemIcon) ItemIcon->SetRewardItemIcon(_Data.RewardItem);
  AddGoldRewardManager_A* manager = Manager();
  if (!manager) return;
  // The row is tested again inside the callback, and the target is read from _Data at that time,
  // so a row refilled before the answer is judged by its new data.
  manager->QueryAccumulateAddGoldRecord_A(false, [self = engine::Ref<AddGoldRewardItem_A>(this)](
                                                     std::shared_ptr<AccumulateAddGoldRecord> inRecord) {
    if (!self || !inRecord) return;
    // The full target is compared, not the truncated text: a target of 99.9 shows as 99, yet a
    // total of 99 does not reach it.
    EngineHelper::SetActivity(self->GoRewardButton.get(), inRecord->AccumulateAddGold >= self->_Data.TargetValue);
    EngineHelper::SetActivity(self->Rewarded.get(), inRecord->IsRewarded(self->_Data.RewardItem.IndexID));
  });
}

void AddGoldRewardItem_A::OnReceive() {
  AddGoldRewardManager_A* manager = Manager();
  if (!manager) return;
  manager->ReceiveReward(_Data, [self = engine::Ref<AddGoldRewardItem_A>(this)](const std::vector<ItemData>* inItems) {
    if (!inItems || inItems->empty()) return;
    AddGoldRewardScreens::ShowRewards(*inItems);
    // The argument is the row's own field, so SetData assigns _Data to itself and then asks for
    // the record again.
    if (self) self->SetData(self->_Data);
    if (CanvasControl* canvas = CanvasControl::Instance())
      canvas->GetPanelAsync<AddGoldRewardPanel_A>(std::string(AddGoldRewardPanel_A::Name),
                                                  [](AddGoldRewardPanel_A* inPanel) {
                                                    if (inPanel) inPanel->SetData();
                                                  });
    if (LobbyMainUIControl* lobby = AddGoldRewardScreens::Lobby()) lobby->RefreshRemind_AddGoldReward_A();
  });
}
