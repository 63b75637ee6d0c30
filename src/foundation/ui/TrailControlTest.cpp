/*
 * Steps a trail on an owner object through frames of fixed length and checks its points, its mesh
 * and its fade. The tests place the owner, run a frame and then read the trail's public state;
 * Refs show whether the drawing object and the trail are gone. Settings that Start reads, above
 * all the material, have to be in place before the first frame.
 */
#include "foundation/ui/TrailControl.h"

#include "engine/core/GameObject.h"
#include "engine/testing/EngineFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

// A ribbon on a missile, stepped in frames of 1/8 s of game time.
class TrailControlTest : public engine::testing::EngineTest {
 protected:
  // An exact binary fraction: eight frames add up to 1 s, so points can be tested right at
  // lifeTime.
  static constexpr float kFrame = 0.125f;

  void SetUp() override {
    EngineTest::SetUp();
    owner_ = engine::GameObject::Create("Missile");
    trail_ = owner_->AddComponent<TrailControl>();
    trail_->material = Tinted(0.5f);
  }

  static std::shared_ptr<engine::Material> Tinted(float alpha) {
    auto material = std::make_shared<engine::Material>();
    material->SetColor(TrailControl::kTintColor, {1, 1, 1, alpha});
    return material;
  }

  // The owner moves before the step, so the trail's Update sees the new position in the same
  // frame.
  void FrameAt(engine::Vector3 position) {
    owner_->transform()->SetPosition(position);
    rt().Step(kFrame);
  }
  void Frame() { rt().Step(kFrame); }

  // Usable only after the first frame, when Start has made the mesh and the material copy.
  const engine::Mesh& Mesh() const { return *trail_->mesh; }
  float Tint() const { return trail_->instanceMaterial->GetColor(TrailControl::kTintColor).a; }

  engine::GameObject* owner_ = nullptr;
  TrailControl* trail_ = nullptr;
};

TEST_F(TrailControlTest, AStillOwnerKeepsTwoPointsWhoseHeadFollowsIt) {
  trail_->UVShift = {0.25f, 0.5f};
  trail_->UVRate = {2, 3};
  Frame();
  ASSERT_TRUE(trail_->trailObj);
  EXPECT_EQ(trail_->trailObj->transform()->parent(), nullptr);
  ASSERT_EQ(trail_->pointCnt, 2);
  // Both points have one age: every u is the shift.
  ASSERT_EQ(Mesh().uv().size(), 4u);
  EXPECT_EQ(Mesh().uv()[0], (engine::Vector2{0.25f, 0.5f}));
  // The lower edge of the second point: v is UVRate.y + UVShift.y = 3 + 0.5.
  EXPECT_EQ(Mesh().uv()[3], (engine::Vector2{0.25f, 3.5f}));
  EXPECT_EQ(Mesh().vertices()[0], (engine::Vector3{0, 0.5f, 0})) << "width 1 without widths";
  EXPECT_EQ(Mesh().colors()[0], engine::Color::white()) << "white at the head without colours";

  const float firstRecorded = trail_->points[1]->timeCreated;
  for (int i = 0; i < 8; ++i) Frame();
  EXPECT_EQ(trail_->pointCnt, 2);
  EXPECT_FLOAT_EQ(trail_->points[1]->timeCreated, firstRecorded) << "exactly lifeTime old: still there";
  EXPECT_FLOAT_EQ(trail_->points[0]->timeAlive(), 0);

  const float headBefore = trail_->points[0]->timeCreated;
  // The ninth frame makes the fixed point 1.125 s old. It is dropped, and the former head takes
  // its place with its time unchanged.
  Frame();
  EXPECT_EQ(trail_->pointCnt, 2) << "the old point expired and a new head came";
  EXPECT_FLOAT_EQ(trail_->points[1]->timeCreated, headBefore);
  EXPECT_FLOAT_EQ(trail_->points[0]->timeAlive(), 0);
}

TEST_F(TrailControlTest, ATurnRecordsAPointOnlyOnceTheOwnerAlsoMovedPastTheMinimum) {
  Frame();
  owner_->transform()->SetRotation(engine::Quaternion::Euler(0, 0, 10));
  Frame();
  EXPECT_EQ(trail_->pointCnt, 2) << "turned in place";
  // The fixed point is still unturned at x = 0, so 0.2 exceeds the minimum of 0.1 and the 10
  // degree turn exceeds maxAngle.
  FrameAt({0.2f, 0, 0});
  EXPECT_EQ(trail_->pointCnt, 3) << "turned and moved past the minimum";
  // The fixed point is now the former head, at x = 0 and already turned, so no turn is left to
  // count and 0.6 is below the maximum of 1.
  FrameAt({0.6f, 0, 0});
  EXPECT_EQ(trail_->pointCnt, 3) << "moved less than the maximum without turning";
  // The head only moved in the last frame, so the distance is still taken from x = 0: 1.3 is past
  // the maximum.
  FrameAt({1.3f, 0, 0});
  EXPECT_EQ(trail_->pointCnt, 4) << "moved past the maximum";
}

TEST_F(TrailControlTest, ColourWidthAndTextureFollowTheAgeOfEachPoint) {
  trail_->colors = {engine::Color::red(), engine::Color::green(), engine::Color::blue()};
  trail_->widths = {2, 1, 0};
  trail_->lifeTime = 0.5f;
  // The first frame records two points and each of the other four adds one, as 2 units exceed the
  // maximum distance.
  for (int i = 0; i < 5; ++i) FrameAt({2.0f * static_cast<float>(i), 0, 0});
  // Ages 0, 1/8, 1/4, 3/8 and twice 1/2 (the first two points), so the
  // oldest sit exactly at lifeTime.
  ASSERT_EQ(trail_->pointCnt, 6);
  ASSERT_EQ(Mesh().vertexCount(), 12);
  // Six points have five gaps, with six indices each.
  ASSERT_EQ(Mesh().triangles().size(), 30u);
  EXPECT_EQ(std::vector<int>(Mesh().triangles().begin(), Mesh().triangles().begin() + 6),
            (std::vector<int>{0, 1, 2, 3, 2, 1}));

  EXPECT_EQ(Mesh().vertices()[0], (engine::Vector3{8, 1, 0}));
  EXPECT_EQ(Mesh().vertices()[1], (engine::Vector3{8, -1, 0}));
  EXPECT_EQ(Mesh().colors()[0], engine::Color::red());
  // Ratio 1/4: halfway from the first key to the second.
  EXPECT_EQ(Mesh().colors()[2], (engine::Color{0.5f, 0.5f, 0, 1}));
  // Halfway between widths 2 and 1 is 1.5, and half of that lies above the path.
  EXPECT_FLOAT_EQ(Mesh().vertices()[2].y, 0.75f);
  // Ratio 1: the last colour and width.
  EXPECT_EQ(Mesh().colors()[10], engine::Color::blue());
  // The last width is 0, so both edges meet in one point.
  EXPECT_EQ(Mesh().vertices()[10], Mesh().vertices()[11]);
  // The third point is 1/4 s old in a ribbon spanning 1/2 s.
  EXPECT_FLOAT_EQ(Mesh().uv()[4].x, 0.5f);
  EXPECT_FLOAT_EQ(Mesh().uv()[10].x, 1);
}

TEST_F(TrailControlTest, ALongRibbonThinsItselfAndGrowsItsPointArray) {
  // Long enough that no point expires during the test.
  trail_->lifeTime = 100;
  for (int i = 0; i < 31; ++i) FrameAt({20.0f * static_cast<float>(i), 0, 0});
  EXPECT_EQ(trail_->pointCnt, 32);
  // The count is compared before the frame's own point is added: frame 31 starts with 31 points,
  // the first number above 30.
  EXPECT_EQ(trail_->optimizeCount, 31);
  EXPECT_NEAR(trail_->maxAngle, 2.1f, 1e-5f);
  EXPECT_NEAR(trail_->maxVertexDistance, 1.05f, 1e-5f);
  FrameAt({20.0f * 31, 0, 0});
  EXPECT_EQ(trail_->optimizeCount, 32) << "one step a frame while above the count";
  EXPECT_NEAR(trail_->maxAngle, 2.2f, 1e-5f);

  // The 80 steps taken by the end raise maxVertexDistance only to 5, still below the 20 units
  // moved each frame, so every frame goes on adding a point.
  for (int i = 32; i < 110; ++i) FrameAt({20.0f * static_cast<float>(i), 0, 0});
  EXPECT_EQ(trail_->pointCnt, 111);
  // The 101st point did not fit into 100 slots, so the array grew once by 50.
  EXPECT_EQ(trail_->points.size(), 150u);
  EXPECT_EQ(Mesh().vertexCount(), 222);
}

TEST_F(TrailControlTest, AStoppedRibbonFadesWhereItIsAndThenRemovesItself) {
  trail_->material = Tinted(0.5f);
  FrameAt({0, 0, 0});
  FrameAt({2, 0, 0});
  const std::vector<engine::Vector3> drawn = Mesh().vertices();
  engine::Ref<engine::GameObject> drawing = trail_->trailObj;
  engine::Ref<TrailControl> self(trail_);

  trail_->emit = false;
  // The owner moves on to show that the stopped ribbon does not follow it.
  FrameAt({4, 0, 0});
  EXPECT_FLOAT_EQ(Tint(), 0.25f) << "1/alpha x 1/lifeTime x the frame";
  EXPECT_EQ(Mesh().vertices(), drawn) << "the last ribbon stays where it was";
  EXPECT_FLOAT_EQ(trail_->material->GetColor(TrailControl::kTintColor).a, 0.5f)
      << "the template's material is untouched";

  // Switching emit back on has no effect: the fade goes on and takes the last 0.25 of alpha in the
  // next frame.
  trail_->emit = true;
  Frame();
  EXPECT_FALSE(drawing) << "faded out: the drawing object goes";
  EXPECT_FALSE(self) << "and the trail itself";
  EXPECT_TRUE(owner_) << "its owner stays";
}

TEST_F(TrailControlTest, AStoppedRibbonLeftWithFewerThanTwoPointsRemovesItself) {
  // Alpha 1 loses 0.125 a frame, so the fade alone would take eight frames.
  trail_->material = Tinted(1);
  trail_->lifeTime = 1;
  for (int i = 0; i < 7; ++i) Frame();  // the older point is 3/4 s old
  engine::Ref<engine::GameObject> drawing = trail_->trailObj;
  engine::Ref<TrailControl> self(trail_);
  trail_->emit = false;
  Frame();
  Frame();
  // After two more frames the older point is exactly 1 s old and still counts; the next frame
  // drops it and leaves one.
  ASSERT_TRUE(self);
  EXPECT_GT(Tint(), 0.5f);
  Frame();
  EXPECT_FALSE(drawing) << "its older point expired long before the fade would end";
  EXPECT_FALSE(self);
}

TEST_F(TrailControlTest, ATintThatStartsTransparentIsFadedAlready) {
  trail_->material = Tinted(0);
  Frame();
  FrameAt({2, 0, 0});
  EXPECT_FLOAT_EQ(trail_->fadeOutRatio, 0);
  engine::Ref<TrailControl> self(trail_);
  trail_->emit = false;
  // A single stopped frame is enough: the alpha is 0 already, so the trail goes at the first fade
  // step.
  Frame();
  EXPECT_FALSE(self);
  EXPECT_FALSE(engine::GameObject::Find("Trail"));
}

}  // namespace
