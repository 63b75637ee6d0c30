/*
 * Checks the prediction and the steering with numbers that can be worked out by hand, for a
 * walking and for a standing character.
 */
#include "online/model/SmoothMoveHelper.h"

#include <gtest/gtest.h>

namespace {

void ExpectNear(engine::Vector3 inActual, engine::Vector3 inExpected) {
  EXPECT_NEAR(inActual.x, inExpected.x, 1e-5f);
  EXPECT_NEAR(inActual.y, inExpected.y, 1e-5f);
  EXPECT_NEAR(inActual.z, inExpected.z, 1e-5f);
}

TEST(SmoothMoveHelper, PredictsAlongTheNormalisedDirectionAndSteersBackOnlyWhenFar) {
  SmoothMoveHelper helper;
  // The direction has length 5, so it is stored as {0.6, 0, 0.8}; after 1.5 seconds at speed 2 the
  // walker is 3 units along it.
  helper.SetSyncInfo(2.0f, {0, 0, 0}, {3, 0, 4}, 0.0f);
  ExpectNear(helper.Direction, {0.6f, 0, 0.8f});
  ExpectNear(helper.NowPosition(1.5f), {1.8f, 0, 2.4f});

  // Within the square root of 0.5 of the prediction the heading stays.
  const engine::Vector3 heading{0, 0, 1};
  // The gap is 0.5, squared 0.25, which is below the threshold of 0.5.
  ExpectNear(helper.GetNewDirection({1.8f, 0, 2.9f}, heading, 1.5f), heading);
  // Farther, the heading bends towards the prediction.
  const engine::Vector3 bent = helper.GetNewDirection({1.8f, 0, 4.4f}, heading, 1.5f);
  // The offset {0, 0, -2} plus the heading {0, 0, 1} gives {0, 0, -1}.
  ExpectNear(bent, engine::Vector3{0, 0, -1.0f}.normalized());
  EXPECT_NEAR(bent.magnitude(), 1.0f, 1e-5f);
}

TEST(SmoothMoveHelper, AStandingPredictionHoldsAndACopyWalksStraightToIt) {
  SmoothMoveHelper helper;
  helper.SetSyncInfo(5.0f, {4, 0, 0}, engine::Vector3::zero(), 1.0f);
  ExpectNear(helper.Direction, engine::Vector3::zero());
  ExpectNear(helper.NowPosition(9.0f), {4, 0, 0});
  ExpectNear(helper.GetNewDirection({0, 0, 0}, engine::Vector3::zero(), 9.0f), {1, 0, 0});
  // Again 0.5 away, so the copy keeps its zero heading and stands still.
  ExpectNear(helper.GetNewDirection({3.5f, 0, 0}, engine::Vector3::zero(), 9.0f), engine::Vector3::zero());
}

}  // namespace
