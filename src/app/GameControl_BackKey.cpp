#include "app/GameControl.h"

#include "app/AppServices.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Vibration.h"
#include "engine/runtime/Time.h"
#include "foundation/core/TextSource.h"
#include "foundation/ui/MessageBoxControl.h"

#include <string_view>

namespace {

AppServices& Services() { return AppServices::Current(); }

bool Query(const std::function<bool()>& hook) { return hook && hook(); }

void Run(const std::function<void()>& hook) {
  if (hook) hook();
}

std::string_view StateName(GameControl::GameState state) {
  switch (state) {
    case GameControl::GameState::NoneState: return "NoneState";
    case GameControl::GameState::LoginState: return "LoginState";
    case GameControl::GameState::LobbyState: return "LobbyState";
    case GameControl::GameState::BattleState: return "BattleState";
  }
  return "?";
}

void ShowBattleSettings() {
  if (auto& show = Services().SettingsUIControl.ShowSettingPanel) show(true);
}

// The battle's back key closes the topmost thing that can be closed; only
// when nothing is open does it pause (or, where the level says so, ask to
// leave).
void ProcessBattleBack() {
  AppServices& services = Services();
  // A tutorial step waits for one exact tap; nothing may close under it.
  if (Query(services.TeachingControl.IsInTeaching)) return;
  if (MessageBoxControl::IsShow()) {
    MessageBoxControl::DestroyAllBox();
    return;
  }
  if (Query(services.ExtraRewardUIControl.IsShow)) {
    Run(services.ExtraRewardUIControl.HidePanel);
    return;
  }
  if (Query(services.Screens.EndGameRewardUIControlIsShow)) {
    Run(services.EndGameRewardUIControl.OnClickLobby);
    return;
  }
  if (Query(services.EndGameStarUIControl.IsShow)) {
    Run(services.EndGameStarUIControl.OnContinue);
    return;
  }
  if (Query(services.StoryEndGameUIControl.IsShow)) {
    Run(services.StoryEndGameUIControl.OnLobby);
    return;
  }
  // While the HUD offers no pause, the back key may not stop the battle
  // either.
  if (!Query(services.BattleStageControl.PauseButtonActive)) return;
  if (Query(services.BattleStageControl.BattlePauseToExit)) {
    if (auto& ask = services.StageControl.ProcessAskBackLobby) ask("");
    return;
  }
  if (Query(services.Screens.SettingsUIControlIsShow)) {
    Run(services.SettingsUIControl.HidePanel);
    return;
  }
  ShowBattleSettings();
}

}  // namespace

void GameControl::ProcessBackspace() {
  engine::Log::Infof("[GameControl] back key in {}", StateName(_CurrentGameState));
  switch (_CurrentGameState) {
    case GameState::LoginState: {
      if (MessageBoxControl::IsShow()) {
        MessageBoxControl::DestroyAllBox();
        return;
      }
      auto& bulletin = Services().LoginBulletinUIControl;
      if (Query(bulletin.IsShow)) {
        Run(bulletin.HidePanel);
        return;
      }
      ProcessBackQuitGame();
      return;
    }
    case GameState::LobbyState: {
      // No tool bar yet: the lobby is still being built and has nothing to
      // close.
      if (!Query(Services().Screens.LobbyToolBarExists)) return;
      if (auto& chain = Services().LobbyToolBar.ProcessOnBackEvent)
        chain();
      else
        ProcessBackQuitGame();
      return;
    }
    case GameState::BattleState: ProcessBattleBack(); return;
    case GameState::NoneState: return;
  }
}

void GameControl::ProcessBackQuitGame() {
  if (!IsQuitQuestionOpen()) {
    QuitGame();
    return;
  }
  QuitGameMsgBox->OnNOButtonClick();
}

void GameControl::QuitGame() {
  if (Query(Services().TaskelSDKControl.TaskelQuitGame)) return;
  if (IsQuitQuestionOpen()) return;

  // A game that was already paused (the battle's settings panel) or slowed
  // must come back the same way when the player stays.
  timeScaleBeforeQuit_ = engine::Time::timeScale();
  if (timeScaleBeforeQuit_ != 0) engine::Time::SetTimeScale(0);
  IsQuitGame = true;
  QuitGameMsgBox = MessageBoxControl::CheckMessage(
      TextSource::Get("UI_MsgBox_Msg"), TextSource::Get("UI_MsgBox_ExitGame"),
      [self = engine::Ref<GameControl>(this)](MessageBoxControl::eMessageBoxResult result) {
        if (self) self->OnQuitGameAnswer(result == MessageBoxControl::eMessageBoxResult::Yes);
      },
      false);
  // Without a box nobody can answer, and the game would stay frozen.
  if (!QuitGameMsgBox) OnQuitGameAnswer(false);
}

bool GameControl::IsQuitQuestionOpen() {
  if (!IsQuitGame) return false;
  if (QuitGameMsgBox && QuitGameMsgBox->IsOpen()) return true;
  OnQuitGameAnswer(false);
  return false;
}

void GameControl::OnQuitGameAnswer(bool quit) {
  IsQuitGame = false;
  QuitGameMsgBox.reset();
  if (quit) {
    DirectQuitGame();
    return;
  }
  // A screen that set the clock while the question was open keeps its
  // setting.
  if (engine::Time::timeScale() == 0) engine::Time::SetTimeScale(timeScaleBeforeQuit_);
}

void GameControl::DirectQuitGame() {
  engine::Log::Info("[GameControl] quit");
  engine::Application::Quit(0);
}

void GameControl::PauseGame() { engine::Time::SetTimeScale(0); }
void GameControl::ResumeGame() { engine::Time::SetTimeScale(1); }
bool GameControl::IsPauseGame() { return engine::Time::timeScale() == 0; }

void GameControl::OnApplicationPause(bool paused) {
  if (auto& analytics = Services().AnalysisEventManager.OnApplicationPause) analytics(paused);
  // Back from the background the player finds the battle stopped, not lost.
  if (_CurrentGameState == GameState::BattleState && Query(Services().BattleStageControl.PauseButtonActive))
    ShowBattleSettings();
}

void GameControl::Vibrate(int frequency) { StartCoroutine(CoVibrate(frequency)); }

engine::Task GameControl::CoVibrate(int frequency) {
  for (int count = 0; count < frequency; ++count) {
    engine::Vibration::Vibrate();
    co_yield engine::WaitForSeconds{0.5f};
  }
}
