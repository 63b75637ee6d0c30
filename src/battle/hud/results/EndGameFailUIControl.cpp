/*
 * Runs the screen shown after a defeat and the ways out of it. ShowPanel fetches the panel, and
 * OnEnable starts CoShow, which sets the buttons from the stage row and the revives used and then
 * pauses the game. Restart and lobby go through Leave, a suggestion through OnClickHelp; both call
 * the close callback, ask for the scene change and resume the game, and they share m_Leaving so
 * that only the first click counts. SetFailbackUI queues the screens the lobby reopens afterwards.
 */
#include "battle/hud/results/EndGameFailUIControl.h"

#include "app/GameControl.h"
#include "battle/hud/ReviveUIControl.h"
#include "battle/hud/results/FirstFailGameControl.h"
#include "battle/model/StageMissionControl.h"
#include "battle/scene/BattleSceneServices.h"
#include "battle/scene/BattleStageControl.h"
#include "battle/scene/LevelDesignControl.h"
#include "battle/stage/LoadLevelInfo.h"
#include "battle/stage/StageControl.h"
#include "engine/core/Log.h"
#include "foundation/audio/SoundControl.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/core/TextSource.h"
#include "foundation/ui/MessageBoxControl.h"
#include "lobby/navigation/LobbyToolBar.h"
#include "sdk/AnalysisEventManager.h"
#include "tables/catalogue/SceneStaticData.h"

#include <memory>
#include <utility>

namespace {

std::shared_ptr<LoadLevelInfo> CurrentLevelInfo() {
  StageControl* stage = StageControl::Current();
  return stage ? stage->CurrentLevelInfo : nullptr;
}

bool Contains(std::string_view inText, std::string_view inPart) { return inText.find(inPart) != std::string_view::npos; }

// A re-opener through a screen that may not be built: without it the
// re-opener finishes at once.
template <class Open>
LobbyToolBar::ReOpener ReOpen(std::string_view inName, Open inOpen) {
  // The name is copied into a string because the re-opener runs after the scene change, when the
  // text behind the view may be gone. An opener that returns false has not taken inDone, so it is
  // called here.
  return [name = std::string(inName), open = std::move(inOpen)](std::function<void()> inDone) {
    if (!open(inDone)) {
      BattleSceneServices::Absent(name);
      if (inDone) inDone();
    }
  };
}

}  // namespace

void EndGameFailUIControl::ShowPanel(std::function<void()> inCloseCallback) {
  UIPanel::ShowPanel([callback = std::move(inCloseCallback)](EndGameFailUIControl* panel) {
    if (!panel) return;
    panel->CloseCallback = callback;
    // A panel that was left once still has the flag set; without this reset its buttons would do
    // nothing at the next defeat.
    panel->m_Leaving = false;
    panel->gameObject()->SetActive(true);
    ShowFirstFailGameWhenDue();
  });
  // This part does not depend on the panel callback, so the refresh and the lose event go out even
  // when no panel arrives.
  if (Services.RefreshTriggerList)
    Services.RefreshTriggerList("", "FailStage", "");
  else
    BattleSceneServices::Absent("CustomStoreManager.RefreshTriggerList");
  const std::shared_ptr<LoadLevelInfo> info = CurrentLevelInfo();
  AnalysisEventManager::GameLoseEvent(info ? info->SceneStaticID : std::string());
}

void EndGameFailUIControl::ShowFirstFailGameWhenDue() {
  if (FirstFailGameControl::IsDue()) FirstFailGameControl::ShowPanel(nullptr);
}

void EndGameFailUIControl::Hide() {
  CanvasControl* canvas = Canvas();
  if (!canvas || !canvas->ContainPanel(Name)) return;
  canvas->GetPanelAsync<EndGameFailUIControl>(std::string(Name), false, [](EndGameFailUIControl* panel) {
    if (panel) panel->ClosePanel();
  });
}

void EndGameFailUIControl::OnEnable() {
  if (SoundControl* sound = SoundControl::Instance()) sound->PlayBGM(FailSound);
  // Hidden until CoShow has read the stage, so its early exit leaves no revive on offer.
  EngineHelper::SetActivity(ReviveButton.get(), false);
  StartCoroutine(CoShow());
}

engine::Task EndGameFailUIControl::CoShow() {
  const std::shared_ptr<LoadLevelInfo> info = CurrentLevelInfo();
  const SceneStaticData* row = info ? info->StaticData() : nullptr;
  const BattleStageControl* battle = BattleStageControl::Instance();
  const std::shared_ptr<StageMissionControl> statistics = battle ? battle->StageMissionControl : nullptr;
  if (!row || !statistics) {
    engine::Log::Warning("[EndGameFailUIControl] no stage or battle statistics to show");
    co_return;
  }
  // With a ReviveCount of 2 the button can show after 0 or 1 used revives and is gone at 2.
  EngineHelper::SetActivity(ReviveButton.get(), row->CanRevive() && statistics->Revive < row->ReviveCount);
  EngineHelper::SetActivity(ReStartButton.get(), row->CanReStart);
  co_yield engine::WaitForSeconds{kPauseDelay};
  GameControl::PauseGame();
  if (Services.ProcessNetContinueAutoMatch)
    Services.ProcessNetContinueAutoMatch();
  else
    BattleSceneServices::Absent("AutoMatchControl.ProcessNetContinueAutoMatch");
}

void EndGameFailUIControl::OnClickRevive() {
  const std::shared_ptr<LoadLevelInfo> info = CurrentLevelInfo();
  const SceneStaticData* row = info ? info->StaticData() : nullptr;
  const BattleStageControl* battle = BattleStageControl::Instance();
  // Missing statistics count as 0 used, so the message box appears only for a missing row or a
  // spent allowance.
  const int used = battle && battle->StageMissionControl ? battle->StageMissionControl->Revive : 0;
  if (row && used < row->ReviveCount) {
    ReviveUIControl::ShowPanel();
    return;
  }
  MessageBoxControl::ShowMessage(TextSource::Get("UI_MsgBox_Msg"), TextSource::Get("UI_Revive_NoCount"), {}, false,
                                 false);
}

std::string EndGameFailUIControl::FunctionKey() {
  const std::shared_ptr<LoadLevelInfo> info = CurrentLevelInfo();
  const SceneStaticData* row = info ? info->StaticData() : nullptr;
  // Stage R in a normal battle gives "NextStage-R". An empty key is still handed to the lobby by
  // Leave.
  if (!row || !row->IsNormalBattle()) return {};
  return "NextStage-" + info->SceneStaticID;
}

void EndGameFailUIControl::Leave(bool inRestart) {
  if (m_Leaving) return;
  m_Leaving = true;
  const BattleStageControl* battle = BattleStageControl::Instance();
  if (battle && battle->LevelDesignControl) battle->LevelDesignControl->Close();
  if (CloseCallback) CloseCallback();
  const std::string key = FunctionKey();
  engine::Log::Infof("[EndGameFailUIControl] {}: key '{}'", inRestart ? "restart" : "lobby", key);
  if (StageControl* stage = StageControl::Current()) {
    if (inRestart)
      stage->ReloadNowScene(key);
    else
      stage->BackLobbyScene(key, false);
  }
  // CoShow may have stopped the clock; without this the next scene could start paused.
  GameControl::ResumeGame();
  ClosePanel();
}

void EndGameFailUIControl::OnClickHelp(std::string_view inHelp) {
  if (m_Leaving) return;
  m_Leaving = true;
  if (CloseCallback) CloseCallback();
  // Queued before the scene change is asked for, so the list is ready when the lobby replays it.
  SetFailbackUI(inHelp);
  engine::Log::Infof("[EndGameFailUIControl] help '{}'", inHelp);
  if (StageControl* stage = StageControl::Current()) stage->BackLobbyScene(std::string(inHelp), false);
  GameControl::ResumeGame();
}

void EndGameFailUIControl::SetFailbackUI(std::string_view inHelp) {
  std::vector<LobbyToolBar::ReOpener>& actions = LobbyToolBar::SaveLoadActions();
  // Cleared even when the text matches no branch, so re-openers from an earlier visit do not come
  // back.
  actions.clear();
  // The first match wins, so the order counts: "StoreRuneHelp" contains both Store and Rune and
  // opens only the store.
  if (Contains(inHelp, "Equip")) {
    actions.push_back(ReOpen("RoleSelectUIControl.ShowPanel", [](const std::function<void()>& inDone) {
      // Services is static and not captured, so the hook is looked up at replay time, not when the
      // button is pressed.
      if (!Services.RoleSelectShowPanel) return false;
      Services.RoleSelectShowPanel(inDone);
      return true;
    }));
  } else if (Contains(inHelp, "Store")) {
    actions.push_back(ReOpen("NewStoreUIControl.ShowPanel", [](const std::function<void()>& inDone) {
      if (!Services.NewStoreShowPanel) return false;
      Services.NewStoreShowPanel(inDone);
      return true;
    }));
  } else if (Contains(inHelp, "Rune")) {
    // This suggestion queues two screens, the activity panel first and the stage list after it.
    actions.push_back(ReOpen("ActivityPanel.ShowPanel", [](const std::function<void()>& inDone) {
      if (!Services.ActivityShowPanel) return false;
      Services.ActivityShowPanel(true, inDone);
      return true;
    }));
    // Taken now: the lobby replays after the scene change.
    const std::vector<std::string> coop = Services.MutiPVEActivitys ? Services.MutiPVEActivitys() : std::vector<std::string>();
    // Of C7 and C8 only C7 is used; the re-opener keeps its own copy.
    const std::string first = coop.empty() ? std::string() : coop.front();
    actions.push_back(ReOpen("DayActivityPanel.ShowPanel", [first](const std::function<void()>& inDone) {
      // No co-op activity running: nothing to open, and the replay goes on.
      if (first.empty() || !Services.DayActivityShowPanel) return false;
      Services.DayActivityShowPanel(first, inDone);
      return true;
    }));
  }
}
