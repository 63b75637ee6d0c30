#include "lobby/LobbyScreens.h"

#include "app/AppServices.h"
#include "app/LoginServices.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/UIEvent.h"
#include "foundation/ui/UIServices.h"
#include "hero/screens/SimpleHeadPic.h"
#include "lobby/main/LobbyMainUIControl.h"
#include "lobby/navigation/DescriptionPanel.h"
#include "lobby/navigation/LobbyToolBar.h"
#include "lobby/navigation/LobbyToolBarTitleControl.h"
#include "lobby/showroom/LobbyControl.h"

void LobbyScreens::RegisterTypes() {
  using engine::ComponentRegistry;
  using engine::UIHandlers;
  ComponentRegistry::Register<LobbyMainUIControl>();
  ComponentRegistry::Register<LobbyToolBar>();
  ComponentRegistry::Register<LobbyToolBarTitleControl>();
  ComponentRegistry::Register<DescriptionPanel>();
  ComponentRegistry::Register<Game::LobbyControl>();
  // The tool bar's portrait; the hero screens register their own widgets.
  ComponentRegistry::Register<SimpleHeadPic>();

  UIHandlers::Register<LobbyToolBar>("OnBack", &LobbyToolBar::OnBack);
  UIHandlers::Register<LobbyToolBar>("OnHome", &LobbyToolBar::OnHome);
  UIHandlers::Register<LobbyToolBar>("OnDescription", &LobbyToolBar::OnDescription);
  UIHandlers::Register<LobbyToolBarTitleControl>("OnShowDescription", &LobbyToolBarTitleControl::OnShowDescription);
  UIHandlers::Register<DescriptionPanel>("OnClickOK", &DescriptionPanel::OnClickOK);
  UIHandlers::Register<DescriptionPanel>("OnCancel", &DescriptionPanel::OnCancel);
}

namespace {
// The lobby scene names these types, so they are known from the start.
[[maybe_unused]] const bool kTypesRegistered = (LobbyScreens::RegisterTypes(), true);

template <class Hook, class Answer>
void Fill(Hook& hook, Answer&& answer) {
  if (!hook) hook = std::forward<Answer>(answer);
}
}  // namespace

void LobbyScreens::Install() {
  RegisterTypes();
  AppServices& services = AppServices::Current();
  Fill(services.Screens.LobbyToolBarExists, [] { return LobbyToolBar::Instance() != nullptr; });
  Fill(services.LobbyToolBar.ProcessOnBackEvent, [] { LobbyToolBar::ProcessOnBackEvent(); });
  Fill(UIServices::Current().LobbyToolBarObject, []() -> engine::GameObject* {
    LobbyToolBar* bar = LobbyToolBar::Instance();
    return bar ? bar->gameObject() : nullptr;
  });
  Fill(LoginServices::Current().LobbyMainUIControl.DefaultHeadPic,
       []() -> std::optional<std::shared_ptr<engine::Sprite>> {
         LobbyMainUIControl* main = LobbyMainUIControl::Instance();
         if (!main) return std::nullopt;
         return main->DefaultHeadPic;
       });
}
