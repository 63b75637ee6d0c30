#pragma once

#include <string>
#include <vector>

#include "app/MiscSetting.h"
#include "engine/core/GameObject.h"
#include "engine/platform/FullScreenVideo.h"
#include "engine/platform/Network.h"
#include "engine/platform/Permissions.h"
#include "engine/prefs/PlayerPrefs.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/ui/MessageBoxControl.h"
#include "foundation/ui/UIServices.h"
#include "foundation/ui/testing/UIFixture.h"
#include "startup/screens/StartupScreens.h"
#include "tables/LocalizationText.h"
#include "tables/StaticDataControl.h"

namespace startup_testing {

// A scene with both canvases, the screens' platform stand-ins at their
// defaults, and an English text table whose permission texts are short
// markers, so a box reads as what it asks.
class StartupScreensTest : public ui_testing::UITest {
 protected:
  struct Host : engine::Behaviour {};

  void SetUp() override {
    UITest::SetUp();
    ResetPlatform();
    LocalizationText::Install();
    StartupScreens::Install();
    WriteContent("StaticData/Text/ENG.txt", kTexts);
    engine::PlayerPrefs::SetInt("Language", static_cast<int>(Languages::ENG));
    MainCanvas();
    TopCanvas();
  }

  void TearDown() override {
    UITest::TearDown();
    ResetPlatform();
  }

  static void ResetPlatform() {
    engine::Permissions::Reset();
    engine::Network::Reset();
    engine::FullScreenVideo::Reset();
    EngineHelper::ResetForTests();
    MiscSetting::ResetForTests();
    StaticDataControl::ResetForTests();
    LocalizationText::ResetAll();
    LocalizationText::CurrentLanguage = Languages::CHS;
  }

  // What the pre-login would have loaded.
  static void LoadTexts() {
    LocalizationText::CurrentLanguage = Languages::ENG;
    LocalizationText::InitStaticData(Languages::ENG, kTexts, true);
  }

  static constexpr const char* kTexts =
      "Key@Text\n"
      "UI_MsgBox_Msg@Message\n"
      "UI_Permission_READ_PHONE_STATE@explain\n"
      "UI_Permission_OnDeny@refused\n"
      "UI_Permission_ReSet@settings\n"
      "UI_GamePatch_WiFiMsg@mobile?\n"
      "UI_GamePatch_Checking@checking\n";

  Host* NewHost() { return engine::GameObject::Create("Host")->AddComponent<Host>(); }

  static std::vector<MessageBoxControl*> OpenBoxes() {
    std::vector<MessageBoxControl*> open;
    for (MessageBoxControl* box :
         CanvasControl::TopCanva()->gameObject()->GetComponentsInChildren<MessageBoxControl>(false))
      if (box->IsOpen()) open.push_back(box);
    return open;
  }
  static bool IsPermissionBox(const MessageBoxControl* box) {
    return box->ReSetButton && box->ReSetButton->activeInHierarchy();
  }
  static std::string Describe(const MessageBoxControl* box) {
    const std::string text = box->ContentText ? box->ContentText->text : std::string("?");
    return IsPermissionBox(box) ? "[" + text + "]" : text;
  }

  // The player: answers every open box, OK on a plain box and, on the
  // permission box, the settings button (or No when told so). What the
  // boxes asked is kept in `asked`.
  void AnswerBoxes(bool openSettings = true) {
    for (MessageBoxControl* box : OpenBoxes()) {
      asked.push_back(Describe(box));
      if (!IsPermissionBox(box))
        box->OnOKButtonClick();
      else if (openSettings)
        box->OnReSetButtonClick();
      else
        box->OnNOButtonClick();
    }
  }

  // Frames of the player answering every box, until `done` or `seconds` of
  // frames; false when time ran out.
  bool PlayUntil(const std::function<bool()>& done, float seconds, bool openSettings = true) {
    const int frames = static_cast<int>(seconds / kFrame) + 1;
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      AnswerBoxes(openSettings);
      rt().Step(kFrame);
    }
    return done();
  }

  std::vector<std::string> asked;
};

}  // namespace startup_testing
