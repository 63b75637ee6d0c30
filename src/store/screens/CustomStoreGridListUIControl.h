#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RecyclingScrollList.h"
#include "store/model/CustomStoreProduct.h"

#include <boost/describe.hpp>

#include <functional>
#include <string_view>
#include <vector>

namespace engine {
class Transform;
}
class CustomStoreProductObject;

// One row of the custom store's offer grid: its offer cells, found once
// (hidden ones too) and ordered by their object names.
class CustomStoreRowControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "CustomStoreRowControl";

  const std::vector<engine::Ref<CustomStoreProductObject>>& CustomStoreProductList();

 private:
  bool _Collected = false;
  std::vector<engine::Ref<CustomStoreProductObject>> _Objects;
};
BOOST_DESCRIBE_STRUCT(CustomStoreRowControl, (engine::Behaviour), ())

// The custom store's offer grid: rows of ColumnCount cells in a recycling
// list. With IsAutoWidth the column count follows the grid's width, and it
// is never below one. Main thread only.
class CustomStoreGridListUIControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "CustomStoreGridListUIControl";

  bool IsAutoWidth = false;
  float CellItemWidth = 111;
  int ColumnCount = 4;
  engine::Ref<engine::RecyclingScrollList> LoopScrollRect;
  // Told after a cell received its offer, with the offer's index.
  std::function<void(CustomStoreProductObject*, int)> DisplayEvent;

  const std::vector<CustomStoreProduct>& Products() const { return _Products; }
  void SetItems(const std::vector<CustomStoreProduct>& inProducts);
  void Refresh();
  void DisplayItem(engine::Transform* inRow, int inRowIndex);

 protected:
  void Update() override;

 private:
  int Columns() const { return ColumnCount < 1 ? 1 : ColumnCount; }

  std::vector<CustomStoreProduct> _Products;
  engine::Ref<engine::RectTransform> rt;
  float _Width = 0;
};
BOOST_DESCRIBE_STRUCT(CustomStoreGridListUIControl, (engine::Behaviour),
                      (IsAutoWidth, CellItemWidth, ColumnCount, LoopScrollRect))
