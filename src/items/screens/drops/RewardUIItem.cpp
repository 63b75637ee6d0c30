/*
 * Shows a reward map as a main slot, a row of further slots and a complete item list. Both SetData
 * overloads only fill DropItems, one from a drop id and the other from a ready map, and then call
 * Refresh, which does all the drawing.
 */
#include "items/screens/drops/RewardUIItem.h"

#include "engine/core/GameObject.h"
#include "foundation/core/EngineHelper.h"
#include "items/model/DropManagerStaticData.h"
#include "items/model/ItemStaticData.h"
#include "items/screens/inventory/ItemIconControl.h"
#include "items/screens/inventory/ItemScreens.h"
#include "startup/model/AccountData.h"

#include <algorithm>
#include <string>
#include <utility>

void RewardUIItem::SetData(std::string_view inDropID) {
  const AccountData* account = ItemScreens::Account();
  DropItems = DropManagerStaticData::GetShowItemDrops(inDropID, account ? account->VersionControlInfo : std::string());
  Refresh();
}

void RewardUIItem::SetData(const InsertionOrderedMap<int32_t>& inReward) {
  DropItems = inReward;
  Refresh();
}

void RewardUIItem::Refresh() {
  std::vector<std::pair<const ItemStaticData*, int32_t>> slots;
  for (const auto& [id, amount] : DropItems) {
    // Amounts below 1 and ids without a static row take no slot, though the item list below still
    // receives them.
    if (amount < 1) continue;
    if (const ItemStaticData* row = ItemStaticData::GetStaticData(id)) slots.emplace_back(row, amount);
  }
  // Ids compare as text, so "10" sorts before "9".
  std::stable_sort(slots.begin(), slots.end(), [](const auto& a, const auto& b) { return a.first->ID < b.first->ID; });

  if (!slots.empty()) {
    if (engine::Text* count = MoneyCount.get()) count->text = std::to_string(slots.front().second);
    ItemIconControl::GetItemIcon(slots.front().first, MoneyIcon.get());
  }
  for (std::size_t i = 0; i < SecondDKPRoots.size(); ++i) {
    engine::GameObject* root = SecondDKPRoots[i].get();
    if (!root) continue;
    // Slot 0 belongs to the main icon, so root i shows slots[i + 1]. With three slots, roots 0 and
    // 1 are filled and root 2 is hidden. Adding to i instead of subtracting from size() avoids
    // unsigned wraparound when slots is empty.
    if (i + 1 >= slots.size()) {
      EngineHelper::SetActivity(root, false);
      continue;
    }
    EngineHelper::SetActivity(root, true);
    const auto& [row, amount] = slots[i + 1];
    if (engine::Text* text = root->GetComponentInChildren<engine::Text>(true)) text->text = std::to_string(amount);
    ItemIconControl::GetItemIcon(row, root->GetComponentInChildren<engine::Image>(true));
  }

  if (ItemListUIControl* list = RewardItemsControl.get()) list->SetItems(DropItems);
}
