/*
 * Plays one AI battle the way a player would: it opens the battle window from a list tile or from
 * the duel window, challenges an opponent, confirms the stored order, reads the result window and
 * goes home to the lobby. HeadlessPlayer::AIBattle looks up the shown windows afresh on each call,
 * builds its steps around those pointers and hands them to Play with the aiBattle_ progress and
 * the frame number. What has to last from one call to the next sits in members, such as the
 * opponent's name and whether the battle stage has been seen. The round waits for the lobby,
 * store, expedition and lobby button rounds.
 */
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
#include "foundation/core/DataTable.h"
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

using headless_player::Fails;
using headless_player::FirstShown;
using headless_player::IsShown;
using headless_player::Went;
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
  // Each link is tested before it is followed, so the result is null while the game or its account
  // manager is not there; callers have to check it.
  const GameControl* game = GameControl::Existing();
  return game && game->AccountManager ? game->AccountManager->AIPVPManager.get() : nullptr;
}

// The solo list's row of the AI battle, or null.
const ActivityStaticData* AIBattleRow(const ActivityPanel& inList) {
  // Both type strings are trimmed before they are compared, so padding in a table cell does not
  // hide the row. Null entries are skipped and the first match wins.
  for (const ActivityStaticData* row : inList.AllActivitys)
    if (row && DataTable::TrimWhiteSpace(row->Type) == DataTable::TrimWhiteSpace(ActivityStaticData::AIPVPType)) return row;
  return nullptr;
}

// An order of 2, 0, 1 comes out as "[2, 0, 1]" and an empty one as "[]".
std::string OrderText(const AIPVP::AIPVPOrder& inOrder) {
  return fmt::format("[{}]", fmt::join(inOrder.Order, ", "));
}

}  // namespace

// The step lambdas below capture this call's locals by reference. They are good for the Play call
// at the end of the function and must not be stored past it.
void HeadlessPlayer::AIBattle(int frame) {
  if (AIBattleDone() || aiBattle_.Over()) return;
  if (!LobbyStepsDone() || !StoreDone() || !ExpeditionDone() || !LobbyButtonsDone() || GameControl::IsNotInit_ForBot())
    return;
  // The boards' round comes first in a run that asks for both.
  if (laddersAsked_ && !ladders_.Over()) return;
  const std::string scene = engine::SceneManager::GetActiveScene().name();
  // The duel window carries the way in: both modes spend the same ticket.
  ActivityPanel* list = ShownActivityList(true);
  // The flag picks the list: true gives the online one, which holds the duel's tile, and false the
  // solo one, which holds the AI battle's tile.
  ActivityPanel* solo = ShownActivityList(false);
  const ActivityStaticData* duelRow = ActivityStaticData::PVP1V1ActivityStaticData.get();
  const ActivityStaticData* aiRow = solo ? AIBattleRow(*solo) : nullptr;
  PVP1V1Panel* duel = FirstShown<PVP1V1Panel>();
  AIPVP::AIPVPWindow* window = FirstShown<AIPVP::AIPVPWindow>();
  AIPVP::AIPVPPanel* panel = window ? window->AIPVPPanel.get() : nullptr;
  // Panel and picker hang off the window, so both are null while it is not shown. The picker can
  // be there before it opens, hence the IsShown test in the order step.
  AIPVP::SetOrderPanel* picker = panel ? panel->SetOrderPanel.get() : nullptr;
  const ::AIPVPManager* manager = Manager();
  // The first opponent still offered, as the rows list them.
  ::RankItemUI* row = nullptr;
  const AccountInfo* opponent = nullptr;
  // Rows can be matched only once the opponents' list has arrived and LastOrder is set. Until then
  // row stays null and the window step goes on waiting.
  if (panel && manager && manager->AIPVPEnemyInfo && AIPVP::AIPVPPanel::LastOrder) {
    for (const engine::Ref<::RankItemUI>& candidate : panel->RankItems) {
      const AccountInfo* shown = panel->RowAccount(candidate.get());
      // The account test comes first, so a row that yields no account is skipped without its game
      // object being touched.
      if (!shown || !candidate->gameObject()->activeInHierarchy()) continue;
      const auto& offered = manager->AIPVPEnemyInfo->Enemys;
      // A row may still be on screen for an account that is no longer offered, and is then passed
      // over. With rows for 7 and 9 while 9 and 12 are offered, the row of 9 is taken.
      if (std::none_of(offered.begin(), offered.end(), [&](const AccountInfo& e) { return e.ID() == shown->ID(); }))
        continue;
      // Row and opponent are set together, so a row that is not null tells the window step that
      // opponent, panel and the manager's enemy info can be dereferenced.
      row = candidate.get();
      opponent = shown;
      break;
    }
  }
  AIPVP::AIPVPResultPanel* result = FirstShown<AIPVP::AIPVPResultPanel>();
  LobbyMainUIControl* lobby = LobbyMainUIControl::Instance();
  // The scene's name alone is not enough: the lobby must exist and have finished its start-up
  // before the last step counts the player as home.
  const bool inLobby = scene == "lobby" && lobby && lobby->IsStartLobbyDone();
  // The window opens from the solo list's AI battle tile, or from the
  // duel window, which carries a way in: both modes spend the same ticket.
  const Steps fromTile = {
      OnLobby("solo button", "OnActivity", "presses the lobby's solo activity button",
              "finds no solo activity button on the lobby"),
      {.name = "AI battle tile",
       .wait = [&]() -> engine::Component* {
         // aiRow is found only in a shown solo list, so testing it covers the use of *solo too.
         // The last argument is true only while Waited gives 1, not on each look.
         return aiRow ? ShownActivityTile(*solo, aiRow->ID, aiBattle_.Waited(frame) == 1) : nullptr;
       },
       .act =
           [&] {
             if (!Tap(ShownActivityTile(*solo, aiRow->ID), "OnEnterActivity",
                      "presses the AI battle's activity tile " + aiRow->ID + " '" + aiRow->NameText() + "'"))
               return Went::Fail("the AI battle's tile has no button");
             return Went::Next();
           },
       .bound = kAnswerFrames,
       .late = Fails("the solo activity list did not show the AI battle's tile")},
  };
  // One step longer than the way from the tile, because the duel window comes between the activity
  // list and the AI battle window.
  const Steps fromDuel = {
      OnLobby("online button", "OnNetRoomPanel", "presses the lobby's online activity button",
              "finds no online activity button on the lobby"),
      {.name = "duel tile",
       .wait = [&]() -> engine::Component* {
         return list && duelRow ? ShownActivityTile(*list, duelRow->ID, aiBattle_.Waited(frame) == 1) : nullptr;
       },
       .act =
           [&] {
             if (!Tap(ShownActivityTile(*list, duelRow->ID), "OnEnterActivity",
                      "presses the duel's activity tile " + duelRow->ID + " '" + duelRow->NameText() + "'"))
               return Went::Fail("the duel's tile has no button");
             return Went::Next();
           },
       .bound = kAnswerFrames,
       .late = Fails("the online activity list did not show the duel's tile")},
      {.name = "duel window",
       .wait = [&]() -> engine::Component* { return duel && ButtonFor(duel, "OnShowAIPVP") ? duel : nullptr; },
       .act = [&] {
         return Tap(duel, "OnShowAIPVP", "opens the AI battle window with the duel window's AI battle button")
                    ? Went::Next()
                    : Went::Fail("cannot press the duel window's AI battle button");
       },
       .bound = kAnswerFrames,
       .late = Fails("the duel window did not show its AI battle button")},
  };
  // aiBattleFromTile_ picks the way in; the steps joined after it are the same for both ways.
  Play(aiBattle_, headless_player::Join({aiBattleFromTile_ ? fromTile : fromDuel, {
      {.name = "window",
       .wait = [&]() -> engine::Component* { return row ? panel : nullptr; },
       .act =
           [&] {
             const AIPVP::AIPVPEnemyInfo& ladder = *manager->AIPVPEnemyInfo;
             engine::Log::Infof("[Game] AI battle window shown: {}, tickets {}, {} opponents, {} beaten",
                                Text(panel->Rank.get()), Text(panel->EnterItem.get()), ladder.Enemys.size(),
                                ladder.Breaks.size());
             // Kept in a member because the stage's log line needs the name in a later call, when
             // the window and its rows are gone.
             aiBattleOpponent_ = opponent->Name;
             engine::Log::Infof("[Player] challenges '{}' (fight value {})", opponent->Name, opponent->FightValue);
             Press(*row->gameObject());
             return Went::Next();
           },
       .bound = kAnswerFrames,
       .late = Fails("the AI battle window did not list an opponent to challenge")},
      {.name = "order",
       .wait = [&]() -> engine::Component* { return IsShown(picker) ? picker : nullptr; },
       .act =
           [&] {
             const std::string order = OrderText(picker->AIPVPOrder);
             if (!Tap(picker, "Confirm", "confirms the stored order " + order))
               return Went::Fail("cannot press the order picker's confirm button");
             // The replay is the player's own battle, not one the game led
             // into.
             started_ = true;
             return Went::Next();
           },
       .bound = kAnswerFrames,
       .late = Fails("the order picker did not open for the challenge")},
      // The result's reward popup comes over the window: closed first.
      {.name = "replay",
       .wait = [&]() -> engine::Component* {
         ExtraRewardUIControl* popup = FirstShown<ExtraRewardUIControl>();
         // A popup alone is not enough. Without the result window nothing is ready, so the action
         // below can use result without a test.
         if (!result) return nullptr;
         // The popup goes ahead of the result, but not while it is still revealing its items, or
         // it would be read and closed too early.
         if (popup) return popup->IsRevealing() ? nullptr : static_cast<engine::Component*>(popup);
         return result;
       },
       .act =
           [&] {
             if (ExtraRewardUIControl* popup = FirstShown<ExtraRewardUIControl>()) {
               engine::Log::Infof("[Game] AI battle rewards: {}", headless_player::PopupItems(*popup));
               Tap(popup, "OnClose", "closes the AI battle's rewards");
               // Staying on the step makes the next pass look again: the result is read only once
               // no popup is left over it.
               return Went::Stay();
             }
             // RoleInfos may hold empty or switched-off entries, and only active ones count as
             // duel rows: five entries with two switched off give 3.
             int rows = 0;
             for (const engine::Ref<engine::GameObject>& info : result->RoleInfos)
               if (info && info->activeSelf()) ++rows;
             engine::Log::Infof("[Game] AI battle result window: '{}' against '{}': {}, {} duel rows",
                                Text(result->PlayerName.get()), Text(result->EnemyName.get()),
                                Text(result->ResultText.get()), rows);
             if (!Tap(result, "OnExit", "leaves the AI battle result for the lobby"))
               return Went::Fail("cannot press the AI battle result's exit button");
             return Went::Next();
           },
       .meanwhile =
           [&](int inWaited) {
             // The flag latches the first sight of a battle stage. The load is logged once, and
             // the check below no longer applies when the game comes back to the lobby.
             if (!aiBattleLoaded_ && BattleStageControl::Instance()) {
               aiBattleLoaded_ = true;
               engine::Log::Infof("[Game] AI battle stage loaded: scene '{}', against '{}'", scene, aiBattleOpponent_);
             }
             // Gives up long before the replay's own bound: still in the lobby with the window
             // closed and no stage seen means that no battle began. A wait of 600 goes on, 601
             // fails.
             if (!aiBattleLoaded_ && scene == "lobby" && !window && inWaited > kAnswerFrames)
               return Went::Fail("the challenge did not lead into the AI battle stage");
             return Went::Stay();
           },
       .bound = kReplayFrames,
       .late = Fails("the AI battle's replay did not reach its result window")},
      // The lobby's start-up reopens the list and the windows the player
      // left from: the player goes home to the main screen.
      Homeward("lobby", [&] { return inLobby && IsShown(lobby); }, "OnHome", "goes home to the lobby's main screen", frame)
          .Then([] {
            const ::ItemManager* items =
                GameControl::Instance()->AccountManager ? GameControl::Instance()->AccountManager->ItemManager.get() : nullptr;
            // A missing item manager is logged as 0 tickets too, so a 0 here need not mean that
            // the tickets are spent.
            engine::Log::Infof("[Game] back in the lobby after the AI battle, tickets {}",
                               items ? items->GetItemCount(::AIPVPManager::EnterItemID) : 0);
            return Went::Next();
          })
          .Within(kAnswerFrames * 2, Fails("the lobby did not come back after the AI battle")),
  }}), frame);
}
