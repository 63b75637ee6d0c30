// The trials' and the towers' part of the shipped content: their windows
// read with every part the code reaches, the element trial covers each
// weekday with one row that has stages, both towers and the daily trial
// have stages, and the texts the windows show ship in both languages.

#include "engine/assets/Resources.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/ShippedContent.h"
#include "events/model/ActivityStaticData.h"
#include "events/screens/activities/ActivityScreens.h"
#include "events/screens/activities/DayActivityPanel.h"
#include "events/screens/activities/ElementActivityPanel.h"
#include "events/screens/activities/UnlimitedTowerPanel.h"
#include "foundation/core/BaseBitData.h"
#include "foundation/ui/UIFramework.h"
#include "items/screens/inventory/ItemScreens.h"
#include "online/screens/rooms/ActivityUIControl.h"
#include "tables/catalogue/SceneStaticData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Points the resources at the shipped content and registers the component types before any window
// is read, so that the parts can be found on the templates. The activity and stage tables are
// static and outlive a test, so TearDown resets them; a test that needs rows loads them itself.
class ActivityWindowsContent : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Resources::SetRoot(engine::testing::ShippedContentFolder());
    UIFramework::RegisterComponents();
    ItemScreens::RegisterTypes();
    ActivityScreens::RegisterTypes();
  }
  void TearDown() override {
    SceneStaticData::ResetForTests();
    ActivityStaticData::ResetForTests();
    EngineTest::TearDown();
  }
  // A missing template is reported with EXPECT because gtest's ASSERT macros return no value and
  // cannot stand in a function that returns one. The null result then stops the caller at its own
  // ASSERT_NE, before the pointer is used.
  template <class T>
  static const T* Load(std::string_view inPath) {
    engine::GameObject* prefab = engine::Resources::LoadTemplate(std::string(inPath));
    EXPECT_NE(prefab, nullptr) << inPath;
    return prefab ? prefab->GetComponent<T>() : nullptr;
  }
};

TEST_F(ActivityWindowsContent, TheTowerWindowsReadWithTheirParts) {
  // One window class serves two templates, so every part is checked in both, and the path in the
  // message tells which one failed.
  for (std::string_view path : {UnlimitedTowerPanel::Name, UnlimitedTowerPanel::ActivityName}) {
    const UnlimitedTowerPanel* panel = Load<UnlimitedTowerPanel>(path);
    ASSERT_NE(panel, nullptr) << path;
    EXPECT_TRUE(panel->ResetTimeText && panel->SceneNameText && panel->LevelText && panel->EnergyText &&
                panel->MonsterImage && panel->Reward && panel->BattleButton)
        << path;
    ASSERT_TRUE(panel->LayerList && panel->LayerList->cellTemplate) << path;
    const UnlimitedTowerLayer* row = panel->LayerList->cellTemplate->GetComponent<UnlimitedTowerLayer>();
    ASSERT_NE(row, nullptr) << path;
    EXPECT_TRUE(row->ElemImage && row->NameText && row->FirstKillText && row->TopObj && row->GroundObj &&
                row->LockObj && row->SelectObj)
        << path;
  }
}

TEST_F(ActivityWindowsContent, TheTrialWindowsReadWithTheirParts) {
  const DayActivityPanel* panel = Load<DayActivityPanel>(DayActivityPanel::Name);
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->BackGroundImage && panel->StoreButton);
  const DayActivitySceneUI* card = panel->NowDayActivitySceneUI.get();
  ASSERT_NE(card, nullptr);
  EXPECT_TRUE(card->Name && card->Description && card->Level && card->FightValue && card->StartText &&
              card->ResetCountDownTime && card->Reward && card->SceneIcon && card->LevelCheckMask && card->NetButton &&
              card->CreateRoomButton && card->StartButton);
  EXPECT_EQ(card->ElementIconList.size(), 3u);
  EXPECT_EQ(card->GetStar.size(), 3u);
  ASSERT_TRUE(panel->SceneLoopScrollRect && panel->SceneLoopScrollRect->cellTemplate);
  EXPECT_NE(panel->SceneLoopScrollRect->cellTemplate->GetComponent<DayActivitySceneUI>(), nullptr);

  const ElementActivityPanel* element = Load<ElementActivityPanel>(ElementActivityPanel::Name);
  ASSERT_NE(element, nullptr);
  ASSERT_EQ(element->DayOfWeekToggles.size(), 7u);
  // Seven entries could still hold unset references, so each is checked apart from the size.
  for (const auto& toggle : element->DayOfWeekToggles) EXPECT_TRUE(toggle);
  EXPECT_TRUE(element->StartButton && element->CountText && element->FightValueText && element->SceneScrollRect);
  ASSERT_TRUE(element->ElementActivitySceneUIPrefab);
  const auto* small = element->ElementActivitySceneUIPrefab->GetComponent<ElementActivitySceneUI>();
  ASSERT_NE(small, nullptr);
  EXPECT_TRUE(small->Lock && small->Description);
}

TEST_F(ActivityWindowsContent, EveryWeekdayHasOneElementRowWithStagesAndBothTowersHaveLayers) {
  ASSERT_TRUE(ActivityStaticData::InitStaticData(engine::testing::ShippedText("StaticData/Activity.txt"), true));
  ASSERT_TRUE(SceneStaticData::InitStaticData(engine::testing::ShippedText("StaticData/SCENE.txt"), true));
  ASSERT_TRUE(ActivityStaticData::OnStaticDataLoaded());
  // A row may name several weekdays and is then counted under each of them, but every day must end
  // with exactly one row: a gap gives 0, an overlap gives 2, and both fail.
  for (int day = 0; day < 7; ++day) {
    int rows = 0;
    for (const ActivityStaticData* row : ActivityStaticData::GetStaticDatasByType(ActivityStaticData::ElementType)) {
      const auto days = row->GetDayOfWeeks();
      if (std::find(days.begin(), days.end(), day) == days.end()) continue;
      ++rows;
      EXPECT_FALSE(SceneStaticData::GetStaticDataByActivity(row->ID, std::string_view()).empty()) << row->ID;
    }
    EXPECT_EQ(rows, 1) << "day " << day;
  }
  BaseBitData towerSwitch;
  // The standing tower's stages are listed by the bit string of a switch index, while the event
  // tower's are found by its activity id.
  towerSwitch.SetIndex(144);
  EXPECT_GE(SceneStaticData::GetUnlimitedTowerDataList(towerSwitch.GetBitString()).size(), 5u)
      << "the standing tower's layers, under its switch";
  const auto* eventTower = ActivityStaticData::ActivityUnlimitedTowerActivityStaticData.get();
  ASSERT_NE(eventTower, nullptr);
  EXPECT_FALSE(SceneStaticData::GetStaticDataByActivity(eventTower->ID, std::string_view()).empty());
  EXPECT_GE(SceneStaticData::GetStaticDataByActivity("202", std::string_view()).size(), 3u) << "the daily trial";
  // The picture is looked for on disk, so a stage whose BossPicture is misspelt or empty fails
  // here: the name Boss1 would need UI/MonsterImage/Boss1.png.
  for (const SceneStaticData* stage : SceneStaticData::GetStaticDataByActivity("202", std::string_view()))
    EXPECT_TRUE(std::filesystem::exists(engine::testing::ShippedContentFolder() /
                                        ("UI/MonsterImage/" + stage->BossPicture + ".png")))
        << stage->ID;

  for (const char* language : {"StaticData/Text/ENG.txt", "StaticData/Text/CHS.txt"}) {
    const std::string table = engine::testing::ShippedText(language);
    // A key counts only at the start of a line and up to its @, so a line for UI_Time30 does not
    // satisfy UI_Time3.
    for (const char* key : {"UI_Stage_Empty", "UI_Room_SingleBattle", "UI_Battle_Start", "UI_ResetTime",
                            "UI_Battle_Reward1", "UI_Activity_MinFightValueLabel", "UI_Activity_CountLabel",
                            "UI_Activity_NoCount", "UI_Time3", "UI_Time4", "UI_Activity_Week_0", "UI_Activity_Week_6",
                            "Stage_Name_2201", "Stage_Name_4005", "Stage_Name_4103", "Activity_Name_204"})
      EXPECT_NE(table.find("\n" + std::string(key) + "@"), std::string::npos) << language << ": " << key;
  }
}

// Every tile of the two lists opens a window with something in it: a row
// without a window of its own opens the trial window, which lists the
// row's stages, so such a row needs stages. The check runs on the shipped
// stages and on a copy that lost one tile's stages.
TEST_F(ActivityWindowsContent, EveryListedTileThatOpensTheTrialWindowHasStages) {
  ASSERT_TRUE(ActivityStaticData::InitStaticData(engine::testing::ShippedText("StaticData/Activity.txt"), true));
  ASSERT_TRUE(ActivityStaticData::OnStaticDataLoaded());
  // Reloads the stage table from the given text and returns the ids of the listed tiles left
  // without stages. Both runs share the activity table loaded above, so a difference between their
  // results comes from the stages alone.
  const auto emptyTiles = [](const std::string& inStages) {
    EXPECT_TRUE(SceneStaticData::InitStaticData(inStages, true));
    std::vector<std::string> empty;
    for (const auto& [id, row] : ActivityStaticData::s_StaticDataMap) {
      if (!row.InPanelList || !ActivityUIControl::OpensTrialWindow(row)) continue;
      if (SceneStaticData::GetStaticDataByActivity(row.ID, std::string_view()).empty()) empty.push_back(row.ID);
    }
    return empty;
  };
  const std::string shipped = engine::testing::ShippedText("StaticData/SCENE.txt");
  EXPECT_EQ(emptyTiles(shipped), std::vector<std::string>{}) << "tiles whose trial window would list no stage";

  // The daily trial's stages taken out of a copy of the stage table.
  std::string copy;
  std::size_t column = 0;
  // Rebuilds the table line by line without the rows of activity 202. A last line with no newline
  // ends at the end of the text, so the loop still finishes.
  for (std::size_t start = 0; start < shipped.size();) {
    std::size_t end = shipped.find('\n', start);
    if (end == std::string::npos) end = shipped.size();
    const std::string line = shipped.substr(start, end - start);
    std::vector<std::string> cells;
    // Splits at commas and keeps empty cells, since dropping them would shift the columns: a,,202
    // gives a, an empty cell and 202, with at going 0, 2, 3.
    for (std::size_t at = 0;;) {
      const std::size_t comma = line.find(',', at);
      cells.push_back(line.substr(at, comma == std::string::npos ? std::string::npos : comma - at));
      if (comma == std::string::npos) break;
      at = comma + 1;
    }
    // Only the first line gives the column. If no cell there reads Activity, column equals the
    // cell count, rows of that length are all kept, and the comparison with 202 below fails
    // instead of passing unnoticed.
    if (start == 0) column = static_cast<std::size_t>(std::find(cells.begin(), cells.end(), "Activity") - cells.begin());
    // The header is always kept, and so is a line too short to reach the column; the size test has
    // to come before cells[column] is read.
    if (start == 0 || column >= cells.size() || cells[column] != "202") copy += line + "\n";
    start = end + 1;
  }
  // Shows that the check can fail, and that taking out these stages empties this one tile and no
  // other.
  EXPECT_EQ(emptyTiles(copy), std::vector<std::string>{"202"});

  // The AI battle's and the guild war's rows do not come to the trial window.
  const ActivityStaticData* aiBattle = ActivityStaticData::GetStaticData("402");
  ASSERT_NE(aiBattle, nullptr);
  EXPECT_FALSE(ActivityUIControl::OpensTrialWindow(*aiBattle)) << "'" << aiBattle->Type << "'";
  const ActivityStaticData* guildWar = ActivityStaticData::GetStaticData("603");
  // The row may be absent, so the null test comes first; if it is there, it must stay out of the
  // list.
  EXPECT_TRUE(!guildWar || !guildWar->InPanelList) << "no mode of the game plays the guild war";
}

}  // namespace
