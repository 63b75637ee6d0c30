#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <boost/describe.hpp>

#include <string_view>

namespace engine {

// Lays its active children out as cells of one size, left to right in
// sibling order. Unconstrained, they form one row centred on the group's
// pivot: child i of n sits at x = (i - (n - 1) / 2) * (cellSize.x + spacing.x),
// y = 0. With a fixed column count c they wrap into rows of c, the columns
// centred on the pivot as a full row of c would be (x = (i % c - (c - 1) / 2)
// * pitch), the first row at y = 0 and each further row one cell height plus
// spacing lower.
//
// The layout runs each frame after the updates (LateUpdate) and at once
// through SetLayout, so code that reads cell positions right after changing
// the children calls SetLayout first.
class GridLayoutGroup : public Behaviour {
 public:
  static constexpr std::string_view kTypeName = "GridLayoutGroup";

  enum class Constraint { Flexible = 0, FixedColumnCount = 1 };

  Vector2 cellSize{100, 100};
  Vector2 spacing;
  Constraint constraint = Constraint::Flexible;
  // The columns under FixedColumnCount; below 1 counts as 1.
  int constraintCount = 2;

  // Places every active child (its anchored position and local position)
  // and gives it the cell size.
  void SetLayout();

 protected:
  void LateUpdate() override { SetLayout(); }
};
BOOST_DESCRIBE_ENUM(GridLayoutGroup::Constraint, Flexible, FixedColumnCount)
BOOST_DESCRIBE_STRUCT(GridLayoutGroup, (Behaviour), (cellSize, spacing, constraint, constraintCount))

}  // namespace engine
