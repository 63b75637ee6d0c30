#pragma once

#include <functional>
#include <string>

struct ItemData;
struct SkillStaticData;

// The one routine every screen runs when the player taps an item for its
// details: it opens the view that suits the item's kind.
//
// The views themselves are the item screens' (the treasure-box panel and the
// full-screen info views); they answer through InfoViews, which they fill
// when they are installed. A view that is not installed opens nothing.
// Class-wide; main thread only.
class ItemControl {
 public:
  struct InfoViews {
    // Opens the treasure-box panel and, once it shows, gives it the drop id
    // and the box's localised name.
    std::function<void(const std::string& inDropID, const std::string& inBoxName)> ShowTreasureBox;
    // The generic item view, with no close callback.
    std::function<void(const ItemData&)> ShowItemInfo;
    // The skill view of a skill item's skill row, with no close callback.
    std::function<void(const SkillStaticData&)> ShowSkillInfo;
    // The equipment view: no compare item, not an upgrade, not from the
    // backpack, no close or sell callback.
    std::function<void(const ItemData&)> ShowEquipInfo;
  };

  static InfoViews& Views();
  static void ResetForTests() { Views() = {}; }

  // By the row's TYPE: a box whose drop exists opens the treasure-box panel
  // (a box without one opens nothing); runes and rune previews the generic
  // view; a skill item its skill's view (nothing when the skill row is
  // missing, logged); equipment with a part the equipment view; anything
  // else, equipment without a part included, the generic view. An item
  // without a row opens nothing (logged).
  static void ShowItemInfo(const ItemData& inItemData);
};
