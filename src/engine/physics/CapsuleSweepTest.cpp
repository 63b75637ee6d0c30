/*
 * Checks that PointPost gives the same answer as PointSegment for upright segments, bit for bit.
 * One list of hand-picked cases and seeded random ones runs through both functions, which must
 * agree on whether they meet and then on the fraction and normal. Counts of the meets at the end
 * prove that neither group was all hits or all misses.
 */
#include "engine/physics/CapsuleSweep.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

namespace engine::sweep {
namespace {

// Stricter than ==, as 0.0 and -0.0 differ here, while NaNs with the same bits match.
bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The crowd's moves take the upright form; the battles they make must stay
// those of the general one, to the last bit.
TEST(CapsuleSweepTest, AnUprightSegmentMeetsAPointAsTheGeneralFormDoes) {
  struct Case {
    const char* name;
    V3 o, d;
    double x, z, lo, hi, radius;
  };
  // The near pairs straddle a limit: with radius 1.0, passing at z 0.999 meets the side and 1.0001
  // misses it.
  const std::vector<Case> cases = {
      {"head-on into the side", {-2, 1, 0.1}, {3, 0, 0}, 0, 0, 0.2, 1.8, 1.0},
      {"already within reach", {0.6, 1, 0}, {1, 0, 0}, 0, 0, 0.2, 1.8, 1.0},
      {"moving away from within reach", {0.6, 1, 0}, {-1, 0, 0}, 0, 0, 0.2, 1.8, 1.0},
      {"grazing past", {-2, 1, 0.999}, {4, 0, 0}, 0, 0, 0.2, 1.8, 1.0},
      {"missing by a hair", {-2, 1, 1.0001}, {4, 0, 0}, 0, 0, 0.2, 1.8, 1.0},
      {"falling onto the top", {0.3, 4, 0.2}, {0.1, -3, 0}, 0.5, -0.5, 0.2, 1.8, 1.0},
      {"rising into the bottom", {-0.2, -3, 0.3}, {0, 3, 0.05}, 0, 0, 0.2, 1.8, 0.8},
      {"along the axis, short of it", {0, 5, 0}, {0, -1, 0}, 0, 0, 0.2, 1.8, 1.0},
      {"a ball: no length", {-3, 0.5, 0}, {4, 0, 0.2}, 0.1, 0.2, 0.5, 0.5, 0.9},
      {"no motion", {3, 1, 0}, {0, 0, 0}, 0, 0, 0.2, 1.8, 1.0},
      {"a slanted motion across the end", {1.6, 2.5, -1}, {-2, -0.8, 1.5}, 0.3, 0.1, -0.4, 1.9, 0.7},
      {"far off the crowd's origin", {101.3, 0.7, -47.9}, {-0.21, -0.05, 0.13}, 100.2, -47.6, -0.1, 1.9, 1.0005},
      {"just out of reach, closing slowly", {1.00051, 1, 0}, {-0.0004, 0, 0.00001}, 0, 0, 0.2, 1.8, 1.0005},
  };
  // And a crowd's worth drawn near the segment, seeded.
  std::vector<Case> all = cases;
  std::mt19937 draw(7);
  std::uniform_real_distribution<double> near(-2.0, 2.0), span(0.0, 1.5);
  for (int i = 0; i < 2000; ++i) {
    // Drawn first because hi is built from lo: span is never negative, which keeps the lo <= hi
    // that PointPost requires.
    const double lo = near(draw), radius = 0.05 + span(draw);
    all.push_back({"drawn", {near(draw), near(draw), near(draw)}, {near(draw), near(draw) * 0.3, near(draw)}, near(draw),
                   near(draw), lo, lo + span(draw), radius});
  }
  int met = 0, drawnMet = 0;
  for (std::size_t i = 0; i < all.size(); ++i) {
    const Case& c = all[i];
    SCOPED_TRACE(c.name);
    const std::optional<Meet> post = PointPost(c.o, c.d, c.x, c.z, c.lo, c.hi, c.radius);
    const std::optional<Meet> segment = PointSegment(c.o, c.d, V3{c.x, c.lo, c.z}, V3{c.x, c.hi, c.z}, c.radius);
    // An ASSERT leaves the test on a mismatch, so past the next line both results hold a value.
    ASSERT_EQ(post.has_value(), segment.has_value());
    if (!post) continue;
    // The hand-picked cases come first in the list, so the index tells the groups apart.
    ++(i < cases.size() ? met : drawnMet);
    EXPECT_TRUE(SameBits(post->t, segment->t)) << post->t << " against " << segment->t;
    EXPECT_TRUE(SameBits(post->normal.x, segment->normal.x) && SameBits(post->normal.y, segment->normal.y) &&
                SameBits(post->normal.z, segment->normal.z))
        << post->normal.x << ", " << post->normal.y << ", " << post->normal.z << " against " << segment->normal.x
        << ", " << segment->normal.y << ", " << segment->normal.z;
  }
  // Both hold meets and misses.
  EXPECT_GE(met, 6);
  // With 13 cases at most 10 may meet, so at least three must miss.
  EXPECT_LE(met, static_cast<int>(cases.size()) - 3);
  EXPECT_GT(drawnMet, 200);
  EXPECT_LT(drawnMet, 1800);
}

}  // namespace
}  // namespace engine::sweep
