#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RecyclingScrollList.h"
#include "foundation/core/InsertionOrderedMap.h"
#include "items/model/ItemData.h"
#include "items/screens/inventory/ItemIconControl.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

// A grid of item icons on a recycling list whose cells are rows of icons
// (ItemsRowControl), ColumnCount icons to a row; the backpack and the
// pickers use it. With IsAutoWidth the column count follows the widget's
// width: as many cells of CellItemWidth as fit, and at least one.
//
// The grid draws nothing before it has started (it installs its cell
// callback then and draws). It keeps its own copy of the items. Main thread
// only.
class ItemGridListUIControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "ItemGridListUIControl";

  bool IsAutoWidth = false;
  float CellItemWidth = 111;
  int ColumnCount = 4;
  engine::Ref<engine::RecyclingScrollList> LoopScrollRect;
  // Called after an icon of the grid got its item, with the item's index.
  std::function<void(ItemIconControl*, int)> DisplayEvent;

  const std::vector<ItemData>& Items() const { return _Items; }
  std::vector<ItemData>& Items() { return _Items; }
  void Items(std::vector<ItemData> inItems);
  // A fresh item per entry, in map order, with the map's count; an id
  // without a row gives an item without one, which shows blank.
  void SetItems(const InsertionOrderedMap<int32_t>& inItems);
  void Refresh();
  // The recycling list's cell callback: one row.
  void DisplayItem(engine::Transform* inCell, int inRowIndex);

  // The icons of the rows the list shows now, row by row.
  std::vector<ItemIconControl*> ShownIcons() const;

  // The columns for a width: whole cells that fit, at least one.
  static int ColumnsForWidth(float inWidth, float inCellWidth);

 protected:
  void Start() override;
  void Update() override;

 private:
  void FollowWidth();

  std::vector<ItemData> _Items;
  engine::Ref<engine::RectTransform> rt;
  float _Width = 0;
  bool _Installed = false;
  bool _Drawn = false;
};
BOOST_DESCRIBE_STRUCT(ItemGridListUIControl, (engine::Behaviour), (IsAutoWidth, CellItemWidth, ColumnCount, LoopScrollRect))
