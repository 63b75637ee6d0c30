/*
 * Keeps in static storage what the two result windows and the versus intro were given, the close
 * callbacks among it. Opening a duel result, or receiving a king result, can offer another fight;
 * accepting sets the mode's continue flag and runs that window's Close. Close clears the window's
 * state and then hands control back through the stored callback.
 */
#include "online/pvp/PVPResultScreens.h"

#include "app/GameControl.h"
#include "battle/hud/results/ContinueFightPanel.h"
#include "battle/stage/LoadLevelInfo.h"
#include "battle/stage/StageControl.h"
#include "battle/stage/StageManager.h"
#include "engine/core/Log.h"
#include "net/GameNetworkHelper.h"
#include "net/WWWManager.h"
#include "online/MatchRoomManager.h"
#include "online/PVP1V1Manager.h"
#include "online/pvp/PVP1V1Panel.h"
#include "online/pvp/PVPEntryItems.h"
#include "online/pvp/PVPKingPanel.h"

#include <algorithm>
#include <map>
#include <utility>

namespace {

// What each window runs when the player leaves it.
std::function<void()>& KingClose() {
  static std::function<void()> close;
  return close;
}
std::function<void()>& DuelClose() {
  static std::function<void()> close;
  return close;
}

// The next fight is offered when the stage was entered for continuous
// fighting and a ticket is left; yes marks the mode's window to match again
// when the lobby reopens it, and leaves the result.
void OfferFightOn(std::string_view inTicket, bool& outContinueFight, void (*inExit)()) {
  // Instance is reached only when IsNotInit_ForBot is false.
  StageControl* stages = GameControl::IsNotInit_ForBot() ? nullptr : GameControl::Instance()->StageControl.get();
  if (!stages || !stages->CurrentLevelInfo || !stages->CurrentLevelInfo->IsContinuousFight) return;
  if (pvp_entry::HeldCount(inTicket) < 1) return;
  // The answer may come after this function has returned, so the flag is held by address and must
  // outlive the popup; both callers pass static members.
  bool* flag = &outContinueFight;
  ContinueFightPanel::ShowPanel([flag, inExit](bool isGoOn) {
    if (!isGoOn) return;
    *flag = true;
    inExit();
  });
}

}  // namespace

void KingResultPanel::ShowPanel(PVPBattlePolicy* inPolicy, std::function<void()> inCloseCallback) {
  engine::Log::Info("[KingResultPanel] shown");
  s_Policy = inPolicy;
  KingClose() = std::move(inCloseCallback);
  s_ScoreUpdates = 0;
  s_Result.reset();
}

void KingResultPanel::OnScoreUpdate() {
  if (IsShow()) ++s_ScoreUpdates;
}

void KingResultPanel::ProcessKingResult(const KingResult& inResult) {
  // Returns before anything is stored, so a session error leaves s_Result as it was, applies no
  // stage result and offers no fight.
  if (inResult.Error == WWWManager::SessionError) {
    GameNetworkHelper::OnSessionError();
    return;
  }
  s_Result = inResult;
  engine::Log::Infof("[KingResultPanel] gained score {}", inResult.RealScore);
  GameControl* game = GameControl::Existing();
  StageManager* stage = game && game->AccountManager ? game->StageManager() : nullptr;
  // Before the offer, so that tickets are counted after the stage result was applied.
  if (stage && inResult.ResultData) stage->ProcessEndSceneResult(&*inResult.ResultData, {}, true);
  OfferFightOn(::MatchRoomManager::KingEnterItemID, PVPKingPanel::IsContinueFight, &KingResultPanel::Close);
}

void KingResultPanel::Close() {
  // Moved out first because Reset empties the slot. Running it last lets the callback find the
  // window closed and open it again without the new state being wiped; a second Close finds no
  // callback.
  std::function<void()> close = std::move(KingClose());
  Reset();
  if (close) close();
}

void KingResultPanel::Reset() {
  s_Policy = nullptr;
  KingClose() = nullptr;
  s_ScoreUpdates = 0;
  s_Result.reset();
}

void PVP1V1StartPanel::ShowPanel(std::function<void(PVP1V1StartPanel*)> inCallback) {
  s_Shown = true;
  s_Calls.emplace_back("show");
  if (inCallback) inCallback(nullptr);
}

void PVP1V1StartPanel::HidePanel() {
  s_Calls.emplace_back("hide");
  s_Shown = false;
}

// Only recorded: s_Shown stays true until HidePanel or Reset.
void PVP1V1StartPanel::Close() { s_Calls.emplace_back("close"); }

void PVP1V1StartPanel::Reset() {
  s_Shown = false;
  s_Calls.clear();
}

void PVP1V1ResultPanel::ShowPanel(const PVP1V1Result& inResult, std::function<void()> inCloseCallback) {
  engine::Log::Infof("[PVP1V1ResultPanel] shown: win {}, score {} (+{})", inResult.IsWin, inResult.NowScore,
                     inResult.AddScore);
  // A copy, so dropping the empty items leaves the caller's list whole: counts 2, 0, 1 become 2, 1
  // here only.
  s_Result = inResult;
  // Items the room gave none of are not listed.
  if (s_Result->ResultData) std::erase_if(s_Result->ResultData->ItemList, [](const ItemData& inItem) { return inItem.Count == 0; });
  // Stored before the offer, since a yes runs Close, which takes this callback.
  DuelClose() = std::move(inCloseCallback);
  OfferFightOn(::PVP1V1Manager::EnterItemID, PVP1V1Panel::IsContinueFight, &PVP1V1ResultPanel::Close);
}

void PVP1V1ResultPanel::Close() {
  std::function<void()> close = std::move(DuelClose());
  Reset();
  if (close) close();
}

void PVP1V1ResultPanel::Reset() {
  s_Result.reset();
  DuelClose() = nullptr;
}
