#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "foundation/ui/UIPanel.h"

#include <boost/describe.hpp>

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The store hub. Its pages come with the stores; the lobby's tool bar opens
// it on a page through these steps. An activity is named by its id; the
// empty id is the empty activity row.
class StoreUIControl : public UIPanel<StoreUIControl> {
 public:
  static constexpr std::string_view kTypeName = "StoreUIControl";
  static constexpr std::string_view Name = "UI/Store/StoreUIControl";

  // Open on the dynamic shop page.
  bool IsDynamicStore = false;
  // The selection marker of the activity tabs.
  engine::Ref<engine::GameObject> OnSelect;

  // The last page asked for, as the steps below leave it.
  std::string NowActivityID;
  bool IsShopPage = false;

  // Builds the activity-store tabs.
  void ProcessActivityButton() {}
  // Set by the show step when IsDynamicStore asked for that page.
  bool IsDynamicShopPage = false;

  // What the hub does each time it is shown.
  void RefreshOnEnable() {
    if (IsDynamicStore) IsDynamicShopPage = true;
  }
  // The coin and diamond shop page.
  void OnShop() { IsShopPage = true; }
  // That activity's exchange shop.
  void OnActivityStore(std::string_view inActivityID) {
    IsShopPage = false;
    NowActivityID = std::string(inActivityID);
  }
  void ResetToggle(std::string_view inActivityID, bool /*inIsShop*/) { NowActivityID = std::string(inActivityID); }

  // One purchase asked of the hub: the store row, whether the store itself
  // asked, and what runs once it succeeds.
  struct BuyBoxRequest {
    std::string StoreID;
    bool IsCallByStore = false;
    std::function<void()> Callback;
  };
  // The purchases asked for, oldest first. The purchase itself (free use,
  // ticket or price, its checks, the request and the reveal) comes with the
  // stores; until then nothing is bought and no callback runs.
  std::vector<BuyBoxRequest> BuyBoxRequests;
  int RefreshRemindCount = 0;

  void OnBuyBoxItem(std::string_view inStoreID, bool inIsCallByStore, std::function<void()> inCallback) {
    BuyBoxRequests.push_back({std::string(inStoreID), inIsCallByStore, std::move(inCallback)});
  }
  // Refreshes the reminder dots.
  void RefreshRemind() { ++RefreshRemindCount; }
};
BOOST_DESCRIBE_STRUCT(StoreUIControl, (UIPanel<StoreUIControl>), (OnSelect))
