/*
 * Tests two unrelated helpers: the drag-to-rotate control and the GUI line drawing. The rotation
 * tests read the yaw of a plain object set as the target, either calling the pointer handlers
 * directly or sending touches through the input. The drawing tests read back the recorded draws
 * and push points through their matrices to see where the line would land.
 */
#include "foundation/ui/DragRotationControl.h"
#include "foundation/ui/Drawing.h"

#include "engine/ui/GUI.h"
#include "foundation/ui/testing/UIFixture.h"

#include <gmock/gmock.h>

namespace {

class DragRotationTest : public ui_testing::UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    canvas = MainCanvas();
    ASSERT_NE(canvas, nullptr);
    engine::GameObject* area = UIFramework::InstantiateBuiltIn("UI/Widgets/DragRotation");
    ASSERT_NE(area, nullptr);
    area->transform()->SetParent(canvas->transform(), false);
    drag = area->GetComponent<DragRotationControl>();
    model = engine::GameObject::Create("Hero")->transform();
    // The model is a separate object outside the canvas; the control reaches it only through
    // Target.
    drag->Target = model;
  }

  float Yaw() const { return model->localEulerAngles().y; }

  CanvasControl* canvas = nullptr;
  DragRotationControl* drag = nullptr;
  engine::Transform* model = nullptr;
};

TEST_F(DragRotationTest, EachDragEventTurnsTheModelBySpeedOneWayForLeftwardStepsAndTheOtherForTheRest) {
  struct Case {
    const char* name;
    engine::Vector2 step;
    float turn;
  };
  // The long step turns no further than the short one, and vertical or still steps count with the
  // rightward ones.
  const Case cases[] = {
      {"right", {40, 0}, -5},          {"left", {-40, 0}, 5},        {"a long way left", {-900, 0}, 5},
      {"straight up", {0, 40}, -5},    {"straight down", {0, -40}, -5}, {"still", {0, 0}, -5},
      {"up and left", {-30, 20}, 5},   {"down and left", {-30, -20}, 5}, {"down and right", {30, -20}, -5},
  };
  drag->Auto = false;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::PointerEventData data;
    data.position = {500, 500};
    // Pressing at (500, 500) again makes each case measure its step from there and not from the
    // last case's end.
    drag->OnPointerDown(data);
    const float before = Yaw();
    data.position = data.position + c.step;
    drag->OnDrag(data);
    // DeltaAngle takes the short way round, so a yaw that wraps from 0 to 355 still reads as -5.
    EXPECT_NEAR(engine::Mathf::DeltaAngle(before, Yaw()), c.turn, 1e-3f);
    drag->OnPointerUp(data);
  }
}

TEST_F(DragRotationTest, TurningByItselfPausesWhileAFingerIsDown) {
  ASSERT_TRUE(drag->Auto) << "as the template sets it";
  Frames(4);
  EXPECT_NEAR(Yaw(), 4 * 0.5f, 1e-3f) << "half a degree a frame";

  rt().input().TouchDown(0, {960, 540});
  Frames(1);
  // Taken after one frame, when the press has been handled; from here the yaw must stand still.
  const float held = Yaw();
  Frames(5);
  EXPECT_NEAR(Yaw(), held, 1e-4f);
  rt().input().TouchUp(0);
  Frames(2);
  // Two full steps in two frames mean the release takes effect before the first of them turns the
  // model.
  EXPECT_NEAR(Yaw(), held + 2 * 0.5f, 1e-3f);
}

class DrawingTest : public ::testing::Test {
 protected:
  // The GUI state is static, so it is reset on both sides to keep one test's matrix, colours and
  // draws out of the next.
  void SetUp() override { engine::GUI::Reset(); }
  void TearDown() override { engine::GUI::Reset(); }

  // Where the drawn unit rectangle's point lands on the screen.
  static engine::Vector2 Through(const engine::GUI::DrawnTexture& draw, engine::Vector2 p) {
    const engine::Vector3 q = draw.matrix.MultiplyPoint3x4({p.x, p.y, 0});
    return {q.x, q.y};
  }
  static void ExpectNear(engine::Vector2 got, engine::Vector2 want) {
    EXPECT_NEAR(got.x, want.x, 1e-3f);
    EXPECT_NEAR(got.y, want.y, 1e-3f);
  }
};

TEST_F(DrawingTest, ALineStretchesTheUnitPixelFromAToBEitherWayUp) {
  struct Case {
    const char* name;
    engine::Vector2 a, b;
  };
  const Case cases[] = {
      {"down the screen (A above B)", {10, 20}, {40, 60}},
      {"up the screen (A below B)", {10, 60}, {40, 20}},
      {"level", {10, 20}, {50, 20}},
  };
  std::vector<float> turns;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::GUI::Clear();
    Drawing::DrawLine(c.a, c.b, engine::Color::red());
    ASSERT_EQ(engine::GUI::drawn().size(), 1u);
    const auto& draw = engine::GUI::drawn()[0];
    EXPECT_EQ(draw.position, engine::Rect(c.a.x, c.a.y, 1, 1));
    EXPECT_EQ(draw.texture, Drawing::lineTex());
    EXPECT_EQ(draw.color, engine::Color::red());
    ExpectNear(Through(draw, c.a), c.a);
    // The pixel's far top corner must land on B, which checks length and direction together: from
    // (10, 20) to (40, 60) the one-unit edge becomes 50 long.
    ExpectNear(Through(draw, c.a + engine::Vector2{1, 0}), c.b);
    // This matrix entry is how far y moves per unit of x: 40 for the first case and -40 for the
    // second, so its sign gives the direction of the turn.
    turns.push_back(draw.matrix.m[1][0]);
  }
  EXPECT_GT(turns[0], 0);
  EXPECT_LT(turns[1], 0) << "turned the other way";
  EXPECT_EQ(engine::GUI::matrix(), engine::Matrix4x4::identity()) << "the GUI matrix is put back";
  EXPECT_EQ(engine::GUI::color(), engine::Color::white()) << "and the colour";
}

TEST_F(DrawingTest, TheShortFormsTakeTheContentColourAWidthOfOneAndRectanglesAsTwoCorners) {
  engine::GUI::set_contentColor(engine::Color::green());
  Drawing::DrawLine(engine::Rect(0, 0, 10, 0));
  // The float has to reach the width overload and the colour below the colour overload, each
  // leaving the other value at its default.
  Drawing::DrawLine(engine::Rect(0, 0, 10, 0), 3.0f);
  Drawing::DrawLine(engine::Rect(0, 0, 10, 0), engine::Color::blue());
  Drawing::DrawLine(engine::Vector2{5, 5}, engine::Vector2{5, 5});
  const auto& drawn = engine::GUI::drawn();
  ASSERT_EQ(drawn.size(), 4u);
  EXPECT_EQ(drawn[0].color, engine::Color::green());
  ExpectNear(Through(drawn[0], {1, 0}), {10, 0});
  // Width 1 and 3, centred half a pixel below the line's start.
  ExpectNear(Through(drawn[0], {0, 1}) - Through(drawn[0], {0, 0}), {0, 1});
  ExpectNear(Through(drawn[1], {0, 1}) - Through(drawn[1], {0, 0}), {0, 3});
  // Scaling by 3 about y = 0.5 moves the top edge from 0 to 0.5 - 1.5 = -1.
  ExpectNear(Through(drawn[1], {0, 0}), {0, -1});
  EXPECT_EQ(drawn[2].color, engine::Color::blue());
  // A zero length scales x to nothing, so a point one unit to the right falls back onto the start.
  ExpectNear(Through(drawn[3], {6, 5}), {5, 5});  // no length, nothing visible
}

}  // namespace
