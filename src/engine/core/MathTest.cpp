/*
 * Pins down the conventions of Vector3, Quaternion and Matrix4x4: left-handed axes with Y up, the
 * order of Euler turns, the order of steps inside a TRS matrix, and the results for degenerate or
 * out-of-range input. Each test builds its own values and shares no state with the others, so they
 * can run in any order. Vectors are compared through ExpectNear, while rotations mostly go through
 * Between, because two quaternions of opposite sign can describe one rotation.
 */
#include "engine/core/Math.h"
#include "engine/testing/VectorExpect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

namespace engine {

// For failure messages.
static std::ostream& operator<<(std::ostream& os, Vector3 v) {
  // Sits in engine itself rather than in the unnamed namespace, so that argument-dependent lookup
  // from inside gtest's Message can find it.
  return os << '(' << v.x << ", " << v.y << ", " << v.z << ')';
}

namespace {

using engine::testing::ExpectNear;

// Degrees between two rotations; q and -q are the same rotation. Unlike
// Quaternion::Angle, which reads anything under about 0.16 degrees as 0, this
// sees small differences.
float Between(Quaternion a, Quaternion b) {
  const Quaternion d = Quaternion::Inverse(a.normalized()) * b.normalized();
  // The length of the vector part is the sine of half the angle, and w is its cosine. atan2 of the
  // two stays accurate near zero, where an arccosine of w would go flat. For a quarter turn both
  // are 0.7071, which gives 45 degrees, doubled to 90.
  const double v = std::sqrt(double(d.x) * d.x + double(d.y) * d.y + double(d.z) * d.z);
  return static_cast<float>(2.0 * std::atan2(v, std::fabs(double(d.w))) * 180.0 / 3.141592653589793);
}

TEST(EngineMath, EulerAppliesZThenXThenY) {
  struct Case {
    Vector3 euler;
    Vector3 in;
    Vector3 out;
  };
  // Rows with two angles tell the orders apart. For (90, 90, 0), X takes forward to down and Y
  // leaves down alone; with Y first, forward would go to right and X would leave it there.
  const Case cases[] = {
      {{0, 90, 0}, Vector3::forward(), Vector3::right()},  // left-handed, Y up
      {{90, 0, 0}, Vector3::forward(), Vector3::down()},
      {{0, 0, 90}, Vector3::up(), Vector3::left()},
      {{90, 90, 0}, Vector3::forward(), Vector3::down()},   // X before Y
      {{0, 90, 90}, Vector3::up(), Vector3::forward()},     // Z before Y
      {{90, 0, 90}, Vector3::right(), Vector3::forward()},  // Z before X
      {{0, 180, 0}, {1, 2, 3}, {-1, 2, -3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "euler " << c.euler);
    ExpectNear(Quaternion::Euler(c.euler) * c.in, c.out);
  }
}

TEST(EngineMath, EulerAnglesReadBackTheSameRotation) {
  struct Case {
    Vector3 euler;
    Vector3 readBack;  // each in [0, 360)
  };
  // Angles wrap, so -45 reads back as 315 and 370 as 10. An X past vertical comes back as its
  // equivalent short of vertical, with Y and Z each turned by 180.
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 0}},
      {{30, 45, 60}, {30, 45, 60}},
      {{-45, -90, 370}, {315, 270, 10}},
      {{10, 200, 350}, {10, 200, 350}},
      {{80, 20, 40}, {80, 20, 40}},
      {{89.5f, 10, 30}, {89.5f, 10, 30}},
      {{89.9f, 10, 30}, {89.9f, 10, 30}},
      {{-89.5f, 10, 30}, {270.5f, 10, 30}},
      {{120, 0, 0}, {60, 180, 180}},  // the same turn, told the other way
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "euler " << c.euler);
    const Quaternion q = Quaternion::Euler(c.euler);
    ExpectNear(q.eulerAngles(), c.readBack, 0.05f);
    EXPECT_LT(Between(Quaternion::Euler(q.eulerAngles()), q), 0.05f);
  }
  // Straight up or down, Y and Z turn about the same axis; any split will do.
  for (Vector3 locked : {Vector3{90, 30, 20}, Vector3{-90, 200, 0}, Vector3{90, 0, 45}}) {
    SCOPED_TRACE(::testing::Message() << "euler " << locked);
    const Quaternion q = Quaternion::Euler(locked);
    // Only the rotation can be compared: at X = 90 just Y minus Z matters, so (90, 30, 20) equals
    // (90, 10, 0).
    EXPECT_LT(Between(Quaternion::Euler(q.eulerAngles()), q), 0.05f);
  }
}

TEST(EngineMath, LookRotationTurnsForwardToTheDirectionWithUpKept) {
  const Vector3 directions[] = {{0, 0, 1}, {1, 0, 0}, {0, 0, -1}, {1, 0, 1}, {-3, 2, 1}, {0, -1, 0.001f}, {0, 1, 0}};
  for (Vector3 d : directions) {
    SCOPED_TRACE(::testing::Message() << "direction " << d);
    const Quaternion q = Quaternion::LookRotation(d);
    ExpectNear(q * Vector3::forward(), d.normalized());
    // These two checks also cover (0, 1, 0), where the direction is parallel to the Y axis and a
    // cross product of the two vanishes.
    const Vector3 right = q * Vector3::right();
    EXPECT_NEAR(right.magnitude(), 1, 1e-4);
    EXPECT_NEAR(Vector3::Dot(right, d.normalized()), 0, 1e-4);
    // Roll has no clear meaning close to vertical, so the last two directions skip this; (-3, 2,
    // 1) has a y of about 0.53 and is checked.
    if (std::fabs(d.normalized().y) < 0.99f) {
      EXPECT_NEAR(right.y, 0, 1e-4) << "no roll";
      EXPECT_GT((q * Vector3::up()).y, 0) << "up stays up";
    }
  }
  EXPECT_LT(Between(Quaternion::LookRotation({1, 0, 0}), Quaternion::Euler(0, 90, 0)), 0.01f);
  // A roll of +90 takes up to left, so an up of +X needs -90.
  EXPECT_LT(Between(Quaternion::LookRotation({0, 0, 1}, {1, 0, 0}), Quaternion::Euler(0, 0, -90)), 0.01f);
  EXPECT_EQ(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity());
}

TEST(EngineMath, TrsScalesThenRotatesThenMoves) {
  const Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(0, 90, 0), {2, 2, 2});
  // (0, 0, 1) is scaled to (0, 0, 2), turned to (2, 0, 0), moved to (3, 2, 3).
  ExpectNear(m.MultiplyPoint3x4({0, 0, 1}), {3, 2, 3});
  ExpectNear(m.MultiplyPoint({0, 0, 1}), {3, 2, 3});
  ExpectNear(m.MultiplyVector({0, 0, 1}), {2, 0, 0});  // directions ignore the move
  EXPECT_EQ(Matrix4x4::TRS({}, Quaternion::identity(), Vector3::one()), Matrix4x4::identity());
  // A rotation contributes a factor of 1, which leaves the product of the scales, 2 * 2 * 2.
  EXPECT_NEAR(m.determinant(), 8.0f, 1e-4f);
}

TEST(EngineMath, InverseUndoesTheMatrixAndSingularGivesZero) {
  const Matrix4x4 cases[] = {
      Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {1, 1, 1}),
      Matrix4x4::TRS({-500, 40, 1200}, Quaternion::Euler(-35, 170, 5), {0.5f, 3, 0.01f}),
      Matrix4x4::TRS({0, 0, 0}, Quaternion::Euler(90, 0, 0), {-1, 1, 1}),
  };
  const Vector3 probes[] = {{0, 0, 0}, {1, -2, 3}, {10, 20, -30}};
  for (const Matrix4x4& m : cases) {
    const Matrix4x4 inv = m.inverse();
    // Undoing a scale of 0.01 multiplies rounding error by a hundred, so the round trip needs a
    // tolerance.
    for (Vector3 p : probes) ExpectNear(inv.MultiplyPoint(m.MultiplyPoint(p)), p, 2e-3f);
    const Matrix4x4 product = m * inv;
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) EXPECT_NEAR(product(i, j), i == j ? 1.0f : 0.0f, 1e-4f) << i << "," << j;
  }
  // A Y scale of 0 makes the determinant 0, so no inverse exists.
  EXPECT_EQ(Matrix4x4::TRS({1, 2, 3}, Quaternion::identity(), {1, 0, 1}).inverse(), Matrix4x4::zero());
}

// A perspective matrix: the point is divided by w.
TEST(EngineMath, MultiplyPointDividesByW) {
  Matrix4x4 m = Matrix4x4::identity();
  m(3, 2) = 1.0f;  // w = z
  m(3, 3) = 0.0f;
  // w is 2 here, which halves the point. MultiplyPoint3x4 ignores the bottom row and leaves it as
  // it was.
  ExpectNear(m.MultiplyPoint({2, 4, 2}), {1, 2, 1});
  ExpectNear(m.MultiplyPoint3x4({2, 4, 2}), {2, 4, 2});
}

TEST(EngineMath, SlerpKeepsItsEndsAndTakesTheShortWay) {
  const Quaternion a = Quaternion::Euler(10, 20, 30);
  const Quaternion b = Quaternion::Euler(-40, 100, 5);
  const Quaternion minusB{-b.x, -b.y, -b.z, -b.w};
  EXPECT_LT(Between(Quaternion::Slerp(a, b, 0), a), 0.01f);
  EXPECT_LT(Between(Quaternion::Slerp(a, b, 1), b), 0.01f);
  EXPECT_LT(Between(Quaternion::Slerp(a, b, 2), b), 0.01f) << "t is clamped";
  EXPECT_LT(Between(Quaternion::Slerp(a, minusB, 1), b), 0.01f);

  const Quaternion from = Quaternion::identity(), to = Quaternion::Euler(0, 90, 0);
  EXPECT_LT(Between(Quaternion::Slerp(from, to, 0.5f), Quaternion::Euler(0, 45, 0)), 0.01f);
  // Blending straight toward the negated quaternion would go the long way round and stop at -135
  // degrees about Y.
  EXPECT_LT(Between(Quaternion::Slerp(from, {-to.x, -to.y, -to.z, -to.w}, 0.5f), Quaternion::Euler(0, 45, 0)), 0.01f);
  const Quaternion near = Quaternion::Euler(0, 0.01f, 0);
  // The usual slerp formula divides by the sine of the angle between its ends, which is almost
  // zero here; a NaN would fail the check below.
  const Quaternion mid = Quaternion::Slerp(from, near, 0.5f);
  EXPECT_NEAR(Quaternion::Dot(mid, mid), 1, 1e-5) << "close rotations stay unit length";
}

TEST(EngineMath, LerpOfRotationsIsNormalisedClampedAndTakesTheShortWay) {
  const Quaternion from = Quaternion::identity(), to = Quaternion::Euler(0, 90, 0);
  const Quaternion minusTo{-to.x, -to.y, -to.z, -to.w};
  // Averaging the components alone gives y = 0.354 and w = 0.854, a squared length of about 0.85,
  // so the check for 1 fails without normalising.
  const Quaternion half = Quaternion::Lerp(from, to, 0.5f);
  EXPECT_LT(Between(half, Quaternion::Euler(0, 45, 0)), 0.01f) << "a half blend of a quarter turn is an eighth";
  EXPECT_NEAR(Quaternion::Dot(half, half), 1, 1e-5);
  EXPECT_LT(Between(Quaternion::Lerp(from, minusTo, 0.5f), Quaternion::Euler(0, 45, 0)), 0.01f);
  EXPECT_LT(Between(Quaternion::Lerp(from, to, 3), to), 0.01f) << "t is clamped";
  EXPECT_LT(Between(Quaternion::Lerp(from, to, -1), from), 0.01f);
}

}  // namespace
}  // namespace engine
