#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "items/model/ItemData.h"
#include "items/screens/inventory/ItemIconControl.h"

#include <boost/describe.hpp>

#include <string_view>

// An item icon with the item's name and a bar of how many of it the player
// owns against the material count of its level (the reveal of summons and
// boxes). The bar's animator flashes ("LevelBarFull") while the bar is full.
//
// Main thread only.
class ChangeItemIcon : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "ChangeItemIcon";
  static constexpr std::string_view LevelBarFull = "LevelBarFull";

  bool NewItem = false;
  engine::Ref<ItemIconControl> ItemPrefab;
  // At first the template's placeholder; from the first item on the icon
  // made from ItemPrefab in its place.
  engine::Ref<ItemIconControl> ItemIcon;
  engine::Ref<engine::Text> ItemName;
  engine::Ref<engine::Image> Bar;
  engine::Ref<engine::Text> BarText;
  engine::Ref<engine::Animator> BarFlash;

  // Shows the item without a click, its name, and the owned count against
  // the material count (the localised "UI_MAX" and a full bar when its level
  // needs none; "0/0" and the bar's holder hidden when the player owns none
  // or the level has no row).
  void SetItemData(const ItemData& inItemData);

 protected:
  void Update() override;
};
BOOST_DESCRIBE_STRUCT(ChangeItemIcon, (engine::Behaviour),
                      (NewItem, ItemPrefab, ItemIcon, ItemName, Bar, BarText, BarFlash))
