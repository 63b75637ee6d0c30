/*
 * Checks the item lists, the grid, the picker panel and the change icon on instances of the game's
 * templates, against a small item table filled in SetUp. Expected orders are written as lists of
 * static ids. Work that finishes later, such as destroying old icons, laying out the grid or
 * opening the panel, is given time with Frames or Until before it is checked.
 */
#include "items/model/ItemReferenceStaticData.h"
#include "items/screens/inventory/ChangeItemIcon.h"
#include "items/screens/inventory/ItemGridListUIControl.h"
#include "items/screens/inventory/ItemListUIControl.h"
#include "items/screens/inventory/ItemSelectPanel.h"
#include "items/screens/inventory/ItemsRowControl.h"
#include "items/testing/ItemUIFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using item_testing::Fill;
using ::testing::ElementsAre;

// Two pieces of equipment of colours 2 and 4 and a pet, whose kind comes
// earlier in the type order, with the game's list templates.
class ItemListsTest : public item_testing::ItemUITest {
 protected:
  void SetUp() override {
    ItemUITest::SetUp();
    // Type 4 sorts before type 2, so C leads whatever its colour; A and B share type 2 and differ
    // in colour, which isolates the colour rule.
    Fill<ItemStaticData>(
        "ID,TYPE,NAME,Color,STACK_LIMIT\n"
        "A,2,Axe,2,1\n"
        "B,2,Bow,4,1\n"
        "C,4,Cat,3,1\n"
        "mat,16,Mat,1,0\n");
  }

  static std::vector<std::string> IDs(const std::vector<ItemData>& items) {
    std::vector<std::string> ids;
    for (const ItemData& item : items) ids.push_back(item.StaticID());
    return ids;
  }
  // The icons of a grid's rows in view, in order.
  static std::vector<ItemIconControl*> GridIcons(const ItemGridListUIControl& grid) {
    // Spare icons that pad the last row are included even when hidden, so the result can be longer
    // than the item list.
    std::vector<ItemIconControl*> icons;
    for (const auto& cell : grid.LoopScrollRect->ShownCells())
      for (const auto& icon : cell->gameObject()->GetComponent<ItemsRowControl>()->ItemIconControls())
        icons.push_back(icon.get());
    return icons;
  }
};

TEST_F(ItemListsTest, ListsShowTheTypeOrderWithTheBetterColourFirstAndPickersTheLowerFirst) {
  ItemListUIControl* list = Make<ItemListUIControl>("UI/Item/ItemList");
  ASSERT_NE(list, nullptr);
  // The map form drops ghost, then C leads by type, and B with colour 4 goes before A with colour
  // 2.
  list->SetItems(InsertionOrderedMap<int32_t>{{"A", 1}, {"B", 2}, {"ghost", 1}, {"C", 1}});
  EXPECT_THAT(IDs(list->Items()), ElementsAre("C", "B", "A")) << "an id without a row is left out";
  std::vector<std::string> shown;
  for (const auto& icon : list->ItemIconControls) {
    shown.push_back(icon->ItemData()->StaticID());
    // IsShowCount starts false in the class, so a true here comes from the template.
    EXPECT_TRUE(icon->IsAlwaysShowCount);
    EXPECT_EQ(icon->transform()->parent(), list->Content.get());
  }
  EXPECT_THAT(shown, ElementsAre("C", "B", "A"));

  std::vector<ItemData> mine = {Item("A"), Item("B"), Item("C")};
  list->SetItems(mine);
  EXPECT_THAT(IDs(mine), ElementsAre("C", "B", "A")) << "the caller's own list is sorted";
  // The old icons are gone by the next frame; without the wait the three old ones could still be
  // counted with the three new.
  Frames(1);
  EXPECT_EQ(list->Content->childCount(), 3) << "the icons of the last refresh are gone";

  std::vector<ItemData> candidates = {Item("A"), Item("B"), Item("C")};
  // The type rule is the same but the colour rule is reversed: A with 2 now precedes B with 4.
  std::stable_sort(candidates.begin(), candidates.end(), &ItemSelectPanel::PickerOrder);
  EXPECT_THAT(IDs(candidates), ElementsAre("C", "A", "B"));
}

TEST_F(ItemListsTest, ARecycledListGivesItsCellsTheItemsAndTheClick) {
  ItemListUIControl* list = Make<ItemListUIControl>("UI/Item/ItemLoopList");
  ASSERT_NE(list, nullptr);
  std::vector<std::string> clicked;
  list->ClickEvent = [&](ItemIconControl* icon) { clicked.push_back(icon->ItemData()->StaticID()); };
  // Items stores without sorting, so the clicks come back in the given order.
  list->Items({Item("mat", 3), Item("A")});
  const auto& cells = list->LoopScrollRect->ShownCells();
  ASSERT_EQ(cells.size(), 2u);
  for (const auto& cell : cells) cell->gameObject()->GetComponent<ItemIconControl>()->OnItemClick();
  EXPECT_THAT(clicked, ElementsAre("mat", "A"));
  EXPECT_TRUE(list->ItemIconControls.empty());
}

TEST_F(ItemListsTest, AGridHasARowPerColumnCountOfItemsAndHidesTheSpareIcons) {
  ItemGridListUIControl* grid = Make<ItemGridListUIControl>("UI/Item/ItemGridList");
  ASSERT_NE(grid, nullptr);
  std::vector<int> displayed;
  grid->DisplayEvent = [&](ItemIconControl*, int index) { displayed.push_back(index); };
  // Nine items in four columns need three rows, 12 icons in all; index 8 opens the last row and
  // the other three icons there are spares.
  std::vector<ItemData> nine(9, Item("mat"));
  grid->Items(nine);
  EXPECT_TRUE(displayed.empty()) << "nothing is drawn before the grid starts";

  Frames(1);
  EXPECT_EQ(grid->ColumnCount, 4) << "444 wide";
  EXPECT_EQ(grid->LoopScrollRect->totalCount, 3);
  EXPECT_THAT(displayed, ElementsAre(0, 1, 2, 3, 4, 5, 6, 7, 8));
  const std::vector<ItemIconControl*> icons = GridIcons(*grid);
  ASSERT_EQ(icons.size(), 12u);
  std::vector<bool> lastRow;
  for (std::size_t i = 8; i < 12; ++i) lastRow.push_back(Shown(icons[i]));
  EXPECT_THAT(lastRow, ElementsAre(true, false, false, false));

  // Unlike ItemListUIControl, the grid keeps ids without a row, so ghost takes the second cell.
  grid->SetItems(InsertionOrderedMap<int32_t>{{"mat", 5}, {"ghost", 2}});
  EXPECT_EQ(GridIcons(*grid)[1]->ItemData()->StaticID(), "ghost") << "kept, and shown blank";
  EXPECT_FALSE(Shown(GridIcons(*grid)[1]->Icon));
}

TEST_F(ItemListsTest, TheColumnsFollowTheWidthAndNeverDropToZero) {
  ItemGridListUIControl* grid = Make<ItemGridListUIControl>("UI/Item/ItemGridList");
  ASSERT_NE(grid, nullptr);
  grid->Items(std::vector<ItemData>(9, Item("mat")));
  auto* rect = grid->gameObject()->GetComponent<engine::RectTransform>();
  struct Case {
    float width;
    int columns;
    int rows;
  };
  // The cases fit 111 per column: 444 gives exactly 4, 443 falls to 3, and 50 would give 0 but is
  // raised to 1. Rows round up, so 9 items in 2 columns take 5.
  for (const Case& c : {Case{450, 4, 3}, Case{444, 4, 3}, Case{443, 3, 3}, Case{222, 2, 5}, Case{50, 1, 9}}) {
    rect->sizeDelta.x = c.width;
    // The grid picks up the new width with the next frame.
    Frames(1);
    EXPECT_EQ(grid->ColumnCount, c.columns) << c.width;
    EXPECT_EQ(grid->LoopScrollRect->totalCount, c.rows) << c.width;
  }
}

TEST_F(ItemListsTest, ThePickerKeepsExactlyTheCountAndHandsOverACopyOfTheChoice) {
  // A confirmed choice arrives as a list, a cancel as an empty optional.
  std::vector<std::optional<std::vector<ItemData>>> answers;
  auto answer = [&](std::optional<std::vector<ItemData>> chosen) { answers.push_back(std::move(chosen)); };
  ItemSelectPanel::ShowPanel({Item("A"), Item("B"), Item("C")}, 2, answer);
  ItemSelectPanel* panel = nullptr;
  // The panel need not be ready when ShowPanel returns, so this polls until it is found and its
  // single row is drawn.
  ASSERT_TRUE(Until([&] {
    auto panels = CanvasControl::Instance()->gameObject()->GetComponentsInChildren<ItemSelectPanel>();
    panel = panels.empty() ? nullptr : panels.front();
    return panel && panel->ItemGridListUIControl->LoopScrollRect->ShownCells().size() == 1;
  }));
  EXPECT_THAT(IDs(panel->ItemDatas()), ElementsAre("C", "A", "B"));
  std::vector<ItemIconControl*> icons = GridIcons(*panel->ItemGridListUIControl);

  // Icons 0, 1 and 2 are C, A and B; two must be chosen before the confirm button shows.
  icons[0]->OnItemClick();
  EXPECT_FALSE(Shown(panel->ConfirmButton));
  icons[1]->OnItemClick();
  EXPECT_TRUE(Shown(panel->ConfirmButton)) << "with the second";
  icons[2]->OnItemClick();
  EXPECT_THAT(IDs(panel->SelectedItems()), ElementsAre("C", "A")) << "a third tap does nothing";
  EXPECT_FALSE(Shown(icons[2]->Select));
  icons[1]->OnItemClick();
  EXPECT_FALSE(Shown(panel->ConfirmButton)) << "one taken back";
  EXPECT_FALSE(Shown(icons[1]->Select));
  // Taking A back freed a place, so B now counts and the choice becomes C and B.
  icons[2]->OnItemClick();
  EXPECT_TRUE(Shown(icons[2]->Select));

  panel->OnConfirm();
  ASSERT_EQ(answers.size(), 1u);
  ASSERT_TRUE(answers[0]);
  EXPECT_THAT(IDs(*answers[0]), ElementsAre("C", "B"));
  EXPECT_FALSE(panel->gameObject()->activeSelf());

  ItemSelectPanel::ShowPanel({Item("A"), Item("B")}, 1, answer);
  // The same panel object is used again, so waiting for it to turn active is enough.
  ASSERT_TRUE(Until([&] { return panel->gameObject()->activeSelf(); }));
  EXPECT_TRUE(panel->SelectedItems().empty()) << "a new opening starts with nothing chosen";
  EXPECT_THAT(IDs(*answers[0]), ElementsAre("C", "B")) << "the caller's copy stays";
  for (ItemIconControl* icon : GridIcons(*panel->ItemGridListUIControl)) {
    if (Shown(icon)) {
      EXPECT_FALSE(Shown(icon->Select));
    }
  }
  panel->OnCancel();
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_FALSE(answers[1]);
}

TEST_F(ItemListsTest, TheChangeIconBarsTheOwnedCountAgainstTheMaterialCount) {
  // A has a reference row with cost 0 and B has no row at all; the two lead to different bar texts
  // below.
  Fill<ItemReferenceStaticData>("ItemID,Level,MaterialCost\nmat,1,50\nA,1,0\n");
  ChangeItemIcon* change = Make<ChangeItemIcon>("UI/Item/ChangeItemIcon");
  ASSERT_NE(change, nullptr);
  ItemIconControl* placeholder = change->ItemIcon.get();
  ItemData& owned = Own("u1", "mat", 30);

  change->SetItemData(Item("mat"));
  EXPECT_NE(change->ItemIcon.get(), placeholder);
  EXPECT_FALSE(Shown(placeholder));
  EXPECT_FALSE(change->ItemIcon->Button->enabled()) << "no click";
  EXPECT_TRUE(Shown(change->ItemIcon->CountObject));
  EXPECT_EQ(change->ItemName->text, "Mat");
  EXPECT_EQ(change->BarText->text, "30/50");
  EXPECT_FLOAT_EQ(change->Bar->fillAmount, 0.6f);
  Frames(1);
  EXPECT_FALSE(change->BarFlash->GetBool("LevelBarFull"));

  owned.Count = 60;
  ItemIconControl* made = change->ItemIcon.get();
  change->SetItemData(Item("mat"));
  EXPECT_EQ(change->ItemIcon.get(), made) << "the icon is made once";
  EXPECT_EQ(change->BarText->text, "60/50");
  // 60 of 50 would be 1.2, so the fill is capped at 1 while the text keeps the real count.
  EXPECT_FLOAT_EQ(change->Bar->fillAmount, 1.0f);
  Frames(1);
  EXPECT_TRUE(change->BarFlash->GetBool("LevelBarFull"));

  Own("u2", "A");
  change->SetItemData(Item("A"));
  // An owned item with material cost 0 reads as full, with no count in the text.
  EXPECT_EQ(change->BarText->text, "UI_MAX");
  EXPECT_FLOAT_EQ(change->Bar->fillAmount, 1.0f);

  change->SetItemData(Item("B"));
  EXPECT_EQ(change->BarText->text, "0/0");
  EXPECT_FLOAT_EQ(change->Bar->fillAmount, 0.0f);
  EXPECT_FALSE(Shown(change->Bar->transform()->parent()->gameObject())) << "not owned: no bar";
}

}  // namespace
