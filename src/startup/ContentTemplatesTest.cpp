#include "foundation/ui/testing/UIFixture.h"

#include "battle/hud/results/EndGameScreens.h"
#include "battle/scene/BattleComponents.h"
#include "engine/assets/Resources.h"
#include "engine/testing/LogCapture.h"
#include "events/activities/ActivityScreens.h"
#include "events/daily/DailyDrawScreens.h"
#include "events/daily/SignInScreens.h"
#include "events/rewards/AddGoldRewardScreens.h"
#include "events/rewards/StepRankCardScreens.h"
#include "events/rewards/CharacterBonusGiftPanel.h"
#include "guild/panels/GuildScreens.h"
#include "lobby/LobbyScreens.h"
#include "online/aipvp/AIPVPPanel.h"
#include "online/pvp/PVPScreens.h"
#include "online/rooms/OnlineRooms.h"
#include "quests/QuestScreens.h"
#include "quests/TeachingUIControl.h"
#include "quests/dialogue/ShowPanel.h"
#include "sdk/SdkScreens.h"
#include "gm/DebugInfoUI.h"
#include "gm/GmCmdUIControl.h"
#include "social/SocialScreens.h"
#include "startup/LevelUpCheckUIControl.h"
#include "startup/LoginScreens.h"
#include "startup/OpeningControl.h"
#include "startup/SplashSceneManager.h"
#include "startup/patch/GamePatchPanel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// Registers every screen type the templates may name, as the game does at
// start, rather than trusting that some linked file registered them.
class ContentTemplates : public ui_testing::UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    SplashSceneManager::RegisterTypes();
    OpeningControl::RegisterTypes();
    GamePatchPanel::RegisterTypes();
    LoginScreens::RegisterTypes();
    LevelUpCheckUIControl::RegisterTypes();
    LobbyScreens::RegisterTypes();
    BattleComponents::RegisterTypes();
    EndGameScreens::RegisterTypes();
    SdkScreens::RegisterTypes();
    SocialScreens::RegisterTypes();
    OnlineRooms::RegisterTypes();
    ShowPanel::RegisterTypes();
    TeachingUIControl::RegisterTypes();
    QuestScreens::RegisterTypes();
    GuildScreens::RegisterTypes();
    ActivityScreens::RegisterTypes();
    AddGoldRewardScreens::RegisterTypes();
    DailyDrawScreens::RegisterTypes();
    SignInScreens::RegisterTypes();
    StepRankCardScreens::RegisterTypes();
    CharacterBonusGiftPanel::RegisterTypes();
    AIPVP::AIPVPPanel::RegisterTypes();
    PVPScreens::RegisterTypes();
    DebugScreens::RegisterTypes();
    GmScreens::RegisterTypes();
  }
};

// Every screen template shipped with the app must read cleanly: a field
// renamed in code would otherwise surface only when a player opens the screen.
TEST_F(ContentTemplates, EveryShippedUITemplateLoads) {
  const std::filesystem::path ui = std::filesystem::path(GAME_SOURCE_DIR) / "content" / "UI";
  int checked = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(ui)) {
    if (entry.path().extension() != ".prefab") continue;
    std::string path = std::filesystem::relative(entry.path(), ui.parent_path()).replace_extension().generic_string();
    engine::testing::LogCapture log;
    engine::GameObject* go = engine::Resources::LoadTemplate(path);
    EXPECT_NE(go, nullptr) << path;
    std::string errors;
    for (const auto& line : log.Lines())
      if (line.level == engine::LogLevel::Error) errors += "\n  " + line.text;
    EXPECT_EQ(log.Count(engine::LogLevel::Error, ""), 0) << path << errors;
    if (go) engine::Destroy(go);
    ++checked;
  }
  EXPECT_GT(checked, 0);
}

}  // namespace
