/*
 * Checks the GUI state by mapping points through the matrix after pivot changes, and by reading
 * back the recorded draws. The state outlives a test, so the fixture resets it on both sides of
 * each one.
 */
#include "engine/ui/GUI.h"

#include <gtest/gtest.h>

#include <memory>

namespace engine {
namespace {

class EngineGUI : public ::testing::Test {
 protected:
  void SetUp() override { GUI::Reset(); }
  void TearDown() override { GUI::Reset(); }

  static void ExpectPoint(Vector3 got, Vector2 want) {
    EXPECT_NEAR(got.x, want.x, 1e-4);
    EXPECT_NEAR(got.y, want.y, 1e-4);
  }
};

TEST_F(EngineGUI, PivotChangesComeAfterWhatTheMatrixAlreadyDoes) {
  GUIUtility::ScaleAroundPivot({2, 3}, {1, 1});
  // The point is (1, 1) from the pivot; scaled by (2, 3) that offset becomes (2, 3), which gives
  // (3, 4).
  ExpectPoint(GUI::matrix().MultiplyPoint3x4({2, 2, 0}), {3, 4});
  ExpectPoint(GUI::matrix().MultiplyPoint3x4({1, 1, 0}), {1, 1});  // the pivot stays

  GUI::set_matrix(Matrix4x4::identity());
  GUIUtility::RotateAroundPivot(90, {10, 10});
  // Clockwise on a screen whose y grows down.
  ExpectPoint(GUI::matrix().MultiplyPoint3x4({20, 10, 0}), {10, 20});

  // Scaled first, then turned: the turn applies to the scaled point.
  GUI::set_matrix(Matrix4x4::identity());
  GUIUtility::ScaleAroundPivot({5, 1}, {0, 0});
  GUIUtility::RotateAroundPivot(90, {0, 0});
  // Scaling takes (1, 0) to (5, 0) and the turn takes that to (0, 5). In the other order the
  // result would be (0, 1), as the x scale would act on a zero.
  ExpectPoint(GUI::matrix().MultiplyPoint3x4({1, 0, 0}), {0, 5});
}

TEST_F(EngineGUI, DrawsAreRecordedWithTheirMatrixAndColourAndTheRecordIsBounded) {
  auto texture = std::make_shared<Texture2D>(1, 1);
  GUI::set_color(Color::red());
  GUIUtility::ScaleAroundPivot({2, 2}, {0, 0});
  GUI::DrawTexture(Rect(1, 2, 3, 4), texture);
  ASSERT_EQ(GUI::drawn().size(), 1u);
  EXPECT_EQ(GUI::drawn()[0].position, Rect(1, 2, 3, 4));
  EXPECT_EQ(GUI::drawn()[0].texture, texture);
  EXPECT_EQ(GUI::drawn()[0].color, Color::red());
  EXPECT_EQ(GUI::drawn()[0].matrix, GUI::matrix());

  GUI::set_matrix(Matrix4x4::identity());
  // One draw is already recorded, so the last of these pushes it out. Its x was 1, so a front x of
  // 0 shows that the oldest entry went.
  for (std::size_t i = 0; i < GUI::kMaxDrawn; ++i) GUI::DrawTexture(Rect(static_cast<float>(i), 0, 1, 1), texture);
  EXPECT_EQ(GUI::drawn().size(), GUI::kMaxDrawn);
  EXPECT_EQ(GUI::drawn().front().position.x, 0) << "the oldest draw made room";
  EXPECT_EQ(GUI::drawn().back().position.x, static_cast<float>(GUI::kMaxDrawn - 1));

  GUI::Reset();
  EXPECT_TRUE(GUI::drawn().empty());
  EXPECT_EQ(GUI::color(), Color::white());
  EXPECT_EQ(GUI::contentColor(), Color::white());
  EXPECT_EQ(GUI::matrix(), Matrix4x4::identity());
}

}  // namespace
}  // namespace engine
