/*
 * Walks the player through the lobby's activity tiles: one look at the online list, then for each
 * id in activityEntries_ the solo list, the tile, its window, the stage's team panel and home
 * again. Activities builds the steps anew on each call and runs them through Play with the
 * activity_ progress. ExpeditionWindow and TowerWindow leave the entered stage's id in
 * activityStage_, which the team step compares with the panel that opens. For the tower, TowerShop
 * adds the steps that fight the floor and buy in its shop, with towerTokens_ carrying the tokens
 * held before the fight.
 */
#include "app/headless/HeadlessPlayer.h"
#include "app/headless/HeadlessPlayerShown.h"
#include "app/headless/HeadlessPlayerTiles.h"

#include "app/GameControl.h"
#include "battle/screens/stage/EnterSceneUIControl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scenes/SceneManager.h"
#include "events/model/ActivityStaticData.h"
#include "events/screens/activities/ActivityPanel.h"
#include "events/screens/activities/ExpeditionPanel.h"
#include "events/screens/activities/UnlimitedTowerPanel.h"
#include "guild/screens/GuildShopPanel.h"
#include "foundation/ui/CenterScrollRect.h"
#include "startup/model/AccountData.h"
#include "store/screens/StoreUIControl.h"
#include "lobby/main/LobbyMainUIControl.h"
#include "lobby/navigation/LobbyToolBar.h"
#include "online/screens/rooms/ActivityUIControl.h"
#include "tables/catalogue/SceneStaticData.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

using headless_player::Fails;
using headless_player::FirstShown;
using headless_player::IsShown;
using headless_player::Join;
using headless_player::ListedRow;
using headless_player::Went;
using headless_player::ShownLobby;
using headless_player::ShownActivityList;
using headless_player::ShownActivityTile;
using headless_player::TraceActivityList;

namespace {

// Frames a list or window may take to load and its queries to answer.
constexpr int kAnswerFrames = 600;
// Frames a tower floor may take from its start to the lobby again.
constexpr int kBattleFrames = 6000;
// The event tower's row and the tokens its floors pay and its shop takes.
constexpr std::string_view kTower = "802";
constexpr std::string_view kTowerToken = "403";

}  // namespace

// Called with the current frame number. It does nothing unless activities_ is set and the lobby,
// store and expedition rounds are done.
void HeadlessPlayer::Activities(int frame) {
  if (!activities_ || ActivitiesDone() || ActivitiesFailed()) return;
  if (!LobbyStepsDone() || !StoreDone() || !ExpeditionDone() || GameControl::IsNotInit_ForBot()) return;
  // A finished activity_ does not end the round: from then on the frame goes to Trials, until
  // ActivitiesDone or ActivitiesFailed above stops it.
  if (activity_.Done()) return Trials(frame);
  LobbyMainUIControl* lobby = LobbyMainUIControl::Instance();
  // Taken from ShownLobby and not from lobby being set: the button steps have to wait for the main
  // screen to be shown, not just for the lobby object to exist.
  const bool home = ShownLobby() != nullptr;
  ActivityPanel* online = ShownActivityList(true);
  ActivityPanel* solo = ShownActivityList(false);
  EnterSceneUIControl* team = FirstShown<EnterSceneUIControl>();
  // Makes the step that presses one lobby button. The parameters are gone when the step runs, so
  // the texts are moved into its action. The handler stays a view, which works because the callers
  // pass string literals. The wait touches only home and lobby, which last until Play has
  // returned.
  const auto lobbyButton = [&](std::string inName, std::string_view inHandler, std::string inWhat, std::string inMissing) {
    return Step{.name = std::move(inName),
                .wait = [&]() -> engine::Component* { return home ? lobby : nullptr; },
                .act = [this, lobby, inHandler, what = std::move(inWhat), missing = std::move(inMissing)] {
                  return Tap(lobby, inHandler, what) ? Went::Next() : Went::Fail(missing);
                }};
  };
  Steps steps = {
      lobbyButton("online button", "OnNetRoomPanel", "presses the lobby's online activity button",
                  "finds no online activity button on the lobby"),
      {.name = "online list",
       .wait = [&]() -> engine::Component* { return online && !online->AllActivitys.empty() ? online : nullptr; },
       .act =
           [&] {
             // The online list is only recorded. No tile of it is entered, and the tool bar leads
             // back to the main screen.
             TraceActivityList(*online, "online");
             LobbyToolBar* bar = LobbyToolBar::Instance();
             if (!bar || !Tap(bar, "OnHome", "goes home to the lobby's main screen")) return Went::Fail("cannot leave the list");
             return Went::Next();
           },
       .bound = kAnswerFrames,
       .late = Fails("sees no online activity list with its tiles")},
  };
  // Each entry gets its own run of steps with the id as prefix, such as "802 tile" and "802 home",
  // so that a jump by name finds the right one. This relies on an id not being listed twice.
  for (std::size_t entry = 0; entry < activityEntries_.size(); ++entry) {
    const std::string& wanted = activityEntries_[entry];
    // Only this id takes the tower's window and shop; any other id is handled as an expedition.
    const bool tower = wanted == kTower;
    steps.push_back(lobbyButton(wanted + " solo button", "OnActivity", "presses the lobby's solo activity button",
                                "finds no solo activity button on the lobby")
                        .Within(kAnswerFrames, Fails("the lobby's main screen did not come back")));
    steps.push_back({.name = wanted + " solo list",
                     .wait = [&]() -> engine::Component* { return solo && !solo->AllActivitys.empty() ? solo : nullptr; },
                     .act =
                         [&, entry] {
                           // The solo list comes up again for each entry, so it is traced on the
                           // first one alone.
                           if (entry == 0) TraceActivityList(*solo, "solo");
                           return Went::Next();
                         },
                     .bound = kAnswerFrames,
                     .late = Fails("sees no solo activity list with its tiles")});
    // The id, the index and the tower flag belong to one pass of the loop, while the steps run
    // after the loop has ended. The lambdas therefore copy them and take by reference only what
    // lives for the whole call.
    steps.push_back({.name = wanted + " tile",
                     .wait = [&, wanted]() -> engine::Component* {
                       return solo ? ShownActivityTile(*solo, wanted, activity_.Waited(frame) == 1) : nullptr;
                     },
                     .act =
                         [&, wanted] {
                           const ActivityStaticData* row = ListedRow(*solo, wanted);
                           if (!Tap(ShownActivityTile(*solo, wanted), "OnEnterActivity",
                                    "presses the activity tile " + wanted + " '" + row->NameText() + "'"))
                             return Went::Fail("tile " + wanted + " has no button");
                           return Went::Next();
                         },
                     .meanwhile =
                         [&, wanted](int) {
                           // Ends the wait early when more waiting cannot help: the list has
                           // closed, or it has no row for the id. A row that is listed but whose
                           // tile is not shown yet may take the full bound.
                           if (!solo) return Went::Fail("the solo activity list went away");
                           if (!ListedRow(*solo, wanted)) return Went::Fail("the solo activity list has no tile " + wanted);
                           return Went::Stay();
                         },
                     .bound = kAnswerFrames,
                     .late = Fails("the solo activity list does not show tile " + wanted)});
    steps.push_back(tower ? TowerWindow(wanted + " window") : ExpeditionWindow(wanted + " window"));
    steps.push_back({.name = wanted + " team",
                     .wait = [&]() -> engine::Component* {
                       // Comparing the ids keeps a team panel for another stage from passing as
                       // the one just entered. The member is read when the step runs, after the
                       // window step has set it.
                       return team && team->EnterSceneID == activityStage_ ? team : nullptr;
                     },
                     .act =
                         [&, wanted, tower] {
                           engine::Log::Infof("[Game] team panel shown for stage {} from the activity tile {}",
                                              activityStage_, wanted);
                           // The tower goes on to fight its floor. An expedition stops at its team
                           // panel and heads for home without a battle.
                           return tower ? Went::Next() : Went::To(wanted + " home");
                         },
                     .bound = kAnswerFrames,
                     .late = Fails([this] { return "the team panel of stage " + activityStage_ + " did not show"; })});
    if (tower) {
      // These steps land between the team and home steps, so moving on from the tower's team panel
      // starts the fight.
      Steps shop = TowerShop(frame);
      steps.insert(steps.end(), shop.begin(), shop.end());
    }
    steps.push_back(Homeward(wanted + " home", [&] { return home; }, "OnHome", "goes home to the lobby's main screen", frame)
                        .Then([wanted] {
                          engine::Log::Infof("[Game] back on the lobby's main screen after the activity tile {}", wanted);
                          return Went::Next();
                        })
                        .Within(kAnswerFrames, Fails("the lobby's main screen did not come back")));
  }
  // The steps refer to this call's home, online, solo and team, so they are used up here; the next
  // call builds them around the windows shown then.
  Play(activity_, steps, frame);
}

// The step outlives this call, so the lookup lambda captures nothing from it and is copied into
// the action, which repeats the search when it runs.
HeadlessPlayer::Step HeadlessPlayer::ExpeditionWindow(std::string inName) {
  const auto panel = [] {
    ExpeditionPanel* shown = FirstShown<ExpeditionPanel>();
    const ExpeditionSceneUI* card = shown ? shown->NowSceneUI.get() : nullptr;
    // Ready means that the window, its data, the current card and the card's stage are all there.
    // The action dereferences the four without further tests for that reason.
    return shown && shown->theExpeditionData && card && card->SceneStaticData ? shown : nullptr;
  };
  return {.name = std::move(inName),
          .wait = panel,
          .act =
              [this, panel] {
                ExpeditionPanel* shown = panel();
                // Set before the press, because the press's own text and the team step that
                // follows both read it.
                activityStage_ = shown->NowSceneUI->SceneStaticData->ID;
                engine::Log::Infof("[Game] expedition window shown from its tile: level {}, stage {}",
                                   shown->theExpeditionData->Info.Level, activityStage_);
                if (!Tap(shown, "OnEnterScene", "enters expedition stage " + activityStage_))
                  return Went::Fail("cannot press the expedition's enter button");
                return Went::Next();
              },
          .bound = kAnswerFrames,
          .late = Fails("the expedition tile opened no expedition window with its stage")};
}

// Works like ExpeditionWindow, except that the stage is not at hand and has to be found from the
// next floor's number.
HeadlessPlayer::Step HeadlessPlayer::TowerWindow(std::string inName) {
  const auto panel = []() -> UnlimitedTowerPanel* {
    UnlimitedTowerPanel* tower = FirstShown<UnlimitedTowerPanel>();
    // The battle button has to be visible too. A tower window without it keeps the step waiting
    // until its late message.
    return tower && !tower->TowerStaticDataList.empty() && tower->BattleButton && tower->BattleButton->activeInHierarchy()
               ? tower
               : nullptr;
  };
  return {.name = std::move(inName),
          .wait = panel,
          .act =
              [this, panel] {
                UnlimitedTowerPanel* tower = panel();
                const int floor = UnlimitedTowerPanel::NextLayer();
                // With a next floor of 13 this finds the stage whose Layer is 13, passing over
                // null entries. If the list ends at 12 nothing matches and activityStage_ becomes
                // empty, which fails below.
                const auto found = std::find_if(tower->TowerStaticDataList.begin(), tower->TowerStaticDataList.end(),
                                                [floor](const SceneStaticData* s) { return s && s->Layer() == floor; });
                activityStage_ = found == tower->TowerStaticDataList.end() ? std::string() : (*found)->ID;
                engine::Log::Infof("[Game] tower window shown from its tile: {} floors, next floor {} (stage {})",
                                   tower->TowerStaticDataList.size(), floor, activityStage_.empty() ? "none" : activityStage_);
                // Tested after the log line, so that the floor that had no stage is on record.
                if (activityStage_.empty()) return Went::Fail("the tower has no stage for its next floor");
                if (!Tap(tower, "OnEnterScene", "enters tower floor " + std::to_string(floor)))
                  return Went::Fail("cannot press the tower's enter button");
                // What the floor pays is counted from here.
                towerTokens_ = headless_player::Held(kTowerToken);
                return Went::Next();
              },
          .bound = kAnswerFrames,
          .late = Fails("the tower tile opened no tower window with a floor to enter")};
}

// Covers the tower from its team panel to the purchase: start the floor, wait out the battle,
// compare the tokens, open the shop and buy a row with them.
HeadlessPlayer::Steps HeadlessPlayer::TowerShop(int frame) {
  // The tower's button opens the hub on the standing tower's store tab from
  // either tower: its rows take the tokens both pay.
  StoreUIControl* hub = FirstShown<StoreUIControl>();
  // Null until the hub is shown. The buying step copies this pointer, so it sees the page in a
  // later call that finds the hub open.
  GuildShopPanel* page = hub ? hub->GuildStorePanel.get() : nullptr;
  return Join({
      {StartTeam("tower start", [] { return FirstShown<EnterSceneUIControl>(); },
                 [this] { return "starts tower stage " + activityStage_ + " from the team panel"; },
                 "cannot start the tower's floor", frame)
           .Within(kAnswerFrames, Fails("the tower's team panel went away")),
       // The battle's end screens lead back to the lobby, whose start-up
       // reopens the tower window the player left from.
       {.name = "tower battle",
        .wait = []() -> engine::Component* {
          return engine::SceneManager::GetActiveScene().name() == "lobby" ? FirstShown<UnlimitedTowerPanel>() : nullptr;
        },
        .act =
            [this] {
              // The first number was taken when the floor was entered and the second is read now:
              // 120 -> 150 means that the floor paid 30.
              engine::Log::Infof("[Game] back in the tower window after stage {}: tokens '{}' held {} -> {}",
                                 activityStage_, kTowerToken, towerTokens_, headless_player::Held(kTowerToken));
              towerTokens_ = headless_player::Held(kTowerToken);
              // The action receives nothing from the wait, so the window is looked up again here.
              if (!Tap(FirstShown<UnlimitedTowerPanel>(), "GoToShop", "presses the tower's shop button"))
                return Went::Fail("finds no shop button on the tower");
              return Went::Next();
            },
        .bound = kBattleFrames,
        .late = Fails("the tower's floor did not end")}},
      BuyShopRow("tower ", [page]() -> engine::Component* { return page; }, std::string(kTowerToken), "the tower shop",
                 "the tower shop did not open", frame),
  });
}
