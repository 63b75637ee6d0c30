// The expedition's part of the shipped content: its windows read with every
// part the code reaches, its fifteen stages are expedition stages of the
// expedition activity on a level with the opponent's born point, and its
// texts and pictures ship.

#include "battle/scene/BattleComponents.h"
#include "battle/scene/LevelDesignControl.h"
#include "battle/screens/stage/EnterSceneUIControl.h"
#include "engine/assets/Resources.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/ShippedContent.h"
#include "events/model/ActivityStaticData.h"
#include "events/screens/activities/ActivityScreens.h"
#include "events/screens/activities/ExpeditionPanel.h"
#include "events/screens/activities/ExpeditionResultPanel.h"
#include "foundation/ui/UIFramework.h"
#include "items/screens/inventory/ItemScreens.h"
#include "lobby/LobbyScreens.h"
#include "lobby/stages/StageListScreens.h"
#include "pets/screens/PetScreens.h"
#include "tables/catalogue/SceneStaticData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// Loads the real content folder instead of made-up data, so a renamed part, picture or text key in
// the assets fails here and not first in a running game.
class ExpeditionContent : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The content root and the component types are set up before any test loads a template,
    // because the windows draw on components from several screen groups.
    engine::Resources::SetRoot(engine::testing::ShippedContentFolder());
    UIFramework::RegisterComponents();
    ItemScreens::RegisterTypes();
    StageListScreens::RegisterTypes();
    ActivityScreens::RegisterTypes();
    BattleComponents::RegisterTypes();
    // The team panel carries pet pickers and star conditions.
    EnterSceneUIControl::RegisterTypes();
    PetScreens::RegisterTypes();
    LobbyScreens::RegisterTypes();
  }
  // Picture names in the data carry no extension: Icon/Head/C_000 is looked for as
  // Icon/Head/C_000.png under the content folder.
  static bool Ships(const std::string& inPicture) {
    return std::filesystem::exists(engine::testing::ShippedContentFolder() / (inPicture + ".png"));
  }
  // Shared by the expedition panel and the team panel, which both hold this card. A failed ASSERT
  // leaves only this helper, not the test that called it.
  static void ExpectFullCard(const ExpeditionSceneUI* inCard) {
    ASSERT_NE(inCard, nullptr);
    EXPECT_TRUE(inCard->SceneName && inCard->AccountName && inCard->LevelText && inCard->FightPoint &&
                inCard->LeaderIcon && inCard->Mask && inCard->Clear);
    // The size is asserted before the loop, since a loop over an empty list would pass without
    // checking anything.
    ASSERT_EQ(inCard->RoleUIs.size(), 3u);
    for (const auto& row : inCard->RoleUIs) EXPECT_TRUE(row && row->Image && row->HPBar && row->DeadTip);
  }
};

TEST_F(ExpeditionContent, TheWindowsReadWithTheirParts) {
  engine::GameObject* prefab = engine::Resources::LoadTemplate(ExpeditionPanel::Name);
  ASSERT_NE(prefab, nullptr);
  const ExpeditionPanel* panel = prefab->GetComponent<ExpeditionPanel>();
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->StageList.size(), static_cast<size_t>(ExpeditionPanel::StageCount));
  for (const auto& marker : panel->StageList) {
    // Asserted, not just expected, because the next line goes through the marker.
    ASSERT_TRUE(marker);
    // Both children are found by name, so renaming either in the prefab fails here, and the
    // message tells which marker it was.
    EXPECT_TRUE(marker->transform()->Find("Img_Bg") && marker->transform()->Find("Arrow")) << marker->name();
  }
  ASSERT_EQ(panel->StageImage.size(), 6u);
  for (const std::string& picture : panel->StageImage) EXPECT_TRUE(Ships(picture)) << picture;
  EXPECT_TRUE(panel->ResetCountDownTime && panel->MopButton && panel->MopButton_used);
  ExpectFullCard(panel->NowSceneUI.get());
  // Checked apart from the shared helper, which makes no demand for an enter button on the team
  // panel's card.
  EXPECT_TRUE(panel->NowSceneUI->EnterButton);
  EXPECT_TRUE(Ships("Icon/Head/C_000"));

  engine::GameObject* result = engine::Resources::LoadTemplate(ExpeditionResultPanel::Name);
  ASSERT_NE(result, nullptr);
  const ExpeditionResultPanel* window = result->GetComponent<ExpeditionResultPanel>();
  ASSERT_NE(window, nullptr);
  // The result window has four rows for each side, against three on the stage card.
  EXPECT_EQ(window->PlayerRoleUIs.size(), 4u);
  EXPECT_EQ(window->EnemyRoleUIs.size(), 4u);
  EXPECT_TRUE(window->RewardItemListUIControl && window->WinObject && window->LostObject);

  engine::GameObject* team = engine::Resources::LoadTemplate(EnterSceneUIControl::Name);
  ASSERT_NE(team, nullptr);
  const EnterSceneUIControl* entry = team->GetComponent<EnterSceneUIControl>();
  // The card component is fetched from what this field refers to, so the link has to be set before
  // the card's parts can be checked.
  ASSERT_TRUE(entry && entry->ExpeditionSceneUI);
  ExpectFullCard(entry->ExpeditionSceneUI->GetComponent<ExpeditionSceneUI>());
}

TEST_F(ExpeditionContent, TheFifteenStagesAreTheActivitysExpeditionStagesInLevelOrder) {
  ASSERT_TRUE(ActivityStaticData::InitStaticData(engine::testing::ShippedText("StaticData/Activity.txt"), true));
  ASSERT_TRUE(SceneStaticData::InitStaticData(engine::testing::ShippedText("StaticData/SCENE.txt"), true));
  // Runs after both tables are read, and the expedition activity is looked at only once it has
  // succeeded.
  ASSERT_TRUE(ActivityStaticData::OnStaticDataLoaded());
  ASSERT_TRUE(ActivityStaticData::ExpeditionActivityStaticData);
  const auto stages = ActivityStaticData::ExpeditionActivityStaticData->GetActivityScenes(std::string_view());
  ASSERT_EQ(stages.size(), static_cast<size_t>(ExpeditionPanel::StageCount));
  // The level is the index into both lists, so stages in the wrong order fail as well as missing
  // ones.
  for (int level = 0; level < ExpeditionPanel::StageCount; ++level) {
    const SceneStaticData* stage = stages[static_cast<size_t>(level)];
    EXPECT_EQ(stage->ID, ExpeditionPanel::ExpeditionSceneIDs[static_cast<size_t>(level)]);
    EXPECT_EQ(stage->Type(), SceneStaticData::eType::Expedition);
    EXPECT_EQ(stage->PassLimit, 1) << "one run a day";
  }
  // Only the first stage's level design is loaded and checked for the born point.
  engine::GameObject* level = engine::Resources::LoadTemplate("LevelDesign/" + stages[0]->LevelDesign);
  ASSERT_NE(level, nullptr);
  const LevelDesignControl* design = level->GetComponent<LevelDesignControl>();
  ASSERT_NE(design, nullptr);
  // CreateEnemy places the opposing heroes by the point at index 1 and leaves them where they were
  // created if the list is shorter or that point is unset.
  ASSERT_GE(design->RandomPlayerBornPositions.size(), 2u) << "the opponent stands at the second born point";
  EXPECT_TRUE(design->RandomPlayerBornPositions[1]);

  for (const char* language : {"StaticData/Text/ENG.txt", "StaticData/Text/CHS.txt"}) {
    // Each language is searched as one raw text, without the game's own text lookup.
    const std::string table = engine::testing::ShippedText(language);
    // The two stage names are the ends of the range: 1980 to 1994 makes fifteen stages. A key is
    // matched between a line break and an @ sign, so a longer key that merely contains it does not
    // count.
    for (const char* key : {"UI_Subscription_NoLv3", "UI_Subscription_MoppingTimesZero", "UI_Subscription_Expedition",
                            "UI_Subscription_Agree", "T_Activity_Name_1005", "UI_ResetTime", "UI_MsgBox_BagFull",
                            "UI_MsgBox_DataError", "Stage_Name_1980", "Stage_Name_1994"})
      EXPECT_NE(table.find("\n" + std::string(key) + "@"), std::string::npos) << language << ": " << key;
  }
  // The tables are static and would otherwise stay loaded for later tests in the same process.
  SceneStaticData::ResetForTests();
  ActivityStaticData::ResetForTests();
}

}  // namespace
