#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <boost/describe.hpp>

#include <string_view>

namespace engine {

// Lays its active children out as cells of one size in a row, left to right
// in sibling order, the row centred on the group's pivot: child i of n sits
// at x = (i - (n - 1) / 2) * (cellSize.x + spacing.x), y = 0. The lists that
// use it scroll horizontally; no wider grid has been needed.
//
// The layout runs each frame after the updates (LateUpdate) and at once
// through SetLayout, so code that reads cell positions right after changing
// the children calls SetLayout first.
class GridLayoutGroup : public Behaviour {
 public:
  static constexpr std::string_view kTypeName = "GridLayoutGroup";

  Vector2 cellSize{100, 100};
  Vector2 spacing;

  // Places every active child (its anchored position and local position)
  // and gives it the cell size.
  void SetLayout();

 protected:
  void LateUpdate() override { SetLayout(); }
};
BOOST_DESCRIBE_STRUCT(GridLayoutGroup, (Behaviour), (cellSize, spacing))

}  // namespace engine
