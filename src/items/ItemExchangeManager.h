#pragma once

#include "foundation/core/InsertionOrderedMap.h"

#include <cstdint>
#include <functional>
#include <vector>

class AccountManager;
struct ItemData;

// The item exchange of one login: crafting and breaking requests.
// Owned by the account root it is made with. Main thread only.
class ItemExchangeManager {
 public:
  explicit ItemExchangeManager(::AccountManager* inAccountManager);

  ::AccountManager* AccountManager = nullptr;

  // "ItemExchangeHandler.BreakItemList" with the units to break by unique
  // id. On success the broken units leave the inventory, the break items
  // the reply grants are merged in, and the callback gets them; after an
  // error, or a reply that does not map, it gets null and nothing changes.
  // Not called once the account root is gone.
  void BreakAllItem(const InsertionOrderedMap<int32_t>& inCostItemInfo,
                    std::function<void(const std::vector<ItemData>*)> inCallback);
};
