// The AI battle's part of the shipped content: its stage and level design,
// the entry item, the break-reward drops, the four screens and the texts.

#include "battle/hud/BattleHUDControl.h"
#include "battle/scene/BattleComponents.h"
#include "battle/scene/LevelDesignControl.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/ShippedContent.h"
#include "foundation/ui/UIFramework.h"
#include "items/model/ItemStaticData.h"
#include "online/AIPVPManager.h"
#include "online/aipvp/AIPVPControl.h"
#include "online/rooms/OnlineRooms.h"
#include "online/screens/aipvp/AIPVPHUD.h"
#include "online/screens/aipvp/AIPVPPanel.h"
#include "online/screens/aipvp/AIPVPResultPanel.h"
#include "online/screens/aipvp/SetOrderPanel.h"
#include "online/screens/rankings/RankItemUI.h"
#include "online/screens/rankings/RankingScreens.h"
#include "online/screens/rooms/PVENetMessageBox.h"
#include "tables/catalogue/SceneStaticData.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace AIPVP;

// Points the resource loader at the shipped content and registers the component types the
// templates are made of, so the tests read the real tables and prefabs. Types are registered
// before a template is loaded, as the checks look components up by type.
class AIPVPContent : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Resources::SetRoot(engine::testing::ShippedContentFolder());
    UIFramework::RegisterComponents();
    OnlineRooms::RegisterTypes();
    RankingScreens::RegisterTypes();
    BattleComponents::RegisterTypes();
    AIPVPPanel::RegisterTypes();
  }
  // The stage and item tables are static and would outlive the test, so they are cleared here for
  // the next one.
  void TearDown() override {
    SceneStaticData::ResetForTests();
    ItemStaticData::ClearStaticData();
    EngineTest::TearDown();
  }
};

// Follows the chain the game data forms: the scene table yields the stage, the stage names its
// level design, and the level design holds the director. A broken link stops the test at an
// ASSERT, as the later steps read through it.
TEST_F(AIPVPContent, TheStageItsLevelDesignAndItsItemsAreShipped) {
  ASSERT_TRUE(SceneStaticData::InitStaticData(engine::testing::ShippedText("StaticData/SCENE.txt"), true));
  ASSERT_TRUE(SceneStaticData::AIPVPSceneStaticData);
  const SceneStaticData& stage = *SceneStaticData::AIPVPSceneStaticData;
  EXPECT_TRUE(stage.IsAIPVP());
  EXPECT_EQ(stage.LevelName, "battle_tutorial");
  // The template's path is built from the stage's own table entry, so renaming the prefab without
  // the table, or the other way round, fails here.
  engine::GameObject* level = engine::Resources::LoadTemplate("LevelDesign/" + stage.LevelDesign);
  ASSERT_NE(level, nullptr);
  const LevelDesignControl* design = level->GetComponent<LevelDesignControl>();
  ASSERT_NE(design, nullptr);
  EXPECT_EQ(design->RandomPlayerBornPositions.size(), 4u);
  const AIPVPControl* director = level->GetComponentInChildren<AIPVPControl>(true);
  ASSERT_NE(director, nullptr);
  // Compares addresses: the reference must point to the director found among the level's children,
  // not merely be set.
  EXPECT_EQ(design->AIPVPControl.get(), director) << "the level design names its director";
  EXPECT_NE(engine::Resources::LoadTemplate("Effect/FX_KingTarget"), nullptr) << "the fighters' marker";

  ASSERT_TRUE(ItemStaticData::InitStaticData(engine::testing::ShippedText("StaticData/ITEM.txt"), true));
  EXPECT_NE(ItemStaticData::GetStaticData(AIPVPManager::EnterItemID), nullptr);
  const std::string drops = engine::testing::ShippedText("StaticData/DropMain.txt");
  // The leading line break and trailing comma tie the match to a whole id at the start of a row.
  // Otherwise an id could be found inside a longer one or in another column.
  for (std::string_view drop : {AIPVPRankData::SingleDropID, AIPVPRankData::ThreeDropID, AIPVPRankData::SixDropID,
                                AIPVPRankData::NineDropID})
    EXPECT_NE(drops.find("\n" + std::string(drop) + ","), std::string::npos) << drop;
}

// Loads each screen's template and checks that the references and list sizes its code relies on
// are filled in. The captured log is added to the load failures, so a missing template shows what
// was logged while loading.
TEST_F(AIPVPContent, TheScreensHoldTheirWidgets) {
  engine::testing::LogCapture log;
  engine::GameObject* board = engine::Resources::LoadTemplate("UI/Activity/KingBattlePanel");
  ASSERT_NE(board, nullptr) << log.Text();
  engine::GameObject* window = engine::Resources::LoadTemplate(AIPVPWindow::Name);
  ASSERT_NE(window, nullptr) << log.Text();
  const AIPVPWindow* host = window->GetComponent<AIPVPWindow>();
  // Must be an ASSERT, since the panel is dereferenced right after it.
  ASSERT_TRUE(host && host->AIPVPPanel && host->RecordView);
  const AIPVPPanel& section = *host->AIPVPPanel;
  EXPECT_TRUE(section.SetOrderPanel && section.SetOrderPanel->NetPlayerItemPrefab);
  EXPECT_TRUE(section.RankItemPrefab);
  // The sizes here and further down are fixed by the screen's layout, so a change to the number of
  // widgets in a prefab has to be made here as well.
  EXPECT_EQ(section.RewardButtons.size(), 3u);
  EXPECT_EQ(section.ProgressImages.size(), 9u);

  // The replay plays itself: the battle HUD hides the player's controls.
  engine::GameObject* battleHUD = engine::Resources::LoadTemplate("UI/Battle/BattleHUDControl");
  ASSERT_NE(battleHUD, nullptr) << log.Text();
  const BattleHUDControl* controls = battleHUD->GetComponent<BattleHUDControl>();
  ASSERT_NE(controls, nullptr);
  // Tells whether a part would disappear with the listed ones: it climbs from the part through its
  // parents and looks for each in the hide list. A button counts as hidden when a panel above it
  // is listed, even if the button itself is not. A null part has nothing to climb and gives false,
  // so a missing button fails the check.
  auto hidden = [&](const engine::GameObject* inPart) {
    for (const auto& part : controls->AIHideParts)
      for (const engine::Transform* at = inPart ? inPart->transform() : nullptr; at; at = at->parent())
        if (part.get() == at->gameObject()) return true;
    return false;
  };
  // A missing toggle is passed on as null, which fails the expectation instead of crashing the
  // test.
  EXPECT_TRUE(hidden(controls->AIButton ? controls->AIButton->gameObject() : nullptr)) << "the auto toggle";
  for (const auto& skill : controls->CharacterSkillButtons)
    EXPECT_TRUE(hidden(skill ? skill->gameObject() : nullptr)) << "a skill button";

  engine::GameObject* hud = engine::Resources::LoadTemplate(AIPVPHUD::Name);
  ASSERT_NE(hud, nullptr) << log.Text();
  const AIPVPHUD* head = hud->GetComponent<AIPVPHUD>();
  ASSERT_NE(head, nullptr);
  EXPECT_TRUE(head->Round && head->PlayerHP && head->EnemyHP && head->Speed);
  // Four here, like the role infos and lose tags of the result panel below.
  EXPECT_EQ(head->PlayerWinItems.size(), 4u);

  engine::GameObject* result = engine::Resources::LoadTemplate(AIPVPResultPanel::Name);
  ASSERT_NE(result, nullptr) << log.Text();
  const AIPVPResultPanel* panel = result->GetComponent<AIPVPResultPanel>();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->RoleInfos.size(), 4u);
  EXPECT_EQ(panel->EnemyLoseTags.size(), 4u);

  // Both languages are checked against the same keys, so a text added to only one of them is
  // reported with its language and key.
  for (const char* language : {"StaticData/Text/ENG.txt", "StaticData/Text/CHS.txt"}) {
    const std::string texts = engine::testing::ShippedText(language);
    // A key counts only at the start of a line and directly before the @ sign. ITEM_NAME_70 is
    // thus not satisfied by a longer key such as ITEM_NAME_701. The line break must come first, so
    // a key on the very first line of the file would not be found.
    for (const char* key :
         {"UI_Activity_AIPVPStartFight", "UI_Activity_AIPVPFightEnd", "UI_Activity_AIPVPDraw", "UI_Activity_AIPVPEnd",
          "UI_Activity_AIPVPRound", "UI_Activity_AIPVPWin", "UI_Activity_AIPVPLose", "UI_Activity_AIPVPGetReward",
          "UI_Activity_AIPVPGetBigReward", "UI_Activity_AIPVPNowRank", "UI_Activity_AIPVPNoEnterItem",
          "UI_Activity_AIPVPResetTime", "ITEM_NAME_70", "Stage_Name_8001"})
      EXPECT_NE(texts.find(std::string("\n") + key + "@"), std::string::npos) << language << " " << key;
  }
}

}  // namespace
