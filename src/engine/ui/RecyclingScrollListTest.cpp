/*
 * Checks the list on a small scene: a view, its content and an inactive row template, with three
 * cells to a view. The fixture's filler writes the row number into the cell's text, so a test
 * reads the window back as strings. A creation counter and instance ids tell reused cells from new
 * ones. Each test sets totalCount before a refill, because the refill reads it.
 */
#include "engine/ui/RecyclingScrollList.h"

#include "engine/core/GameObject.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace engine {
namespace {

using ::testing::ElementsAre;

class RecyclingScrollListTest : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    GameObject* view = GameObject::Create("View");
    list = view->AddComponent<RecyclingScrollList>();
    GameObject* content = GameObject::Create("Content");
    content->transform()->SetParent(view->transform(), false);
    GameObject* row = GameObject::Create("Row");
    row->transform()->SetParent(content->transform(), false);
    row->AddComponent<RectTransform>()->anchoredPosition = {0, -50};
    row->AddComponent<Text>();
    row->SetActive(false);
    list->content = content;
    list->cellTemplate = row;
    list->visibleCount = 3;
    list->cellStep = {0, -100};
    list->fillCell = [](Transform* cell, int index) {
      cell->gameObject()->GetComponent<Text>()->text = "row " + std::to_string(index);
    };
    list->cellCreated = [this](Transform*) { ++created; };
  }

  // Goes through ShownCells because a hidden cell keeps the text of the last row it showed.
  std::vector<std::string> Shown() const {
    std::vector<std::string> texts;
    for (Transform* cell : list->ShownCells()) texts.push_back(cell->gameObject()->GetComponent<Text>()->text);
    return texts;
  }
  // A set ignores slot order: it tells which cells are in use, not where each one stands.
  std::set<std::uint64_t> CellIds() const {
    std::set<std::uint64_t> ids;
    for (Transform* cell : list->ShownCells()) ids.insert(cell->gameObject()->GetInstanceID());
    return ids;
  }

  RecyclingScrollList* list = nullptr;
  int created = 0;
};

TEST_F(RecyclingScrollListTest, ShowsAWindowOfRowsThroughTheSameFewCells) {
  list->totalCount = 10;
  list->RefillCells(4);
  EXPECT_THAT(Shown(), ElementsAre("row 4", "row 5", "row 6"));
  EXPECT_EQ(created, 3);
  const std::set<std::uint64_t> cells = CellIds();

  // The last first row that fills the view is 10 - 3 = 7, while requestedIndex keeps the 9 as
  // asked.
  list->RefillCells(9);
  EXPECT_THAT(Shown(), ElementsAre("row 7", "row 8", "row 9")) << "the view stays full at the end";
  EXPECT_EQ(list->firstIndex(), 7);
  EXPECT_EQ(list->requestedIndex(), 9);
  // A negative start is raised to row 0.
  list->RefillCells(-2);
  EXPECT_THAT(Shown(), ElementsAre("row 0", "row 1", "row 2"));
  EXPECT_EQ(CellIds(), cells) << "moving the view reuses its cells";
  EXPECT_EQ(created, 3);
  // Slot 1 of a view starting at row 0 shows row 1.
  EXPECT_EQ(list->IndexOf(list->ShownCells()[1]), 1);
  // The template is not one of the list's cells, only the source of their copies.
  EXPECT_EQ(list->IndexOf(list->cellTemplate->transform()), -1);
}

TEST_F(RecyclingScrollListTest, AShorterListShowsEveryRowAndHidesTheSpareCells) {
  list->totalCount = 3;
  // Three rows in three cells leave 0 as the only possible first row, so asking for 2 changes
  // nothing.
  list->RefillCells(2);
  EXPECT_THAT(Shown(), ElementsAre("row 0", "row 1", "row 2"));

  list->totalCount = 1;
  list->RefreshCells();
  EXPECT_THAT(Shown(), ElementsAre("row 0"));
  // The count includes inactive children, which shows that spare cells are kept.
  EXPECT_EQ(list->content->transform()->childCount(), 4) << "the template and three cells, two of them hidden";

  list->totalCount = 0;
  // Without rows no slot is in use, so every cell is hidden.
  list->RefillCells(0);
  EXPECT_THAT(Shown(), ::testing::IsEmpty());
  EXPECT_EQ(list->IndexOf(nullptr), -1);
}

TEST_F(RecyclingScrollListTest, CellsStandOneStepApartFromTheTemplate) {
  list->totalCount = 2;
  list->RefillCells(0);
  const std::vector<Transform*> cells = list->ShownCells();
  ASSERT_EQ(cells.size(), 2u);
  EXPECT_EQ(cells[0]->gameObject()->GetComponent<RectTransform>()->anchoredPosition, (Vector2{0, -50}));
  // The template's -50 plus one step of -100.
  EXPECT_EQ(cells[1]->gameObject()->GetComponent<RectTransform>()->anchoredPosition, (Vector2{0, -150}));
  EXPECT_EQ(cells[1]->parent(), list->content->transform());
  EXPECT_FALSE(list->cellTemplate->activeSelf());
}

TEST_F(RecyclingScrollListTest, TellsWhetherTheViewReachedTheLastRowWhenLastFilled) {
  EXPECT_TRUE(list->IsAtEnd()) << "nothing to show yet";
  list->totalCount = 10;
  list->RefillCells(0);
  EXPECT_FALSE(list->IsAtEnd());
  list->RefillCells(6);
  EXPECT_FALSE(list->IsAtEnd()) << "rows 6 to 8 leave row 9 below";
  list->RefillCells(7);
  EXPECT_TRUE(list->IsAtEnd());

  // New rows arrive: the view has not moved, so it still reads as it stood
  // until the next fill shows whether it keeps the end.
  list->totalCount = 12;
  EXPECT_TRUE(list->IsAtEnd());
  // The refresh keeps first row 7, and 7 + 3 = 10 falls short of the 12 rows.
  list->RefreshCells();
  EXPECT_FALSE(list->IsAtEnd());
  // 100 is cut to 12 - 3 = 9, whose window ends exactly at the last row.
  list->RefillCells(100);
  EXPECT_TRUE(list->IsAtEnd());

  list->totalCount = 2;
  list->RefillCells(0);
  EXPECT_TRUE(list->IsAtEnd()) << "a list shorter than the view shows its end";
  list->totalCount = 0;
  list->RefillCells(0);
  EXPECT_TRUE(list->IsAtEnd());
}

}  // namespace
}  // namespace engine
