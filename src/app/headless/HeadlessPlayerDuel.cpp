#include "app/headless/HeadlessPlayer.h"
#include "app/headless/HeadlessPlayerShown.h"

#include "app/GameControl.h"
#include "battle/scene/BattleStageControl.h"
#include "battle/screens/stage/EnterSceneSelectRolePetControl.h"
#include "battle/screens/stage/EnterSceneUIControl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scenes/SceneManager.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "events/model/ActivityStaticData.h"
#include "events/screens/activities/ActivityPanel.h"
#include "items/screens/inventory/ItemListUIControl.h"
#include "lobby/main/LobbyMainUIControl.h"
#include "engine/ui/RecyclingScrollList.h"
#include "online/PVP1V1Manager.h"
#include "online/screens/rankings/RankItemUI.h"
#include "startup/AccountManager.h"
#include "online/screens/pvp/PVP1V1Panel.h"
#include "online/screens/pvp/PVPEntryItems.h"
#include "online/screens/pvp/PVPResultScreens.h"
#include "online/screens/rooms/ActivityUIControl.h"
#include "tables/catalogue/SceneStaticData.h"

#include <fmt/format.h>

#include <string>

using headless_player::FirstShown;
using headless_player::IsShown;
using headless_player::Text;
using headless_player::ShownLobby;

namespace {

// Frames a window or an answer may take; the matching (a random wait of up
// to 18 s before the AI is asked for, then the battle's load); the fight to
// its result.
constexpr int kAnswerFrames = 600;
constexpr int kMatchFrames = 3000;
constexpr int kFightFrames = 9000;

std::string DuelStage() {
  return SceneStaticData::PVP1V1SceneStaticData ? SceneStaticData::PVP1V1SceneStaticData->ID : std::string();
}

}  // namespace

void HeadlessPlayer::Duel(int frame) {
  if (!duel_ || DuelDone() || DuelFailed()) return;
  if (!LobbyStepsDone() || !StoreDone() || !ExpeditionDone() || !AIBattleDone() || GameControl::IsNotInit_ForBot())
    return;
  const std::string scene = engine::SceneManager::GetActiveScene().name();
  auto fail = [&](const std::string& why) {
    engine::Log::Error("[Player] " + why);
    duelStep_ = DuelStep::Failed;
  };
  auto next = [&](DuelStep inStep) {
    duelStep_ = inStep;
    duelSince_ = frame;
  };
  auto late = [&](int inFrames) { return frame - duelSince_ > inFrames; };
  switch (duelStep_) {
    case DuelStep::NotYet: {
      LobbyMainUIControl* lobby = ShownLobby();
      if (!lobby) return;
      Visit(lobby, frame, [&] {
        if (!Tap(lobby, "OnNetRoomPanel", "presses the lobby's online activity button"))
          return fail("the lobby has no online activity button");
        next(DuelStep::List);
      });
      return;
    }
    case DuelStep::List: {
      ActivityPanel* list = FirstShown<ActivityPanel>();
      ActivityUIControl* tile = nullptr;
      if (list && list->IsNetActivity)
        for (ActivityUIControl* each : list->gameObject()->GetComponentsInChildren<ActivityUIControl>())
          if (each->ActivityStaticData() && each->ActivityStaticData()->Type == ActivityStaticData::PVP1V1Type)
            tile = each;
      if (!tile) {
        if (late(kAnswerFrames)) fail("the online activity list did not show the one-against-one tile");
        return;
      }
      Visit(tile, frame, [&] {
        if (!Tap(tile, "OnEnterActivity", "presses the online list's one-against-one tile"))
          return fail("cannot press the one-against-one tile");
        next(DuelStep::Window);
      });
      return;
    }
    case DuelStep::Window: {
      PVP1V1Panel* panel = FirstShown<PVP1V1Panel>();
      if (!panel || !panel->StartButton || !panel->StartButton->interactable) {
        if (late(kAnswerFrames)) fail("the one-against-one window did not offer a match");
        return;
      }
      Visit(panel, frame, [&] {
        engine::Log::Infof("[Game] one-against-one window shown: tickets{}", Text(panel->ItemCount.get()));
        if (!Tap(panel, "OnMatch", "presses Match")) return fail("cannot press the one-against-one Match button");
        next(DuelStep::Team);
      });
      return;
    }
    case DuelStep::Team: {
      EnterSceneUIControl* team = FirstShown<EnterSceneUIControl>();
      if (!team || team->EnterSceneID != DuelStage()) {
        if (late(kAnswerFrames)) fail("the team picker did not open for the duel");
        return;
      }
      // A team without a leader gets one from the hero picker first.
      const EnterSceneSelectRolePetControl* leader = team->RoleUIs.empty() ? nullptr : team->RoleUIs.front().get();
      const engine::GameObject* picker = team->RoleSettingUIControl.get();
      if ((picker && picker->activeInHierarchy()) || (leader && leader->RoleGenre().empty()))
        return ChooseTeam(*team, frame);
      Visit(team, frame, [&] {
        if (!Tap(team, "OnEnterScene", "confirms the team for the duel"))
          return fail("cannot confirm the duel's team");
        next(DuelStep::Matching);
        // The duel is the player's own battle, not one the game led into.
        started_ = true;
      });
      return;
    }
    case DuelStep::Matching:
    case DuelStep::Fighting: {
      fighter_.Frame(frame);
      // Read once the intro has filled itself, a frame after it first shows.
      if (PVP1V1StartPanel* intro = FirstShown<PVP1V1StartPanel>();
          intro && !duelIntroSeen_ && !Text(intro->MyName.get()).empty()) {
        duelIntroSeen_ = true;
        engine::Log::Infof("[Game] duel intro shown: '{}' against '{}'", Text(intro->MyName.get()),
                           Text(intro->EnemyName.get()));
        next(DuelStep::Fighting);
      }
      if (PVP1V1ResultPanel* result = FirstShown<PVP1V1ResultPanel>()) {
        Visit(result, frame, [&] {
          const std::size_t items = result->ItemListUIControl ? result->ItemListUIControl->Items().size() : 0;
          engine::Log::Infof("[Game] duel result window: {}, score {}, gained {}, {} items",
                             result->PVP1V1Result.IsWin    ? "won"
                             : result->PVP1V1Result.IsDraw ? "drew"
                                                           : "lost",
                             Text(result->NowScore.get()),
                             Text(result->AddScore.get()), items);
          if (!Tap(result, "OnExit", "leaves the duel result for the lobby"))
            return fail("cannot press the duel result's exit button");
          next(DuelStep::Lobby);
        });
        return;
      }
      if (duelStep_ == DuelStep::Matching && late(kMatchFrames)) return fail("the duel's match did not start a fight");
      if (duelStep_ == DuelStep::Fighting && late(HeadlessFighter::RoomFightFrames(kFightFrames)))
        return fail("the duel did not come to its result");
      return;
    }
    case DuelStep::Lobby: {
      LobbyMainUIControl* lobby = LobbyMainUIControl::Instance();
      PVP1V1Panel* panel = FirstShown<PVP1V1Panel>();
      const ::AccountManager* root = GameControl::IsNotInit_ForBot() ? nullptr : GameControl::Instance()->AccountManager.get();
      const ::PVP1V1Manager* duels = root ? root->PVP1V1Manager.get() : nullptr;
      // The window asks for the board as it opens again.
      const bool boardShown = duels && duels->RankDataList.HasPlayerData();
      if (scene != "lobby" || !lobby || !lobby->IsStartLobbyDone() || !panel || !boardShown) {
        if (late(kMatchFrames)) fail("the duel did not lead back to the lobby's one-against-one window and its board");
        return;
      }
      Visit(panel, frame, [&] {
        std::string rows;
        if (panel->LoopScrollRect)
          for (engine::Transform* cell : panel->LoopScrollRect->ShownCells())
            if (const RankItemUI* row = cell ? cell->GetComponent<RankItemUI>() : nullptr)
              rows += fmt::format("{}{}. '{}' {}", rows.empty() ? "" : "; ", Text(row->Rank.get()),
                                  Text(row->Name.get()), Text(row->Value.get()));
        const RankItemUI* own = panel->PlayerRankUI.get();
        engine::Log::Infof(
            "[Game] back in the lobby after the duel, the one-against-one window open again: tickets{}, the board: "
            "own row rank {}, score {}, {}; rows: {}",
            Text(panel->ItemCount.get()), own ? Text(own->Rank.get()) : "-", own ? Text(own->Value.get()) : "-",
            own ? Text(own->SecondValue.get()) : "-", rows.empty() ? "none" : rows);
        next(DuelStep::Done);
      });
      return;
    }
    case DuelStep::Done:
    case DuelStep::Failed:
      return;
  }
}
