#include "foundation/ui/testing/UIFixture.h"

#include "battle/hud/results/EndGameScreens.h"
#include "battle/scene/BattleComponents.h"
#include "engine/assets/Resources.h"
#include "engine/testing/LogCapture.h"
#include "events/screens/activities/ActivityScreens.h"
#include "events/screens/daily/DailyDrawScreens.h"
#include "events/screens/daily/SignInScreens.h"
#include "events/screens/rewards/AddGoldRewardScreens.h"
#include "events/screens/rewards/CharacterBonusGiftPanel.h"
#include "events/screens/rewards/StepRankCardScreens.h"
#include "gm/screens/DebugInfoUI.h"
#include "gm/screens/GmCmdUIControl.h"
#include "guild/screens/GuildScreens.h"
#include "lobby/LobbyScreens.h"
#include "online/rooms/OnlineRooms.h"
#include "online/screens/aipvp/AIPVPPanel.h"
#include "online/screens/pvp/PVPScreens.h"
#include "quests/screens/QuestScreens.h"
#include "quests/screens/TeachingUIControl.h"
#include "quests/screens/dialogue/ShowPanel.h"
#include "sdk/screens/SdkScreens.h"
#include "social/screens/SocialScreens.h"
#include "startup/OpeningControl.h"
#include "startup/SplashSceneManager.h"
#include "startup/screens/LevelUpCheckUIControl.h"
#include "startup/screens/LoginScreens.h"
#include "startup/screens/patch/GamePatchPanel.h"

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
