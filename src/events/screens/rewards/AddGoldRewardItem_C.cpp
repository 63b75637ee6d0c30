/*
 * Stores a reward and shows its name and its icon, the icon only if the row has one.
 */
#include "events/screens/rewards/AddGoldRewardItem_C.h"

#include "foundation/core/EngineHelper.h"
#include "items/screens/inventory/ItemIconControl.h"

void AddGoldRewardItem_C::SetData(const ::RewardItem& inRewardItem) {
  _RewardItem = inRewardItem;
  EngineHelper::SetTextValue(ItemInfo.get(), _RewardItem.ItemName());
  if (ItemIcon) ItemIcon->SetRewardItemIcon(_RewardItem);
}
