#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "items/screens/inventory/ItemIconControl.h"

#include <boost/describe.hpp>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// One row of the forge's recipe list: the source item and count, the target
// item and count, a lock with its level text while the account is below the
// recipe's level, and a mask while it is locked or short of source items.
// The lock and the mask only show: a tap still chooses the row. The template
// (layout, the button bound to OnClick) is made in the editor.
//
// Main thread only.
class ItemExchangeFormulaItem : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "ItemExchangeFormulaItem";
  using ClickHandler = std::function<void(const std::string&)>;

  engine::Ref<ItemIconControl> SourceItemIcon;
  engine::Ref<ItemIconControl> TargetItemIcon;
  engine::Ref<engine::Text> SourceCountText;
  engine::Ref<engine::Text> TargetCountText;
  engine::Ref<engine::Text> LockText;
  engine::Ref<engine::GameObject> Select;
  engine::Ref<engine::GameObject> Mask;
  engine::Ref<engine::GameObject> LockObject;
  // Each runs, in order, with the recipe shown when the row is tapped.
  std::vector<ClickHandler> onClick;

  ItemExchangeFormulaItem() = default;
  ItemExchangeFormulaItem(const ItemExchangeFormulaItem& other)
      : Behaviour(other),
        SourceItemIcon(other.SourceItemIcon),
        TargetItemIcon(other.TargetItemIcon),
        SourceCountText(other.SourceCountText),
        TargetCountText(other.TargetCountText),
        LockText(other.LockText),
        Select(other.Select),
        Mask(other.Mask),
        LockObject(other.LockObject) {}

  // Shows the recipe; an id without a row is kept and shows nothing.
  void SetData(const std::string& inStaticID);
  const std::string& GetStaticID() const { return _StaticID; }
  // The row's button.
  void OnClick();

 private:
  std::string _StaticID;
};
BOOST_DESCRIBE_STRUCT(ItemExchangeFormulaItem, (engine::Behaviour),
                      (SourceItemIcon, TargetItemIcon, SourceCountText, TargetCountText, LockText, Select, Mask,
                       LockObject))
