/*
 * Checks the stage rows on a lobby built by the shared fixture, mostly by reading the active
 * objects, colours and texts of a row that the real panel has filled. Each test builds the lobby,
 * gives the account some stage records, opens a chapter and then picks a row by stage id. Two of
 * the tests go past the panel and hand a stage straight to a row, which is what the list does when
 * it recycles one. Scale and icon changes need frames to pass before they can be read.
 */
#include "lobby/stages/AdventureSubListObject.h"

#include "lobby/stages/testing/StageListFixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using stages_testing::StageListTest;

class AdventureSubListObjectTest : public StageListTest {
 protected:
  // Finds a row by the object name that the panel's DisplayItem gives the cell, so it sees only
  // cells now shown. A stage scrolled out of view gives null, as does an unknown id.
  AdventureSubListObject* Row(AdventureSubListUIControl* panel, const std::string& id) {
    for (engine::Transform* cell : panel->StageList->ShownCells())
      if (cell->gameObject()->name() == "SceneID_" + id) return cell->gameObject()->GetComponent<AdventureSubListObject>();
    return nullptr;
  }
};

TEST_F(AdventureSubListObjectTest, AnUnreachedRowIsCoveredAndIgnoresTapsButTheTrainingRowsNeverAre) {
  BuildLobby();
  Reach("101");
  AdventureSubListUIControl* panel = OpenStages("1");
  ASSERT_NE(panel, nullptr);
  AdventureSubListObject* reached = Row(panel, "101");
  AdventureSubListObject* unreached = Row(panel, "102");
  ASSERT_TRUE(reached && unreached);
  EXPECT_FALSE(Active(reached->HideObj));
  EXPECT_TRUE(Active(unreached->HideObj));
  int taps = 0;
  // This replaces the handler the panel installed, so a tap let through would be counted here and
  // would not change the selection.
  unreached->onClick = [&taps](AdventureSubListObject*) { ++taps; };
  unreached->OnClick();
  EXPECT_EQ(taps, 0);

  // An empty chapter id opens the training list, whose two rows come from fixed stages and have no
  // chapter.
  panel = OpenStages("");
  for (const char* id : {"1", "9"}) {
    AdventureSubListObject* row = Row(panel, id);
    ASSERT_NE(row, nullptr) << id;
    EXPECT_FALSE(Active(row->HideObj)) << id;
  }
  Row(panel, "9")->OnClick();
  EXPECT_EQ(panel->SelectStaticData()->ID, "9") << "a touched row selects its stage";
  EXPECT_TRUE(Active(panel->TestSkillInfo));
}

TEST_F(AdventureSubListObjectTest, EachStageTypeDrawsItsOwnDecorationAndARecycledRowIsRedrawn) {
  BuildLobby();
  Reach("101", "110", 2);
  AdventureSubListUIControl* panel = OpenStages("1");
  ASSERT_NE(panel, nullptr);
  AdventureSubListObject* row = Row(panel, "101");
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->EnergyText->text, "10") << "two attempts today: the third's cost";
  EXPECT_EQ(row->Star1->color, row->StarGetColor);
  EXPECT_EQ(row->Star2->color, row->StarGetColor);
  EXPECT_EQ(row->Star3->color, row->StarNoColor);

  // The stage is set on the row directly, so the cell keeps its old name while everything drawn
  // must change.
  row->SetSceneStaticData(SceneStaticData::GetStaticData("102"));
  EXPECT_TRUE(Active(row->TitleBg_Boss) && Active(row->ElemBg_Boss));
  EXPECT_FALSE(Active(row->TitleBg_Normal) || Active(row->ElemBg_Normal));
  EXPECT_TRUE(Active(row->ChipObject));
  EXPECT_EQ(row->Star1->color, row->StarNoColor) << "no record: no star";

  // Going back to the first stage shows that the boss decoration and the item are switched off
  // again, not just switched on when needed.
  row->SetSceneStaticData(SceneStaticData::GetStaticData("101"));
  EXPECT_TRUE(Active(row->TitleBg_Normal) && Active(row->ElemBg_Normal));
  EXPECT_FALSE(Active(row->TitleBg_Boss) || Active(row->ElemBg_Boss));
  EXPECT_FALSE(Active(row->ChipObject)) << "no protection item";

  struct Case {
    const char* id;
    // A pointer to member lets the loop read a different icon of the same row in each case.
    engine::Ref<engine::GameObject> AdventureSubListObject::*icon;
  };
  for (const Case& c : {Case{"103", &AdventureSubListObject::TitleIcon_Story},
                        Case{"1", &AdventureSubListObject::TitleIcon_Teaching},
                        Case{"9", &AdventureSubListObject::TitleIcon_TestSkill}}) {
    row->SetSceneStaticData(SceneStaticData::GetStaticData(c.id));
    EXPECT_FALSE(Active(row->StarObj) || Active(row->EnergyObj) || Active(row->Elem)) << c.id;
    EXPECT_TRUE(Active(row->*c.icon)) << c.id;
    EXPECT_TRUE(Active(row->TitleBg_Normal)) << c.id;
    EXPECT_FALSE(Active(row->ElemBg_Normal) || Active(row->TitleBg_Boss)) << c.id;
  }
}

TEST_F(AdventureSubListObjectTest, ASelectedRowGrowsToTheSelectScaleAndShrinksBack) {
  BuildLobby();
  Reach("101");
  AdventureSubListUIControl* panel = OpenStages("1");
  ASSERT_NE(panel, nullptr);
  Frames(30);  // past the first-open positioning, which redraws the rows
  // The row is looked up after those frames, since a redraw unselects rows and may give the stage
  // to another cell.
  AdventureSubListObject* row = Row(panel, "102");
  ASSERT_NE(row, nullptr);
  EXPECT_NEAR(row->Rect->transform()->localScale().x, 1.0f, 1e-3f);
  row->SetSelect(true);
  EXPECT_TRUE(row->Select());
  Frames(30);
  EXPECT_NEAR(row->Rect->transform()->localScale().x, 1.1f, 1e-3f);
  row->SetSelect(false);
  Frames(30);
  EXPECT_NEAR(row->Rect->transform()->localScale().y, 1.0f, 1e-3f);
}

TEST_F(AdventureSubListObjectTest, AnIconArrivingForTheRowsEarlierStageIsDropped) {
  std::filesystem::create_directories(root_ / "content" / "Icon" / "Item");
  // The picture and its item entry are in place before the lobby opens, so the row's first request
  // can find them.
  std::filesystem::copy_file(std::filesystem::path(GAME_SOURCE_DIR) / "content" / "Icon" / "HeadPic_1.png",
                             root_ / "content" / "Icon" / "Item" / "Chip.png");
  ASSERT_TRUE(ItemStaticData::InitStaticData("ID,TYPE,NAME,ICON,Color\n3001,1,Chip,Icon/Item/Chip,2\n", true));
  BuildLobby();
  Reach("101");
  Reach("102");
  AdventureSubListUIControl* panel = OpenStages("1");
  ASSERT_NE(panel, nullptr);
  AdventureSubListObject* row = Row(panel, "102");
  ASSERT_NE(row, nullptr);
  Frames(3);
  ASSERT_NE(row->ChipIcon->sprite, nullptr) << "the protection item's icon arrives";

  row->ChipIcon->sprite = nullptr;
  // With the sprite cache emptied, the next request has to load the picture again, which leaves
  // time for the row to change stage.
  FileSystem::Instance().SpriteCacheMap.clear();
  row->SetSceneStaticData(SceneStaticData::GetStaticData("102"));
  // Stage 101 has no protection item, so a sprite found afterwards could only come from the
  // request for 102.
  row->SetSceneStaticData(SceneStaticData::GetStaticData("101"));
  Frames(3);
  EXPECT_EQ(row->ChipIcon->sprite, nullptr) << "the icon asked for stage 102 came after the row moved on";
}

}  // namespace
