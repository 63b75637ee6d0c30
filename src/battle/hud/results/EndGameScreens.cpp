/*
 * Connects the end-of-stage screens to the hooks through which they are opened and queried.
 * Install registers the component types and button handlers first, then puts small lambdas into
 * the hook tables of the level policy, the defeat screen, the reward screen and the application
 * services. A call through a slot ends in a static function of a screen, such as ShowPanel or a
 * visibility query. Two back-key slots need the live screen object instead and go through
 * OnScreen, which looks the panel up in its canvas.
 */
#include "battle/hud/results/EndGameScreens.h"
#include "foundation/core/HookFill.h"

#include "app/AppServices.h"
#include "battle/hud/ReviveUIControl.h"
#include "battle/hud/results/ContinueFightPanel.h"
#include "battle/hud/results/EndGameFailUIControl.h"
#include "battle/hud/results/EndGameRewardRoleExpObject.h"
#include "battle/hud/results/EndGameRewardUIControl.h"
#include "battle/hud/results/EndGameStarUIControl.h"
#include "battle/hud/results/FirstFailGameControl.h"
#include "battle/hud/results/StoryEndGameUIControl.h"
#include "battle/scene/LevelDesignPolicy.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/UIEvent.h"
#include "hero/screens/RoleSettingItem.h"
#include "store/screens/NewStoreUIControl.h"

#include <functional>
#include <string>
#include <utility>

namespace {

using hooks::Fill;

// Runs on the screen the registry holds; loads nothing.
template <class Screen, class F>
void OnScreen(F&& inAction) {
  CanvasControl* canvas = Screen::Canvas();
  // GetPanelAsync can also load a panel, which is how the star screen preloads the reward screen,
  // so membership is tested first. Without a canvas or a held panel the action is dropped
  // silently.
  if (!canvas || !canvas->ContainPanel(Screen::Name)) return;
  canvas->template GetPanelAsync<Screen>(std::string(Screen::Name), false, [&inAction](Screen* panel) {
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
  // This goes through the class's own RegisterTypes, so what gets registered for it is decided
  // there and not in this list.
  RoleSettingUIControl::RegisterTypes();
  ComponentRegistry::Register<StoryEndGameUIControl>();
  ComponentRegistry::Register<ContinueFightPanel>();
  ComponentRegistry::Register<EndGameFailUIControl>();
  ComponentRegistry::Register<ReviveUIControl>();
  ComponentRegistry::Register<FirstFailGameControl>();
  // The quoted names are the keys the handlers are filed under: renaming a method leaves its key
  // valid, but changing a key cuts off any template that uses it. Keys such as OnOK and
  // OnClickLobby may recur because each registration also names its screen class.
  UIHandlers::Register<EndGameStarUIControl>("OnContinue", &EndGameStarUIControl::OnContinue);
  UIHandlers::Register<EndGameRewardUIControl>("OnClickNext", &EndGameRewardUIControl::OnClickNext);
  UIHandlers::Register<EndGameRewardUIControl>("OnClickReStart", &EndGameRewardUIControl::OnClickReStart);
  UIHandlers::Register<EndGameRewardUIControl>("OnClickLobby", &EndGameRewardUIControl::OnClickLobby);
  UIHandlers::Register<StoryEndGameUIControl>("OnNext", &StoryEndGameUIControl::OnNext);
  UIHandlers::Register<StoryEndGameUIControl>("OnLobby", &StoryEndGameUIControl::OnLobby);
  UIHandlers::Register<ContinueFightPanel>("OnOK", &ContinueFightPanel::OnOK);
  UIHandlers::Register<ContinueFightPanel>("OnCancel", &ContinueFightPanel::OnCancel);
  UIHandlers::Register<EndGameFailUIControl>("OnClickRevive", &EndGameFailUIControl::OnClickRevive);
  UIHandlers::Register<EndGameFailUIControl>("OnClickReStart", &EndGameFailUIControl::OnClickReStart);
  UIHandlers::Register<EndGameFailUIControl>("OnClickLobby", &EndGameFailUIControl::OnClickLobby);
  UIHandlers::Register<EndGameFailUIControl>("OnClickHelp", &EndGameFailUIControl::OnClickHelp);
  UIHandlers::Register<ReviveUIControl>("OnRevive", &ReviveUIControl::OnRevive);
  UIHandlers::Register<ReviveUIControl>("OnClose", &ReviveUIControl::OnClose);
  UIHandlers::Register<FirstFailGameControl>("OnOK", &FirstFailGameControl::OnOK);
}

void EndGameScreens::Install() {
  RegisterTypes();
  // Held by reference because the lambdas must land in the shared static table; filling a copy
  // would have no effect after Install returns.
  LevelDesignPolicy::Hooks& policy = LevelDesignPolicy::Services;
  Fill(policy.EndGameRewardShowPanel, [] { EndGameRewardUIControl::ShowPanel(); });
  Fill(EndGameFailUIControl::Services.NewStoreShowPanel, [](std::function<void()> inDone) {
    // Adapts two callback shapes: the store passes a panel pointer, the slot's callback takes no
    // argument. The test below is needed because calling an empty std::function throws
    // std::bad_function_call.
    NewStoreUIControl::ShowPanel([inDone](NewStoreUIControl*) {
      if (inDone) inDone();
    });
  });
  Fill(policy.EndGameStarShowPanel, [] { EndGameStarUIControl::ShowPanel(); });
  Fill(policy.EndGameFailShowPanel, [] { EndGameFailUIControl::ShowPanel(); });
  Fill(policy.StoryEndShowPanel, [](bool isBattleStory, bool singleButton, std::function<void(bool)> callback) {
    StoryEndGameUIControl::ShowPanel(isBattleStory, singleButton, std::move(callback));
  });
  Fill(EndGameRewardUIControl::Services.ContinueFightShowPanel,
       [](std::function<void(bool)> callback) { ContinueFightPanel::ShowPanel(std::move(callback)); });

  // The back key asks what is on screen: the star screen loads the reward
  // screen hidden at its start, and a registry test would leave the battle
  // through the hidden reward screen without the clear being reported.
  AppServices& services = AppServices::Current();
  Fill(services.Screens.EndGameRewardUIControlIsShow, [] { return EndGameRewardUIControl::IsShowing(); });
  // The slot carries the lobby button's name but runs the static OnBackKey, not the OnClickLobby
  // handler registered for the button.
  Fill(services.EndGameRewardUIControl.OnClickLobby, [] { EndGameRewardUIControl::OnBackKey(); });
  Fill(services.EndGameStarUIControl.IsShow, [] { return EndGameStarUIControl::IsShowing(); });
  // Runs the same method as the on-screen button, so the key and the button leave the star screen
  // by one path.
  Fill(services.EndGameStarUIControl.OnContinue, [] {
    OnScreen<EndGameStarUIControl>([](EndGameStarUIControl& panel) { panel.OnContinue(); });
  });
  Fill(services.StoryEndGameUIControl.IsShow, [] { return StoryEndGameUIControl::IsShow(); });
  Fill(services.StoryEndGameUIControl.OnLobby, [] {
    OnScreen<StoryEndGameUIControl>([](StoryEndGameUIControl& panel) { panel.OnLobby(); });
  });
}
