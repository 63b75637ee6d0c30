/*
 * Plays, one frame at a time, a run that is meant to be lost: from the lobby into the element
 * trial, through one paid revive to the second fall, then through the first-failure offer and back
 * to the lobby. Defeat looks up the screens on show anew at each call and passes them to Play as a
 * table of steps, with defeat_ holding the progress. What an early step finds out and a later one
 * needs, such as the row, the stage and the counts, is kept in members, because the locals last
 * for one call. The steps rely on their order: the row must be known before the tile is pressed,
 * and the stage before the team panel is accepted.
 */
#include "app/headless/HeadlessPlayer.h"
#include "app/headless/HeadlessPlayerShown.h"
#include "app/headless/HeadlessPlayerTiles.h"

#include "app/GameControl.h"
#include "battle/hud/ReviveUIControl.h"
#include "battle/hud/results/EndGameFailUIControl.h"
#include "battle/hud/results/FirstFailGameControl.h"
#include "battle/scene/BattleStageControl.h"
#include "battle/screens/stage/EnterSceneUIControl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scenes/SceneManager.h"
#include "engine/ui/Selectable.h"
#include "events/model/ActivityStaticData.h"
#include "events/screens/activities/ActivityPanel.h"
#include "events/screens/activities/DayActivityPanel.h"
#include "items/model/ItemData.h"
#include "items/model/ItemStaticData.h"
#include "items/screens/inventory/ItemIconControl.h"
#include "lobby/main/LobbyMainUIControl.h"
#include "online/screens/rooms/ActivityUIControl.h"
#include "startup/model/AccountData.h"
#include "tables/catalogue/SceneStaticData.h"

#include <fmt/format.h>

#include <string>

using headless_player::ElementOfDay;
using headless_player::EntriesLeft;
using headless_player::Fails;
using headless_player::FirstShown;
using headless_player::Held;
using headless_player::IsShown;
using headless_player::ShownActivityList;
using headless_player::ShownActivityTile;
using headless_player::ShownLobby;
using headless_player::StageCell;
using headless_player::Text;
using headless_player::Unlocked;
using headless_player::Went;

namespace {

// Frames a list or window may take to load and its queries to answer; a
// battle from its start to the first death, and from the revive to the
// second (the level's time limit at most).
constexpr int kAnswerFrames = 600;
constexpr int kFightFrames = 6000;

// The item whose held count is logged as diamonds before and after the revive.
const std::string kGold(ItemStaticData::GoldItemID);

// The stage of the window a player takes for the strongest: the one asking
// the most fight value within the account's level, and one a lost fight
// can be revived in.
const SceneStaticData* Hardest(const DayActivityPanel& inWindow) {
  GameControl* game = GameControl::IsNotInit_ForBot() ? nullptr : GameControl::Instance();
  ::AccountData* account = game ? game->AccountData() : nullptr;
  // Without an account there is no level to compare with, so the answer is null, the same as when
  // no stage fits; the window step fails on either.
  if (!account || !account->Info) return nullptr;
  const SceneStaticData* hardest = nullptr;
  // Null entries are skipped, and the strict comparison keeps the earlier of two equal stages. At
  // account level 30, stages asking level 10 and value 1000, level 20 and value 3000, and level 40
  // and value 9000 give the second: the third is over the level. If the second could not be
  // revived in, the first would be taken.
  for (const SceneStaticData* stage : inWindow.SceneList)
    if (stage && stage->MinLevel <= account->Info->Level && stage->CanRevive() &&
        (!hardest || stage->MinFightValue > hardest->MinFightValue))
      hardest = stage;
  return hardest;
}

// The rewards the offer lists, as its icons show them (an icon without a
// count shows one).
std::string OfferItems(const FirstFailGameControl& inOffer) {
  std::string items;
  // Icons that are not shown, or that hold no item, are left out of the text.
  for (ItemIconControl* icon : inOffer.gameObject()->GetComponentsInChildren<ItemIconControl>())
    if (const ItemData* item = IsShown(icon) ? icon->ItemData() : nullptr) {
      const std::string count = icon->CountObject && icon->CountObject->activeSelf() ? Text(icon->Count.get()) : "1";
      // Two icons, A without a count and B showing 5, give "A x1, B x5".
      items += fmt::format("{}{} x{}", items.empty() ? "" : ", ", item->StaticID(), count);
    }
  // The word "nothing" is also a signal: Defeat compares against it to tell whether the offer has
  // drawn its rows, so both places must change together.
  return items.empty() ? std::string("nothing") : items;
}

}  // namespace

void HeadlessPlayer::Defeat(int frame) {
  // Returns without failing while the run is not asked for, is over, or has to wait for the lobby
  // steps. The last test also keeps the GameControl::Instance() call further down from running
  // before the game is set up.
  if (!defeatAsked_ || defeat_.Over() || !LobbyStepsDone() || GameControl::IsNotInit_ForBot()) return;
  LobbyMainUIControl* lobby = LobbyMainUIControl::Instance();
  const bool home = ShownLobby() != nullptr;
  ActivityPanel* list = ShownActivityList(false);
  DayActivityPanel* window = FirstShown<DayActivityPanel>();
  // A null here means that the screen is not on show this frame; the steps below use these
  // pointers both as conditions and as the things to press.
  ReviveUIControl* revive = FirstShown<ReviveUIControl>();
  EndGameFailUIControl* lost = FirstShown<EndGameFailUIControl>();
  FirstFailGameControl* offer = FirstShown<FirstFailGameControl>();
  // The order of the tests matters: the lobby pointer is checked before it is asked whether its
  // start-up is done.
  const bool inLobby =
      engine::SceneManager::GetActiveScene().name() == "lobby" && lobby && lobby->IsStartLobbyDone();
  // The offer draws its rows once its reward list has answered.
  const auto offerShown = [&]() -> engine::Component* {
    return offer && OfferItems(*offer) != "nothing" ? offer : nullptr;
  };
  // The table is built again on each call, and its lambdas hold the locals above by reference, so
  // they see this frame's screens and must not be kept after the call returns.
  Play(defeat_, {
      OnLobby("solo button", "OnActivity", "presses the lobby's solo activity button for the element trial",
              "finds no solo activity button on the lobby"),
      {.name = "solo list",
       .wait = [&]() -> engine::Component* { return list && !list->AllActivitys.empty() ? list : nullptr; },
       .act =
           [&] {
             const ActivityStaticData* element = ElementOfDay(*list);
             if (!element) return Went::Fail("the solo activity list opens no element trial today");
             if (!Unlocked(*element))
               return Went::Fail("the element trial " + element->ID + " is locked until stage " + element->PreScene +
                                 " is cleared");
             // The ID is kept rather than the pointer, since the later steps run in other frames
             // and find the row again by its ID.
             defeatRow_ = element->ID;
             // Read before the stage is entered, so that the "back" step can log the count before
             // and after the loss.
             defeatEntries_ = EntriesLeft(defeatRow_);
             engine::Log::Infof("[Game] the element trial of the day is {}, {} entries left", defeatRow_,
                                defeatEntries_);
             return Went::Next();
           },
       .bound = kAnswerFrames,
       .late = Fails("sees no solo activity list for the element trial")},
      {.name = "tile",
       .wait = [&]() -> engine::Component* {
         // The list is checked again because it may have gone since the step before. The last
         // argument is true just while the wait count is 1, not on each frame of the wait.
         return list ? ShownActivityTile(*list, defeatRow_, defeat_.Waited(frame) == 1) : nullptr;
       },
       .act = [&] {
         return Tap(ShownActivityTile(*list, defeatRow_), "OnEnterActivity", "presses the trial tile " + defeatRow_)
                    ? Went::Next()
                    : Went::Fail("the trial's tile has no button");
       },
       .bound = kAnswerFrames,
       .late = Fails([&] { return "the solo activity list does not show the trial's tile " + defeatRow_; })},
      {.name = "window",
       .wait = [&]() -> engine::Component* {
         // The window must show the row that was pressed, not another activity, and must already
         // have a selected stage, as the action compares its choice with that.
         return IsShown(window) && window->NowActivity && window->NowActivity->ID == defeatRow_ && window->NowSelectScene
                    ? window
                    : nullptr;
       },
       .act =
           [&] {
             const SceneStaticData* stage = Hardest(*window);
             if (!stage) return Went::Fail("the window of " + defeatRow_ + " lists no stage with a revive");
             // Picking and entering take separate passes. If the window opens on stage A and the
             // hardest is B, the first pass presses B's cell and stays in this step; once B is the
             // selected stage, a later pass skips this block and presses start.
             if (stage != window->NowSelectScene) {
               engine::Toggle* cell = StageCell(*window, *stage);
               if (!cell || !PressTab(cell, "picks stage " + stage->ID + " in the column"))
                 return Went::Fail("the column shows no cell of stage " + stage->ID);
               return Went::Stay();
             }
             // Set before the press, because the next step accepts only a team panel whose
             // EnterSceneID equals this.
             defeatStage_ = stage->ID;
             GameControl* game = GameControl::Instance();
             engine::Log::Infof("[Game] trial stage {} asks fight value {}, the account has {}; revive {} diamonds, {} time(s)",
                                defeatStage_, stage->MinFightValue, game->AccountData()->GetAccountMaxFightValue(),
                                stage->ReviveCost, stage->ReviveCount);
             if (!Tap(window, "OnEnterScene", "enters stage " + defeatStage_ + " from the window of " + defeatRow_))
               return Went::Fail("cannot press the start of stage " + defeatStage_);
             return Went::Next();
           },
       .bound = kAnswerFrames,
       .late = Fails([&] { return "the window of " + defeatRow_ + " did not show its stages"; })},
      StartTeam("start", [this]() -> EnterSceneUIControl* {
                  EnterSceneUIControl* team = FirstShown<EnterSceneUIControl>();
                  // A panel for another stage counts as not shown, so the wrong battle is not
                  // started.
                  return team && team->EnterSceneID == defeatStage_ ? team : nullptr;
                },
                [this] { return "starts stage " + defeatStage_ + " from the team panel"; },
                "cannot start stage " + defeatStage_, frame)
          .Within(kAnswerFrames, Fails([&] { return "the team panel of stage " + defeatStage_ + " did not show"; })),
      // The leader falls: the prompt offers a revive for the stage's price.
      {.name = "revive",
       .wait = [&]() -> engine::Component* { return revive; },
       .act =
           [&] {
             // Read before the button is pressed, so the count is the one from before the price is
             // paid.
             defeatGold_ = Held(kGold);
             engine::Log::Infof("[Game] revive prompt shown: '{}', diamonds '{}', '{}'", Text(revive->CanReviveCount.get()),
                                Text(revive->NowGold.get()), Text(revive->ReviveCost.get()));
             if (!Tap(revive, "OnRevive", "revives the party for its price"))
               return Went::Fail("cannot press the revive prompt's revive button");
             return Went::Next();
           },
       .meanwhile = [&](int) { return lost ? Went::Fail("the stage was lost with no revive offered") : Went::Stay(); },
       .bound = kFightFrames,
       .late = Fails([&] { return "the leader did not fall in stage " + defeatStage_; })},
      {.name = "revived",
       .when = [&] { return !revive && BattleStageControl::IsBattleGameing(); },
       .act =
           [&] {
             // The two counts are only logged; an unchanged count does not fail the step, which
             // goes by the prompt being gone and the battle running.
             engine::Log::Infof("[Game] the party is revived: diamonds held {} -> {}", defeatGold_, Held(kGold));
             return Went::Next();
           },
       .bound = kAnswerFrames,
       .late = Fails("the revive was not answered")},
      // The second fall, with no revive left, is the defeat; the first
      // failure's offer comes over it.
      {.name = "defeat",
       .wait = [&]() -> engine::Component* { return lost; },
       .act =
           [&] {
             // The state of both buttons is reported, not judged: the step goes on whether they
             // are shown or hidden.
             engine::Log::Infof("[Game] defeat screen shown for stage {}: revive button {}, restart button {}",
                                defeatStage_, lost->ReviveButton && lost->ReviveButton->activeSelf() ? "shown" : "hidden",
                                lost->ReStartButton && lost->ReStartButton->activeSelf() ? "shown" : "hidden");
             return Went::Next();
           },
       .meanwhile =
           [&](int) { return revive ? Went::Fail("a second revive was offered past the stage's count") : Went::Stay(); },
       .bound = kFightFrames,
       .late = Fails([&] { return "stage " + defeatStage_ + " did not end in a defeat"; })},
      {.name = "offer",
       .wait = offerShown,
       .act =
           [&] {
             engine::Log::Infof("[Game] first-failure offer shown over the defeat: {}", OfferItems(*offer));
             if (!Tap(offer, "OnOK", "takes the first-failure offer"))
               return Went::Fail("cannot press the first-failure offer's OK");
             return Went::Next();
           },
       .bound = kAnswerFrames,
       .late = Fails("the first-failure offer did not show over the defeat")},
      ReadPopup("offer paid", [](const std::string& items) { engine::Log::Infof("[Game] first-failure offer paid: {}", items); },
                "closes the first-failure rewards")
          .Within(kAnswerFrames, Fails("the first-failure offer paid nothing")),
      {.name = "leave",
       .wait = [&]() -> engine::Component* { return offer ? nullptr : lost; },
       .act = [&] {
         // The wait gives null while the offer is still on show, so the defeat screen is not
         // pressed underneath it.
         return Tap(lost, "OnClickLobby", "leaves the defeat for the lobby") ? Went::Next()
                                                                              : Went::Fail("cannot press the defeat's lobby button");
       },
       .bound = kAnswerFrames,
       .late = Fails("the defeat screen went away by itself")},
      // The lobby's start-up reopens the trial window the stage was entered
      // from.
      {.name = "back",
       .when = [&] { return inLobby && IsShown(window) && window->NowActivity && window->NowActivity->ID == defeatRow_; },
       .act =
           [&] {
             // EntriesLeft is asked again here, while defeatEntries_ still has the count from the
             // solo list step. The difference is logged and not checked.
             engine::Log::Infof("[Game] back in the trial window after losing stage {}: entries left {} -> {}",
                                defeatStage_, defeatEntries_, EntriesLeft(defeatRow_));
             return Went::Next();
           },
       .bound = kAnswerFrames * 2,
       .late = Fails("the trial window did not come back after the defeat")},
      Homeward("home", [&] { return home; }, "OnHome", "goes home to the lobby's main screen", frame)
          .Then([] {
            engine::Log::Info("[Game] back on the lobby's main screen after the defeat");
            // Ends the run with Done instead of Next, as no step follows.
            return Went::Done();
          })
          .Within(kAnswerFrames, Fails("the lobby's main screen did not come back")),
  }, frame);
}
