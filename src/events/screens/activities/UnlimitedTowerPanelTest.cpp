/*
 * Checks the tower window end to end on small tables of stages and activities: what it selects,
 * locks, colours and lets the player enter. The fixture loads the tables and sets the progress,
 * Open shows a window and waits for its column, and Rows, Shown and Red read the widgets back.
 * Entries and rebuilds are counted from log lines, so the tests depend on the wording of the
 * panel's messages. The window's static fields outlast a test and are put back in TearDown.
 */
#include "events/screens/activities/UnlimitedTowerPanel.h"

#include "engine/testing/LogCapture.h"
#include "events/ActivityManager.h"
#include "events/model/ActivityGroupSetting.h"
#include "events/model/ActivityStaticData.h"
#include "events/screens/activities/ActivityScreens.h"
#include "items/testing/ItemUIFixture.h"
#include "lobby/navigation/LobbyToolBar.h"
#include "net/ConnectionUI.h"
#include "tables/catalogue/SceneStaticData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

// Seven layers of the standing tower (layer n asks level 2n - 2, at least
// 1, so only layer 1 is open to the level-1 account) and three of the event
// tower, on the game's templates.
class UnlimitedTowerPanelTest : public item_testing::ItemUITest {
 protected:
  void SetUp() override {
    ItemUITest::SetUp();
    // Activity 802 is the one the event stages below name in their Activity column; without that
    // link the event tower has no layers.
    ASSERT_TRUE(ActivityStaticData::InitStaticData(
        "ID,Type,Count\n801,UnlimitedTower,-1\n802,Activity UnlimitedTower,-1\n", true));
    ASSERT_TRUE(ActivityStaticData::OnStaticDataLoaded());
    std::string scenes = "ID,ClassID,SceneType,MinLevel,Activity,BossPicture\n";
    for (int layer = 1; layer <= 7; ++layer)
      scenes += "T" + std::to_string(layer) + "," + std::to_string(layer) + ",12," +
                std::to_string(std::max(1, 2 * layer - 2)) + ",,Boss_Golem\n";
    for (int layer = 1; layer <= 3; ++layer) scenes += "E" + std::to_string(layer) + "," + std::to_string(layer) + ",18,1,802,\n";
    ASSERT_TRUE(SceneStaticData::InitStaticData(scenes, true));
    ActivityScreens::RegisterTypes();
    // With no texts loaded a lookup gives back its key, which the first-kill test compares with.
    UseTexts({});
    // The build looks up the event activity through this container; with none the event column
    // stays empty and Open has nothing to wait for.
    GameControl::Instance()->AccountManager->ActivityManager->ActivityGroupSettingContainer =
        std::make_shared<ActivityGroupSettingContainer>();
  }
  void TearDown() override {
    LobbyToolBar::SaveLoadActions().clear();
    UnlimitedTowerPanel::GmRefresh = false;
    UnlimitedTowerPanel::NowSelectOldTower = true;
    UnlimitedTowerPanel::NowSelectTower.clear();
    SceneStaticData::ResetForTests();
    ActivityStaticData::ResetForTests();
    ItemUITest::TearDown();
  }
  // Replaces the standing tower's record; the event tower's stays as it was.
  static void Cleared(int inLayer) { Account().UnlimitedTowerData.emplace().Layer = inLayer; }

  // The window of the tower, once its column is built.
  UnlimitedTowerPanel* Open(bool IsOldTower) {
    if (IsOldTower)
      UnlimitedTowerPanel::ShowPanel();
    else
      UnlimitedTowerPanel::ActivityShowPanel();
    const std::string name(IsOldTower ? UnlimitedTowerPanel::Name : UnlimitedTowerPanel::ActivityName);
    UnlimitedTowerPanel* found = nullptr;
    // A count above 0 marks the column as built, so this helper suits towers that have layers; the
    // empty-tower test counts frames instead.
    Until([&] {
      CanvasControl::Instance()->GetPanelAsync<UnlimitedTowerPanel>(name, false,
                                                                    [&](UnlimitedTowerPanel* panel) { found = panel; });
      return found && found->LayerList && found->LayerList->totalCount > 0;
    });
    Frames(3);
    return found;
  }
  // The shown rows by layer.
  static std::map<int, UnlimitedTowerLayer*> Rows(const UnlimitedTowerPanel& inPanel) {
    // Inactive cells are left out: the panel hides a cell it has no stage for, and such a row may
    // have no stage to key by.
    std::map<int, UnlimitedTowerLayer*> rows;
    for (engine::Transform* cell : inPanel.LayerList->ShownCells())
      if (auto* row = cell->gameObject()->GetComponent<UnlimitedTowerLayer>(); row && cell->gameObject()->activeSelf())
        rows[row->SceneStaticData->Layer()] = row;
    return rows;
  }
  static bool Red(const engine::Text& inText) {
    return inText.color.r == 1 && inText.color.g == 0 && inText.color.b == 0;
  }
  static int Lines(const engine::testing::LogCapture& inLog, const std::string& inPrefix) {
    int count = 0;
    for (const auto& line : inLog.Lines()) count += line.text.rfind(inPrefix, 0) == 0;
    return count;
  }
};

TEST_F(UnlimitedTowerPanelTest, WithoutProgressTheBottomLayerIsChosenAndPlayableAndEveryLayerAboveIsLocked) {
  engine::testing::LogCapture log;
  UnlimitedTowerPanel* panel = Open(true);
  ASSERT_NE(panel, nullptr);
  ASSERT_NE(panel->SelectSceneStaticData, nullptr);
  EXPECT_EQ(panel->SelectSceneStaticData->ID, "T1");
  // No record means next layer 1: index 7 - 1 = 6, held back to 7 - 4 = 3, so layers 4 to 1 are in
  // view.
  EXPECT_EQ(panel->LayerList->requestedIndex(), 3) << "seven layers: the start is held four from the end";
  const auto rows = Rows(*panel);
  // Layers 1 and 3 must both be drawn, or the loop could pass without seeing a locked row.
  ASSERT_TRUE(rows.count(1) && rows.count(3));
  for (const auto& [layer, row] : rows) {
    EXPECT_EQ(Shown(row->LockObj), layer > 1) << layer;
    EXPECT_EQ(Shown(row->SelectObj), layer == 1) << layer;
    EXPECT_EQ(Shown(row->GroundObj), layer == 1) << layer;
  }
  EXPECT_TRUE(Shown(panel->BattleButton));
  EXPECT_FALSE(Red(*panel->LevelText));
  EXPECT_FALSE(ConnectionUI::IsShow());
  panel->OnEnterScene();
  EXPECT_EQ(Lines(log, "[UnlimitedTowerPanel] enter layer 1"), 1);
}

TEST_F(UnlimitedTowerPanelTest, PastTheTopTheTopLayerIsShownWithoutAWayIn) {
  // Next becomes 8: the index 7 - 8 = -1 falls back to the top, no layer is above 8 to be locked,
  // and none equals it to be entered.
  Cleared(7);
  engine::testing::LogCapture log;
  UnlimitedTowerPanel* panel = Open(true);
  ASSERT_NE(panel, nullptr);
  ASSERT_NE(panel->SelectSceneStaticData, nullptr);
  EXPECT_EQ(panel->SelectSceneStaticData->ID, "T7");
  EXPECT_FALSE(Shown(panel->BattleButton));
  for (const auto& [layer, row] : Rows(*panel)) EXPECT_FALSE(Shown(row->LockObj)) << layer;
  panel->OnEnterScene();
  EXPECT_EQ(Lines(log, "[UnlimitedTowerPanel] enter"), 0);
}

TEST_F(UnlimitedTowerPanelTest, ANextLayerAboveTheAccountLevelIsRedAndCannotBeEntered) {
  // Next is layer 4, which asks level 2 * 4 - 2 = 6 of a level 1 account.
  Cleared(3);
  engine::testing::LogCapture log;
  UnlimitedTowerPanel* panel = Open(true);
  ASSERT_NE(panel, nullptr);
  ASSERT_NE(panel->SelectSceneStaticData, nullptr);
  EXPECT_EQ(panel->SelectSceneStaticData->ID, "T4");
  EXPECT_TRUE(Red(*panel->LevelText));
  EXPECT_EQ(panel->LevelText->text, "6");
  EXPECT_FALSE(Shown(panel->BattleButton));
  panel->OnEnterScene();
  EXPECT_EQ(Lines(log, "[UnlimitedTowerPanel] enter"), 0);
}

TEST_F(UnlimitedTowerPanelTest, AFirstKillShowsOnItsOwnLayerInBothTowers) {
  // Layer 3 is the top of the event tower and the second row in view of the standing one, so it is
  // drawn in both.
  Account().UnlimitedTowerFirstKillList.emplace().push_back({3, "Zed"});
  for (bool old : {true, false}) {
    UnlimitedTowerPanel* panel = Open(old);
    ASSERT_NE(panel, nullptr);
    const auto rows = Rows(*panel);
    ASSERT_TRUE(rows.count(3)) << old;
    for (const auto& [layer, row] : rows)
      EXPECT_EQ(row->FirstKillText->text, layer == 3 ? "Zed" : "UI_Stage_Empty") << old << " layer " << layer;
    EXPECT_EQ(panel->TowerStaticDataList.size(), old ? 7u : 3u);
  }
}

TEST_F(UnlimitedTowerPanelTest, AGmChangeRebuildsTheColumnOnceAtTheNextShowing) {
  engine::testing::LogCapture log;
  UnlimitedTowerPanel* panel = Open(true);
  ASSERT_NE(panel, nullptr);
  // Opening may build more than once, so later counts are compared with this one.
  const int builds = Lines(log, "[UnlimitedTowerPanel] 7 layers");
  panel->gameObject()->SetActive(false);
  // Next becomes 2, so a rebuilt column selects T2. The flag is what asks for the rebuild; hiding
  // and showing alone does not.
  Cleared(1);
  UnlimitedTowerPanel::GmRefresh = true;
  panel->gameObject()->SetActive(true);
  Frames(3);
  EXPECT_FALSE(UnlimitedTowerPanel::GmRefresh);
  EXPECT_EQ(Lines(log, "[UnlimitedTowerPanel] 7 layers"), builds + 1);
  ASSERT_NE(panel->SelectSceneStaticData, nullptr);
  EXPECT_EQ(panel->SelectSceneStaticData->ID, "T2");
  panel->gameObject()->SetActive(false);
  panel->gameObject()->SetActive(true);
  Frames(3);
  EXPECT_EQ(Lines(log, "[UnlimitedTowerPanel] 7 layers"), builds + 1) << "no change, no rebuild";
}

TEST_F(UnlimitedTowerPanelTest, ATowerWithoutLayersChoosesNothingAndTakesItsOverlayDown) {
  // The one stage has another type than the tower's, so the column has no rows.
  ASSERT_TRUE(SceneStaticData::InitStaticData("ID,ClassID,SceneType\n101,1,1\n", true));
  UnlimitedTowerPanel::ShowPanel();
  Frames(10);
  UnlimitedTowerPanel* panel = nullptr;
  CanvasControl::Instance()->GetPanelAsync<UnlimitedTowerPanel>(std::string(UnlimitedTowerPanel::Name), false,
                                                                [&](UnlimitedTowerPanel* found) { panel = found; });
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->SelectSceneStaticData, nullptr);
  EXPECT_FALSE(Shown(panel->BattleButton));
  EXPECT_TRUE(Rows(*panel).empty());
  EXPECT_FALSE(ConnectionUI::IsShow());
}

}  // namespace
