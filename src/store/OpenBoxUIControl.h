#pragma once

#include "foundation/ui/UIPanel.h"
#include "items/model/ItemData.h"

#include <boost/describe.hpp>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The item reveal after a purchase. Its reveal animation comes with the
// summons; what the purchase and the lobby's back key rely on is here: the
// panel takes what a purchase received, and on an active reveal the first
// HidePanel skips the animation and the next one closes it.
class OpenBoxUIControl : public UIPanel<OpenBoxUIControl> {
 public:
  static constexpr std::string_view kTypeName = "OpenBoxUIControl";
  static constexpr std::string_view Name = "UI/Store/OpenBoxUIControl";
  static constexpr bool IsPopup = true;

  // The rating prompt may follow a reveal; once set it stays set for the run.
  static inline bool ShowComment = false;

  // Set while the reveal animation still plays.
  bool IsPlaying = true;

  // What the last opening showed: its title, whether the purchase was a
  // free use or a ticket's (no buy-again then), the store row, the items,
  // those that duplicate owned heroes and pets, and whether the summon
  // window opened it.
  std::string Title;
  bool IsFree = false;
  bool IsFreeExchange = false;
  std::string StoreID;
  std::vector<ItemData> Items;
  std::vector<ItemData> RoleItems;
  bool IsCallByStore = false;

  // Run when the reveal closes.
  std::function<void()> onClose;

  static void ShowPanel(std::string inTitle, bool inIsFree, bool inIsFreeExchange, std::string inStoreID,
                        std::vector<ItemData> inItems, std::vector<ItemData> inRoleItems, bool inIsCallByStore,
                        std::function<void()> inOnClose);

  // What HidePanel runs.
  void ClosePanel();
  // Closes the reveal at once and runs its close callback.
  void OnClose();
};
BOOST_DESCRIBE_STRUCT(OpenBoxUIControl, (UIPanel<OpenBoxUIControl>), (IsPlaying))
