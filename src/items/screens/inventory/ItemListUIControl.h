#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/RecyclingScrollList.h"
#include "foundation/core/InsertionOrderedMap.h"
#include "items/model/ItemData.h"
#include "items/screens/inventory/ItemIconControl.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <string_view>
#include <vector>

// A line or free-flow list of item icons (the reward lists of quests, mails,
// events and results). With a recycling list its cells are reused and drawn
// by index; without one, every refresh makes one icon per item under
// Content.
//
// The list keeps its own copy of the items; Items() may be changed and
// shown again with Refresh. Main thread only.
class ItemListUIControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "ItemListUIControl";

  engine::Ref<ItemIconControl> ItemIconControlPrefab;
  engine::Ref<engine::Transform> Content;
  // The icons of the last plain refresh.
  std::vector<engine::Ref<ItemIconControl>> ItemIconControls;
  bool IsShowCount = false;
  engine::Ref<engine::RecyclingScrollList> LoopScrollRect;
  // The click of recycled icons; plain icons keep the item info.
  ItemIconControl::Handler ClickEvent;

  // The list order: by the type order of the item table, and within a type
  // the higher colour first. An item without a row goes last.
  static bool ListOrder(const ItemData& a, const ItemData& b);

  const std::vector<ItemData>& Items() const { return _Items; }
  std::vector<ItemData>& Items() { return _Items; }
  // Stores the items as they are and refreshes.
  void Items(std::vector<ItemData> inItems);
  // Sorts the caller's list itself by the list order, stores it and
  // refreshes.
  void SetItems(std::vector<ItemData>& inItems);
  // A fresh item per id that has a row, with the map's count, sorted by the
  // list order; ids without a row are left out.
  void SetItems(const InsertionOrderedMap<int32_t>& inItems);
  void Refresh();
  // The recycling list's cell callback.
  void DisplayItem(engine::Transform* inCell, int inIndex);

 protected:
  void Awake() override;

 private:
  void InstallDisplay();

  std::vector<ItemData> _Items;
};
BOOST_DESCRIBE_STRUCT(ItemListUIControl, (engine::Behaviour),
                      (ItemIconControlPrefab, Content, IsShowCount, LoopScrollRect))
