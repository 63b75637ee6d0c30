/*
 * Checks the two screens that tell where an item can be found, using small tables that link items
 * to drops and drops to stages and store rows. The source panel lists the store and stages with
 * their locks, and the other screen lists stages with the stars earned. Panels arrive through a
 * callback, so the tests wait for them before setting an item. What the player has done comes from
 * scene records added to the account, and a panel must be given its item again to show a later
 * change.
 */
#include "items/screens/drops/GetSourceUI.h"
#include "items/screens/drops/ItemSourcePanel.h"

#include "items/testing/ItemScreensFixture.h"
#include "store/model/NewStoreStaticData.h"
#include "store/screens/NewStoreUIControl.h"
#include "tables/catalogue/SceneStaticData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using item_testing::Fill;
using Ids = std::vector<std::string>;

class ItemSourcesTest : public item_testing::ItemScreensTest {
 protected:
  void SetUp() override {
    ItemScreensTest::SetUp();
    // "lost" appears in no drop row, which gives the tests an item without a source.
    Fill<ItemStaticData>("ID,TYPE,NAME,Value\nshard,18,Hero shard,2\nore,16,Ore,\nlost,16,Lost,\n");
    Fill<DropMainStaticData>(
        "ID,DropType,DropRefrence,Rate,Count,Min,Max\n"
        "summon,Item,shard,1,,1,1\n"
        "s1,Item,shard,1,,1,1\n"
        "s1b,Item,shard,1,,1,1\n"
        "s2,Item,ore,1,,1,1\n"
        "s3,Item,shard,1,,1,1\n"
        "s4,Item,shard,1,,1,1\n");
    // Two rows name the summon drop, "shop" in ItemIDs and "sum2" in the last column, yet the
    // tests expect a single store entry for the shard.
    Fill<NewStoreStaticData>("ID,Type,ItemIDs,FreeDiamodItemIDs\nshop,1,summon,\nsum1,4,none,\nsum2,4,,summon\n");
    // The table is static and outlives a test, so it is emptied before loading and again in
    // TearDown.
    SceneStaticData::ResetForTests();
    ASSERT_TRUE(SceneStaticData::InitStaticData(
        "ID,Name,SceneType,DropID,VERSION_SWITCH\n"
        "1,S_1,8,,\n"
        "101,S_101,1,s1-s1b,\n"
        "102,S_102,1,s2,\n"
        "103,S_103,2,s3,77\n"
        "1001,S_1001,101,s4,\n",
        true));
    Texts({{"UI_ItemSource_Store", "Summon store"},
           {"S_101", "Stage 101"},
           {"UI_MsgBox_Confirm", "Confirm"},
           {"UI_ItemSourceMsg_NotOpen", "not open yet"}});
  }
  void TearDown() override {
    SceneStaticData::ResetForTests();
    NewStoreStaticData::ClearStaticData();
    ItemScreensTest::TearDown();
  }

  // Returns null if the panel never came. The wait uses EXPECT because the ASSERT macros can't be
  // used in a function that returns a value, so callers see the failure but carry on.
  ItemSourcePanel* Open(const std::string& id) {
    ItemSourcePanel* panel = nullptr;
    ItemSourcePanel::ShowPanel([&](ItemSourcePanel* p) { panel = p; });
    EXPECT_TRUE(Until([&] { return panel != nullptr; }, 2));
    if (panel) panel->SetData(ItemStaticData::GetStaticData(id));
    return panel;
  }
  // Reads the cells on show at this moment; fetch the rows again after each SetData instead of
  // keeping the old list.
  static std::vector<ItemSourceItem*> Rows(ItemSourcePanel* panel) {
    std::vector<ItemSourceItem*> rows;
    for (engine::Transform* cell : panel->LoopScrollRect->ShownCells())
      rows.push_back(cell->gameObject()->GetComponent<ItemSourceItem>());
    return rows;
  }
  // The record itself is what makes a stage count as played: the default of no stars is enough to
  // unlock its row.
  static void Played(const std::string& id, const std::string& stars = "000") {
    SceneData& record = Account().Scenes.emplace_back();
    record.SceneID = id;
    record.StarString = stars;
  }
};

TEST_F(ItemSourcesTest, AFragmentInASummonRowAndTwoStagesListsTheStoreFirstAndEachStageOnce) {
  ItemSourcePanel* panel = Open("shard");
  // Stage 103 waits for a feature switch; stage 101 holds it twice.
  EXPECT_EQ(panel->_SceneIDList, (Ids{"", "101", "1001"}));
  EXPECT_EQ(panel->ItemName->text, "Hero shard");
  EXPECT_FALSE(Shown(panel->ActivityOrStore));
  const std::vector<ItemSourceItem*> rows = Rows(panel);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0]->Info->text, "Summon store");
  EXPECT_TRUE(Shown(rows[0]->StoreIcon));
  EXPECT_FALSE(Shown(rows[0]->StageIcon));
  EXPECT_EQ(rows[1]->Info->text, "Stage 101");
  EXPECT_TRUE(Shown(rows[1]->StageIcon));

  // Given to the panel that just showed three rows, so this also checks that the old list is
  // dropped.
  panel->SetData(ItemStaticData::GetStaticData("lost"));
  EXPECT_TRUE(panel->_SceneIDList.empty());
  EXPECT_TRUE(Shown(panel->ActivityOrStore));
}

TEST_F(ItemSourcesTest, RowsAreLockedUntilTheStageWasPlayedAndASwitchedOffStageHidesItsRow) {
  ItemSourcePanel* panel = Open("shard");
  std::vector<ItemSourceItem*> rows = Rows(panel);
  EXPECT_TRUE(Shown(rows[0]->Lock)) << "the store waits for stage 1";
  EXPECT_TRUE(Shown(rows[1]->Lock));
  Played("1");
  Played("101");
  // The rows take their lock state when the data is set, so the item is given again after the
  // records were added. Stage 1001 got no record and stays locked.
  panel->SetData(ItemStaticData::GetStaticData("shard"));
  rows = Rows(panel);
  EXPECT_FALSE(Shown(rows[0]->Lock));
  EXPECT_FALSE(Shown(rows[1]->Lock));
  EXPECT_TRUE(Shown(rows[2]->Lock));

  // The panel leaves stage 103 out of its list, so the row is handed the stage directly to reach
  // this case.
  rows[2]->SetData("103");
  EXPECT_FALSE(Shown(rows[2])) << "stage 103 is switched off";
  rows[2]->OnLockClick();
  EXPECT_EQ(BoxText(), "Confirm|not open yet");
}

TEST_F(ItemSourcesTest, ATapOnALockedStoreRowStillOpensTheStoreAndHidesThePanel) {
  ItemSourcePanel* panel = Open("shard");
  ItemSourceItem* store = Rows(panel)[0];
  // No stage was played, so the row is locked; OnGo has to work all the same.
  ASSERT_TRUE(Shown(store->Lock));
  store->OnGo();
  EXPECT_TRUE(Until([] { return NewStoreUIControl::IsShow() && !ItemSourcePanel::IsShow(); }, 2));
}

TEST_F(ItemSourcesTest, TheStageListShowsTheStarsEarnedAndNoneForAStageNeverPlayed) {
  Played("1001", "110");
  GetSourceUI* panel = nullptr;
  GetSourceUI::ShowPanel([&](GetSourceUI* p) { panel = p; });
  ASSERT_TRUE(Until([&] { return panel != nullptr; }, 2));
  panel->SetData(ItemStaticData::GetStaticData("shard"));
  std::vector<std::string> names;
  std::vector<int> stars;
  for (const auto& row : panel->_Items) {
    names.push_back(row->gameObject()->name());
    int lit = 0;
    for (const auto& star : row->Stars) lit += Shown(star) ? 1 : 0;
    stars.push_back(lit);
  }
  // The stage manager's list: each stage whose drop holds the item.
  EXPECT_EQ(names, (Ids{"103", "1001"}));
  // Stage 103 has no scene record and lights none; "110" lights two for stage 1001.
  EXPECT_EQ(stars, (std::vector<int>{0, 2}));
  panel->SetData(ItemStaticData::GetStaticData("ore"));
  // The children are counted a frame later, when the rows of the shard have left the anchor.
  Frames(1);
  EXPECT_EQ(panel->_Items.size(), 1u);
  EXPECT_EQ(panel->ItemAnchor->transform()->childCount(), 1) << "the earlier rows are gone";
}

}  // namespace
