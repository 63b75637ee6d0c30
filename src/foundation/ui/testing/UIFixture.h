#pragma once

#include "app/AppServices.h"
#include "app/GameControl.h"
#include "app/GameServices.h"
#include "engine/platform/Screen.h"
#include "engine/runtime/Time.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/LogCapture.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GUI.h"
#include "foundation/core/ServiceHost.h"
#include "foundation/core/TextSource.h"
#include "foundation/resources/AssetBundleControl.h"
#include "foundation/ui/ButtonClickEffectControl.h"
#include "foundation/ui/CanvasControl.h"
#include "foundation/ui/FloatingUpMessage_Fast.h"
#include "foundation/ui/MessageBoxControl.h"
#include "foundation/ui/NewLoadingPanel.h"
#include "foundation/ui/UIFramework.h"
#include "foundation/ui/UIServices.h"
#include "foundation/ui/UISound.h"
#include "net/NetworkHost.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace ui_testing {

// A fresh runtime whose content holds the game's own UI templates, with every
// class-wide state of the UI framework back to a first start. Scenes get
// their canvases through MainCanvas and TopCanvas.
class UITest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ResetProcessState();
    std::filesystem::copy(std::filesystem::path(GAME_SOURCE_DIR) / "content" / "UI", root_ / "content" / "UI",
                          std::filesystem::copy_options::recursive);
    UIFramework::RegisterComponents();
    // The application object's answers to the framework, as the game
    // installs them.
    GameServices::InstallUIServices();
  }

  void TearDown() override {
    runtime_.reset();
    ResetProcessState();
    EngineTest::TearDown();
  }

  static void ResetProcessState() {
    GameControl::ResetForTests();
    AppServices::Reset();
    UIServices::Reset();
    TextSource::Reset();
    NetworkHost::Install(nullptr);
    ServiceHost::Install(nullptr);
    AssetBundleControl::ResetForTests();
    CanvasControl::ResetForTests();
    NewLoadingPanel::ResetForTests();
    FloatingUpMessage_Fast::ResetForTests();
    engine::Screen::Reset();
    UISound::ResetForTests();
    ButtonClickEffectControl::EffectEnable = true;
    engine::GUI::Reset();
  }

  // The scene's main canvas (with its event system) from the game's template.
  CanvasControl* MainCanvas() { return Canvas("UI/Canvas"); }
  CanvasControl* TopCanvas() { return Canvas("UI/TopCanvas"); }
  CanvasControl* Canvas(const std::string& path) {
    engine::GameObject* go = UIFramework::InstantiateBuiltIn(path);
    return go ? go->GetComponent<CanvasControl>() : nullptr;
  }

  // Texts by key, the others reading as their keys.
  void UseTexts(std::map<std::string, std::string, std::less<>> texts) {
    TextSource::Install([texts = std::move(texts)](std::string_view key) {
      auto it = texts.find(key);
      return it == texts.end() ? std::string(key) : it->second;
    });
  }

  void Frames(int count) { rt().RunFrames(count, kFrame); }
  // The texts of the message boxes open on the top canvas, oldest first.
  static std::vector<std::string> OpenBoxTexts() {
    std::vector<std::string> seen;
    CanvasControl* top = CanvasControl::TopCanva();
    if (!top) return seen;
    for (MessageBoxControl* box : top->gameObject()->GetComponentsInChildren<MessageBoxControl>(false))
      if (box->IsOpen()) seen.push_back(box->ContentText ? box->ContentText->text : "");
    return seen;
  }
  // Steps until the condition holds; false after `seconds` of frames.
  bool Until(const std::function<bool()>& done, float seconds = 5) {
    return rt().RunUntil(done, static_cast<int>(seconds / kFrame) + 1, kFrame);
  }

  static constexpr float kFrame = 1.0f / 30;
};

}  // namespace ui_testing
