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

using headless_player::FirstShown;
using headless_player::IsShown;

namespace {

// Frames a tab's window may take to load and a claim to be answered.
constexpr int kAnswerFrames = 600;
// The longest wait for a step of the online rewards to unlock that the
// player sits out in the window; a later step is left for another run.
constexpr std::int64_t kLongestWaitSeconds = 150;

struct Tab {
  const char* name;
  engine::Ref<ActivityEventButton> ActivityListPanel::*button;
};
constexpr std::array<Tab, 2> kTabs{{
    {"the online rewards", &ActivityListPanel::OnlineReward_Button},
    {"the lucky cat", &ActivityListPanel::LuckyCatButton},
}};
constexpr std::size_t kOnline = 0;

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
  return window && inList.NowPanel() == window->gameObject() ? window : nullptr;
}

// The online rewards' row of the step to take next, with the account's
// record of that run; null when every step is taken.
OnlineRewardItem* CurrentStep(OnlineRewardUI& inWindow, std::shared_ptr<OnlineRewardRecord>& outRecord) {
  for (OnlineRewardItem* row : inWindow.gameObject()->GetComponentsInChildren<OnlineRewardItem>()) {
    if (!IsShown(row)) continue;
    std::shared_ptr<OnlineRewardRecord> record = row->OnlineRewardRecord();
    if (record && row->_index == record->RewardTimes) {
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
  if (!manager || !manager->OnlineRewardTable) return -1;
  const auto kept = manager->OnlineRewardRecordMap.find(manager->OnlineRewardTable->_id);
  return kept != manager->OnlineRewardRecordMap.end() && kept->second ? kept->second->RewardTimes : -1;
}

}  // namespace

void HeadlessPlayer::EventTabs(int frame) {
  ActivityListPanel* list = FirstShown<ActivityListPanel>();
  const bool late = frame - eventTabSince_ > kAnswerFrames;
  auto next = [&](EventTabStep inStep) {
    eventTabSince_ = frame;
    eventTabStep_ = inStep;
    eventTabWait_.clear();
  };
  auto moveOn = [&] {
    ++eventTab_;
    next(EventTabStep::Tab);
  };
  auto fail = [&](const std::string& why) {
    engine::Log::Error("[Player] " + why);
    eventStep_ = EventStep::Failed;
  };
  if (eventTab_ == kTabs.size()) {
    if (!list) {
      eventWindowSince_ = frame;
      eventStep_ = EventStep::Windows;
      return;
    }
    Visit(list, frame, [&] {
      if (!Tap(list, "ClosePanel", "closes the event list")) fail("finds no close button on the event list");
    });
    return;
  }
  if (!list) {
    if (late) fail("sees the event list gone before its tabs");
    return;
  }
  const Tab& tab = kTabs[eventTab_];
  engine::Component* window = TabWindow(eventTab_, *list);
  switch (eventTabStep_) {
    case EventTabStep::Tab: {
      if (FirstShown<ExtraRewardUIControl>()) return;
      Visit(list, frame, [&] {
        ActivityEventButton* button = (list->*tab.button).get();
        engine::Toggle* toggle =
            button && IsShown(button) ? button->gameObject()->GetComponent<engine::Toggle>() : nullptr;
        if (!toggle) {
          engine::Log::Infof("[Game] the event list shows no tab for {}", tab.name);
          return moveOn();
        }
        if (!PressTab(toggle, "presses the event list's tab for " + std::string(tab.name)))
          return fail("cannot press the event list's tab for " + std::string(tab.name));
        next(EventTabStep::Window);
      });
      return;
    }
    case EventTabStep::Window: {
      if (!window) {
        if (late) fail(std::string(tab.name) + " did not open from the event list's tab");
        return;
      }
      Visit(window, frame, [&] {
        if (eventTab_ == kOnline) {
          std::shared_ptr<OnlineRewardRecord> record;
          OnlineRewardItem* row = CurrentStep(static_cast<OnlineRewardUI&>(*window), record);
          if (!row) {
            engine::Log::Infof("[Game] the online rewards have no step left to take");
            return moveOn();
          }
          const bool ready = row->CanReceieveObject && row->CanReceieveObject->activeInHierarchy();
          if (!ready) {
            const auto left =
                std::chrono::duration_cast<std::chrono::seconds>(record->StepEndTime - TimeHelper::NowTime()).count();
            const std::string wait = fmt::format("step {} unlocks in {} s", record->RewardTimes + 1, left);
            if (left > kLongestWaitSeconds) {
              engine::Log::Infof("[Game] the online rewards' {}, after this run", wait);
              return moveOn();
            }
            // The count-down runs on the server's record: the player waits
            // in the window until the row turns claimable.
            if (eventTabWait_.empty()) engine::Log::Infof("[Game] the online rewards' {}; the player waits", wait);
            eventTabWait_ = wait;
            eventTabSince_ = frame;
            return;
          }
          eventHeldBefore_ = std::to_string(record->RewardTimes);
          if (!Tap(row, "OnReceive", fmt::format("claims step {} of the online rewards", record->RewardTimes + 1)))
            return fail("cannot press the online rewards' claim");
          return next(EventTabStep::Answer);
        }
        auto& cat = static_cast<LuckyCatPanel&>(*window);
        if (!cat._NextStepData || (cat.DisableButton && cat.DisableButton->activeInHierarchy())) {
          engine::Log::Infof("[Game] the lucky cat has no step left to play");
          return moveOn();
        }
        const long long cost = cat._NextStepData->GoldCost;
        if (Diamonds() < cost) {
          engine::Log::Infof("[Game] the lucky cat's next play costs {} diamonds; the account holds {}", cost,
                             Diamonds());
          return moveOn();
        }
        eventHeldBefore_ = std::to_string(Diamonds());
        if (!Tap(&cat, "Play", fmt::format("plays the lucky cat for {} diamonds", cost)))
          return fail("cannot press the lucky cat's play");
        next(EventTabStep::Answer);
      });
      return;
    }
    case EventTabStep::Answer: {
      ExtraRewardUIControl* popup = FirstShown<ExtraRewardUIControl>();
      if (!popup) {
        if (late) fail(std::string(tab.name) + " paid nothing");
        return;
      }
      if (popup->IsRevealing()) return;
      Visit(popup, frame, [&] {
        if (eventTab_ == kOnline) {
          engine::Log::Infof("[Game] the online rewards paid: {}; steps taken {} -> {}",
                             headless_player::PopupItems(*popup), eventHeldBefore_, OnlineStepsTaken());
        } else {
          engine::Log::Infof("[Game] the lucky cat paid: {}; diamonds {} -> {}", headless_player::PopupItems(*popup),
                             eventHeldBefore_, Diamonds());
        }
        Tap(popup, "OnClose", "closes the rewards");
        moveOn();
      });
      return;
    }
  }
}
