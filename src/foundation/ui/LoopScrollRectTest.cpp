/*
 * Checks which cells a list makes, draws and reuses. SetUp writes a list template, copies it onto
 * the canvas and installs a draw action that notes the index in drawn and writes it into the
 * cell's text. The tests then set totalCount, refill, refresh or drag, and compare drawn for the
 * calls made, Visible() for the cells held and ActiveCells() for what the content shows.
 */
#include "foundation/ui/LoopScrollRect.h"

#include "engine/assets/Resources.h"
#include "engine/ui/Text.h"
#include "foundation/resources/FileSystem.h"
#include "foundation/ui/testing/UIFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;

// A vertical list 300 high whose cells are 100 high: four cells in view.
class LoopScrollRectTest : public ui_testing::UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    // Content starts with no length, as RefillCells sets it. Cell sits inside Content, so the
    // template is itself a child of the content and counts there.
    WriteContent("UI/Test/List.prefab", R"({ "name": "List", "layer": 5,
      "components": [
        {"type": "RectTransform", "fields": {"sizeDelta": [200, 300]}},
        {"type": "Image"},
        {"type": "LoopScrollRect", "fields": {"content": "Viewport/Content", "viewport": "Viewport",
                                              "horizontal": false, "prefabSource": "Viewport/Content/Cell"}}],
      "children": [
        { "name": "Viewport", "components": [
            {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}}],
          "children": [
            { "name": "Content", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [200, 0]}}],
              "children": [
                { "name": "Cell", "components": [
                    {"type": "RectTransform", "fields": {"sizeDelta": [200, 100]}}, {"type": "Text"}]}]}]}]})");
    CanvasControl* canvas = MainCanvas();
    engine::GameObject* asset = engine::Resources::LoadTemplate("UI/Test/List");
    ASSERT_NE(asset, nullptr);
    engine::GameObject* go = FileSystem::InstantiateObject(asset);
    engine::Destroy(asset);
    go->transform()->SetParent(canvas->transform(), false);
    list = go->GetComponent<LoopScrollRect>();
    list->ItemDisplayAction = [this](engine::Transform* cell, int index) {
      drawn.push_back(index);
      cell->gameObject()->GetComponent<engine::Text>()->text = std::to_string(index);
    };
  }

  // The texts of the cells in view, in order.
  std::vector<std::string> Visible() const {
    std::vector<std::string> texts;
    for (const auto& cell : list->Cells()) texts.push_back(cell->gameObject()->GetComponent<engine::Text>()->text);
    return texts;
  }
  // Cells under the content that are shown.
  int ActiveCells() const {
    // Goes through the children and not Cells(), so a pooled cell or the template left visible
    // would show up as a wrong count.
    int active = 0;
    engine::Transform* content = list->content->transform();
    for (int i = 0; i < content->childCount(); ++i)
      if (content->GetChild(i)->gameObject()->activeSelf()) ++active;
    return active;
  }

  LoopScrollRect* list = nullptr;
  std::vector<int> drawn;
};

TEST_F(LoopScrollRectTest, OnlyTheCellsInViewAreMadeAndDrawn) {
  list->totalCount = 10;
  list->RefillCells();
  // 300 / 100 gives 3 cells, plus one for a part-scrolled view.
  EXPECT_THAT(drawn, ElementsAre(0, 1, 2, 3));
  EXPECT_THAT(Visible(), ElementsAre("0", "1", "2", "3"));
  EXPECT_EQ(ActiveCells(), 4) << "the template stays hidden";
  drawn.clear();
  list->RefreshCells();
  EXPECT_THAT(drawn, ElementsAre(0, 1, 2, 3)) << "a refresh draws the same cells again";

  // Two of the four cells go out of use; they stay children of the content and must be hidden.
  list->totalCount = 2;
  list->RefillCells();
  EXPECT_THAT(Visible(), ElementsAre("0", "1"));
  EXPECT_EQ(ActiveCells(), 2) << "cells out of use are hidden";
}

TEST_F(LoopScrollRectTest, ScrollingAndRefillingFromACellBringTheCellsThere) {
  list->totalCount = 10;
  list->RefillCells();
  engine::PointerEventData drag;
  list->OnBeginDrag(drag);
  // Up by 250 with a pitch of 100: floor(2.5) = 2 is the first index, and four cells reach index
  // 5.
  drag.delta = {0, 250};
  list->OnDrag(drag);
  list->OnEndDrag(drag);
  EXPECT_EQ(list->FirstIndex(), 2);
  EXPECT_THAT(Visible(), ElementsAre("2", "3", "4", "5"));

  // The first index is capped at 10 - 4 = 6, so cell 8 comes third and not at the start.
  list->RefillCells(8);
  EXPECT_THAT(Visible(), ElementsAre("6", "7", "8", "9")) << "the last cells fill the view";
  list->RefillCells();
  EXPECT_THAT(Visible(), ElementsAre("0", "1", "2", "3"));
  // Pooled cells stay under the content, so a fill that made new copies would raise this count.
  EXPECT_EQ(list->content->transform()->childCount(), 5) << "four cells and the template: cells are reused";
}

}  // namespace
