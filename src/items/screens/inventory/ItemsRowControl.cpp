/*
 * Collects a row's icons once and sorts them by object name as text, so "Icon10" comes before
 * "Icon2"; icons added later are not picked up.
 */
#include "items/screens/inventory/ItemsRowControl.h"

#include "engine/core/GameObject.h"

#include <algorithm>

const std::vector<engine::Ref<ItemIconControl>>& ItemsRowControl::ItemIconControls() {
  if (_ItemIconControls) return *_ItemIconControls;
  std::vector<ItemIconControl*> found = gameObject()->GetComponentsInChildren<ItemIconControl>(true);
  std::stable_sort(found.begin(), found.end(), [](const ItemIconControl* a, const ItemIconControl* b) {
    return a->gameObject()->name() < b->gameObject()->name();
  });
  _ItemIconControls.emplace(found.begin(), found.end());
  return *_ItemIconControls;
}
