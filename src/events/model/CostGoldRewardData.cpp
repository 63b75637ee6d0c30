/*
 * Multiplies a spent total by a rate and rounds down: 5 at 0.5 gives 2.
 */
#include "events/model/CostGoldRewardData.h"

#include "foundation/core/MathHelper.h"

int CostGoldRewardRecord::Bonus(int32_t inAccumulateCostGold, float inBonusRate) {
  const float product = static_cast<float>(inAccumulateCostGold) * inBonusRate;
  return MathHelper::FloorToInt(product);
}
