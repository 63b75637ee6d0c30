/*
 * Tests the forge's smaller parts on their own: a gem hole's row, the socket view and the recipe
 * list. Rows and views are made from their templates, given data, and read back through their
 * labels, sprites and shown objects. The recipe tests open a whole forge, because the list is
 * embedded in it and a click on a row changes the forge's static recipe and its buttons.
 */
#include "items/screens/equipment/forge/GemAttrItem.h"
#include "items/screens/equipment/forge/GemMosaicInfo.h"
#include "items/screens/equipment/forge/ItemExchangeFormulaItem.h"
#include "items/screens/equipment/forge/ItemExchangePanel.h"
#include "items/screens/equipment/forge/PetForgingPanel.h"

#include "items/testing/ItemScreensFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using item_testing::Fill;

// Gem g1 (colour 1, attack 12), its picture and the hole sprites.
class ForgeWidgetsTest : public item_testing::ItemScreensTest {
 protected:
  // The pictures are registered under the same paths the gem table and the hole list name, so that
  // a sprite can be compared by path.
  void SetUp() override {
    ItemScreensTest::SetUp();
    PetForgingPanel::ResetForTests();
    Fill<ItemStaticData>("ID,TYPE,NAME,STACK_LIMIT,Value\ng1,1,GEM_1,999,G1\n");
    Fill<GemStaticData>("GemID,Color,Icon,AttributeGroup\nG1,1,Icon/Gem/Red,GA\n");
    Fill<AttributeGroupStaticData>("GroupID,AttributeName,AddupValue\nGA,ATTACK,12\n");
    Texts({{"UI_GemHoleName_1", "Red hole"}, {"GEM_1", "Ruby"}, {"UI_Lock_Level", "Level {0}"}});
    for (const char* picture : {"Icon/Gem/Red", "Icon/Item/hole0", "Icon/Item/hole1"}) Picture(picture);
    // The list is indexed by hole colour, so colour 1 takes the second entry, hole1.
    MiscSetting::Instance().HoleSpriteList = {"Icon/Item/hole0", "Icon/Item/hole1"};
  }
  void TearDown() override {
    PetForgingPanel::ResetForTests();
    ItemScreensTest::TearDown();
  }

  // The expected text comes from the gem's own attribute data, so the tests check where it is
  // shown and not how it is worded.
  static std::string GemText() {
    return GemStaticData::GetStaticData("G1")->AttributeStaticData().DisplayAttribute(false, nullptr);
  }

  PetForgingPanel* OpenForge() {
    PetForgingPanel* forge = nullptr;
    PetForgingPanel::ShowPanel([&](PetForgingPanel* panel) { forge = panel; });
    EXPECT_TRUE(Until([&] { return forge != nullptr; }, 2));
    return forge;
  }
};

// An empty hole shows its colour's name and, in Edit mode, the add button. Locking it must take
// both away.
TEST_F(ForgeWidgetsTest, AnEmptyHoleOffersItsAddButtonOnlyInEditWhileOpen) {
  GemAttrItem* row = Make<GemAttrItem>("UI/Equipment/GemAttrItem");
  ASSERT_NE(row, nullptr);
  GemAttrInfo hole{1, "", false, "", GemAttrItemMode::Edit, true};
  row->SetData(hole);
  EXPECT_EQ(row->GemInfo->text, "Red hole");
  EXPECT_TRUE(Shown(row->AddGemButton));
  EXPECT_FALSE(Shown(row->RemoveButton));
  EXPECT_FALSE(Shown(row->GemIcon));
  EXPECT_FALSE(Shown(row->LockObject));
  EXPECT_TRUE(Shown(row->Select));
  // The sprite arrives some time after SetData, so the test waits for it before comparing.
  ASSERT_TRUE(Until([&] { return row->HoleIcon->sprite != nullptr; }, 1));
  EXPECT_EQ(row->HoleIcon->sprite, Sprite("Icon/Item/hole1")) << "the sprite of the hole's colour";

  // SetMode changes the buttons of the hole already shown, with no new SetData.
  row->SetMode(GemAttrItemMode::Normal);
  EXPECT_FALSE(Shown(row->AddGemButton));
  hole.IsLock = true;
  hole.eMode = GemAttrItemMode::Edit;
  row->SetData(hole);
  EXPECT_FALSE(Shown(row->AddGemButton)) << "a closed hole takes no gem";
  EXPECT_EQ(row->GemInfo->text, "");
}

// The lock hides the attribute text but not the gem, and whether the gem can be removed depends on
// the mode alone.
TEST_F(ForgeWidgetsTest, AFilledLockedHoleShowsItsGemAndLockAndOnlyEditRemoves) {
  GemAttrItem* row = Make<GemAttrItem>("UI/Equipment/GemAttrItem");
  row->SetData({1, "g1", true, "Opens at class 3", GemAttrItemMode::Normal, false});
  ASSERT_TRUE(Until([&] { return row->GemIcon->sprite != nullptr; }, 1));
  EXPECT_EQ(row->GemIcon->sprite, Sprite("Icon/Gem/Red"));
  EXPECT_TRUE(Shown(row->GemIcon));
  EXPECT_TRUE(Shown(row->LockObject));
  EXPECT_EQ(row->LockInfo->text, "Opens at class 3");
  EXPECT_EQ(row->GemInfo->text, "") << "the lock hides the attributes";
  EXPECT_FALSE(Shown(row->Select));

  std::vector<GemAttrItem*> removed;
  int selected = 0;
  row->onRemove = [&](GemAttrItem* item) { removed.push_back(item); };
  row->onSelect = [&](GemAttrItem*) { ++selected; };
  // In Normal mode the row itself swallows the call, so an owner's callback needs no mode check of
  // its own.
  row->OnRemove();
  EXPECT_TRUE(removed.empty()) << "read only";
  row->SetMode(GemAttrItemMode::Edit);
  EXPECT_TRUE(Shown(row->RemoveButton)) << "the lock is not consulted";
  row->OnRemove();
  row->OnSelect();
  EXPECT_EQ(removed, (std::vector<GemAttrItem*>{row}));
  // OnSelect reports nothing for this filled, locked hole, even in Edit mode.
  EXPECT_EQ(selected, 0);

  // The same gem without the lock shows its attributes again, so the empty text above came from
  // the lock and not from missing data.
  row->SetData({1, "g1", false, "", GemAttrItemMode::Normal, false});
  EXPECT_EQ(row->GemInfo->text, GemText());
  EXPECT_FALSE(GemText().empty());
  row->SetLock("Soon");
  EXPECT_TRUE(Shown(row->LockObject));
  EXPECT_EQ(row->LockInfo->text, "Soon");
}

// A null item must clear the icon's data as well as hide it, so that no earlier gem is left
// behind.
TEST_F(ForgeWidgetsTest, TheSocketViewShowsTheChosenGemAndLeadsToTheForge) {
  GemMosaicInfo* view = Make<GemMosaicInfo>("UI/Equipment/GemMosaicInfo");
  ASSERT_NE(view, nullptr);
  view->SetData(ItemStaticData::GetStaticData("g1"));
  EXPECT_TRUE(Shown(view->Icon));
  ASSERT_NE(view->Icon->ItemData(), nullptr);
  EXPECT_EQ(view->Icon->ItemData()->StaticID(), "g1");
  EXPECT_EQ(view->Name->text, "Ruby");
  EXPECT_EQ(view->Info->text, GemText());
  view->SetData(nullptr);
  EXPECT_FALSE(Shown(view->Icon));
  EXPECT_EQ(view->Icon->ItemData(), nullptr);
  EXPECT_EQ(view->Name->text, "");
  EXPECT_EQ(view->Info->text, "");

  view->OnGoPetGem();
  // The forge opens asynchronously, so the test waits for it to report itself as shown.
  EXPECT_TRUE(Until([] { return PetForgingPanel::IsShow(); }, 2));
}

// Equipment-material recipes: ten ore for a bar at level 3, five ore for a
// bar at level 9, and one switched off; a skill recipe.
class RecipeListTest : public ForgeWidgetsTest {
 protected:
  // The numbers separate the two reasons for a mask. At level 4 with 8 ore, rare has ore enough
  // (5) but asks for level 9, while cheap allows the level (3) but needs 10 ore. The tables are
  // filled before the forge opens, since its list reads them.
  void SetUp() override {
    ForgeWidgetsTest::SetUp();
    Fill<ItemStaticData>("ID,TYPE,STACK_LIMIT\nore,16,999\nbar,16,999\nbook,16,999\n");
    Fill<ItemExchangeStaticData>(
        "ID,Type,SortValue,SourceItem,SourceCount,TargetItem,TargetCount,LevelLimit,Version\n"
        "cheap,1,1,ore,10,bar,1,3,\nrare,1,5,ore,5,bar,2,9,\noff,1,9,ore,1,bar,1,0,168\nbook,2,1,ore,1,book,1,0,\n");
    Account().Info->Level = 4;
    Own("o", "ore", 8);
    forge = OpenForge();
    ASSERT_NE(forge, nullptr);
    list = forge->ItemExchangePanel.get();
    ASSERT_NE(list, nullptr);
  }

  // Returns the rows in display order. Ask again after SetData, because a cell may then show
  // another recipe.
  std::vector<ItemExchangeFormulaItem*> Rows() {
    std::vector<ItemExchangeFormulaItem*> rows;
    for (engine::Transform* cell : list->LoopScrollRect->ShownCells())
      rows.push_back(cell->gameObject()->GetComponent<ItemExchangeFormulaItem>());
    return rows;
  }
  std::vector<std::string> ShownIDs() {
    std::vector<std::string> ids;
    for (ItemExchangeFormulaItem* row : Rows()) ids.push_back(row->GetStaticID());
    return ids;
  }
  // Both pointers are borrowed: list is part of forge, and SetUp fills them anew for each test.
  PetForgingPanel* forge = nullptr;
  ItemExchangePanel* list = nullptr;
};

TEST_F(RecipeListTest, TheListShowsItsKindsRecipesBestFirstWithLockAndMask) {
  list->SetData(ItemExchangePanel::eMode::EquipMaterial);
  // The higher SortValue comes first, 5 before 1. The recipe that is switched off would lead with
  // its 9 but is left out.
  ASSERT_EQ(ShownIDs(), (std::vector<std::string>{"rare", "cheap"}));
  ItemExchangeFormulaItem* rare = Rows()[0];
  ItemExchangeFormulaItem* cheap = Rows()[1];
  EXPECT_TRUE(Shown(rare->LockObject) && Shown(rare->Mask)) << "level 9 asked";
  EXPECT_EQ(rare->LockText->text, "Level 9");
  EXPECT_FALSE(Shown(cheap->LockObject));
  EXPECT_TRUE(Shown(cheap->Mask)) << "8 ore of 10";
  EXPECT_EQ(cheap->SourceCountText->text, "10");
  EXPECT_EQ(rare->TargetCountText->text, "2");
  EXPECT_EQ(cheap->SourceItemIcon->ItemData()->StaticID(), "ore");
  EXPECT_EQ(cheap->TargetItemIcon->ItemData()->StaticID(), "bar");

  // Exactly the 10 ore needed is enough. Going to the other kind and back makes the list draw its
  // rows from the new count.
  Items().GetItemByUID("o")->Count = 10;
  list->SetData(ItemExchangePanel::eMode::SkillMaterial);
  EXPECT_EQ(ShownIDs(), (std::vector<std::string>{"book"}));
  list->SetData(ItemExchangePanel::eMode::EquipMaterial);
  EXPECT_FALSE(Shown(Rows()[1]->Mask)) << "enough ore now";
  list->SetData(ItemExchangePanel::eMode::Equip);
  EXPECT_EQ(ShownIDs(), (std::vector<std::string>{"rare", "cheap"})) << "the Equip mode keeps the rows it holds";
}

// A locked row can still be chosen; the lock is just shown here. Choosing a row is what brings up
// the forge's OK button and cost.
TEST_F(RecipeListTest, AClickChoosesTheRowEvenLockedAndShowsTheForgesOkAndCost) {
  forge->OnEquipMaterial(true);
  list->SetData(ItemExchangePanel::eMode::EquipMaterial);
  Frames(2);
  EXPECT_FALSE(Shown(forge->OKButton));
  ItemExchangeFormulaItem* rare = Rows()[0];
  rare->OnClick();
  Frames(2);
  EXPECT_TRUE(Shown(rare->Select));
  EXPECT_FALSE(Shown(Rows()[1]->Select));
  EXPECT_EQ(PetForgingPanel::_ItemExchangeFormulaID, "rare");
  EXPECT_TRUE(Shown(forge->OKButton));
  EXPECT_TRUE(Shown(forge->CostMoneyObject));

  // Choosing another row replaces the recipe and moves the mark, so one row at most is selected.
  Rows()[1]->OnClick();
  Frames(2);
  EXPECT_FALSE(Shown(rare->Select));
  EXPECT_EQ(PetForgingPanel::_ItemExchangeFormulaID, "cheap");
  list->Cancel();
  for (ItemExchangeFormulaItem* row : Rows()) EXPECT_FALSE(Shown(row->Select));
}

}  // namespace
