/*
 * Plays one expedition from the lobby and back: the solo activity list, the expedition's tile, its
 * window, the team panel, the battle and the result window, then the expedition shop if the shops
 * round is on, and last the way home. Each call looks the windows up again and hands the steps to
 * Play, which works through them with expedition_ as the round's state. The stage chosen in the
 * expedition window is carried to the team panel in expeditionStage_. The round waits for the
 * lobby steps and the store round.
 */
#include "app/headless/HeadlessPlayer.h"
#include "app/headless/HeadlessPlayerShown.h"
#include "app/headless/HeadlessPlayerTiles.h"

#include "app/GameControl.h"
#include "battle/scene/BattleStageControl.h"
#include "battle/screens/stage/EnterSceneUIControl.h"
#include "battle/stage/StageControl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scenes/SceneManager.h"
#include "events/activities/ExpeditionBattleControl.h"
#include "events/model/ActivityStaticData.h"
#include "events/screens/activities/ActivityPanel.h"
#include "events/screens/activities/ExpeditionPanel.h"
#include "events/screens/activities/ExpeditionResultPanel.h"
#include "guild/screens/GuildShopPanel.h"
#include "items/model/ItemData.h"
#include "lobby/main/LobbyMainUIControl.h"
#include "lobby/navigation/LobbyToolBar.h"
#include "online/screens/rooms/ActivityUIControl.h"
#include "startup/model/AccountData.h"
#include "store/screens/StoreUIControl.h"
#include "tables/catalogue/SceneStaticData.h"

#include <fmt/format.h>

using headless_player::Fails;
using headless_player::FirstShown;
using headless_player::IsShown;
using headless_player::Join;
using headless_player::Went;
using headless_player::ShownLobby;
using headless_player::ListedRow;
using headless_player::ShownActivityList;
using headless_player::ShownActivityTile;
using headless_player::TraceActivityList;

namespace {

// Frames a window may take to come, and the battle to end.
constexpr int kAnswerFrames = 600;
// The result step waits through the whole battle, so it gets 4000 frames where a window gets 600.
constexpr int kBattleFrames = 4000;

// The badges the expedition's won levels pay and its shop takes.
constexpr std::string_view kBadge = "404";

// Gives the size as text so that the result log can put "?" in the same place when there is no
// battle control: three characters print as "3".
std::string Side(const std::vector<engine::Ref<CharacterControl>>& inSide) { return fmt::format("{}", inSide.size()); }

}  // namespace

void HeadlessPlayer::Expedition(int frame) {
  // No scene is demanded here, because the round runs on while the battle has replaced the lobby.
  // The steps that need the lobby ask inLobby instead.
  if (ExpeditionDone() || !StoreDone() || !LobbyStepsDone()) return;
  if (GameControl::IsNotInit_ForBot()) return;
  const std::string scene = engine::SceneManager::GetActiveScene().name();
  LobbyMainUIControl* lobby = LobbyMainUIControl::Instance();
  // The scene's name alone is not enough: the lobby must also have finished its start-up, or the
  // steps after the battle would press windows while it is still putting them up.
  const bool inLobby = scene == "lobby" && lobby && lobby->IsStartLobbyDone();
  ActivityPanel* list = ShownActivityList(false);
  // Null when there is no expedition row. The tile step tests this in its wait and in its
  // meanwhile, and its act relies on the wait for both list and row.
  const ActivityStaticData* row = ActivityStaticData::ExpeditionActivityStaticData.get();
  ExpeditionPanel* panel = FirstShown<ExpeditionPanel>();
  // The card of the stage the window stands on. It is null without an open window, and the window
  // step also waits for the card's own stage data.
  const ExpeditionSceneUI* card = panel ? panel->NowSceneUI.get() : nullptr;
  EnterSceneUIControl* team = FirstShown<EnterSceneUIControl>();
  StoreUIControl* hub = FirstShown<StoreUIControl>();
  // The expedition shop is a page of the store hub, so there is no page while no hub is shown.
  GuildShopPanel* page = hub ? hub->GuildStorePanel.get() : nullptr;
  // With shops_ off, an empty Steps takes the place of BuyShopRow's, and the shop button step
  // counts as done, so the round goes from the result straight to the way home.
  Play(expedition_, Join({
      {OnLobby("solo button", "OnActivity", "presses the lobby's solo activity button",
               "finds no solo activity button on the lobby"),
       {.name = "solo list",
        .wait = [&]() -> engine::Component* { return list && !list->AllActivitys.empty() ? list : nullptr; },
        .act =
            [&] {
              TraceActivityList(*list, "solo");
              return Went::Next();
            },
        .bound = kAnswerFrames,
        .late = Fails("sees no solo activity list with its tiles")},
       {.name = "tile",
        .wait = [&]() -> engine::Component* {
          // The last argument is true on just one frame of the wait, when Waited gives 1, and
          // false on the others.
          return list && row ? ShownActivityTile(*list, row->ID, expedition_.Waited(frame) == 1) : nullptr;
        },
        .act =
            [&] {
              if (!Tap(ShownActivityTile(*list, row->ID), "OnEnterActivity",
                       "opens the expedition window through its activity tile " + row->ID + " '" + row->NameText() + "'"))
                return Went::Fail("the expedition's tile has no button");
              return Went::Next();
            },
        .meanwhile =
            [&](int) {
              // Tells two waits apart. A list that has the expedition's row but does not show its
              // tile yet is given time, up to 600 frames; a list without the row fails the round
              // with a message of its own.
              if (!list || !row || !ListedRow(*list, row->ID)) return Went::Fail("the solo activity list has no expedition tile");
              return Went::Stay();
            },
        .bound = kAnswerFrames,
        .late = Fails("the solo activity list does not show the expedition's tile")},
       {.name = "window",
        .wait = [&]() -> engine::Component* {
          // Whatever the act reads without a test is asked for here: the expedition data, the card
          // and the card's stage data. The opponent's account is left out on purpose, as the act
          // copes without it.
          return panel && panel->theExpeditionData && card && card->SceneStaticData ? panel : nullptr;
        },
        .act =
            [&] {
              // A stage without opponent data is still entered; the log then names "none" with 0
              // heroes.
              const std::string enemy =
                  card->AccountData && card->AccountData->Info ? card->AccountData->Info->Name : "none";
              engine::Log::Infof("[Game] expedition window shown: level {}, stage {} against {} ({} heroes)",
                                 panel->theExpeditionData->Info.Level, card->SceneStaticData->ID, enemy,
                                 card->AccountData ? card->AccountData->RoleMap.size() : 0);
              // Kept in a member because the team panel comes on a later frame. The team step
              // compares EnterSceneID with it, so a panel for another stage is not started.
              expeditionStage_ = card->SceneStaticData->ID;
              if (!Tap(panel, "OnEnterScene", "enters expedition stage " + expeditionStage_))
                return Went::Fail("cannot press the expedition's enter button");
              return Went::Next();
            },
        .bound = kAnswerFrames,
        .late = Fails("the expedition window did not show its stage")},
       {.name = "team",
        .wait = [&]() -> engine::Component* { return team && team->EnterSceneID == expeditionStage_ ? team : nullptr; },
        .act =
            [&] {
              if (!Tap(team, "OnEnterScene", "starts expedition stage " + expeditionStage_ + " with the saved team"))
                return Went::Fail("cannot start the expedition stage");
              // The battle is the player's own, not one the game led it into.
              started_ = true;
              return Went::Next();
            },
        .bound = kAnswerFrames,
        .late = Fails("the expedition's team panel did not show")},
       {.name = "result",
        .wait = [] { return FirstShown<ExpeditionResultPanel>(); },
        .act =
            [&] {
              // Fetched again because the wait captures nothing and shares no pointer with the
              // act. The battle control may be null, and then both sides log as "?".
              ExpeditionResultPanel* result = FirstShown<ExpeditionResultPanel>();
              const ExpeditionBattleControl* control = result->ExpeditionBattleControl.get();
              engine::Log::Infof("[Game] expedition result window: {}, {} players, {} opponents, {} items",
                                 result->IsWin ? "won" : "lost", control ? Side(control->Players) : "?",
                                 control ? Side(control->Enemys) : "?", result->ResultData.ItemList.size());
              // This leads from the battle back to the lobby. The steps that follow depend on
              // inLobby and have 1200 frames, twice the usual, since the scene has to load and the
              // lobby has to finish its start-up.
              if (!Tap(result, "OnOK", "leaves the expedition result for the lobby"))
                return Went::Fail("cannot close the expedition result");
              return Went::Next();
            },
        .bound = kBattleFrames,
        .late = Fails("the expedition battle did not end")},
       // The lobby's start-up reopens the list and the window the player
       // left from; the shops round buys in the window's shop first.
       {.name = "shop button",
        .done = [&] { return !shops_; },
        .wait = [&]() -> engine::Component* { return inLobby ? panel : nullptr; },
        .act =
            [&] {
              // The badge count is logged before the shop opens, so it shows what the purchase can
              // draw on.
              engine::Log::Infof("[Game] back in the expedition window: badges '{}' held {}", kBadge,
                                 headless_player::Held(kBadge));
              if (!Tap(panel, "OnStore", "presses the expedition window's shop button"))
                return Went::Fail("finds no shop button on the expedition window");
              return Went::Next();
            },
        .bound = kAnswerFrames * 2,
        .late = Fails("the lobby did not come back after the expedition")}},
      shops_ ? BuyShopRow("shop ", [page]() -> engine::Component* { return page; }, std::string(kBadge),
                          "the expedition shop", "the expedition shop did not open", frame)
             : Steps{},
      {Homeward("home", [&] { return inLobby && IsShown(lobby); }, "OnHome", "goes home to the lobby's main screen",
                frame)
           .Then([] {
             // The condition above asks for the main screen itself, not just for the lobby scene,
             // because the expedition window that start-up reopens stands in the lobby too.
             engine::Log::Info("[Game] back in the lobby after the expedition");
             return Went::Next();
           })
           .Within(kAnswerFrames * 2, Fails("the lobby did not come back after the expedition"))},
  }), frame);
}
