#pragma once

#include "app/testing/AppTestFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "foundation/ui/CanvasControl.h"
#include "foundation/ui/NewLoadingPanel.h"
#include "foundation/ui/UIFramework.h"
#include "lobby/LobbyScreens.h"
#include "lobby/main/LobbyMainUIControl.h"
#include "lobby/navigation/LobbyToolBar.h"
#include "quests/model/TeachingStaticData.h"

#include <filesystem>
#include <memory>
#include <string>

namespace lobby_testing {

constexpr float kFrame = 1.0f / 30;

// The open panel of that type on either canvas, or null.
template <typename T>
T* OpenPanel() {
  for (CanvasControl* canvas : {CanvasControl::Instance(), CanvasControl::TopCanva()})
    if (canvas)
      for (T* panel : canvas->gameObject()->GetComponentsInChildren<T>())
        if (panel->gameObject()->activeInHierarchy()) return panel;
  return nullptr;
}

template <typename T>
engine::GameObject* OpenObject() {
  T* panel = OpenPanel<T>();
  return panel ? panel->gameObject() : nullptr;
}

// A lobby scene built by hand: a main canvas holding the main screen and the
// tool bar (with its Back and Help buttons and its title), a dialog canvas
// above it, and the game's own UI templates in the content folder.
class LobbyTest : public app_testing::AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    ResetLobbyState();
    std::filesystem::copy(std::filesystem::path(GAME_SOURCE_DIR) / "content" / "UI", root_ / "content" / "UI",
                          std::filesystem::copy_options::recursive);
    UIFramework::RegisterComponents();
    LobbyScreens::RegisterTypes();
  }

  void TearDown() override {
    AppTest::TearDown();
    ResetLobbyState();
  }

  static void ResetLobbyState() {
    CanvasControl::ResetForTests();
    NewLoadingPanel::ResetForTests();
    LobbyToolBar::SaveLoadActions().clear();
    TeachingStaticData::ContinueOnLobbyList().clear();
  }

  static engine::GameObject* Child(engine::GameObject* parent, const std::string& name, bool active = true) {
    engine::GameObject* go = engine::GameObject::Create(name);
    if (parent) go->transform()->SetParent(parent->transform(), false);
    go->SetActive(active);
    return go;
  }

  // The canvases; withDialogCanvas false leaves the main canvas as the only
  // one, so dialogs go on it too.
  void BuildCanvases(bool withDialogCanvas = true) {
    mainCanvas = UIFramework::InstantiateBuiltIn("UI/Canvas")->GetComponent<CanvasControl>();
    if (withDialogCanvas) dialogCanvas = UIFramework::InstantiateBuiltIn("UI/TopCanvas")->GetComponent<CanvasControl>();
  }

  // The application object without its start-up task, signed in with an
  // account copy, so a test runs the lobby stage it is about.
  GameControl* Game() {
    GameControl* game = GameControl::Instance();
    if (!quiet_) {
      game->StopAllCoroutines();
      game->AccountManager->AccountData = std::make_shared<::AccountData>();
      game->AccountManager->AccountData->Info->Name = "Mira";
      quiet_ = true;
    }
    return game;
  }

  // Canvases, the main screen and the tool bar, started.
  void BuildLobby(bool withDialogCanvas = true) {
    BuildCanvases(withDialogCanvas);
    engine::GameObject* homeObject = Child(mainCanvas->gameObject(), "LobbyMainUIControl");
    home = homeObject->AddComponent<LobbyMainUIControl>();
    // Every object the reminder step drives, shown as on a fresh template.
    for (const auto& row : LobbyMainUIControl::FlagTable())
      home->*row.second = Child(homeObject, "Flag" + std::to_string(homeObject->transform()->childCount()));
    home->Remind_BusinessActivity = Child(homeObject, "Remind_BusinessActivity");
    home->CharacterBonusGiftButton = Child(homeObject, "CharacterBonusGiftButton");
    engine::GameObject* barObject = Child(mainCanvas->gameObject(), "LobbyToolBar");
    bar = barObject->AddComponent<LobbyToolBar>();
    bar->BackButton = Child(barObject, "Back");
    bar->Helper = Child(barObject, "Helper", false);
    bar->PanelTitle = Child(barObject, "Title")->AddComponent<engine::Text>();
    Frames(1);
  }

  engine::GameObject* Panel(const std::string& name) { return Child(mainCanvas->gameObject(), name); }

  void Frames(int n) { rt().RunFrames(n, kFrame); }

  CanvasControl* mainCanvas = nullptr;
  CanvasControl* dialogCanvas = nullptr;
  LobbyMainUIControl* home = nullptr;
  LobbyToolBar* bar = nullptr;

 private:
  bool quiet_ = false;
};

}  // namespace lobby_testing
