#include "app/headless/HeadlessPlayer.h"
#include "app/headless/HeadlessPlayerShown.h"
#include "app/headless/HeadlessPlayerTiles.h"

#include "app/GameControl.h"
#include "battle/scene/BattleStageControl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scenes/SceneManager.h"
#include "engine/ui/Text.h"
#include "events/model/ActivityStaticData.h"
#include "events/screens/activities/ActivityPanel.h"
#include "items/ItemManager.h"
#include "items/screens/drops/ExtraRewardUIControl.h"
#include "lobby/main/LobbyMainUIControl.h"
#include "lobby/navigation/LobbyToolBar.h"
#include "online/AIPVPManager.h"
#include "online/screens/aipvp/AIPVPPanel.h"
#include "online/screens/aipvp/AIPVPResultPanel.h"
#include "online/screens/aipvp/SetOrderPanel.h"
#include "online/screens/pvp/PVP1V1Panel.h"
#include "online/screens/rankings/RankItemUI.h"
#include "online/screens/rooms/ActivityUIControl.h"
#include "startup/AccountManager.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>

using headless_player::FirstShown;
using headless_player::IsShown;
using headless_player::Text;
using headless_player::ShownLobby;
using headless_player::ShownActivityList;
using headless_player::ShownActivityTile;

namespace {

// Frames a window or an answer may take, and the replay to reach its
// result window.
constexpr int kAnswerFrames = 600;
constexpr int kReplayFrames = 5400;

::AIPVPManager* Manager() {
  const GameControl* game = GameControl::Existing();
  return game && game->AccountManager ? game->AccountManager->AIPVPManager.get() : nullptr;
}

std::string OrderText(const AIPVP::AIPVPOrder& inOrder) {
  return fmt::format("[{}]", fmt::join(inOrder.Order, ", "));
}

}  // namespace

void HeadlessPlayer::AIBattle(int frame) {
  if (AIBattleDone() || AIBattleFailed()) return;
  if (!LobbyStepsDone() || !StoreDone() || !ExpeditionDone() || !LobbyButtonsDone() || GameControl::IsNotInit_ForBot())
    return;
  const std::string scene = engine::SceneManager::GetActiveScene().name();
  auto fail = [&](const std::string& why) {
    engine::Log::Error("[Player] " + why);
    aiBattleStep_ = AIBattleStep::Failed;
  };
  auto late = [&](int inFrames) { return frame - aiBattleSince_ > inFrames; };
  switch (aiBattleStep_) {
    case AIBattleStep::NotYet: {
      LobbyMainUIControl* lobby = ShownLobby();
      if (!lobby) return;
      Visit(lobby, frame, [&] {
        if (!Tap(lobby, "OnNetRoomPanel", "presses the lobby's online activity button"))
          return fail("finds no online activity button on the lobby");
        aiBattleSince_ = frame;
        aiBattleStep_ = AIBattleStep::List;
      });
      return;
    }
    case AIBattleStep::List: {
      // The duel window carries the way in: both modes spend the same ticket.
      ActivityPanel* list = ShownActivityList(true);
      const ActivityStaticData* row = ActivityStaticData::PVP1V1ActivityStaticData.get();
      ActivityUIControl* tile = list && row ? ShownActivityTile(*list, row->ID, frame - aiBattleSince_ == 1) : nullptr;
      if (!tile) {
        if (late(kAnswerFrames)) fail("the online activity list did not show the duel's tile");
        return;
      }
      Visit(tile, frame, [&] {
        if (!Tap(tile, "OnEnterActivity", "presses the duel's activity tile " + row->ID + " '" + row->NameText() + "'"))
          return fail("the duel's tile has no button");
        aiBattleSince_ = frame;
        aiBattleStep_ = AIBattleStep::Duel;
      });
      return;
    }
    case AIBattleStep::Duel: {
      PVP1V1Panel* duel = FirstShown<PVP1V1Panel>();
      if (!duel || !ButtonFor(duel, "OnShowAIPVP")) {
        if (late(kAnswerFrames)) fail("the duel window did not show its AI battle button");
        return;
      }
      Visit(duel, frame, [&] {
        if (!Tap(duel, "OnShowAIPVP", "opens the AI battle window with the duel window's AI battle button"))
          return fail("cannot press the duel window's AI battle button");
        aiBattleSince_ = frame;
        aiBattleStep_ = AIBattleStep::Window;
      });
      return;
    }
    case AIBattleStep::Window: {
      AIPVP::AIPVPWindow* window = FirstShown<AIPVP::AIPVPWindow>();
      AIPVP::AIPVPPanel* panel = window ? window->AIPVPPanel.get() : nullptr;
      const ::AIPVPManager* manager = Manager();
      // The first opponent still offered, as the rows list them.
      ::RankItemUI* row = nullptr;
      const AccountInfo* opponent = nullptr;
      if (panel && manager && manager->AIPVPEnemyInfo && AIPVP::AIPVPPanel::LastOrder) {
        for (const engine::Ref<::RankItemUI>& candidate : panel->RankItems) {
          const AccountInfo* shown = panel->RowAccount(candidate.get());
          if (!shown || !candidate->gameObject()->activeInHierarchy()) continue;
          const auto& offered = manager->AIPVPEnemyInfo->Enemys;
          if (std::none_of(offered.begin(), offered.end(), [&](const AccountInfo& e) { return e.ID() == shown->ID(); }))
            continue;
          row = candidate.get();
          opponent = shown;
          break;
        }
      }
      if (!row) {
        if (late(kAnswerFrames)) fail("the AI battle window did not list an opponent to challenge");
        return;
      }
      Visit(panel, frame, [&] {
        const AIPVP::AIPVPEnemyInfo& ladder = *manager->AIPVPEnemyInfo;
        engine::Log::Infof("[Game] AI battle window shown: {}, tickets {}, {} opponents, {} beaten",
                           Text(panel->Rank.get()), Text(panel->EnterItem.get()), ladder.Enemys.size(),
                           ladder.Breaks.size());
        aiBattleOpponent_ = opponent->Name;
        engine::Log::Infof("[Player] challenges '{}' (fight value {})", opponent->Name, opponent->FightValue);
        Press(*row->gameObject());
        aiBattleSince_ = frame;
        aiBattleStep_ = AIBattleStep::Order;
      });
      return;
    }
    case AIBattleStep::Order: {
      AIPVP::AIPVPWindow* window = FirstShown<AIPVP::AIPVPWindow>();
      AIPVP::AIPVPPanel* panel = window ? window->AIPVPPanel.get() : nullptr;
      AIPVP::SetOrderPanel* picker = panel ? panel->SetOrderPanel.get() : nullptr;
      if (!IsShown(picker)) {
        if (late(kAnswerFrames)) fail("the order picker did not open for the challenge");
        return;
      }
      Visit(picker, frame, [&] {
        const std::string order = OrderText(picker->AIPVPOrder);
        if (!Tap(picker, "Confirm", "confirms the stored order " + order))
          return fail("cannot press the order picker's confirm button");
        aiBattleSince_ = frame;
        aiBattleStep_ = AIBattleStep::Replay;
        // The replay is the player's own battle, not one the game led into.
        started_ = true;
      });
      return;
    }
    case AIBattleStep::Replay: {
      if (AIPVP::AIPVPResultPanel* result = FirstShown<AIPVP::AIPVPResultPanel>()) {
        // The result's reward popup comes over the window: closed first.
        if (ExtraRewardUIControl* popup = FirstShown<ExtraRewardUIControl>()) {
          if (popup->IsRevealing()) return;
          Visit(popup, frame, [&] {
            engine::Log::Infof("[Game] AI battle rewards: {}", headless_player::PopupItems(*popup));
            Tap(popup, "OnClose", "closes the AI battle's rewards");
          });
          return;
        }
        Visit(result, frame, [&] {
          int rows = 0;
          for (const engine::Ref<engine::GameObject>& info : result->RoleInfos)
            if (info && info->activeSelf()) ++rows;
          engine::Log::Infof("[Game] AI battle result window: '{}' against '{}': {}, {} duel rows",
                             Text(result->PlayerName.get()), Text(result->EnemyName.get()),
                             Text(result->ResultText.get()), rows);
          if (!Tap(result, "OnExit", "leaves the AI battle result for the lobby"))
            return fail("cannot press the AI battle result's exit button");
          aiBattleSince_ = frame;
          aiBattleStep_ = AIBattleStep::Lobby;
        });
        return;
      }
      if (!aiBattleLoaded_ && BattleStageControl::Instance()) {
        aiBattleLoaded_ = true;
        engine::Log::Infof("[Game] AI battle stage loaded: scene '{}', against '{}'", scene, aiBattleOpponent_);
      }
      if (!aiBattleLoaded_ && scene == "lobby" && !FirstShown<AIPVP::AIPVPWindow>() && late(kAnswerFrames))
        return fail("the challenge did not lead into the AI battle stage");
      if (late(kReplayFrames)) fail("the AI battle's replay did not reach its result window");
      return;
    }
    case AIBattleStep::Lobby: {
      LobbyMainUIControl* lobby = LobbyMainUIControl::Instance();
      if (scene == "lobby" && lobby && lobby->IsStartLobbyDone()) {
        // The lobby's start-up reopens the list and the windows the player
        // left from: the player goes home to the main screen.
        if (!IsShown(lobby)) {
          LobbyToolBar* bar = LobbyToolBar::Instance();
          if (IsShown(bar)) Visit(bar, frame, [&] { Tap(bar, "OnHome", "goes home to the lobby's main screen"); });
        } else {
          const ::ItemManager* items =
              GameControl::Instance()->AccountManager ? GameControl::Instance()->AccountManager->ItemManager.get() : nullptr;
          engine::Log::Infof("[Game] back in the lobby after the AI battle, tickets {}",
                             items ? items->GetItemCount(::AIPVPManager::EnterItemID) : 0);
          aiBattleStep_ = AIBattleStep::Done;
          return;
        }
      }
      if (late(kAnswerFrames * 2)) fail("the lobby did not come back after the AI battle");
      return;
    }
    case AIBattleStep::Done:
    case AIBattleStep::Failed:
      return;
  }
}
