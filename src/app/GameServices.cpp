#include "app/GameServices.h"

#include "app/AppServices.h"
#include "app/CustomSetting.h"
#include "app/GameControl.h"
#include "app/StaticDataServices.h"
#include "foundation/ui/LobbyToolBar.h"
#include "foundation/ui/MessageBoxControl.h"
#include "foundation/ui/NewLoadingPanel.h"
#include "foundation/ui/UIFramework.h"
#include "foundation/ui/UIServices.h"
#include "hero/model/HeroTables.h"
#include "items/model/ItemStaticData.h"
#include "items/model/ItemTables.h"
#include "pets/model/PetTables.h"
#include "sdk/AdModManager.h"
#include "sdk/AnalysisEventManager.h"
#include "sdk/TaskelSDKControl.h"
#include "startup/AccountManager.h"
#include "startup/LoginScreens.h"
#include "startup/StartupScreens.h"
#include "startup/model/AccountTables.h"
#include "startup/model/VersionControlManager.h"
#include "startup/patch/GamePatchControl.h"
#include "tables/catalogue/CatalogueTables.h"

#include <memory>

namespace {

GameControl* ExistingGameControl() { return GameControl::IsNotInit_ForBot() ? nullptr : GameControl::Instance(); }

::AccountManager* CurrentRoot() {
  GameControl* game = ExistingGameControl();
  return game ? game->AccountManager.get() : nullptr;
}

template <class Hook, class Answer>
void Fill(Hook& hook, Answer&& answer) {
  if (!hook) hook = std::forward<Answer>(answer);
}

}  // namespace

void GameServices::InstallTables() {
  StaticDataServices::Install();
  CatalogueTables::Register();
  HeroTables::Register();
  ItemTables::Register();
  PetTables::Register();
  AccountTables::Register();
  Fill(VersionControlManager::ItemColor, [](std::string_view id) -> std::optional<int32_t> {
    const ItemStaticData* row = ItemStaticData::GetStaticData(id);
    if (!row) return std::nullopt;
    return row->Color;
  });
}

void GameServices::InstallUIServices() {
  UIServices& ui = UIServices::Current();
  Fill(ui.GameReady, [] {
    const GameControl* game = ExistingGameControl();
    return game && game->GameReady;
  });
  Fill(ui.AccountLevel, [] {
    const GameControl* game = ExistingGameControl();
    const ::AccountData* data = game ? game->AccountData() : nullptr;
    return data && data->Info ? data->Info->Level : 0;
  });
  Fill(ui.CheckScenePass, [](std::string_view stageId) {
    const GameControl* game = ExistingGameControl();
    const ::AccountData* data = game ? game->AccountData() : nullptr;
    return data && data->CheckScenePass(stageId);
  });
  Fill(ui.SetRenderSetting, [] {
    if (GameControl* game = ExistingGameControl(); game && game->CustomSetting) game->CustomSetting->SetRenderSetting();
  });
  Fill(ui.LoadingPrefabHolder, []() -> engine::Ref<engine::GameObject>* {
    GameControl* game = ExistingGameControl();
    return game ? &game->LoadingPrefab : nullptr;
  });
  Fill(ui.ApplicationObject, []() -> engine::GameObject* {
    GameControl* game = ExistingGameControl();
    return game ? game->gameObject() : nullptr;
  });
  Fill(ui.HasNamedAccount, [] {
    const GameControl* game = ExistingGameControl();
    const ::AccountData* data = game ? game->AccountData() : nullptr;
    return data && data->Info && !data->Info->Name.empty();
  });
  Fill(ui.NowLanguage, [] { return GameControl::GetNowLanguage(); });
}

void GameServices::InstallScreens() {
  AppServices& services = AppServices::Current();
  Fill(services.MessageBoxControl.ShowMessage,
       [](const std::string& title, const std::string& content, std::function<void(MessageBoxResult)> callback,
          bool isAlwaysOnTop, bool showCancel) {
         auto shared = std::make_shared<std::function<void(MessageBoxResult)>>(std::move(callback));
         auto answer = [shared](MessageBoxResult result) {
           if (*shared) (*shared)(result);
         };
         if (MessageBoxControl::ShowMessage(title, content, answer, isAlwaysOnTop, showCancel)) return;
         // No dialog can be shown: answered as when there is no message box.
         answer(MessageBoxResult::Yes);
       });
  Fill(services.Screens.NewLoadingPanelIsShow, [] { return NewLoadingPanel::IsShow(); });
  Fill(services.Screens.LobbyToolBarExists, [] { return LobbyToolBar::Instance() != nullptr; });
}

void GameServices::InstallAccount() {
  AccountManager::InstallAppServices();
  GamePatchControl::Install();
}

void GameServices::InstallSdk() {
  AppServices& services = AppServices::Current();
  Fill(services.TaskelSDKControl.TaskelSendRoleInfo,
       [](const std::string& eventKey) { TaskelSDKControl::TaskelSendRoleInfo(eventKey); });
  Fill(services.AnalysisEventManager.StartEvent, [] { AnalysisEventManager::StartEvent(); });
  Fill(services.AnalysisEventManager.LevelUpEvent,
       [](int oldLevel, int newLevel) { AnalysisEventManager::LevelUpEvent(oldLevel, newLevel); });
  Fill(services.AnalysisEventManager.OnApplicationPause,
       [](bool paused) { AnalysisEventManager::OnApplicationPause(paused); });
  Fill(services.AdModManager.QueryAdMobServerData, [](std::function<void(int, int)> inCallback) {
    ::AccountManager* root = CurrentRoot();
    if (!root || !root->AdModManager) return;
    root->AdModManager->QueryAdMobServerData([inCallback](const WWWError*) {
      if (inCallback) inCallback(AdModManager::MaxCount, AdModManager::RewardCount);
    });
  });
  Fill(services.AdModManager.SetIsTestServer, [](bool value) { AdModManager::IsTestServer = value; });
}

void GameServices::Install() {
  InstallTables();
  InstallUIServices();
  UIFramework::Install();
  InstallScreens();
  InstallAccount();
  InstallSdk();
  StartupScreens::Install();
  LoginScreens::Install();
}
