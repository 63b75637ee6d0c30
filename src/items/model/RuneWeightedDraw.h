#pragma once

#include "foundation/core/MathHelper.h"

#include <vector>

// The weighted pick of the rune tables (levels, main attributes, sub
// attributes): r is drawn from [0, the sum of the weights) on the shared
// generator, then every row's Weight is taken off r in table order; the
// first row that brings r to 0 or below is the pick. With every weight 0 the
// first row is the pick; with no rows there is none (null).
template <class Row>
const Row* DrawRuneRowByWeight(const std::vector<const Row*>& inRows) {
  if (inRows.empty()) return nullptr;
  float total = 0.0f;
  for (const Row* row : inRows) total += row->Weight;
  float r = MathHelper::RandomFloat(0.0f, total);
  for (const Row* row : inRows) {
    r -= row->Weight;
    if (r <= 0.0f) return row;
  }
  return nullptr;
}
