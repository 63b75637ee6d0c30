#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/core/InsertionOrderedMap.h"
#include "hero/screens/training/AttrItem.h"
#include "items/model/ItemData.h"
#include "items/screens/inventory/ItemGridListUIControl.h"
#include "items/screens/inventory/ItemIconControl.h"

#include <boost/describe.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The pet info panel's feeding page: a grid of the pet food the account
// owns, one unit chosen per tap, and a preview of the love level, the
// affection and every attribute the chosen food would give, worked out on a
// copy of the pet item; the real item changes only by the server's answer.
//
// The choice is kept by the food items' unique ids and cleared whenever the
// page is filled again or hidden. Main thread only.
class PetAddExpUI : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "PetAddExpUI";

  engine::Ref<engine::Image> Element;
  engine::Ref<engine::Text> PetName;
  engine::Ref<engine::Text> Level;
  engine::Ref<engine::Text> LevelNext;
  engine::Ref<engine::Text> ExpText;
  engine::Ref<engine::Image> ExpBar;
  engine::Ref<engine::Image> ExpNextBar;
  std::vector<engine::Ref<AttrItem>> AttrList;
  engine::Ref<AttrItem> SkillAttr;
  engine::Ref<engine::Text> AddClassCostText;
  engine::Ref<::ItemGridListUIControl> ItemGridListUIControl;

  // The owned food in the grid, in display order.
  std::vector<ItemData> _AllExpItems;
  // Food unique id -> units chosen, 1 up to the item's owned count.
  InsertionOrderedMap<int32_t> _MaterialItemMap;
  // The pet fed, as it was when the page was filled; none before.
  std::optional<ItemData> _NowPetItem;
  // The preview: a deep copy of the pet with the chosen food applied.
  std::optional<ItemData> _NextpetItem;

  // Fills the page for the owned pet of that id and clears the choice; an
  // unowned pet leaves the page as it was.
  void SetData(const std::string& inPetID);
  void DisplayItem(ItemIconControl* inIcon, int inIndex);
  void OnMaterialClick(ItemIconControl* inIcon);
  void OnMaterialCutBack(ItemIconControl* inIcon);
  // Chooses food enough to reach the pet's top love level, the food that
  // gives most first.
  void OneKeyMaterial();
  void ProcessAddExpItem();
  void SetAttribute();
  void OnAddExp();
  void OnCancel();

 protected:
  void Start() override;
  void OnDisable() override;

 private:
  bool m_DisplayAdded = false;
};
BOOST_DESCRIBE_STRUCT(PetAddExpUI, (engine::Behaviour),
                      (Element, PetName, Level, LevelNext, ExpText, ExpBar, ExpNextBar, AttrList, SkillAttr,
                       AddClassCostText, ItemGridListUIControl))
