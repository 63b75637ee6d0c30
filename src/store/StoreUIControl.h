#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "foundation/ui/UIPanel.h"

#include <boost/describe.hpp>

#include <string>
#include <string_view>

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
  // What the hub does each time it is shown.
  void RefreshOnEnable() {}
  // The coin and diamond shop page.
  void OnShop() { IsShopPage = true; }
  // That activity's exchange shop.
  void OnActivityStore(std::string_view inActivityID) {
    IsShopPage = false;
    NowActivityID = std::string(inActivityID);
  }
  void ResetToggle(std::string_view inActivityID, bool /*inIsShop*/) { NowActivityID = std::string(inActivityID); }
};
BOOST_DESCRIBE_STRUCT(StoreUIControl, (UIPanel<StoreUIControl>), (OnSelect))
