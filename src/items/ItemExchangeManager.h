#pragma once

#include "foundation/core/InsertionOrderedMap.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class AccountManager;
struct ItemData;

// The recipes of one login: making items by a recipe
// ("ItemExchangeHandler.ExchangeItem"), breaking one item into its break
// item ("ItemExchangeHandler.BreakItem") and breaking a batch
// ("ItemExchangeHandler.BreakItemList").
//
// Each callback gets the items obtained. A reply is applied to the
// inventory copy only once it maps: a failed request, or a reply that does
// not map, gives the callback null and changes no item, money or quest.
// Callbacks run at most once, and not at all once the account root is gone.
//
// Owned by the account root it is made with. Main thread only.
class ItemExchangeManager {
 public:
  // Request keys.
  static constexpr std::string_view StaticIDKey = "StaticID";
  static constexpr std::string_view CountKey = "Count";
  static constexpr std::string_view ItemIDKey = "ItemID";
  static constexpr std::string_view UIDKey = "UID";
  static constexpr std::string_view BreakTimesKey = "BreakTimes";
  // The routes' error ids; the forge checks before sending, the server decides.
  static constexpr std::string_view Error_Data = "Error_Data";
  static constexpr std::string_view Error_Level = "Error_Level";
  static constexpr std::string_view Error_ItemCount = "Error_ItemCount";

  using ItemsCallback = std::function<void(const std::vector<ItemData>*)>;

  explicit ItemExchangeManager(::AccountManager* inAccountManager);

  ::AccountManager* AccountManager = nullptr;

  // Makes the recipe inCount times. On success the first stack of the
  // recipe's source item loses inCount x SourceCount, the quests of makes
  // advance by the recipe's kind, the items made join the inventory and the
  // money becomes the reply's.
  void ExchangeItem(const std::string& inStaticID, int32_t inCount, ItemsCallback inCallback);
  // Breaks the item once, or RoleFragmentMultipleBreak times at once: on
  // success it loses its BreakNeed for each break and the break items join
  // the inventory. No money or quest changes.
  void BreakItem(const std::string& inUID, const std::string& inItemID, ItemsCallback inCallback,
                 bool isBreakMultipleTimes = false);
  // Breaks the units by unique id. On success the units the reply says were
  // consumed (not those asked) leave the inventory and the items obtained
  // join it.
  void BreakAllItem(const InsertionOrderedMap<int32_t>& inCostItemInfo, ItemsCallback inCallback);
};
