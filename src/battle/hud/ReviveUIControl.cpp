/*
 * Fills and runs the paid revive prompt from the level's scene row, the mission's count of used
 * revives and the account's gold, and pauses play while the player chooses. A revive goes to the
 * server through StageManager and, once accepted, resumes the clock, starts the battle's revive
 * and closes the prompt. Declining, or dismissing the message about too little gold, ends in
 * ShowFailUI instead. The answers arrive later, so their callbacks hold a Ref to the panel and
 * check it before use.
 */
#include "battle/hud/ReviveUIControl.h"

#include "app/GameControl.h"
#include "battle/hud/results/EndGameFailUIControl.h"
#include "battle/model/StageMissionControl.h"
#include "battle/scene/BattleStageControl.h"
#include "battle/scene/LevelDesignControl.h"
#include "battle/stage/LoadLevelInfo.h"
#include "battle/stage/StageControl.h"
#include "battle/stage/StageManager.h"
#include "engine/core/Log.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/core/StringFormat.h"
#include "foundation/core/TextSource.h"
#include "foundation/ui/MessageBoxControl.h"
#include "net/ConnectionUI.h"
#include "startup/model/AccountData.h"
#include "tables/catalogue/SceneStaticData.h"

#include <memory>
#include <string>

namespace {

std::shared_ptr<LoadLevelInfo> CurrentLevelInfo() {
  StageControl* stage = StageControl::Current();
  return stage ? stage->CurrentLevelInfo : nullptr;
}

int UsedRevives() {
  const BattleStageControl* battle = BattleStageControl::Instance();
  return battle && battle->StageMissionControl ? battle->StageMissionControl->Revive : 0;
}

int AccountGold() {
  if (GameControl::IsNotInit_ForBot()) return 0;
  const AccountData* account = GameControl::Instance()->AccountData();
  return account && account->Info ? account->Info->Gold() : 0;
}

}  // namespace

void ReviveUIControl::ShowPanel() {
  // Counted at the request, so a prompt that closes itself in Show() still counts.
  ++s_ShowCount;
  UIPanel::ShowPanel([](ReviveUIControl* panel) {
    if (panel) panel->Show();
  });
}

void ReviveUIControl::Show() {
  const std::shared_ptr<LoadLevelInfo> info = CurrentLevelInfo();
  const SceneStaticData* row = info ? info->StaticData() : nullptr;
  // A level without revives closes the prompt before the clock is paused.
  if (!row || !row->CanRevive()) {
    ClosePanel();
    return;
  }
  m_Requesting = false;
  // With 3 revives allowed and 1 used, the text shows 2.
  EngineHelper::SetTextValue(CanReviveCount.get(),
                             StringFormat::Format(TextSource::Get("UI_Revive_Remain"), row->ReviveCount - UsedRevives()));
  EngineHelper::SetTextValue(NowGold.get(), std::to_string(AccountGold()));
  EngineHelper::SetTextValue(ReviveCost.get(), StringFormat::Format(TextSource::Get("UI_Revive_Cost"), row->ReviveCost));
  GameControl::PauseGame();
}

void ReviveUIControl::OnRevive() {
  // A second tap while the server has not answered would send another revive.
  if (m_Requesting) return;
  const std::shared_ptr<LoadLevelInfo> info = CurrentLevelInfo();
  const SceneStaticData* row = info ? info->StaticData() : nullptr;
  if (!row) return;
  // Gold equal to the price is enough. With less, whatever answer the message box gives leads to
  // giving up.
  if (AccountGold() < row->ReviveCost) {
    MessageBoxControl::ShowMessage(
        TextSource::Get("UI_MsgBox_Msg"), TextSource::Get("UI_MsgBox_GoldNotEnough"),
        [self = engine::Ref<ReviveUIControl>(this)](MessageBoxResult) {
          if (self) self->ShowFailUI();
        },
        false, false);
    return;
  }
  GameControl* game = GameControl::Existing();
  StageManager* manager = game && game->AccountManager ? game->StageManager() : nullptr;
  if (!manager) return;
  // Set after the early returns, so none of them can leave the button locked.
  m_Requesting = true;
  ConnectionUI::Show();
  manager->Revive(info->SceneStaticID, [self = engine::Ref<ReviveUIControl>(this)](const WWWError* inError) {
    // Hidden before the panel is checked, so the connection display goes away even if the prompt
    // is already gone.
    ConnectionUI::Hide();
    if (!self) return;
    self->m_Requesting = false;
    if (inError) {
      // The prompt stays, paused: the player may try again or give up.
      engine::Log::Warningf("[ReviveUIControl] revive refused: {}", inError->Message);
      return;
    }
    GameControl::ResumeGame();
    BattleStageControl::StartRevive();
    self->ClosePanel();
    if (EndGameFailUIControl::IsShow()) EndGameFailUIControl::Hide();
  });
}

void ReviveUIControl::OnClose() {
  MessageBoxControl::CheckMessage(TextSource::Get("UI_MsgBox_Confirm"), TextSource::Get("UI_MsgBox_NoRevive"),
                                  [self = engine::Ref<ReviveUIControl>(this)](MessageBoxResult inResult) {
                                    if (self && inResult == MessageBoxResult::Yes) self->ShowFailUI();
                                  });
}

void ReviveUIControl::ShowFailUI() {
  ClosePanel();
  const BattleStageControl* battle = BattleStageControl::Instance();
  if (battle && battle->LevelDesignControl) battle->LevelDesignControl->OnPlayerDead();
}
