#pragma once

#include "foundation/ui/UIPanel.h"

#include <boost/describe.hpp>

#include <string>
#include <string_view>
#include <vector>

// The custom gift store's offer pop-ups. The offers' pages come with the
// custom store; the lobby only opens them with the store ids to offer.
class CustomStoreADUIControl : public UIPanel<CustomStoreADUIControl> {
 public:
  static constexpr std::string_view kTypeName = "CustomStoreADUIControl";
  static constexpr std::string_view Name = "UI/Store/CustomStoreADUIControl";
  static constexpr bool IsPopup = true;

  // The store ids of the last opening, in order.
  std::vector<std::string> StoreIDs;

  static void ShowPanel(std::vector<std::string> inStoreIDs) {
    UIPanel::ShowPanel([ids = std::move(inStoreIDs)](CustomStoreADUIControl* panel) {
      if (panel) panel->StoreIDs = ids;
    });
  }
};
BOOST_DESCRIBE_STRUCT(CustomStoreADUIControl, (UIPanel<CustomStoreADUIControl>), ())
