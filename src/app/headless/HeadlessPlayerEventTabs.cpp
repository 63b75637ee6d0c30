/*
 * Builds the steps that go through two tabs of the event list, the online rewards and the lucky
 * cat, taking one reward from each when it can be had. Each tab gets three steps: press the tab,
 * claim or play in its window, then read and close the reward popup; a last step closes the list.
 * Steps jump by name, so a tab that is missing, used up or too dear leads straight on to the next
 * one. eventHeldBefore_ and eventTabWait_ carry what was held and the announced wait between
 * calls.
 */
#include "app/headless/HeadlessPlayer.h"
#include "app/headless/HeadlessPlayerShown.h"

#include "app/GameControl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Selectable.h"
#include "events/LuckyCatManager.h"
#include "events/OnlineRewardManager.h"
#include "events/screens/daily/LuckyCatPanel.h"
#include "events/screens/daily/OnlineRewardItem.h"
#include "events/screens/daily/OnlineRewardUI.h"
#include "events/screens/rewards/ActivityListPanel.h"
#include "foundation/core/TimeHelper.h"
#include "items/screens/drops/ExtraRewardUIControl.h"
#include "startup/AccountManager.h"
#include "startup/model/AccountData.h"

#include <fmt/format.h>

#include <array>
#include <chrono>
#include <optional>
#include <string>

using headless_player::Fails;
using headless_player::FirstShown;
using headless_player::IsShown;
using headless_player::Went;

namespace {

// Frames a tab's window may take to load and a claim to be answered.
constexpr int kAnswerFrames = 600;
// The longest wait for a step of the online rewards to unlock that the
// player sits out in the window; a later step is left for another run.
constexpr std::int64_t kLongestWaitSeconds = 150;

// Pairs the name used in logs and step names with a pointer to the list's button member, so one
// loop can serve both tabs.
struct Tab {
  const char* name;
  engine::Ref<ActivityEventButton> ActivityListPanel::*button;
};
constexpr std::array<Tab, 2> kTabs{{
    {"the online rewards", &ActivityListPanel::OnlineReward_Button},
    {"the lucky cat", &ActivityListPanel::LuckyCatButton},
}};
// Has to match the row's place in kTabs: the code below treats any other index as the lucky cat.
constexpr std::size_t kOnline = 0;

// Gives 0 while the game or account is not there, which makes a play that costs anything look too
// dear and not free to try.
long long Diamonds() {
  GameControl* game = GameControl::IsNotInit_ForBot() ? nullptr : GameControl::Instance();
  const ::AccountData* account = game ? game->AccountData() : nullptr;
  return account && account->Info ? account->Info->Gold() : 0;
}

// The window the tab shows in the list, or null while it is not there.
engine::Component* TabWindow(std::size_t inTab, const ActivityListPanel& inList) {
  engine::Component* window = nullptr;
  if (inTab == kOnline)
    window = FirstShown<OnlineRewardUI>();
  else
    window = FirstShown<LuckyCatPanel>();
  // Being on screen is not enough: the window must also be the panel the list currently shows, or
  // one left from another tab would pass for this one.
  return window && inList.NowPanel() == window->gameObject() ? window : nullptr;
}

// The online rewards' row of the step to take next, with the account's
// record of that run; null when every step is taken.
OnlineRewardItem* CurrentStep(OnlineRewardUI& inWindow, std::shared_ptr<OnlineRewardRecord>& outRecord) {
  // RewardTimes counts the steps taken and _index starts at 0, so with two steps taken the row
  // with _index 2, the third step, is the next one. A row past the last step does not exist, and
  // the search then ends in null.
  for (OnlineRewardItem* row : inWindow.gameObject()->GetComponentsInChildren<OnlineRewardItem>()) {
    if (!IsShown(row)) continue;
    std::shared_ptr<OnlineRewardRecord> record = row->OnlineRewardRecord();
    if (record && row->_index == record->RewardTimes) {
      // The record is handed out only with a matching row, so a caller that gets a row may use the
      // record without checking it.
      outRecord = std::move(record);
      return row;
    }
  }
  return nullptr;
}

// The steps of the running online rewards the account's record counts as
// taken; -1 without one.
int OnlineStepsTaken() {
  GameControl* game = GameControl::IsNotInit_ForBot() ? nullptr : GameControl::Instance();
  const OnlineRewardManager* manager =
      game && game->AccountManager ? game->AccountManager->OnlineRewardManager.get() : nullptr;
  // -1 keeps "no record to read" apart from 0, which means a run with no step taken yet.
  if (!manager || !manager->OnlineRewardTable) return -1;
  const auto kept = manager->OnlineRewardRecordMap.find(manager->OnlineRewardTable->_id);
  return kept != manager->OnlineRewardRecordMap.end() && kept->second ? kept->second->RewardTimes : -1;
}

}  // namespace

// Returns 3 * 2 + 1 = 7 steps. The caller gets them after this function has ended, so the lambdas
// copy the pointers and strings they need; tab is taken by reference because kTabs is static.
HeadlessPlayer::Steps HeadlessPlayer::EventTabs(int frame) {
  ActivityListPanel* list = FirstShown<ActivityListPanel>();
  ExtraRewardUIControl* popup = FirstShown<ExtraRewardUIControl>();
  // The online rewards' step to take next with its run's record, whether
  // its row takes the claim, and how long its count-down has to run.
  struct Pending {
    OnlineRewardItem* row = nullptr;
    std::shared_ptr<OnlineRewardRecord> record;
    bool ready = false;
    std::int64_t left = 0;
  };
  const auto pending = [list]() -> Pending {
    Pending found;
    // The cast holds because TabWindow gives nothing but an OnlineRewardUI or null for kOnline.
    auto* window = list ? static_cast<OnlineRewardUI*>(TabWindow(kOnline, *list)) : nullptr;
    if (!window) return found;
    found.row = CurrentStep(*window, found.record);
    found.ready = found.row && found.row->CanReceieveObject && found.row->CanReceieveObject->activeInHierarchy();
    // Whole seconds, cut toward zero: 90.7 s left becomes 90. The value can drop below zero when
    // the time is up but the row has not turned claimable yet, and that still counts as a short
    // wait.
    if (found.row && !found.ready)
      found.left =
          std::chrono::duration_cast<std::chrono::seconds>(found.record->StepEndTime - TimeHelper::NowTime()).count();
    return found;
  };
  Steps steps;
  for (std::size_t at = 0; at < kTabs.size(); ++at) {
    const Tab& tab = kTabs[at];
    const std::string name = tab.name;
    // Must spell the target step's name exactly: for the first tab it is "the lucky cat tab", for
    // the last one "close the list".
    const std::string moveOn = at + 1 < kTabs.size() ? std::string(kTabs[at + 1].name) + " tab" : "close the list";
    const auto gone = [list](int) { return list ? Went::Stay() : Went::Fail("sees the event list gone before its tabs"); };
    // Holds back while a reward popup is up, so the next tab is not pressed underneath the rewards
    // of the one before.
    steps.push_back({.name = name + " tab",
                     .wait = [list, popup]() -> engine::Component* { return popup ? nullptr : list; },
                     .act =
                         [this, list, &tab, name, moveOn] {
                           ActivityEventButton* button = (list->*tab.button).get();
                           engine::Toggle* toggle =
                               button && IsShown(button) ? button->gameObject()->GetComponent<engine::Toggle>() : nullptr;
                           // A tab that is not shown is no failure; the run logs it and moves on.
                           // A toggle that is there but refuses the press does fail.
                           if (!toggle) {
                             engine::Log::Infof("[Game] the event list shows no tab for {}", name);
                             return Went::To(moveOn);
                           }
                           if (!PressTab(toggle, "presses the event list's tab for " + name))
                             return Went::Fail("cannot press the event list's tab for " + name);
                           return Went::Next();
                         },
                     .meanwhile = gone,
                     .bound = kAnswerFrames,
                     .late = Fails("sees the event list gone before its tabs")});
    // The online rewards' count-down runs on the server's record: the
    // player waits in the window until the row turns claimable.
    steps.push_back(
        {.name = name + " window",
         .busy = [at, pending] {
           // A count-down can outlast the step's bound, as 600 frames are just 20 s at 30 frames a
           // second, so the step reports itself busy. With 120 s left it is busy; with 200 s it is
           // not, and the action gets to skip the tab.
           if (at != kOnline) return false;
           const Pending found = pending();
           return found.row && !found.ready && found.left <= kLongestWaitSeconds;
         },
         .wait = [list, at]() -> engine::Component* { return list ? TabWindow(at, *list) : nullptr; },
         .act =
             [this, list, at, name, moveOn, pending] {
               if (at == kOnline) {
                 const Pending found = pending();
                 if (!found.row) {
                   engine::Log::Infof("[Game] the online rewards have no step left to take");
                   return Went::To(moveOn);
                 }
                 if (!found.ready) {
                   // RewardTimes is the number already taken, so one is added to name the step
                   // being waited for.
                   const std::string wait = fmt::format("step {} unlocks in {} s", found.record->RewardTimes + 1, found.left);
                   if (found.left > kLongestWaitSeconds) {
                     engine::Log::Infof("[Game] the online rewards' {}, after this run", wait);
                     return Went::To(moveOn);
                   }
                   // The text changes as the seconds run down, so an empty eventTabWait_ is what
                   // limits the log to the first call of a wait.
                   if (eventTabWait_.empty()) engine::Log::Infof("[Game] the online rewards' {}; the player waits", wait);
                   eventTabWait_ = wait;
                   return Went::Stay();
                 }
                 // Cleared once the row can be claimed, so that a later wait is announced again.
                 eventTabWait_.clear();
                 // Holds the steps taken here but the diamonds in the lucky cat's branch; the
                 // answer step picks the matching reading by the same index.
                 eventHeldBefore_ = std::to_string(found.record->RewardTimes);
                 if (!Tap(found.row, "OnReceive", fmt::format("claims step {} of the online rewards", found.record->RewardTimes + 1)))
                   return Went::Fail("cannot press the online rewards' claim");
                 return Went::Next();
               }
               // Dereferenced without a check on the strength of the step's wait, which yields
               // this same window before the action runs.
               auto& cat = static_cast<LuckyCatPanel&>(*TabWindow(at, *list));
               if (!cat._NextStepData || (cat.DisableButton && cat.DisableButton->activeInHierarchy())) {
                 engine::Log::Infof("[Game] the lucky cat has no step left to play");
                 return Went::To(moveOn);
               }
               const long long cost = cat._NextStepData->GoldCost;
               // Holding exactly the cost is enough: 50 diamonds pay for a play of 50, while 49
               // move on without pressing.
               if (Diamonds() < cost) {
                 engine::Log::Infof("[Game] the lucky cat's next play costs {} diamonds; the account holds {}", cost,
                                    Diamonds());
                 return Went::To(moveOn);
               }
               eventHeldBefore_ = std::to_string(Diamonds());
               if (!Tap(&cat, "Play", fmt::format("plays the lucky cat for {} diamonds", cost)))
                 return Went::Fail("cannot press the lucky cat's play");
               return Went::Next();
             },
         .meanwhile = gone,
         .bound = kAnswerFrames,
         .late = Fails(name + " did not open from the event list's tab")});
    // Waits until the popup has finished revealing, so that the logged items are the full set.
    steps.push_back({.name = name + " answer",
                     .wait = [popup]() -> engine::Component* { return popup && !popup->IsRevealing() ? popup : nullptr; },
                     .act =
                         [this, popup, at, moveOn] {
                           if (at == kOnline)
                             engine::Log::Infof("[Game] the online rewards paid: {}; steps taken {} -> {}",
                                                headless_player::PopupItems(*popup), eventHeldBefore_, OnlineStepsTaken());
                           else
                             engine::Log::Infof("[Game] the lucky cat paid: {}; diamonds {} -> {}",
                                                headless_player::PopupItems(*popup), eventHeldBefore_, Diamonds());
                           // The press result is not needed here, as the next tab's step waits for
                           // the popup to be gone.
                           Tap(popup, "OnClose", "closes the rewards");
                           return Went::To(moveOn);
                         },
                     .meanwhile = gone,
                     .bound = kAnswerFrames,
                     .late = Fails(name + " paid nothing")});
  }
  steps.push_back({.name = "close the list",
                   .act = [this, list, frame] {
                     // The list being gone is what ends this step; a press alone leaves it at Stay
                     // until a later call finds no list.
                     if (!list) return Went::Next();
                     Went went = Went::Stay();
                     // went is captured by reference and stays at Stay if Visit does not run the
                     // press in this call, so the close is simply tried again.
                     Visit(list, frame, [&] {
                       if (!Tap(list, "ClosePanel", "closes the event list"))
                         went = Went::Fail("finds no close button on the event list");
                     });
                     return went;
                   }});
  return steps;
}
