/*
 * Plays the monthly sign-in round as a list of steps handed to Play: open the event list from the
 * lobby, claim today's day, close its rewards, then press the next day's cell on the same day. The
 * windows are looked up afresh on every call, while what a later step needs, such as the claimed
 * day, is kept in members like eventDay_. The steps from EventTabs and EventWindows follow in the
 * same round. Nothing is played until the lobby, store, expedition, lobby-button and AI battle
 * rounds report that they are done.
 */
#include "app/headless/HeadlessPlayer.h"
#include "app/headless/HeadlessPlayerShown.h"

#include "app/GameControl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scenes/SceneManager.h"
#include "events/SignIn_MonthManager.h"
#include "events/screens/daily/SignInMonthPanel.h"
#include "events/screens/daily/SignInRewardItem_Month.h"
#include "events/screens/rewards/ActivityListPanel.h"
#include "items/screens/drops/ExtraRewardUIControl.h"
#include "lobby/main/LobbyMainUIControl.h"
#include "startup/AccountManager.h"
#include "startup/model/AccountData.h"

#include <fmt/format.h>

#include <string>

using headless_player::Fails;
using headless_player::FirstShown;
using headless_player::IsShown;
using headless_player::Join;
using headless_player::Went;
using headless_player::ShownLobby;

namespace {

// Frames the list, the month's queries and the claim may take to answer.
constexpr int kAnswerFrames = 600;
// Frames the player waits after the second press before it looks again.
constexpr int kSettleFrames = 90;

// IsNotInit_ForBot is asked before Instance(), so the bot does not reach for a game that is not
// set up. Null also stands for a game without its account manager, and callers must test for it.
SignIn_MonthManager* MonthManager() {
  GameControl* game = GameControl::IsNotInit_ForBot() ? nullptr : GameControl::Instance();
  return game && game->AccountManager ? game->AccountManager->SignIn_MonthManager.get() : nullptr;
}

// The cell whose claim is today's, or null.
SignInRewardItem_Month* TodaysCell(SignInMonthPanel& inWindow) {
  // The first shown cell with an active SelectMask wins. Null does not tell why there is none: the
  // month step asks the record whether today's day was taken already.
  for (SignInRewardItem_Month* cell : inWindow.gameObject()->GetComponentsInChildren<SignInRewardItem_Month>())
    if (IsShown(cell) && cell->SelectMask && cell->SelectMask->activeSelf()) return cell;
  return nullptr;
}

}  // namespace

void HeadlessPlayer::Events(int frame) {
  if (!events_ || event_.Over()) return;
  // On a first run the road's own lobby rounds come first.
  if (!LobbyStepsDone() || !StoreDone() || !ExpeditionDone() || !LobbyButtonsDone() || !AIBattleDone() ||
      GameControl::IsNotInit_ForBot())
    return;
  SignIn_MonthManager* manager = MonthManager();
  ActivityListPanel* list = FirstShown<ActivityListPanel>();
  SignInMonthPanel* month = FirstShown<SignInMonthPanel>();
  ExtraRewardUIControl* popup = FirstShown<ExtraRewardUIControl>();
  // A popup that is still revealing its items counts as absent, so no step closes it too early. A
  // null popup therefore does not mean that the screen is free, and the later steps ask FirstShown
  // again before they press anything under it.
  if (popup && popup->IsRevealing()) popup = nullptr;
  // The month must also be the list's current panel. The month step reads manager, Table and
  // Record without testing them again, so these checks have to stay here.
  const bool filled =
      manager && manager->Table && manager->Record && month && list && list->NowPanel() == month->gameObject();
  // The lambdas capture this call's locals by reference, so the steps are good only until the call
  // returns. Anything a later frame needs has to go into a member.
  Play(event_, Join({
      {OnLobby("event button", "OnActivityList", "presses the lobby's event button", "finds no event button on the lobby"),
       {.name = "month",
        .wait = [&]() -> engine::Component* { return filled ? month : nullptr; },
        .act =
            [&] {
              engine::Log::Infof("[Game] the event list shows the monthly sign-in first: {} days in month {}, {} taken",
                                 manager->Table->Rewards.size(), manager->Table->Month, manager->Record->RewardTimes);
              SignInRewardItem_Month* cell = TodaysCell(*month);
              // Today's day taken in an earlier run: the round goes on with
              // the press on the next day.
              if (!cell && manager->Record->IsRewardedToday()) {
                // RewardTimes counts the days taken. With 4 taken, today's included, eventDay_
                // becomes 4, the claim step's condition 4 >= 4 holds at once, and the next press
                // goes to day 5.
                eventDay_ = manager->Record->RewardTimes;
                engine::Log::Infof("[Game] day {} of the monthly sign-in is taken today already", eventDay_);
                return Went::Next();
              }
              if (!cell || !cell->_SignRewardInfo) return Went::Fail("finds no cell to claim today (claimed already?)");
              eventDay_ = cell->_SignRewardInfo->Day;
              eventItem_ = cell->_SignRewardInfo->ItemID;
              // Counted before the press, so that the claim's log can show the held amount before
              // and after.
              eventHeld_ = headless_player::Held(eventItem_);
              if (!Tap(cell, "OnReceive", fmt::format("claims day {} of the monthly sign-in", eventDay_)))
                return Went::Fail("cannot press today's cell of the monthly sign-in");
              return Went::Next();
            },
        .bound = kAnswerFrames,
        .late = Fails("sees no monthly sign-in in the event list")},
       // The day's rewards come up over the month; the player reads and
       // closes them before it presses anything under them. The next day's
       // cell stands beside today's; a player can press it even though it
       // has nothing to give today.
       {.name = "claim",
        .when = [&] { return manager && manager->Record && manager->Record->RewardTimes >= eventDay_; },
        .act =
            [&] {
              // The step opens when RewardTimes has reached eventDay_: with 4 days taken and day 5
              // pressed, that is when the count turns 5. While the popup is up, the step closes it
              // and stays, so the press on the next day waits for a later run.
              if (popup) {
                Visit(popup, frame, [&] {
                  engine::Log::Infof("[Game] day {} claimed: item '{}' held {} -> {}", eventDay_, eventItem_,
                                     eventHeld_, headless_player::Held(eventItem_));
                  engine::Log::Infof("[Game] the day's rewards: {}", headless_player::PopupItems(*popup));
                  Tap(popup, "OnClose", "closes the day's rewards");
                });
                return Went::Stay();
              }
              // FirstShown is asked again here because popup is also null while the rewards are
              // still being revealed.
              if (!month || event_.Waited(frame) < kSettleFrames || FirstShown<ExtraRewardUIControl>()) return Went::Stay();
              // Stays at Stay unless the callback given to Visit runs during this call and sets
              // it.
              Went went = Went::Stay();
              Visit(month, frame, [&] {
                SignInRewardItem_Month* again = nullptr;
                // Looks for the day after the claimed one, so day 6 when eventDay_ is 5. The loop
                // runs to the end, so the last match would win, and cells without reward data are
                // skipped.
                for (SignInRewardItem_Month* cell : month->gameObject()->GetComponentsInChildren<SignInRewardItem_Month>())
                  if (cell->_SignRewardInfo && cell->_SignRewardInfo->Day == eventDay_ + 1) again = cell;
                if (!again) {
                  went = Went::Fail("finds no next day's cell");
                  return;
                }
                went = Tap(again, "OnReceive", fmt::format("presses day {} again the same day", eventDay_ + 1))
                           ? Went::Next()
                           : Went::Fail("cannot press the next day's cell");
              });
              return went;
            },
        .bound = kAnswerFrames,
        .late = Fails("sees no answer to the monthly claim")},
       // The day's rewards stand over the list until they are closed.
       {.name = "again",
        .when = [&] { return list && event_.Waited(frame) >= kSettleFrames; },
        .act =
            [&] {
              if (popup) {
                Visit(popup, frame, [&] {
                  engine::Log::Infof("[Game] the day's rewards: {}", headless_player::PopupItems(*popup));
                  Tap(popup, "OnClose", "closes the day's rewards");
                });
                return Went::Stay();
              }
              // Holds the step back while a reward window is still revealing, which popup does not
              // show.
              if (FirstShown<ExtraRewardUIControl>()) return Went::Stay();
              Went went = Went::Stay();
              Visit(list, frame, [&] {
                // A count of -1 in the log means that the manager or its record is absent, not
                // that no day was taken.
                engine::Log::Infof("[Game] the second press changed nothing: {} days taken",
                                   manager && manager->Record ? manager->Record->RewardTimes : -1);
                went = Went::Next();
              });
              return went;
            }}},
      EventTabs(frame),
      EventWindows(frame),
  }), frame);
}
