#include "battle/hud/results/EndGameScreens.h"

#include "app/AppServices.h"
#include "battle/hud/results/EndGameRewardRoleExpObject.h"
#include "battle/hud/results/EndGameRewardUIControl.h"
#include "battle/hud/results/EndGameStarUIControl.h"
#include "battle/scene/LevelDesignPolicy.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/UIEvent.h"
#include "hero/screens/RoleSettingItem.h"

namespace {

template <class Hook, class Answer>
void Fill(Hook& hook, Answer&& answer) {
  if (!hook) hook = std::forward<Answer>(answer);
}

// Runs on the star screen the registry holds; loads nothing.
template <class F>
void OnStarScreen(F&& inAction) {
  CanvasControl* canvas = EndGameStarUIControl::Canvas();
  if (!canvas || !canvas->ContainPanel(EndGameStarUIControl::Name)) return;
  canvas->GetPanelAsync<EndGameStarUIControl>(std::string(EndGameStarUIControl::Name), false,
                                             [&inAction](EndGameStarUIControl* panel) {
                                               if (panel) inAction(*panel);
                                             });
}

}  // namespace

void EndGameScreens::RegisterTypes() {
  using engine::ComponentRegistry;
  using engine::UIHandlers;
  ComponentRegistry::Register<EndGameStarUIControl>();
  ComponentRegistry::Register<EndGameRewardUIControl>();
  ComponentRegistry::Register<EndGameRewardRoleExpObject>();
  ComponentRegistry::Register<RoleSettingItem>();
  UIHandlers::Register<EndGameStarUIControl>("OnContinue", &EndGameStarUIControl::OnContinue);
  UIHandlers::Register<EndGameRewardUIControl>("OnClickNext", &EndGameRewardUIControl::OnClickNext);
  UIHandlers::Register<EndGameRewardUIControl>("OnClickReStart", &EndGameRewardUIControl::OnClickReStart);
  UIHandlers::Register<EndGameRewardUIControl>("OnClickLobby", &EndGameRewardUIControl::OnClickLobby);
}

void EndGameScreens::Install() {
  RegisterTypes();
  LevelDesignPolicy::Hooks& policy = LevelDesignPolicy::Services;
  Fill(policy.EndGameRewardShowPanel, [] { EndGameRewardUIControl::ShowPanel(); });
  Fill(policy.EndGameStarShowPanel, [] { EndGameStarUIControl::ShowPanel(); });

  // The back key asks what is on screen: the star screen loads the reward
  // screen hidden at its start, and a registry test would leave the battle
  // through the hidden reward screen without the clear being reported.
  AppServices& services = AppServices::Current();
  Fill(services.Screens.EndGameRewardUIControlIsShow, [] { return EndGameRewardUIControl::IsShowing(); });
  Fill(services.EndGameRewardUIControl.OnClickLobby, [] { EndGameRewardUIControl::OnBackKey(); });
  Fill(services.EndGameStarUIControl.IsShow, [] { return EndGameStarUIControl::IsShowing(); });
  Fill(services.EndGameStarUIControl.OnContinue, [] {
    OnStarScreen([](EndGameStarUIControl& panel) { panel.OnContinue(); });
  });
}
