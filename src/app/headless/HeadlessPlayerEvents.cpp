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

using headless_player::FirstShown;
using headless_player::IsShown;
using headless_player::ShownLobby;

namespace {

// Frames the list, the month's queries and the claim may take to answer.
constexpr int kAnswerFrames = 600;
// Frames the player waits after the second press before it looks again.
constexpr int kSettleFrames = 90;

SignIn_MonthManager* MonthManager() {
  GameControl* game = GameControl::IsNotInit_ForBot() ? nullptr : GameControl::Instance();
  return game && game->AccountManager ? game->AccountManager->SignIn_MonthManager.get() : nullptr;
}

// Units of the item the account holds (coins for the coin item).
long long Held(const std::string& inItemID) {
  GameControl* game = GameControl::IsNotInit_ForBot() ? nullptr : GameControl::Instance();
  const ::AccountData* account = game ? game->AccountData() : nullptr;
  if (!account) return 0;
  if (inItemID == "1") return account->Info ? account->Info->Money : 0;
  long long held = 0;
  for (const ItemData& item : account->Items)
    if (item.StaticID() == inItemID) held += item.Count;
  return held;
}

// The cell whose claim is today's, or null.
SignInRewardItem_Month* TodaysCell(SignInMonthPanel& inWindow) {
  for (SignInRewardItem_Month* cell : inWindow.gameObject()->GetComponentsInChildren<SignInRewardItem_Month>())
    if (IsShown(cell) && cell->SelectMask && cell->SelectMask->activeSelf()) return cell;
  return nullptr;
}

}  // namespace

void HeadlessPlayer::Events(int frame) {
  if (!events_ || EventsDone() || EventsFailed()) return;
  // On a first run the road's own lobby rounds come first.
  if (!LobbyStepsDone() || !StoreDone() || !ExpeditionDone() || !LobbyButtonsDone() || !AIBattleDone() ||
      GameControl::IsNotInit_ForBot())
    return;
  auto fail = [&](const std::string& why) {
    engine::Log::Error("[Player] " + why);
    eventStep_ = EventStep::Failed;
  };
  const bool late = frame - eventsSince_ > kAnswerFrames;
  SignIn_MonthManager* manager = MonthManager();
  ActivityListPanel* list = FirstShown<ActivityListPanel>();
  SignInMonthPanel* month = FirstShown<SignInMonthPanel>();
  switch (eventStep_) {
    case EventStep::NotYet: {
      LobbyMainUIControl* lobby = ShownLobby();
      if (!lobby) return;
      Visit(lobby, frame, [&] {
        if (!Tap(lobby, "OnActivityList", "presses the lobby's event button"))
          return fail("finds no event button on the lobby");
        eventsSince_ = frame;
        eventStep_ = EventStep::List;
      });
      return;
    }
    case EventStep::List: {
      const bool filled = manager && manager->Table && manager->Record && month && list &&
                          list->NowPanel() == month->gameObject();
      if (!filled) {
        if (late) fail("sees no monthly sign-in in the event list");
        return;
      }
      Visit(month, frame, [&] {
        engine::Log::Infof("[Game] the event list shows the monthly sign-in first: {} days in month {}, {} taken",
                           manager->Table->Rewards.size(), manager->Table->Month, manager->Record->RewardTimes);
        SignInRewardItem_Month* cell = TodaysCell(*month);
        if (!cell || !cell->_SignRewardInfo) return fail("finds no cell to claim today (claimed already?)");
        eventDay_ = cell->_SignRewardInfo->Day;
        eventItem_ = cell->_SignRewardInfo->ItemID;
        eventHeld_ = Held(eventItem_);
        if (!Tap(cell, "OnReceive", fmt::format("claims day {} of the monthly sign-in", eventDay_)))
          return fail("cannot press today's cell of the monthly sign-in");
        eventsSince_ = frame;
        eventStep_ = EventStep::Claim;
      });
      return;
    }
    case EventStep::Claim: {
      if (!manager || !manager->Record || manager->Record->RewardTimes < eventDay_) {
        if (late) fail("sees no answer to the monthly claim");
        return;
      }
      // The day's rewards come up over the month; the player reads and
      // closes them before it presses anything under them.
      if (ExtraRewardUIControl* popup = FirstShown<ExtraRewardUIControl>()) {
        if (!popup->IsRevealing())
          Visit(popup, frame, [&] {
            engine::Log::Infof("[Game] day {} claimed: item '{}' held {} -> {}", eventDay_, eventItem_, eventHeld_,
                               Held(eventItem_));
            engine::Log::Infof("[Game] the day's rewards: {}", headless_player::PopupItems(*popup));
            Tap(popup, "OnClose", "closes the day's rewards");
          });
        return;
      }
      if (!month || frame - eventsSince_ < kSettleFrames) return;
      Visit(month, frame, [&] {
        SignInRewardItem_Month* again = nullptr;
        for (SignInRewardItem_Month* cell : month->gameObject()->GetComponentsInChildren<SignInRewardItem_Month>())
          if (cell->_SignRewardInfo && cell->_SignRewardInfo->Day == eventDay_ + 1) again = cell;
        if (!again) return fail("finds no next day's cell");
        // The next day's cell stands beside today's; a player can press it
        // even though it has nothing to give today.
        if (!Tap(again, "OnReceive", fmt::format("presses day {} again the same day", eventDay_ + 1)))
          return fail("cannot press the next day's cell");
        eventsSince_ = frame;
        eventStep_ = EventStep::Again;
      });
      return;
    }
    case EventStep::Again:
      if (frame - eventsSince_ < kSettleFrames || !list) return;
      // The day's rewards stand over the list until they are closed.
      if (ExtraRewardUIControl* popup = FirstShown<ExtraRewardUIControl>()) {
        if (!popup->IsRevealing())
          Visit(popup, frame, [&] {
            engine::Log::Infof("[Game] the day's rewards: {}", headless_player::PopupItems(*popup));
            Tap(popup, "OnClose", "closes the day's rewards");
          });
        return;
      }
      Visit(list, frame, [&] {
        engine::Log::Infof("[Game] the second press changed nothing: {} days taken",
                           manager && manager->Record ? manager->Record->RewardTimes : -1);
        eventTabSince_ = frame;
        eventStep_ = EventStep::Tabs;
      });
      return;
    case EventStep::Tabs:
      return EventTabs(frame);
    case EventStep::Windows:
      return EventWindows(frame);
    default:
      return;
  }
}
