/*
 * Drives the trail through frames of the engine fixture and checks the recorded sections, the
 * smoothed list and the mesh arrays. The fixture puts the trail on an owner, and FrameAt moves
 * that owner before stepping, so one call records at most one section. The spline is also tested
 * on its own, without a runtime.
 */
#include "foundation/ui/XMotionTrail.h"

#include "engine/core/GameObject.h"
#include "engine/testing/EngineFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// A blade two units long, hilt at the owner, moved one unit along x a frame.
class XMotionTrailTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    owner_ = engine::GameObject::Create("Sword");
    trail_ = owner_->AddComponent<XMotionTrail>();
    trail_->m_refEndPoint = {0, 2, 0};
  }

  // Steps one frame with the owner at x.
  void FrameAt(float x) {
    owner_->transform()->SetPosition({x, 0, 0});
    rt().Step(0.125f);
  }

  // Relies on Awake having run when the component was added, since that makes the mesh.
  const engine::Mesh& Mesh() const { return *trail_->_m_mesh; }

  engine::GameObject* owner_ = nullptr;
  XMotionTrail* trail_ = nullptr;
};

TEST_F(XMotionTrailTest, TheFourthSectionDrawsTheFirstSmoothedBand) {
  ASSERT_TRUE(trail_->_m_GO);
  EXPECT_EQ(trail_->_m_GO->transform()->parent(), owner_->transform());
  for (int frame = 0; frame < 3; ++frame) {
    FrameAt(static_cast<float>(frame));
    EXPECT_EQ(trail_->NowSections(), frame + 1);
    EXPECT_EQ(Mesh().vertexCount(), 0) << "nothing drawn from " << frame + 1 << " sections";
  }
  FrameAt(3);
  ASSERT_EQ(trail_->NowSections(), 4);
  // 4 sections have 3 spans of 3 steps: 9 entries, so 18 vertices and 8 gaps of 6 indices.
  EXPECT_EQ(trail_->_m_sectionsT.size(), 9u);
  EXPECT_EQ(Mesh().vertexCount(), 18);
  EXPECT_EQ(Mesh().colors().size(), 18u);
  EXPECT_EQ(Mesh().uv().size(), 18u);
  ASSERT_EQ(Mesh().triangles().size(), 48u);
  EXPECT_EQ(std::vector<int>(Mesh().triangles().begin(), Mesh().triangles().begin() + 6),
            (std::vector<int>{0, 1, 2, 2, 1, 3}));

  // The newest end of the band is the blade now, full width and colour, in
  // the drawing object's space; the oldest has narrowed to its middle.
  EXPECT_EQ(Mesh().vertices()[0], (engine::Vector3{0, 0, 0}));
  EXPECT_EQ(Mesh().vertices()[1], (engine::Vector3{0, 2, 0}));
  EXPECT_EQ(Mesh().colors()[0], engine::Color::white());
  EXPECT_EQ(Mesh().uv()[1], (engine::Vector2{0, 1}));
  // Vertices 16 and 17 belong to entry 8, the last, where each end has moved in by half the length
  // of 2 and both lie at y = 1.
  const engine::Vector3 oldS = Mesh().vertices()[16];
  const engine::Vector3 oldE = Mesh().vertices()[17];
  EXPECT_NEAR((oldS - oldE).magnitude(), 0, 1e-5f);
  EXPECT_NEAR(oldS.y, 1, 1e-5f);
  EXPECT_GT(Mesh().uv()[16].x, 0);
  EXPECT_LT(Mesh().colors()[16].a, 1) << "older parts fade toward the end colour";
  EXPECT_FLOAT_EQ(trail_->_m_sections[0].pointE.y - trail_->_m_sections[0].pointS.y, 2)
      << "the recorded sections keep their width";
}

TEST(XTrailSection, CatmullRomPassesThroughItsMiddlePointsAndFollowsALine) {
  // Evenly spaced sections whose time equals their x, so position and time must both come out as 1
  // + t.
  auto at = [](float i) { return XTrailSection{{i, 0, 0}, {i, 1, 0}, i}; };
  for (float t : {0.0f, 0.25f, 0.5f, 0.75f}) {
    const XTrailSection s = XTrailSection::Catmull_Rom(at(0), at(1), at(2), at(3), t);
    EXPECT_NEAR(s.pointS.x, 1 + t, 1e-5f) << "t " << t;
    EXPECT_NEAR(s.pointE.y, 1, 1e-5f);
    EXPECT_NEAR(s.time, 1 + t, 1e-5f);
  }
}

TEST_F(XMotionTrailTest, AFastBladeKeepsAtMostTheMostSectionsAndAStillOneRecordsNoMore) {
  // A life this long leaves the count limit as the one reason to drop a section: 15 frames record
  // 15 and the 5 oldest go.
  trail_->m_time = 100;
  for (int frame = 0; frame < 15; ++frame) FrameAt(static_cast<float>(frame));
  EXPECT_EQ(trail_->NowSections(), 10);
  EXPECT_FLOAT_EQ(trail_->_m_sections.front().pointS.x, 14) << "newest first";

  // There is room for more now, so the short move of 0.05 is what keeps the count unchanged.
  trail_->m_MaxSections = 20;
  FrameAt(14.05f);
  EXPECT_EQ(trail_->NowSections(), 10) << "moved less than m_minDistance";
}

TEST_F(XMotionTrailTest, TurnedOffTheBandDiesAwayAfterItsLife) {
  for (int frame = 0; frame < 5; ++frame) FrameAt(static_cast<float>(frame));
  ASSERT_GT(Mesh().vertexCount(), 0);
  trail_->m_turnOn = false;
  // After these frames the oldest section is 9 frames or 1.125 s old, still under the default life
  // of 2 s.
  for (int frame = 5; frame < 10; ++frame) FrameAt(static_cast<float>(frame));
  EXPECT_EQ(trail_->NowSections(), 5) << "nothing recorded while off";
  // 16 more frames add 2 s, so even the newest section, already 0.625 s old, is past its life.
  rt().RunFrames(16, 0.125f);
  EXPECT_EQ(trail_->NowSections(), 0);
  EXPECT_EQ(Mesh().vertexCount(), 0);
}

TEST_F(XMotionTrailTest, SegmentsBelowOneCountAsOneAndEndsThatMeetGiveOneVertexTwice) {
  trail_->m_MaxSegments = 0;
  // Both ends at the owner give a length of 0, the case in which the narrowing has no direction to
  // work along.
  trail_->m_refEndPoint = {0, 0, 0};
  for (int frame = 0; frame < 4; ++frame) FrameAt(static_cast<float>(frame));
  EXPECT_EQ(trail_->m_MaxSegments, 1);
  EXPECT_EQ(trail_->_m_sectionsT.size(), 3u);
  ASSERT_EQ(Mesh().vertexCount(), 6);
  for (int k = 0; k < 3; ++k) {
    const engine::Vector3 s = Mesh().vertices()[static_cast<std::size_t>(2 * k)];
    EXPECT_TRUE(std::isfinite(s.x) && std::isfinite(s.y) && std::isfinite(s.z));
    EXPECT_EQ(s, Mesh().vertices()[static_cast<std::size_t>(2 * k + 1)]);
  }
}

}  // namespace
