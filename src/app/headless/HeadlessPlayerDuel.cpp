/*
 * Plays one online one-against-one duel through the game's own windows, from the lobby button to
 * the result and back to the ranking board. A call looks up which windows are on screen now and
 * hands Play a step list built around them, while duel_ keeps the run's progress from one call to
 * the next. The path is activity list, tile, match window, team picker, intro, fight, result,
 * lobby. During matching and fighting fighter_ is driven as well, so the hero acts while the steps
 * wait for the next window.
 */
#include "app/headless/HeadlessPlayer.h"
#include "app/headless/HeadlessPlayerShown.h"

#include "app/GameControl.h"
#include "battle/scene/BattleStageControl.h"
#include "battle/scene/LevelDesignControl.h"
#include "battle/screens/stage/EnterSceneSelectRolePetControl.h"
#include "battle/screens/stage/EnterSceneUIControl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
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

using headless_player::Fails;
using headless_player::FirstShown;
using headless_player::IsShown;
using headless_player::Went;
using headless_player::Text;
using headless_player::ShownLobby;

namespace {

// Frames a window or an answer may take; the matching (a random wait of up
// to 18 s before the AI is asked for, then the battle's load).
constexpr int kAnswerFrames = 600;
constexpr int kMatchFrames = 3000;

// Frames the fight may take from its intro to its result window: the level's
// time limit at the game's frame rate, and the result's answer on top. The
// level of the battle under way says its limit; before it loads, the
// levels' usual five minutes.
int FightFrames() {
  constexpr int kUsualLimit = 300;
  const BattleStageControl* battle = BattleStageControl::Instance();
  const int limit = battle && battle->LevelDesignControl ? battle->LevelDesignControl->LimitTime : 0;
  // A target rate of zero or less is no usable frame count, so 30 stands in; multiplying by it
  // would leave the bound at kAnswerFrames or below.
  const int fps = engine::Application::targetFrameRate() > 0 ? engine::Application::targetFrameRate() : 30;
  // With no battle loaded and no target rate set, the bound is 300 * 30 + 600 = 9600 frames; a 180
  // s level at 60 frames a second gives 180 * 60 + 600 = 11400.
  return (limit > 0 ? limit : kUsualLimit) * fps + kAnswerFrames;
}

// The scene id by which the team step tells the duel's picker from one opened for another scene.
// The static data may not be there yet, hence the check before reading it.
std::string DuelStage() {
  return SceneStaticData::PVP1V1SceneStaticData ? SceneStaticData::PVP1V1SceneStaticData->ID : std::string();
}

}  // namespace

// Does nothing unless a duel was asked for, and nothing more once duel_ is over. The lobby steps,
// store, expedition and AI battle have to be done first, so the duel does not start in the middle
// of one of them. An early return leaves duel_ untouched, and a later call picks up where it
// stood.
void HeadlessPlayer::Duel(int frame) {
  if (!duelAsked_ || duel_.Over()) return;
  if (!LobbyStepsDone() || !StoreDone() || !ExpeditionDone() || !AIBattleDone() || GameControl::IsNotInit_ForBot())
    return;
  const std::string scene = engine::SceneManager::GetActiveScene().name();
  ActivityPanel* list = FirstShown<ActivityPanel>();
  ActivityUIControl* tile = nullptr;
  // The list is searched only while it shows the online activities. A tile without its static data
  // is passed over, and tile stays null until a match turns up, which keeps the tile step waiting.
  if (list && list->IsNetActivity)
    for (ActivityUIControl* each : list->gameObject()->GetComponentsInChildren<ActivityUIControl>())
      if (each->ActivityStaticData() && each->ActivityStaticData()->Type == ActivityStaticData::PVP1V1Type) tile = each;
  // These pointers hold for this call alone. The steps capture them by reference, so a step must
  // not be kept or run after Duel has returned.
  PVP1V1Panel* panel = FirstShown<PVP1V1Panel>();
  EnterSceneUIControl* team = FirstShown<EnterSceneUIControl>();
  PVP1V1StartPanel* intro = FirstShown<PVP1V1StartPanel>();
  PVP1V1ResultPanel* result = FirstShown<PVP1V1ResultPanel>();
  // The fight is the player's hands on the keys while the room plays.
  const auto fight = [&](int) {
    // The fighter never ends a step itself: Stay leaves that to the step's own condition, such as
    // the result window showing up.
    fighter_.Frame(frame);
    return Went::Stay();
  };
  Play(duel_, {
      OnLobby("online button", "OnNetRoomPanel", "presses the lobby's online activity button",
              "the lobby has no online activity button"),
      {.name = "tile",
       .wait = [&] { return tile; },
       .act = [&] {
         return Tap(tile, "OnEnterActivity", "presses the online list's one-against-one tile")
                    ? Went::Next()
                    : Went::Fail("cannot press the one-against-one tile");
       },
       .bound = kAnswerFrames,
       .late = Fails("the online activity list did not show the one-against-one tile")},
      {.name = "window",
       .wait = [&]() -> engine::Component* {
         // The window can be on screen before a match can be started, so it counts as ready only
         // once its start button takes presses.
         return panel && panel->StartButton && panel->StartButton->interactable ? panel : nullptr;
       },
       .act =
           [&] {
             // Logged before Match is pressed, so that it can be compared with the ticket count
             // the last step logs after the duel.
             engine::Log::Infof("[Game] one-against-one window shown: tickets{}", Text(panel->ItemCount.get()));
             if (!Tap(panel, "OnMatch", "presses Match")) return Went::Fail("cannot press the one-against-one Match button");
             return Went::Next();
           },
       .bound = kAnswerFrames,
       .late = Fails("the one-against-one window did not offer a match")},
      // A team without a leader gets one from the hero picker first.
      StartTeam("team", [team]() -> EnterSceneUIControl* { return team && team->EnterSceneID == DuelStage() ? team : nullptr; },
                [] { return std::string("confirms the team for the duel"); }, "cannot confirm the duel's team", frame)
          .Within(kAnswerFrames, Fails("the team picker did not open for the duel")),
      // Read once the intro has filled itself, a frame after it first shows;
      // a result that comes without an intro ends the matching too.
      {.name = "matching",
       .done = [&] { return result != nullptr; },
       .when = [&] { return intro && !Text(intro->MyName.get()).empty(); },
       .act =
           [&] {
             engine::Log::Infof("[Game] duel intro shown: '{}' against '{}'", Text(intro->MyName.get()),
                                Text(intro->EnemyName.get()));
             return Went::Next();
           },
       .meanwhile = fight,
       .bound = kMatchFrames,
       .late = Fails("the duel's match did not start a fight")},
      {.name = "fighting",
       .wait = [&] { return result; },
       .act =
           [&] {
             // A result window without an item list is logged as 0 items instead of stopping the
             // run.
             const std::size_t items = result->ItemListUIControl ? result->ItemListUIControl->Items().size() : 0;
             // IsWin is looked at before IsDraw, so a result with neither flag set is logged as
             // lost.
             engine::Log::Infof("[Game] duel result window: {}, score {}, gained {}, {} items",
                                result->PVP1V1Result.IsWin    ? "won"
                                : result->PVP1V1Result.IsDraw ? "drew"
                                                              : "lost",
                                Text(result->NowScore.get()),
                                Text(result->AddScore.get()), items);
             // Pressed after the log above, because the result's texts are read from the very
             // window this press leaves.
             if (!Tap(result, "OnExit", "leaves the duel result for the lobby"))
               return Went::Fail("cannot press the duel result's exit button");
             return Went::Next();
           },
       .meanwhile = fight,
       .bound = FightFrames(),
       .late = Fails("the duel did not come to its result")},
      {.name = "lobby",
       .wait = [&]() -> engine::Component* {
         // Being back takes more than the scene name: the lobby must have finished its start, the
         // board must have player data and the duel window must be shown again.
         LobbyMainUIControl* lobby = LobbyMainUIControl::Instance();
         const ::AccountManager* root =
             GameControl::IsNotInit_ForBot() ? nullptr : GameControl::Instance()->AccountManager.get();
         // Null until the account manager exists; boardShown is then false and the step goes on
         // waiting.
         const ::PVP1V1Manager* duels = root ? root->PVP1V1Manager.get() : nullptr;
         // The window asks for the board as it opens again.
         const bool boardShown = duels && duels->RankDataList.HasPlayerData();
         // Yields the panel and not just a yes, so a ready lobby without the reopened window still
         // waits, and the action below can use panel without a null check.
         return scene == "lobby" && lobby && lobby->IsStartLobbyDone() && boardShown ? panel : nullptr;
       },
       .act =
           [&] {
             // Joins the visible rows into one log line, with "; " before each row but the first:
             // two rows read as 1. 'A' 1200; 2. 'B' 1150. Null cells and cells without a
             // RankItemUI are left out.
             std::string rows;
             if (panel->LoopScrollRect)
               for (engine::Transform* cell : panel->LoopScrollRect->ShownCells())
                 if (const RankItemUI* row = cell ? cell->GetComponent<RankItemUI>() : nullptr)
                   rows += fmt::format("{}{}. '{}' {}", rows.empty() ? "" : "; ", Text(row->Rank.get()),
                                       Text(row->Name.get()), Text(row->Value.get()));
             // The player's own row is a separate object from the scrolled cells and may be
             // absent, in which case its three values are logged as dashes.
             const RankItemUI* own = panel->PlayerRankUI.get();
             engine::Log::Infof(
                 "[Game] back in the lobby after the duel, the one-against-one window open again: tickets{}, the "
                 "board: own row rank {}, score {}, {}; rows: {}",
                 Text(panel->ItemCount.get()), own ? Text(own->Rank.get()) : "-", own ? Text(own->Value.get()) : "-",
                 own ? Text(own->SecondValue.get()) : "-", rows.empty() ? "none" : rows);
             return Went::Next();
           },
       .bound = kMatchFrames,
       .late = Fails("the duel did not lead back to the lobby's one-against-one window and its board")},
  }, frame);
}
