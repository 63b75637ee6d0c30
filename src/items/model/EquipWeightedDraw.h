#pragma once

#include "foundation/core/MathHelper.h"

#include <vector>

// The weighted pick of the equipment tables (main-attribute and
// sub-attribute rows): r is drawn from [0, the sum of the weights) on the
// shared generator, then every row's Weight is taken off r in table order,
// all in single precision; the first row that takes r below 0 is the pick.
// Null when none does: every weight 0, or rounding left r at 0 or above.
template <class Row>
const Row* DrawEquipRowByWeight(const std::vector<const Row*>& inRows) {
  float total = 0.0f;
  for (const Row* row : inRows) total += row->Weight;
  float r = MathHelper::RandomFloat(0.0f, total);
  for (const Row* row : inRows) {
    r -= row->Weight;
    if (r < 0.0f) return row;
  }
  return nullptr;
}
