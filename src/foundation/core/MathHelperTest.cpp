/*
 * Pins down the draws, scripts, rounding, saturation and zero guards of MathHelper. The tests that
 * draw numbers use a fixture, because the generator and the script queues live as long as the
 * process: it sets a fixed seed before each test and puts random state back afterwards. The
 * conversion tests need no such state and stand alone. Where errors matter, a LogCapture is made
 * before the calls and its count shows which of them logged.
 */
#include "foundation/core/MathHelper.h"

#include "engine/testing/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <set>
#include <utility>

namespace {

class MathHelperTest : public ::testing::Test {
 protected:
  void SetUp() override { MathHelper::Seed(12345); }
  void TearDown() override {
    // Leftover scripted values would otherwise be handed to the next test's draws, whatever bounds
    // it asks for.
    MathHelper::ClearScript();
    MathHelper::Seed(std::random_device{}());
  }
};

// Comparing the whole set catches missing values as well as strays. With at most four possible
// values, the chance that 500 fair draws miss one is about 4 * 0.75^500, which is negligible.
std::set<int> Draws(int min, int max, bool containMax) {
  std::set<int> seen;
  for (int i = 0; i < 500; ++i) seen.insert(MathHelper::RandomInt(min, max, containMax));
  return seen;
}

TEST_F(MathHelperTest, RandomIntCoversItsRangeAndNothingElse) {
  EXPECT_EQ(Draws(0, 3, false), (std::set<int>{0, 1, 2}));
  EXPECT_EQ(Draws(0, 3, true), (std::set<int>{0, 1, 2, 3}));
  EXPECT_EQ(Draws(-2, 0, false), (std::set<int>{-2, -1}));
  EXPECT_EQ(Draws(5, 5, false), (std::set<int>{5}));
  EXPECT_EQ(Draws(5, 5, true), (std::set<int>{5}));
}

TEST_F(MathHelperTest, RandomIntAtTheEndsOfTheIntRangeDoesNotOverflow) {
  constexpr int top = std::numeric_limits<int>::max();
  constexpr int bottom = std::numeric_limits<int>::min();
  for (int i = 0; i < 100; ++i) {
    // An upper end turned exclusive by adding one in int would overflow here, at the top of the
    // range; the next call does the same check at the bottom, where only two values are allowed.
    EXPECT_GE(MathHelper::RandomInt(top - 1, top, true), top - 1);
    EXPECT_LT(MathHelper::RandomInt(bottom, bottom + 2, false), bottom + 2);
  }
  EXPECT_EQ(MathHelper::RandomInt(top, top, true), top);
}

TEST_F(MathHelperTest, InvertedRangeLogsAndGivesMin) {
  engine::testing::LogCapture log;
  EXPECT_EQ(MathHelper::RandomInt(5, 4, false), 5);
  EXPECT_EQ(MathHelper::RandomInt(5, 4, true), 5);
  // Both calls count as inverted because max is compared with min itself, not with the adjusted
  // upper end, so each logs once.
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "inverted"), 2);
}

TEST_F(MathHelperTest, SameSeedGivesTheSameSequence) {
  MathHelper::Seed(7);
  std::vector<double> first;
  for (int i = 0; i < 5; ++i) first.push_back(MathHelper::RandomDouble(0, 1));
  MathHelper::Seed(7);
  // Exact equality is right for these doubles: the same engine state goes through the same
  // arithmetic. RandomDouble never takes scripted values, so only the seed matters.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(MathHelper::RandomDouble(0, 1), first[static_cast<std::size_t>(i)]);
}

TEST_F(MathHelperTest, ScriptedResultsComeFirstInOrderThenTheGeneratorAgain) {
  MathHelper::ScriptRandomInt({7, -3});
  MathHelper::ScriptRandomFloat({0.25f});
  // The count covers both queues: two ints and one float.
  EXPECT_EQ(MathHelper::ScriptedLeft(), 3u);
  // The float comes out although the ints were queued earlier, since each type has its own queue.
  EXPECT_FLOAT_EQ(MathHelper::RandomFloat(0.0f, 100.0f), 0.25f);
  EXPECT_EQ(MathHelper::RandomInt(0, 2), 7) << "a scripted value is given as it is, outside the bounds too";
  EXPECT_EQ(MathHelper::RandomInt(5, 4), -3) << "and before the inverted-range check";
  EXPECT_EQ(MathHelper::ScriptedLeft(), 0u);
  // The script is used up, and a one-value range makes the drawn result certain.
  EXPECT_EQ(MathHelper::RandomInt(4, 4, true), 4);
  const float drawn = MathHelper::RandomFloat(0.0f, 1.0f);
  EXPECT_GE(drawn, 0.0f);
  EXPECT_LT(drawn, 1.0f);

  MathHelper::ScriptRandomInt({1, 2});
  MathHelper::ClearScript();
  // Without the clear this would give the scripted 1.
  EXPECT_EQ(MathHelper::RandomInt(9, 9, true), 9);
}

TEST_F(MathHelperTest, RandomRealsStayInsideHalfOpenRange) {
  for (int i = 0; i < 1000; ++i) {
    const float f = MathHelper::RandomFloat(-1.0f, 2.0f);
    EXPECT_GE(f, -1.0f);
    // The bound is inclusive because the result is worked in double: a value just under 2 can
    // round up to exactly 2 when narrowed to float.
    EXPECT_LE(f, 2.0f);
    const double d = MathHelper::RandomDouble(10.0, 20.0);
    EXPECT_GE(d, 10.0);
    EXPECT_LT(d, 20.0);
  }
  // A span of zero cancels the random factor, leaving min.
  EXPECT_EQ(MathHelper::RandomFloat(3.0f, 3.0f), 3.0f);
}

TEST(MathHelper, RoundingRules) {
  struct Case {
    float value;
    int round, floor, ceil;
  };
  // The halves show the even rule in both directions: 2.5 goes down to 2, 3.5 up to 4, and both
  // -1.5 and -2.5 reach -2. For -0.4, rounding and ceiling give negative zero, which becomes plain
  // 0 as an int.
  const Case cases[] = {
      {0.5f, 0, 0, 1},   {1.5f, 2, 1, 2},   {2.5f, 2, 2, 3},     {3.5f, 4, 3, 4},
      {-1.5f, -2, -2, -1}, {-2.5f, -2, -3, -2}, {-0.4f, 0, -1, 0}, {2.6f, 3, 2, 3},
      {7.0f, 7, 7, 7},   {-7.0f, -7, -7, -7},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MathHelper::RoundToInt(c.value), c.round) << c.value;
    EXPECT_EQ(MathHelper::FloorToInt(c.value), c.floor) << c.value;
    EXPECT_EQ(MathHelper::CeilToInt(c.value), c.ceil) << c.value;
  }
}

TEST(MathHelper, OutOfRangeRoundingLogsAndClamps) {
  engine::testing::LogCapture log;
  EXPECT_EQ(MathHelper::RoundToInt(3e9f), std::numeric_limits<int>::max());
  EXPECT_EQ(MathHelper::FloorToInt(-3e9f), std::numeric_limits<int>::min());
  EXPECT_EQ(MathHelper::CeilToInt(std::numeric_limits<float>::infinity()), std::numeric_limits<int>::max());
  EXPECT_EQ(MathHelper::RoundToInt(std::numeric_limits<float>::quiet_NaN()), 0);
  // One error for each of the four calls above, the infinity and the NaN included.
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "[MathHelper]"), 4);
  // The exact ends of the range are still in range.
  EXPECT_EQ(MathHelper::FloorToInt(-2147483648.0f), std::numeric_limits<int>::min());
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "[MathHelper]"), 4);
}

TEST(MathHelper, SixtyFourBitRoundingKeepsValuesPastThirtyTwoBits) {
  struct Case {
    float value;
    // Truncation parts from floor only for negative fractions: -2.5 floors to -3 but truncates to
    // -2.
    std::int64_t round, floor, trunc;
  };
  // 2^31 + 2^8 and 2^40 + 2^17 are exact floats; 4294967296.5 is not and
  // reads as 2^32.
  const Case cases[] = {
      {2.5f, 2, 2, 2},
      {3.5f, 4, 3, 3},
      {-2.5f, -2, -3, -2},
      {-0.4f, 0, -1, 0},
      {2147483904.0f, 2147483904LL, 2147483904LL, 2147483904LL},
      {-2147483904.0f, -2147483904LL, -2147483904LL, -2147483904LL},
      {1099511758848.0f, 1099511758848LL, 1099511758848LL, 1099511758848LL},
      {4294967296.5f, 4294967296LL, 4294967296LL, 4294967296LL},
  };
  engine::testing::LogCapture log;
  for (const Case& c : cases) {
    EXPECT_EQ(MathHelper::RoundToInt64(c.value), c.round) << c.value;
    EXPECT_EQ(MathHelper::FloorToInt64(c.value), c.floor) << c.value;
    EXPECT_EQ(MathHelper::TruncToInt64(c.value), c.trunc) << c.value;
  }
  // No log at all shows that values past 32 bits are not sent through the 32-bit check.
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "[MathHelper]"), 0);
}

TEST(MathHelper, SixtyFourBitRoundingBeyondTheRangeLogsAndClamps) {
  constexpr std::int64_t top = std::numeric_limits<std::int64_t>::max();
  constexpr std::int64_t bottom = std::numeric_limits<std::int64_t>::min();
  engine::testing::LogCapture log;
  // -2^63 itself is in range; 2^63 is not.
  EXPECT_EQ(MathHelper::FloorToInt64(-9223372036854775808.0f), bottom);
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "[MathHelper]"), 0);
  EXPECT_EQ(MathHelper::RoundToInt64(9223372036854775808.0f), top);
  EXPECT_EQ(MathHelper::FloorToInt64(-1e30f), bottom);
  EXPECT_EQ(MathHelper::TruncToInt64(std::numeric_limits<float>::infinity()), top);
  EXPECT_EQ(MathHelper::RoundToInt64(std::numeric_limits<float>::quiet_NaN()), 0);
  // Four again: the in-range -2^63 above added nothing.
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "[MathHelper]"), 4);
}

TEST(MathHelper, NarrowingToThirtyTwoBitsSaturates) {
  constexpr int top = std::numeric_limits<int>::max();
  constexpr int bottom = std::numeric_limits<int>::min();
  // The pairs one step past each end, 2147483648 and -2147483649, would expose an off-by-one in
  // the limits.
  const std::pair<std::int64_t, int> cases[] = {
      {0, 0},
      {-5, -5},
      {top, top},
      {bottom, bottom},
      // The low 32 bits of 2^32 + 7 would be 7, of 2^31 the bottom.
      {4294967303LL, top},
      {2147483648LL, top},
      {-2147483649LL, bottom},
      {std::numeric_limits<std::int64_t>::min(), bottom},
  };
  for (const auto& [wide, narrow] : cases) EXPECT_EQ(MathHelper::SaturateToInt32(wide), narrow) << wide;
}

TEST(MathHelper, NotZeroGuardsOnlyExactZero) {
  EXPECT_EQ(MathHelper::NotZero(0), 1);
  EXPECT_EQ(MathHelper::NotZero(-3), -3);
  EXPECT_EQ(MathHelper::NotZero(0.0f), 1e-4f);
  // Negative zero compares equal to zero, so it too is replaced, by the positive substitute.
  EXPECT_EQ(MathHelper::NotZero(-0.0f), 1e-4f);
  // A value smaller than the substitute still passes through, because the guard tests for zero and
  // not for smallness.
  EXPECT_EQ(MathHelper::NotZero(1e-6f), 1e-6f);
}

}  // namespace
