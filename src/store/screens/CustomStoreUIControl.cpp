/*
 * Runs the store window: a list of group tabs and the grid of the chosen group's offers. Show asks
 * the manager for the store data, and Build then sorts the offers into StoreList by group and the
 * groups into _ActiveGroupList by ShowIndex. RefreshGroupItems and RefreshProducts put the two on
 * screen. A tab click changes _NowGroup and repeats just these two refreshes, without a new query.
 */
#include "store/screens/CustomStoreUIControl.h"

#include "app/GameControl.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "foundation/core/TimeHelper.h"
#include "lobby/main/LobbyMainUIControl.h"
#include "net/ConnectionUI.h"
#include "startup/model/AccountData.h"
#include "store/CustomStoreLines.h"
#include "store/CustomStoreManager.h"
#include "store/model/NetCustomStore.h"
#include "store/screens/CustomStoreGroupItem.h"
#include "store/screens/CustomStoreProductObject.h"

#include <algorithm>

// The choice is kept as an id and looked up in the current data each time, so it survives a
// reload. Null when there is no data or no such group.
const CustomStoreGroup* CustomStoreUIControl::_NowCustomStoreGroup() const {
  const NetCustomStore* store = CustomStoreLines::Store();
  return store && store->CustomStoreData ? store->CustomStoreData->GetGroup(_NowGroup) : nullptr;
}

void CustomStoreUIControl::OnEnable() { Show(); }

void CustomStoreUIControl::Show() {
  GameControl* game = GameControl::Existing();
  if (!game || !game->AccountManager || !game->AccountData()) return;
  engine::PlayerPrefs::SetInt(OpenUIDate, TimeHelper::NowTime().DayOfYear());
  gameObject()->SetActive(true);
  if (engine::RecyclingScrollList* tabs = LoopScrollRect_Buttons.get(); tabs && !tabs->fillCell)
    tabs->fillCell = [self = engine::Ref<CustomStoreUIControl>(this)](engine::Transform* inCell, int inIndex) {
      if (self) self->DisplayGroupItem(inCell, inIndex);
    };
  CustomStoreManager* manager = CustomStoreLines::Manager();
  // Checked before the connection display goes up, since only the query's callback takes it down
  // again.
  if (!manager) return;
  ConnectionUI::Show("");
  manager->QueryShowData(false, [self = engine::Ref<CustomStoreUIControl>(this)](std::shared_ptr<const NetCustomStore>) {
    ConnectionUI::Hide("");
    // A failed query leaves the data cached earlier, if any.
    if (self) self->Build();
  });
}

void CustomStoreUIControl::Build() {
  StoreList.clear();
  _ActiveGroupList.clear();
  const NetCustomStore* store = CustomStoreLines::Store();
  GameControl* game = GameControl::Existing();
  const ::AccountData* account = game && game->AccountManager ? game->AccountData() : nullptr;
  if (store && store->CustomStoreData && account && account->Info) {
    const CustomStoreData& data = *store->CustomStoreData;
    for (const CustomStoreProduct& product : data.GetShowStoreList(account->Info->Level)) {
      const CustomStoreGroup* group = data.GetGroup(product.GroupID);
      // An offer whose group the store does not know has no tab to appear under and is left out.
      if (!group) continue;
      // Limited offers only pop up.
      if (product.IsLimitProduct()) continue;
      std::vector<CustomStoreProduct>& list = StoreList[group->GroupID];
      // The first offer of a group also adds its tab. Groups without a listed offer so get none,
      // and both containers end up with the same number of entries.
      if (list.empty()) _ActiveGroupList.push_back(*group);
      list.push_back(product);
    }
  }
  std::stable_sort(_ActiveGroupList.begin(), _ActiveGroupList.end(),
                   [](const CustomStoreGroup& a, const CustomStoreGroup& b) { return a.ShowIndex < b.ShowIndex; });
  // Only an empty choice is filled in. Later builds, such as after closing and reopening, keep the
  // group the player picked.
  if (_NowGroup.empty() && !_ActiveGroupList.empty()) _NowGroup = _ActiveGroupList.front().GroupID;
  RefreshGroupItems();
  RefreshProducts();
}

void CustomStoreUIControl::Hide() {
  ClosePanel();
  // The lobby's custom-store dot goes out once the window has been seen today.
  if (LobbyMainUIControl* lobby = LobbyMainUIControl::Instance()) lobby->RefreshRemind_CustomStore();
}

void CustomStoreUIControl::DisplayGroupItem(engine::Transform* inCell, int inIndex) {
  CustomStoreGroupItem* tab = inCell ? inCell->gameObject()->GetComponent<CustomStoreGroupItem>() : nullptr;
  // The index is checked because it comes from the list, while _ActiveGroupList is rebuilt with
  // each Build.
  if (!tab || inIndex < 0 || inIndex >= static_cast<int>(_ActiveGroupList.size())) return;
  tab->SetData(_ActiveGroupList[static_cast<size_t>(inIndex)]);
  // Set again on each fill. The handler asks the tab for its group at the time of the click, so a
  // tab reused for another group still selects the right one.
  tab->onClick = [self = engine::Ref<CustomStoreUIControl>(this)](CustomStoreGroupItem* inItem) {
    if (self) self->OnGroupClick(inItem);
  };
}

void CustomStoreUIControl::OnGroupClick(CustomStoreGroupItem* inItem) {
  if (!inItem || !inItem->CustomStoreGroup()) return;
  _NowGroup = inItem->CustomStoreGroup()->GroupID;
  RefreshGroupItems();
  RefreshProducts();
}

void CustomStoreUIControl::RefreshGroupItems() {
  engine::RecyclingScrollList* tabs = LoopScrollRect_Buttons.get();
  if (!tabs) return;
  // Build gives StoreList one entry for each active group, so its size is also the number of tabs.
  tabs->totalCount = static_cast<int>(StoreList.size());
  tabs->RefillCells(0);
}

void CustomStoreUIControl::RefreshProducts() {
  // The grid is left untouched unless the chosen group exists in the store data and has offers in
  // StoreList.
  if (!_NowCustomStoreGroup()) return;
  auto it = StoreList.find(_NowGroup);
  if (it == StoreList.end()) return;
  if (::CustomStoreGridListUIControl* grid = CustomStoreGridListUIControl.get()) grid->SetItems(it->second);
}

void CustomStoreUIControl::DisplayItem(engine::Transform* inCell, int inIndex) {
  CustomStoreProductObject* cell = inCell ? inCell->gameObject()->GetComponent<CustomStoreProductObject>() : nullptr;
  auto it = StoreList.find(_NowGroup);
  if (!cell || it == StoreList.end() || inIndex < 0 || inIndex >= static_cast<int>(it->second.size())) return;
  // A reference, so the link made below stays in StoreList and not just in the cell's copy.
  CustomStoreProduct& product = it->second[static_cast<size_t>(inIndex)];
  const NetCustomStore* store = CustomStoreLines::Store();
  // An offer that cannot be linked to its gift data is logged and not handed to the cell.
  if (!store || !store->Link(product)) {
    engine::Log::Error("Can't find GiftData : " + product.GiftIDName);
    return;
  }
  cell->SetProduct(product);
}
