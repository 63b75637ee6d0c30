/*
 * Drives a built-in centring list through its public calls and through simulated touches, checking
 * content position, cell scale, cell reuse and callbacks. The fixture puts a fresh list on the
 * main canvas for each test, and Fill sets the count before refilling, since the refill builds as
 * many cells as totalCount says. Expected positions are worked out from the cell pitch, and
 * expected easing steps from a frame of a 30th of a second.
 */
#include "foundation/ui/CenterScrollRect.h"

#include "engine/ui/RectTransform.h"
#include "foundation/ui/testing/UIFixture.h"

#include <gmock/gmock.h>

#include <string>
#include <utility>
#include <vector>

namespace {

class CenterScrollRectTest : public ui_testing::UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    canvas = MainCanvas();
    ASSERT_NE(canvas, nullptr);
    engine::GameObject* go = UIFramework::InstantiateBuiltIn("UI/Widgets/CenterList");
    ASSERT_NE(go, nullptr);
    go->transform()->SetParent(canvas->transform(), false);
    list = go->GetComponent<CenterScrollRect>();
    ASSERT_NE(list, nullptr);
    // One frame runs with the list already under the canvas, before a test fills it.
    Frames(1);
  }

  engine::RectTransform* Content() { return list->ScrollRect->content.get(); }
  float ContentX() { return Content()->anchoredPosition.x; }
  engine::Transform* Cell(int i) { return list->ObjectList[static_cast<std::size_t>(i)]->transform(); }
  void Fill(int count, int start) {
    list->totalCount = count;
    list->RefillCells(start);
  }

  static constexpr float kPitch = 220;  // cells 200 wide, 20 apart
  CanvasControl* canvas = nullptr;
  CenterScrollRect* list = nullptr;
};

TEST_F(CenterScrollRectTest, ACellIsCentredByItsOffsetFromTheMiddleOfTheList) {
  struct Case {
    int count;
    std::vector<float> pitches;  // content x that centres cell i, in pitches
  };
  // Cell i of n is centred at ((n - 1) / 2 - i) pitches: cell 0 of 4 needs 1.5, cell 4 of 5 needs
  // -2. An even count therefore has no cell centred at zero.
  const Case cases[] = {{4, {1.5f, 0.5f, -0.5f, -1.5f}}, {5, {2, 1, 0, -1, -2}}};
  list->Center = {10, 0, 0};
  for (const Case& c : cases) {
    for (int i = 0; i < c.count; ++i) {
      SCOPED_TRACE(std::to_string(c.count) + " cells, cell " + std::to_string(i));
      Fill(c.count, i);
      // Center.x is added to the content position, so cell 0 of 4 wants 1.5 * 220 + 10 = 340.
      const float want = c.pitches[static_cast<std::size_t>(i)] * kPitch + 10;
      EXPECT_FLOAT_EQ(ContentX(), want);
      EXPECT_FLOAT_EQ(Content()->transform()->localPosition().x, want);
      // Before layout the cell sits exactly on the list's own position, without the 10 of Center;
      // the offset shows only after the next frame, as the check below expects.
      EXPECT_EQ(Cell(i)->position(), list->transform()->position()) << "the cell is put in the middle at once";
      Frames(1);
      EXPECT_NEAR(Cell(i)->position().x, list->transform()->position().x + 10, 1e-3)
          << "and stays there once the row is laid out";
      EXPECT_EQ(list->GetTargetIndex(), i);
    }
  }
}

TEST_F(CenterScrollRectTest, TheCentredCellIsLargestAndOnTopAndFarCellsVanish) {
  Fill(4, 0);
  // Pairs of scale and sorting order by distance from cell 0. Each step costs 0.1 of scale and one
  // order; cell 3 is three steps away, beyond ShowCount / 2 = 2, so it gets zero for both.
  const std::vector<std::pair<float, int>> want = {{1, 3}, {0.9f, 2}, {0.8f, 1}, {0, 0}};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_FLOAT_EQ(Cell(i)->localScale().x, want[static_cast<std::size_t>(i)].first);
    EXPECT_EQ(list->CanvasMap.at(i)->sortingOrder, want[static_cast<std::size_t>(i)].second);
  }

  // Without Set the sizes ease: one 30th of a second at speed 15 is half
  // the way.
  list->ProcessSize(1, false);
  // Cell 0 is now one step from the target and goes from 1 toward 0.9, reaching 0.95. Cell 3 is
  // two steps away and grows from 0 toward 0.8, reaching 0.4.
  EXPECT_FLOAT_EQ(Cell(0)->localScale().x, 1 + (0.9f - 1) * 0.5f);
  EXPECT_FLOAT_EQ(Cell(3)->localScale().x, 0 + (0.8f - 0) * 0.5f);
}

TEST_F(CenterScrollRectTest, RefillingHidesExtraCellsInTheCacheAndReusesThemOldestFirst) {
  std::vector<int> filled;
  list->ItemDisplayAction = [&](engine::Transform*, int i) { filled.push_back(i); };
  Fill(5, 0);
  // Copied because the next refills rebuild ObjectList; the copy lets later checks tell a reused
  // cell from a new one.
  std::vector<engine::Ref<engine::RectTransform>> first(list->ObjectList.begin(), list->ObjectList.end());
  EXPECT_FALSE(list->ObjectPrefab->activeSelf()) << "the template is hidden";
  EXPECT_EQ(Cell(4)->gameObject()->name(), "Cell(4)");

  Fill(3, 0);
  ASSERT_EQ(list->ObjectList.size(), 3u);
  ASSERT_EQ(list->CacheList.size(), 2u);
  for (const auto& cached : list->CacheList) EXPECT_FALSE(cached->gameObject()->activeSelf());
  // All five cells pass through the cache and 0 to 2 are taken out again first, which leaves 3 at
  // the front.
  EXPECT_EQ(list->CacheList[0], first[3]);

  filled.clear();
  Fill(6, 0);
  ASSERT_EQ(list->ObjectList.size(), 6u);
  // Cached before the refill: 3 and 4; then the live ones, 0 to 2.
  EXPECT_EQ(list->ObjectList[0], first[3]);
  EXPECT_EQ(list->ObjectList[1], first[4]);
  EXPECT_EQ(list->ObjectList[2], first[0]);
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(Cell(i)->gameObject()->activeSelf());
  EXPECT_TRUE(std::find(first.begin(), first.end(), list->ObjectList[5]) == first.end()) << "a new copy last";
  EXPECT_EQ(Cell(5)->gameObject()->name(), "Cell(5)");
  EXPECT_THAT(filled, ::testing::ElementsAre(0, 1, 2, 3, 4, 5));
  engine::Transform* content = Content()->transform();
  EXPECT_EQ(content->GetChild(0)->gameObject()->name(), "LeftSpace");
  EXPECT_EQ(content->GetChild(content->childCount() - 1)->gameObject()->name(), "RightSpace");

  // An empty refill is valid: all six cells move to the cache and none stays live.
  Fill(0, 0);
  EXPECT_TRUE(list->ObjectList.empty());
  EXPECT_EQ(list->CacheList.size(), 6u);
}

TEST_F(CenterScrollRectTest, TheScreenHearsOfEachNewCentredCellOnlyAndNeverOfOneOutOfRange) {
  std::vector<int> told;
  list->ChangeTargetAction = [&](engine::Transform* cell, int i) {
    EXPECT_EQ(cell, Cell(i));
    told.push_back(i);
  };
  // The refill itself reports cell 1. Centring 1 again reports nothing because the target has not
  // changed, and -1 and 7 have no cell to report.
  Fill(5, 1);
  list->ProcessCenter(1, true);
  list->ProcessCenter(-1, true);
  // Read only now, because the call with -1 also moves the content by a blend step.
  const float before = ContentX();
  list->ProcessCenter(7, true);
  // Cell 7 of 5 would sit at -5 pitches: one blend step of a 30th of a
  // second at speed 10 goes a third of the way, and no jump.
  EXPECT_FLOAT_EQ(ContentX(), before + (-5 * kPitch - before) / 3);
  list->ProcessCenter(3, false);
  EXPECT_THAT(told, ::testing::ElementsAre(1, 3));
}

TEST_F(CenterScrollRectTest, AfterADragTheListSettlesOnTheNearestCell) {
  std::vector<int> told;
  list->ChangeTargetAction = [&](engine::Transform*, int i) { told.push_back(i); };
  Fill(5, 2);
  Frames(1);
  // Cell 2 of 5 is centred with the content at zero, so the drag distance below equals the content
  // position.
  const engine::Vector2 centre = engine::RectTransform::WorldRectOf(*list->gameObject()).center();
  rt().input().TouchDown(0, centre);
  Frames(1);
  rt().input().TouchMove(0, centre + engine::Vector2{-300, 0});
  Frames(1);
  EXPECT_TRUE(list->IsDrag);
  EXPECT_FLOAT_EQ(ContentX(), -300) << "the content follows the finger only";
  // Cell 3 is centred at -220 and cell 4 at -440, so at -300 they are 80 and 140 away. The
  // callback comes during the drag, before the finger lifts.
  EXPECT_THAT(told, ::testing::ElementsAre(2, 3)) << "cell 3 is nearest, 80 from the middle";

  rt().input().TouchUp(0);
  Frames(3);
  EXPECT_FALSE(list->IsMove) << "it came to rest";
  EXPECT_EQ(list->ScrollRect->velocity(), engine::Vector2{});
  // Easing starts only once the content rests, and it ends at -220. Cell 3 was already reported,
  // so settling adds no second call.
  ASSERT_TRUE(Until([&] { return std::abs(ContentX() + kPitch) < 0.5f; }, 3)) << "centring cell 3";
  EXPECT_NEAR(Cell(3)->position().x, list->transform()->position().x, 1);
  EXPECT_THAT(told, ::testing::ElementsAre(2, 3));
}

TEST_F(CenterScrollRectTest, ACellWithoutItsOwnCanvasStillGetsItsSize) {
  // The canvas is removed from the template, and a frame passes, before Fill makes any copies, so
  // the cells are copied without one.
  engine::Destroy(list->ObjectPrefab->GetComponent<engine::Canvas>());
  Frames(1);
  engine::testing::LogCapture log;
  Fill(3, 0);
  list->ProcessSize(1, true);
  EXPECT_FLOAT_EQ(Cell(0)->localScale().x, 0.9f);
  EXPECT_FLOAT_EQ(Cell(1)->localScale().x, 1);
  // Three cells are sized by the refill and again by ProcessSize, yet the message must not repeat
  // for each cell or pass.
  EXPECT_EQ(log.Count("has no canvas of its own"), 1) << "said once";
}

}  // namespace
