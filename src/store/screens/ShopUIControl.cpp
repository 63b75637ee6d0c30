/*
 * Fills the page by moving the rows of the last showing into a cache, then walking the product
 * table and taking a cached row, or a new copy of the template, for each product that passes the
 * filters. ItemList holds the rows in use and CacheList the spare ones.
 */
#include "store/screens/ShopUIControl.h"

#include "app/GameControl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "foundation/resources/FileSystem.h"
#include "startup/model/AccountData.h"
#include "startup/model/VersionControlManager.h"
#include "store/model/NewStoreStaticData.h"

#include <algorithm>

void ShopUIControl::Show() {
  // Showing the page runs OnEnable, which would fill it a second time.
  if (_Filling) return;
  GameControl* game = GameControl::Existing();
  if (!game || !game->AccountManager || !game->AccountData()) return;
  _Filling = true;
  if (StoreProductItemControl* prefab = ShopItemPrefab.get()) prefab->gameObject()->SetActive(false);
  for (engine::Ref<StoreProductItemControl>& row : ItemList) {
    if (!row) continue;
    row->gameObject()->SetActive(false);
    CacheList.push_back(row);
  }
  ItemList.clear();
  if (const auto* rows = NewStoreStaticData::GetStaticDataList(StoreType)) {
    for (const NewStoreStaticData* data : *rows) {
      if (std::find(IgnoreIdList.begin(), IgnoreIdList.end(), data->ID) != IgnoreIdList.end()) continue;
      if (!game->VersionControlManager()->IsVersionActive(data->VersionControlList())) continue;
      StoreProductItemControl* row = nullptr;
      // Refs whose object is gone are popped and skipped; a new copy is made only when the cache
      // holds no live row.
      while (!CacheList.empty() && !row) {
        row = CacheList.back().get();
        CacheList.pop_back();
      }
      if (!row) {
        row = FileSystem::InstantiateObject(ShopItemPrefab.get());
        if (!row) continue;
        if (engine::Transform* parent = ShopItemPrefab->transform()->parent())
          row->transform()->SetParent(parent, false);
      }
      // The row shows itself when it is shown; binding it first leaves its
      // own showing step nothing to look up.
      row->transform()->SetAsLastSibling();
      // With an empty StoreID the row's OnEnable returns at once, so a reused row does not bind
      // its former product again.
      row->StoreID.clear();
      row->gameObject()->SetActive(true);
      row->SetStoreStaticData(data);
      ItemList.emplace_back(row);
    }
  }
  gameObject()->SetActive(true);
  // Cleared only after the page is active, since activating it calls Show again through OnEnable.
  _Filling = false;
}
