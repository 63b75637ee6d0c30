/*
 * Checks the sizes and positions that texts, rectangles, the rectangle utility and the grid layout
 * work out. The fixture makes a bare canvas, and Element adds named rectangles below it or below
 * one another. The expected numbers follow from the parent's size, the anchors and the pivot, so a
 * change to the defaults of RectTransform shifts many of them. The grid tests cover both ways a
 * layout runs: with a frame, and at once through SetLayout.
 */
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"

#include "engine/platform/Screen.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/Canvas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

class EngineUILayout : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Screen::Reset();
    canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
  }

  // The parent is set before the rectangle is added, and the local pose is kept instead of the
  // world one. Anchors and pivot stay at their defaults, which centre the element on its parent.
  RectTransform* Element(const std::string& name, GameObject* parent, Vector2 size) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    auto* rect = go->AddComponent<RectTransform>();
    rect->sizeDelta = size;
    return rect;
  }

  GameObject* canvas = nullptr;
};

TEST_F(EngineUILayout, TextsAskForASizeByAFixedMetric) {
  struct Case {
    const char* name;
    std::string text;
    HorizontalWrapMode wrap;
    float rectWidth;
    float width, height;
  };
  const std::string zhong = "\xE4\xB8\xAD";
  // At font size 20 a narrow character takes 10 and a wide one 20, so two wide ones and a letter
  // need 50. In the markup case only "Lv 9" is measured, space included, which gives 40. In a
  // rectangle of 10 neither wide character fits, yet only the second one breaks, so there are two
  // lines and not three.
  const Case cases[] = {
      {"narrow letters are half the font size", "abcd", HorizontalWrapMode::Wrap, 500, 40, 20},
      {"wide characters a whole one", zhong + zhong + "a", HorizontalWrapMode::Wrap, 500, 50, 20},
      {"markup takes no room", "<color=#FF0000>Lv</color> <b>9</b>", HorizontalWrapMode::Wrap, 500, 40, 20},
      {"angle brackets that are no markup are text", "a<x>", HorizontalWrapMode::Wrap, 500, 40, 20},
      {"the longest line sets the width", "ab\nabcd\na", HorizontalWrapMode::Wrap, 500, 40, 60},
      {"a wrapping text breaks at its rectangle", "abcdefgh", HorizontalWrapMode::Wrap, 50, 80, 40},
      {"an overflowing one does not", "abcdefgh", HorizontalWrapMode::Overflow, 50, 80, 20},
      {"a character wider than the rectangle still takes a line", zhong + zhong, HorizontalWrapMode::Wrap, 10, 40, 40},
      {"empty asks for nothing", "", HorizontalWrapMode::Wrap, 500, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RectTransform* rect = Element("Label", canvas, {c.rectWidth, 30});
    auto* text = rect->gameObject()->AddComponent<Text>();
    text->fontSize = 20;
    text->text = c.text;
    text->horizontalOverflow = c.wrap;
    // The width is that of the unbroken line, so the wrapping case still asks for 80 in a
    // rectangle of 50.
    EXPECT_FLOAT_EQ(text->preferredWidth(), c.width);
    EXPECT_FLOAT_EQ(text->preferredHeight(), c.height);
    Destroy(rect->gameObject());
  }
}

TEST_F(EngineUILayout, SizesAreSetAgainstTheAnchorsAndPositionsMoveTheTransform) {
  RectTransform* parent = Element("Panel", canvas, {200, 100});
  RectTransform* child = Element("Bar", parent->gameObject(), {});
  child->anchorMin = {0, 0};
  // The anchors span the parent's width but share one height, so sizeDelta is a difference across
  // and a plain size upward.
  child->anchorMax = {1, 0};
  child->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 150);
  child->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 30);
  // Across, 150 wanted less the 200 between the anchors leaves -50; upward the anchors add
  // nothing, so 30 stays 30.
  EXPECT_EQ(child->sizeDelta, (Vector2{-50, 30})) << "stretched across the parent, it gives back 50";
  EXPECT_FLOAT_EQ(child->WorldRect().width, 150);
  EXPECT_EQ(child->rect(), Rect(-75, -15, 150, 30));

  // A depth other than the one set next, so the check proves that the 3D setter writes z as well.
  child->transform()->SetLocalPosition({0, 0, 7});
  child->SetAnchoredPosition3D({12, -4, 3});
  EXPECT_EQ(child->anchoredPosition, (Vector2{12, -4}));
  EXPECT_EQ(child->transform()->localPosition(), (Vector3{12, -4, 3}));
  EXPECT_EQ(child->anchoredPosition3D(), (Vector3{12, -4, 3}));
}

TEST_F(EngineUILayout, AScreenPointLandsOnAnElementsPlaneAndPivotsMoveToIt) {
  RectTransform* panel = Element("Panel", canvas, {200, 100});
  panel->anchoredPosition = {-300, -200};
  panel->transform()->SetLocalPosition({0, 0, 5});
  RectTransform* knob = Element("Knob", panel->gameObject(), {20, 20});
  // The corner pivot makes the knob's pivot differ from its centre, so the checks below cannot
  // pass by using the centre.
  knob->pivot = {0, 0};

  // A marker value: a successful call must replace it, and the failing call further down must
  // leave it alone.
  Vector3 world{9, 9, 9};
  ASSERT_TRUE(RectTransformUtility::ScreenPointToWorldPointInRectangle(*panel, {30, 40}, world));
  EXPECT_EQ(world, (Vector3{30, 40, 5})) << "the UI's world is the screen, at the element's depth";

  // The panel hangs from the middle of the screen with its pivot at its own centre, so its
  // position is half the screen plus the anchored offset.
  const Vector2 centre = RectTransformUtility::PivotPosition(*panel);
  EXPECT_EQ(centre, (Vector2{Screen::width() / 2.0f - 300, Screen::height() / 2.0f - 200}));
  RectTransformUtility::SetPivotPosition(*knob, (centre + Vector2{15, -5}));
  EXPECT_EQ(knob->anchoredPosition, (Vector2{15, -5})) << "anchored at the panel's centre";
  EXPECT_EQ(RectTransformUtility::PivotPosition(*knob), (centre + Vector2{15, -5}));

  RectTransform* loose = GameObject::Create("Loose")->AddComponent<RectTransform>();
  world = {9, 9, 9};
  EXPECT_FALSE(RectTransformUtility::ScreenPointToWorldPointInRectangle(*loose, {30, 40}, world))
      << "outside any canvas there is no UI plane";
  EXPECT_EQ(world, (Vector3{9, 9, 9}));
}

TEST_F(EngineUILayout, BoundsOfAnElementAndItsShownChildrenInItsOwnSpace) {
  // A render resolution unlike the device's screen, for the canvas checks at the end of the test.
  Screen::SetResolution(1000, 600, false);
  RectTransform* finger = Element("Finger", canvas, {80, 100});
  finger->anchoredPosition = {300, -50};
  RectTransform* nail = Element("Nail", finger->gameObject(), {20, 20});
  nail->anchoredPosition = {40, 60};
  RectTransform* hidden = Element("Hidden", finger->gameObject(), {500, 500});
  // If it were counted, this child would reach 250 to each side and swamp the other two.
  hidden->gameObject()->SetActive(false);
  const Bounds bounds = RectTransformUtility::CalculateRelativeRectTransformBounds(*finger->gameObject()->transform());
  // The finger spans -40..40 and -50..50 around its pivot, the nail reaches
  // 50 and 70; the hidden child counts for nothing.
  EXPECT_FLOAT_EQ(bounds.size().x, 90);
  // From -50 to 70 is 120 high with its middle at 10; across, -40 to 50 is 90 wide with its middle
  // at 5.
  EXPECT_FLOAT_EQ(bounds.size().y, 120);
  EXPECT_FLOAT_EQ(bounds.center.x, 5);
  EXPECT_FLOAT_EQ(bounds.center.y, 10);
  // The layout stays on the device's screen at any render resolution.
  const Canvas* root = canvas->GetComponent<Canvas>();
  EXPECT_FLOAT_EQ(root->pixelRect().width, 1920);
  EXPECT_FLOAT_EQ(root->pixelRect().height, 1080);
}

TEST_F(EngineUILayout, AGridLaysItsShownChildrenInACentredRow) {
  RectTransform* content = Element("Content", canvas, {1000, 300});
  auto* grid = content->gameObject()->AddComponent<GridLayoutGroup>();
  grid->cellSize = {100, 300};
  grid->spacing = {20, 0};
  std::vector<RectTransform*> cells;
  // The cells start at 1 by 1, so the size checked later can only come from the grid.
  for (int i = 0; i < 4; ++i) cells.push_back(Element("Cell" + std::to_string(i), content->gameObject(), {1, 1}));
  cells[1]->gameObject()->SetActive(false);
  // A place no cell would be given, to show that the layout passes over the hidden child.
  cells[1]->transform()->SetLocalPosition({5, 5, 0});

  rt().Step(1.0f / 30);
  // Three shown cells of 100 with gaps of 20 make a row 340 wide. It starts at -170, so the first
  // centre is at -120 and the next ones follow every 120.
  EXPECT_FLOAT_EQ(cells[0]->transform()->localPosition().x, -120);
  EXPECT_FLOAT_EQ(cells[2]->transform()->localPosition().x, 0);
  EXPECT_FLOAT_EQ(cells[3]->transform()->localPosition().x, 120);
  EXPECT_FLOAT_EQ(cells[3]->anchoredPosition.x, 120);
  EXPECT_EQ(cells[3]->sizeDelta, (Vector2{100, 300}));
  EXPECT_EQ(cells[1]->transform()->localPosition(), (Vector3{5, 5, 0})) << "a hidden child keeps its place";

  cells[1]->gameObject()->SetActive(true);
  grid->SetLayout();
  // With the fourth cell shown the row is 460 wide, so the first centre moves to -230 + 50 = -180.
  EXPECT_FLOAT_EQ(cells[0]->transform()->localPosition().x, -180) << "at once, without waiting for the frame";
}

TEST_F(EngineUILayout, AFixedColumnCountWrapsTheCellsIntoCentredRows) {
  RectTransform* content = Element("Content", canvas, {1000, 1000});
  auto* grid = content->gameObject()->AddComponent<GridLayoutGroup>();
  grid->cellSize = {100, 200};
  grid->spacing = {20, 10};
  grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  grid->constraintCount = 3;
  std::vector<RectTransform*> cells;
  for (int i = 0; i < 5; ++i) cells.push_back(Element("Cell" + std::to_string(i), content->gameObject(), {1, 1}));
  grid->SetLayout();
  // The second row lies one cell height and one gap lower, 200 + 10. Its two cells keep the
  // columns at -120 and 0; centred on their own they would be at -60 and 60.
  const std::vector<Vector2> expected = {{-120, 0}, {0, 0}, {120, 0}, {-120, -210}, {0, -210}};
  for (std::size_t i = 0; i < cells.size(); ++i) {
    EXPECT_FLOAT_EQ(cells[i]->anchoredPosition.x, expected[i].x) << i;
    EXPECT_FLOAT_EQ(cells[i]->anchoredPosition.y, expected[i].y) << i << ": a short last row keeps the columns";
  }

  grid->constraintCount = 4;
  grid->SetLayout();
  // Four columns make the row 460 wide again, hence -180.
  EXPECT_FLOAT_EQ(cells[0]->anchoredPosition.x, -180);
  EXPECT_FLOAT_EQ(cells[4]->anchoredPosition.y, -210) << "the fifth cell opens the second row of four";
}

}  // namespace
}  // namespace engine
