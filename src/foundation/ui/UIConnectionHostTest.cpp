/*
 * Checks the UI host end to end through the public NetworkHost and AppServices entry points.
 * Creating the main canvas is what installs the host, so each test sets up its state before or
 * after MainCanvas depending on which side of the swap it examines. Answers are collected by
 * callbacks that capture locals by reference, and are then compared with the expected button.
 */
#include "foundation/ui/UIConnectionHost.h"

#include "app/GameServices.h"
#include "app/MiscSetting.h"
#include "engine/prefs/PlayerPrefs.h"
#include "foundation/ui/MessageBoxControl.h"
#include "foundation/ui/testing/UIFixture.h"
#include "net/ConnectionUI.h"

#include <gmock/gmock.h>

#include <vector>

namespace {

class UIConnectionHostTest : public ui_testing::UITest {};

TEST_F(UIConnectionHostTest, TheFirstCanvasPutsTheRequestLayersQuestionsToThePlayer) {
  std::vector<MessageBoxResult> answers;
  // Asked before there is any canvas: kept by the default host.
  NetworkHost::Get().CheckMessage("Retry?", "The network failed", [&](MessageBoxResult r) { answers.push_back(r); },
                                  true);
  ConnectionUI::Show("Login");
  EXPECT_FALSE(ConnectionUI::IsShow()) << "no canvas, no overlay";

  CanvasControl* canvas = MainCanvas();
  // Nothing here calls Install directly: the canvas itself must have replaced the default host and
  // moved the waiting question into a box.
  ASSERT_NE(dynamic_cast<UIConnectionHost*>(&NetworkHost::Get()), nullptr);
  EXPECT_EQ(NetworkHost::Get().TopCanvas(), canvas->transform());
  EXPECT_TRUE(NetworkHost::Get().PendingBoxes().empty()) << "the waiting question became a box";
  ASSERT_TRUE(MessageBoxControl::IsShow());
  EXPECT_TRUE(engine::ui::Click("Canvas/MessageBox/Frame/Yes"));
  EXPECT_EQ(answers, std::vector<MessageBoxResult>{MessageBoxResult::Yes});

  NetworkHost::Get().ShowMessage("Notice", "Server down", [&](MessageBoxResult r) { answers.push_back(r); }, true,
                                 false);
  MessageBoxControl::DestroyAllBox();
  EXPECT_EQ(answers.back(), MessageBoxResult::Yes);

  ConnectionUI::Show("Login");
  EXPECT_TRUE(ConnectionUI::IsShow());
  EXPECT_EQ(ConnectionUI::Instance()->transform()->parent(), canvas->transform());
  // With no UIServices hooks set, these two answers come from the NetworkHost base.
  EXPECT_FALSE(NetworkHost::Get().HasNamedAccount());
  EXPECT_EQ(NetworkHost::Get().ApplicationObject(), nullptr);
}

TEST_F(UIConnectionHostTest, WithoutTheDialogTemplateNoQuestionIsLost) {
  MainCanvas();
  // Taking the template away after the canvas exists leaves the UI host installed but unable to
  // build a box, so CheckMessage must fall back to the pending list.
  std::filesystem::remove(root_ / "content" / "UI" / "MessageBox.prefab");
  bool answered = false;
  NetworkHost::Get().CheckMessage("Retry?", "C", [&](MessageBoxResult) { answered = true; }, true);
  ASSERT_EQ(NetworkHost::Get().PendingBoxes().size(), 1u);
  // The kept box still carries its callback: answering it through the host sets the flag.
  EXPECT_TRUE(NetworkHost::Get().AnswerBox(MessageBoxResult::No));
  EXPECT_TRUE(answered);
}

TEST_F(UIConnectionHostTest, TheApplicationObjectsDialogHookIsFilledOnlyWhenEmpty) {
  int scripted = 0;
  // Set before InstallScreens, so the counter shows which hook survives: one call gives 1 and no
  // real box opens.
  AppServices::Current().MessageBoxControl.ShowMessage = [&](auto&&...) { ++scripted; };
  GameServices::InstallScreens();
  MainCanvas();
  AppServices::Current().MessageBoxControl.ShowMessage("T", "C", nullptr, false, false);
  EXPECT_EQ(scripted, 1);
  EXPECT_FALSE(MessageBoxControl::IsShow());

  // Clears the scripted hook, so the second InstallScreens finds the slot empty and fills it with
  // the real message box.
  AppServices::Reset();
  GameServices::InstallScreens();
  MainCanvas();
  std::vector<MessageBoxResult> answers;
  AppServices::Current().MessageBoxControl.ShowMessage("T", "C", [&](MessageBoxResult r) { answers.push_back(r); },
                                                       false, true);
  ASSERT_TRUE(MessageBoxControl::IsShow());
  MessageBoxControl::DestroyAllBox();
  // This box was asked for with ShowCancel true, and destroying it unanswered is expected to
  // report Cancel, exactly once.
  EXPECT_EQ(answers, std::vector<MessageBoxResult>{MessageBoxResult::Cancel});
  EXPECT_TRUE(AppServices::Current().Screens.NewLoadingPanelIsShow);
}

// Requests carry the language the game shows: before the player chose one,
// the build's default, not the request layer's own fallback.
TEST_F(UIConnectionHostTest, RequestsSpeakTheBuildsDefaultLanguageUntilOneIsStored) {
  MainCanvas();
  // With automatic choice off and nothing stored, the expected language is DefaultLanguage, JPN;
  // storing KOR under kLanguageKey then overrides it without a new canvas.
  MiscSetting::Instance().AutoLanguage = false;
  MiscSetting::Instance().DefaultLanguage = Languages::JPN;
  EXPECT_EQ(NetworkHost::Get().NowLanguage(), static_cast<int>(Languages::JPN));
  engine::PlayerPrefs::SetInt(NetworkHost::kLanguageKey, static_cast<int>(Languages::KOR));
  EXPECT_EQ(NetworkHost::Get().NowLanguage(), static_cast<int>(Languages::KOR));
  // The settings instance is shared, so the two changes above would otherwise carry over into
  // later tests.
  MiscSetting::ResetForTests();
}

}  // namespace
