/*
 * Opens the standing tower from the lobby's solo list, looks at its window, team panel and shop,
 * and then visits two holiday windows from their lobby buttons. Tower joins these parts into one
 * step list on each call and plays it with tower_, which remembers the current step. HolidayWindow
 * builds the part for one holiday and serves both, branching on the row ID at its store page. The
 * small helpers turn stages, store rows and account values into text for the log, and give "none",
 * an empty string or 0 when there is nothing to read.
 */
#include "app/headless/HeadlessPlayer.h"
#include "app/headless/HeadlessPlayerShown.h"
#include "app/headless/HeadlessPlayerTiles.h"

#include "app/GameControl.h"
#include "battle/screens/stage/EnterSceneUIControl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Selectable.h"
#include "events/model/ActivityStaticData.h"
#include "events/screens/activities/ActivityPanel.h"
#include "events/screens/activities/DayActivityPanel.h"
#include "events/screens/activities/HolidayActivityPanel.h"
#include "lobby/main/LobbyMainUIControl.h"
#include "online/screens/rooms/ActivityUIControl.h"
#include "startup/model/AccountData.h"
#include "store/model/NewStoreStaticData.h"
#include "store/screens/StoreProductItemControl.h"
#include "tables/catalogue/SceneStaticData.h"

#include <fmt/format.h>

#include <string>

using headless_player::Fails;
using headless_player::FirstShown;
using headless_player::Held;
using headless_player::HolidayButton;
using headless_player::IsShown;
using headless_player::Join;
using headless_player::ShownActivityList;
using headless_player::ShownActivityTile;
using headless_player::ShownLobby;
using headless_player::Went;

namespace {

// Upper limit in frames for a list, button or window to appear before its step fails.
constexpr int kAnswerFrames = 600;
// The lobby's holiday buttons the round presses: a holiday of stages and
// one of a store alone.
constexpr std::string_view kStageHoliday = "202";
// Also the row ChoiceTicket reads its currency from, so changing it changes the ticket count
// logged at the team panel.
constexpr std::string_view kStoreHoliday = "502";

// A null page is allowed and gives "none"; the holiday step passes null on purpose when the store
// page is showing. Two stages 101 and 102 give "101 102".
std::string StageIDs(const DayActivityPanel* inPage) {
  std::string ids;
  if (inPage)
    for (const SceneStaticData* stage : inPage->SceneList)
      if (stage) ids += fmt::format("{}{}", ids.empty() ? "" : " ", stage->ID);
  return ids.empty() ? std::string("none") : ids;
}

// The store rows a page shows: "ID for price of item", or "none".
std::string StoreRows(const engine::Component& inPage) {
  // IsNotInit_ForBot is asked before Instance, so the instance is not requested before the game is
  // set up.
  const GameControl* game = GameControl::IsNotInit_ForBot() ? nullptr : GameControl::Instance();
  const AccountData* data = game ? game->AccountData() : nullptr;
  std::string rows;
  // Prices come from the account, so without one no row is listed and the result is "none". Hidden
  // rows and rows without table data are left out too.
  for (StoreProductItemControl* row : inPage.gameObject()->GetComponentsInChildren<StoreProductItemControl>())
    if (const NewStoreStaticData* table = IsShown(row) && data ? row->StoreStaticData() : nullptr)
      rows += fmt::format("{}{} for {} of item {}", rows.empty() ? "" : ", ", table->ID, data->GetStorePrice(*table),
                          table->PriceItemID);
  return rows.empty() ? std::string("none") : rows;
}

// The currency of the store holiday, which the tower's first floor pays.
std::string ChoiceTicket() {
  // Gives an empty string when the content has no such holiday row.
  const ActivityStaticData* row = ActivityStaticData::GetStaticData(kStoreHoliday);
  return row ? row->DKPItemID : std::string();
}

// 0 stands for a level that cannot be read yet, either before the game is set up or without
// account info.
int AccountLevel() {
  const GameControl* game = GameControl::IsNotInit_ForBot() ? nullptr : GameControl::Instance();
  const AccountData* data = game ? game->AccountData() : nullptr;
  return data && data->Info ? data->Info->Level : 0;
}

}  // namespace

// Builds the steps for one holiday window, from its lobby button back to the lobby. The steps are
// returned and run after this method has ended, so their lambdas capture by value; a reference to
// a local here would dangle.
HeadlessPlayer::Steps HeadlessPlayer::HolidayWindow(std::string_view inRow, int frame) {
  // Own copy of the ID, because the lambdas outlive this call and a string_view would not keep its
  // text alive.
  const std::string row(inRow);
  // These three look things up whenever a step asks, so a window that opens or closes after the
  // list was built is still seen correctly.
  const auto holiday = [row] { return ActivityStaticData::GetStaticData(row); };
  const auto window = []() -> HolidayActivityPanel* { return FirstShown<HolidayActivityPanel>(); };
  const auto store = [window]() -> engine::Component* {
    HolidayActivityPanel* shown = window();
    return shown ? shown->FestivalStorePanel.get() : nullptr;
  };
  Steps steps = {
      {.name = row + " holiday button",
       .wait = [holiday]() -> engine::Component* {
         LobbyMainUIControl* lobby = ShownLobby();
         // The lobby is returned only once the row exists and its button is visible, which is what
         // lets the act below dereference both without checking.
         return lobby && holiday() && HolidayButton(*lobby, *holiday()) ? lobby : nullptr;
       },
       .act =
           [this, holiday, row] {
             const ActivityStaticData* shown = holiday();
             engine::Log::Info("[Player] presses the lobby's holiday button '" + shown->NameText() + "' of " + row);
             Press(*HolidayButton(*ShownLobby(), *shown));
             return Went::Next();
           },
       .bound = kAnswerFrames,
       .late = Fails([holiday, row] {
         // Tells two causes apart: the content lacks the row, or the row exists but the lobby has
         // no visible button for it.
         return holiday() ? "the lobby shows no holiday button for " + row : "the content has no holiday row " + row;
       })},
      // The window opens on the stage page of a holiday with stages, and on
      // its store page without.
      {.name = row + " holiday window",
       .wait = [window, row]() -> engine::Component* {
         HolidayActivityPanel* shown = window();
         // The same window class serves several holidays, so the activity it holds must be this
         // row; a window of another holiday keeps the step waiting.
         if (!shown || HolidayActivityPanel::Activity() == nullptr || HolidayActivityPanel::Activity()->ID != row)
           return nullptr;
         // The window can be up before either page is, and the act decides by the visible page, so
         // one of the two has to show first.
         return IsShown(shown->DayActivityPanel.get()) || IsShown(shown->FestivalStorePanel.get()) ? shown : nullptr;
       },
       .act =
           [window, row] {
             HolidayActivityPanel* shown = window();
             // Anything but a visible stage page is logged as the store page, since the wait let
             // through only those two cases.
             const bool stages = IsShown(shown->DayActivityPanel.get());
             engine::Log::Infof("[Game] holiday window of {} shown on its {} page: stage toggle {}, stages {}", row,
                                stages ? "stage" : "store", IsShown(shown->SceneToggle.get()) ? "shown" : "hidden",
                                StageIDs(stages ? shown->DayActivityPanel.get() : nullptr));
             return Went::Next();
           },
       .bound = kAnswerFrames,
       .late = Fails("the holiday window of " + row + " did not open")},
      {.name = row + " holiday store toggle",
       .done = [store] { return IsShown(store()); },
       .wait = [window]() -> engine::Component* { return window(); },
       .act = [this, window, row] {
         // Runs only if the store page is not showing yet. A window that opened on its store meets
         // the done condition and needs no press.
         if (!PressTab(window()->StoreToggle.get(), "turns to the holiday window's store page"))
           return Went::Fail("the holiday window of " + row + " shows no store page toggle");
         return Went::Next();
       }},
  };
  // A holiday of stages is looked at; its store sells what its stages pay.
  if (row == kStageHoliday)
    steps.push_back({.name = row + " holiday store",
                     .wait = store,
                     .act =
                         [store, row] {
                           // Nothing is bought in this branch; the other one joins in the steps of
                           // BuyShopRow, paid in the holiday's own currency item.
                           engine::Log::Infof("[Game] the holiday store page of {} lists {}", row, StoreRows(*store()));
                           return Went::Next();
                         },
                     .bound = kAnswerFrames,
                     .late = Fails("the holiday window's store page did not show")});
  else
    steps = Join({steps, BuyShopRow(row + " holiday ", store, holiday() ? holiday()->DKPItemID : std::string(),
                                    "the holiday store of " + row,
                                    "the holiday window's store page did not show", frame)});
  // Both branches end on the lobby's main screen, where the next holiday's button step has to
  // start.
  steps.push_back(ShopsHome(row + " holiday home", "[Game] back on the lobby's main screen after the holiday window of " + row,
                            "the lobby's main screen did not come back", frame));
  return steps;
}

void HeadlessPlayer::Tower(int frame) {
  // The round runs only when asked for, not yet over, with the earlier lobby steps done and the
  // game set up.
  if (!towerAsked_ || tower_.Over() || !LobbyStepsDone() || GameControl::IsNotInit_ForBot()) return;
  const ActivityStaticData* row = ActivityStaticData::UnlimitedTowerActivityStaticData.get();
  ActivityPanel* solo = ShownActivityList(false);
  Play(tower_, Join({
      {OnLobby("solo button", "OnActivity", "presses the lobby's solo activity button for the tower",
               "finds no solo activity button on the lobby"),
       {.name = "tile",
        .wait = [&]() -> engine::Component* {
          // The scroll is requested only when the wait count is 1, so the list is not refilled on
          // every frame. ShownActivityTile returns null in the call that scrolls; the tile is
          // picked up in a later one.
          return solo && row ? ShownActivityTile(*solo, row->ID, tower_.Waited(frame) == 1) : nullptr;
        },
        .act =
            [&] {
              engine::Log::Infof("[Game] the account is at level {} for the tower", AccountLevel());
              return Tap(ShownActivityTile(*solo, row->ID), "OnEnterActivity",
                         "presses the activity tile " + row->ID + " '" + row->NameText() + "'")
                         ? Went::Next()
                         : Went::Fail("the tower's tile has no button");
            },
        .bound = kAnswerFrames,
        .late = Fails("the solo activity list does not show the standing tower's tile")},
       TowerWindow("window"),
       {.name = "team",
        .wait = [this]() -> engine::Component* {
          // The panel must be for activityStage_, so one left open for another stage is not taken
          // for the tower's.
          EnterSceneUIControl* team = FirstShown<EnterSceneUIControl>();
          return team && team->EnterSceneID == activityStage_ ? team : nullptr;
        },
        .act =
            [this] {
              engine::Log::Infof("[Game] team panel shown for tower stage {}, choice tickets '{}' held {}", activityStage_,
                                 ChoiceTicket(), Held(ChoiceTicket()));
              return Went::Next();
            },
        .bound = kAnswerFrames,
        .late = Fails([this] { return "the team panel of stage " + activityStage_ + " did not show"; })}},
      TowerShop(frame),
      {ShopsHome("tower home", "[Game] back on the lobby's main screen after the tower",
                 "the lobby's main screen did not come back", frame)},
      HolidayWindow(kStageHoliday, frame),
      HolidayWindow(kStoreHoliday, frame),
      {{.name = "done", .act = [] { return Went::Done(); }}},
  }), frame);
}
