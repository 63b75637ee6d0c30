// The shipped content of the outside services: the SouthAsia confirmation
// panel, the iOS server choice, the games-service settings and the
// achievement table the rules look their names up in.

#include "engine/assets/Resources.h"
#include "engine/testing/ShippedContent.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "sdk/IosChinaLoginPanel.h"
#include "sdk/SdkScreens.h"
#include "sdk/SocialControl.h"
#include "sdk/VerrinLoginPanel.h"
#include "sdk/model/AchievementStaticData.h"
#include "sdk/model/SocialSettings.h"
#include "startup/testing/LoginFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// Presses the active button of the screen wired to the handler.
bool Click(engine::Component* inScreen, std::string_view inMethod) {
  for (engine::Button* button : inScreen->gameObject()->GetComponentsInChildren<engine::Button>()) {
    for (const engine::PersistentCall& call : button->onClick.calls) {
      if (call.method != inMethod || !button->gameObject()->activeInHierarchy()) continue;
      button->Press();
      return true;
    }
  }
  return false;
}

class SdkContentTest : public login_testing::LoginTest {
 protected:
  void SetUp() override {
    LoginTest::SetUp();
    SdkScreens::RegisterTypes();
    Canvases();
  }
  void TearDown() override {
    Game::AchievementStaticData::ClearStaticData();
    LoginTest::TearDown();
  }
};

TEST_F(SdkContentTest, TheConfirmationPanelShowsTheUserAndAnswersOnce) {
  std::vector<bool> answers;
  VerrinLoginPanel::ShowPanel("Vee", [&](bool ok) { answers.push_back(ok); });
  ASSERT_TRUE(Until([] { return Shown<VerrinLoginPanel>() != nullptr; }));
  VerrinLoginPanel* panel = Shown<VerrinLoginPanel>();
  ASSERT_NE(panel->UserName.get(), nullptr);
  EXPECT_EQ(panel->UserName->text, "Vee");
  EXPECT_TRUE(Click(panel, "OnOK"));
  EXPECT_FALSE(panel->gameObject()->activeSelf());
  panel->OnChangeAccount();
  EXPECT_THAT(answers, ::testing::ElementsAre(true));
}

TEST_F(SdkContentTest, TheIOSServerChoiceStartsOnChinaAndAnswersTheChoice) {
  std::optional<bool> china;
  IosChinaLoginPanel* panel = IosChinaLoginPanel::ShowIosChinaLoginPanel([&](bool inChina) { china = inChina; });
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->ChinaSelect->activeSelf());
  EXPECT_FALSE(panel->GlobalSelect->activeSelf());
  EXPECT_TRUE(Click(panel, "OnGlobalServer"));
  EXPECT_TRUE(Click(panel, "OnOK"));
  EXPECT_EQ(china, false);
}

TEST_F(SdkContentTest, EveryAchievementTheRulesReachHasAnIDForTheShippedPackage) {
  engine::Resources::SetRoot(engine::testing::ShippedContentFolder());
  SocialSettings::ResetForTests();
  ASSERT_TRUE(Game::AchievementStaticData::InitStaticData(engine::testing::ShippedText("StaticData/Achievement.txt"), true));
  const std::string& package = SocialSettings::Instance().BundleID;
  for (const char* name : {"Lv5", "Lv10", "Lv15", "Lv20", "Lv30", "Money10000", "Money100000", "Money1000000", "Ch1",
                           "Ch2", "Ch3", "Ch1H", "Ch2H", "Ch3H", "Monster100", "Monster1000", "Monster10000",
                           "Boss10", "Boss100", "Boss1000"}) {
    const Game::AchievementStaticData* row = Game::AchievementStaticData::GetStaticData(package, name);
    ASSERT_NE(row, nullptr) << name;
    EXPECT_FALSE(row->AchievementID.empty()) << name;
  }
}

}  // namespace
