#include "app/headless/HeadlessPlayer.h"
#include "app/headless/HeadlessPlayerShown.h"

#include "app/GameControl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/WebViewObject.h"
#include "engine/scenes/SceneManager.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "foundation/ui/MessageBoxControl.h"
#include "gm/screens/GmCmdUIControl.h"
#include "items/screens/drops/ExtraRewardUIControl.h"
#include "lobby/main/LobbyMainUIControl.h"
#include "lobby/navigation/LobbyToolBar.h"
#include "lobby/settings/SettingsUIControl.h"
#include "sdk/screens/AdMobPanel.h"
#include "sdk/screens/WebViewControl.h"
#include "startup/model/AccountData.h"
#include "startup/screens/LogoutPanel.h"

#include <fmt/format.h>

#include <string>

using headless_player::FirstShown;
using headless_player::IsShown;
using headless_player::Text;

namespace {

// Frames a window may take to open or its server to answer.
constexpr int kAnswerFrames = 600;
// The sign-in again goes through the login scene's start-up.
constexpr int kSignInFrames = 3000;
// What the GM adds through the console's diamond field.
constexpr int kGmDiamonds = 100;

const AccountInfo* Account() {
  if (GameControl::IsNotInit_ForBot()) return nullptr;
  const AccountData* data = GameControl::Instance()->AccountData();
  return data && data->Info ? &*data->Info : nullptr;
}

long long Diamonds() {
  const AccountInfo* info = Account();
  return info ? info->Gold() : 0;
}

}  // namespace

void HeadlessPlayer::SettingsFail(const std::string& inWhy) {
  engine::Log::Error("[Player] " + inWhy);
  settingsStep_ = SettingsStep::Failed;
}

void HeadlessPlayer::SettingsNext(SettingsStep inStep, int frame) {
  settingsStep_ = inStep;
  settingsSince_ = frame;
}

void HeadlessPlayer::Settings(int frame) {
  if (!settings_ || SettingsDone() || SettingsFailed()) return;
  if (!LobbyStepsDone() || !StoreDone() || !ExpeditionDone() || !LobbyButtonsDone() || !AIBattleDone()) return;
  const bool timedOut = frame - settingsSince_ > (settingsStep_ == SettingsStep::SigningIn ? kSignInFrames : kAnswerFrames);
  LobbyMainUIControl* lobby = headless_player::ShownLobby();
  LobbyToolBar* bar = LobbyToolBar::Instance();
  SettingsUIControl* screen = FirstShown<SettingsUIControl>();
  // A box the game shows (the GM console's note, a reward) is answered by
  // the player's usual round first.
  if (MessageBoxControl::IsShow() && settingsStep_ != SettingsStep::SigningIn) return;
  switch (settingsStep_) {
    case SettingsStep::NotYet:
      if (!lobby || !IsShown(bar)) return;
      Visit(bar, frame, [&] {
        if (!Tap(bar, "OnSettings", "presses the tool bar's settings button"))
          return SettingsFail("finds no settings button on the tool bar");
        SettingsNext(SettingsStep::Screen, frame);
      });
      return;
    case SettingsStep::Screen: {
      if (!screen) {
        if (timedOut) SettingsFail("the settings screen did not open");
        return;
      }
      Visit(screen, frame, [&] {
        if (settingsLogout_) return SettingsNext(SettingsStep::MemberTab, frame);
        // The console's button shows only for a GM account.
        if (Tap(screen, "OnGmCmdUI", "presses the settings screen's GM console button", true))
          return SettingsNext(SettingsStep::GmConsole, frame);
        engine::Log::Info("[Game] the settings screen shows no GM console");
        SettingsNext(SettingsStep::MemberTab, frame);
      });
      return;
    }
    case SettingsStep::GmConsole: {
      GmCmdUIControl* console = FirstShown<GmCmdUIControl>();
      if (!console) {
        if (timedOut) SettingsFail("the GM console did not open");
        return;
      }
      Visit(console, frame, [&] {
        engine::InputField* field = console->SetMoney.get();
        if (!field || !field->gameObject()->activeInHierarchy()) return SettingsFail("the GM console has no diamond field");
        settingsGold_ = Diamonds();
        engine::Log::Infof("[Player] types {} into the GM console's amount field", kGmDiamonds);
        field->SetText(std::to_string(kGmDiamonds));
        if (!Tap(console, "OnSetGold", "presses the GM console's diamond button"))
          return SettingsFail("finds no diamond button in the GM console");
        SettingsNext(SettingsStep::GmPaying, frame);
      });
      return;
    }
    case SettingsStep::GmPaying:
      if (Diamonds() >= settingsGold_ + kGmDiamonds) {
        engine::Log::Infof("[Game] the GM console added diamonds: {} -> {}", settingsGold_, Diamonds());
        return SettingsNext(SettingsStep::GmClosing, frame);
      }
      if (timedOut) SettingsFail(fmt::format("the GM console's diamonds did not come: {} held", Diamonds()));
      return;
    case SettingsStep::GmClosing: {
      GmCmdUIControl* console = FirstShown<GmCmdUIControl>();
      if (!console) return SettingsNext(SettingsStep::MemberTab, frame);
      Visit(console, frame, [&] {
        if (!Tap(console, "OnClose", "closes the GM console")) SettingsFail("finds no close button in the GM console");
      });
      if (timedOut) SettingsFail("the GM console did not close");
      return;
    }
    case SettingsStep::MemberTab: {
      if (!screen) {
        if (timedOut) SettingsFail("the settings screen went away");
        return;
      }
      if (screen->MemberPanel && screen->MemberPanel->activeInHierarchy()) {
        Visit(screen->MemberPanel->transform(), frame, [&] {
          const char* method = settingsLogout_ ? "OnLogout" : "OnGamerWebView";
          const char* what = settingsLogout_ ? "presses the member tab's account button" : "presses the member tab's forum button";
          if (const AccountInfo* info = Account()) settingsAccount_ = info->ID();
          if (!Tap(screen, method, what))
            return SettingsFail(fmt::format("finds no {} button on the member tab", settingsLogout_ ? "account" : "forum"));
          SettingsNext(settingsLogout_ ? SettingsStep::LogoutPanel : SettingsStep::Forum, frame);
        });
        return;
      }
      auto* tab = headless_player::WiredTo(screen, &engine::Toggle::onValueChanged, "OnMemberPanel");
      if (!tab) return SettingsFail("finds no member tab on the settings screen");
      Visit(screen, frame, [&] {
        engine::Log::Info("[Player] turns the settings screen to its member tab");
        Press(*tab->gameObject());
      });
      if (timedOut) SettingsFail("the member tab did not open");
      return;
    }
    case SettingsStep::Forum: {
      WebViewControl* page = FirstShown<WebViewControl>();
      const engine::WebViewObject* view = page ? page->WebViewObj.get() : nullptr;
      if (view && view->loadedStatus() > 0) {
        engine::Log::Infof("[Game] the forum page loaded: {} {}", view->loadedStatus(), view->url());
        return SettingsNext(SettingsStep::ForumClosing, frame);
      }
      if (timedOut)
        SettingsFail(page ? fmt::format("the forum page at '{}' did not load", view ? view->url() : std::string())
                          : std::string("the forum's web view did not open"));
      return;
    }
    case SettingsStep::ForumClosing: {
      WebViewControl* page = FirstShown<WebViewControl>();
      if (!page) return SettingsNext(SettingsStep::Leaving, frame);
      Visit(page, frame, [&] {
        if (!Tap(page, "OnClose", "closes the forum page")) SettingsFail("finds no close button under the forum page");
      });
      return;
    }
    case SettingsStep::Leaving:
      if (lobby) return SettingsNext(SettingsStep::AdButton, frame);
      if (timedOut) return SettingsFail("cannot get back to the lobby from the settings screen");
      if (IsShown(bar)) Visit(bar, frame, [&] { Tap(bar, "OnBack", "goes back to the lobby"); });
      return;
    case SettingsStep::AdButton:
      if (!lobby) return;
      Visit(lobby, frame, [&] {
        if (!Tap(lobby, "OnShowAd", "presses the lobby's rewarded-video button"))
          return SettingsFail("finds no rewarded-video button in the lobby");
        SettingsNext(SettingsStep::AdWindow, frame);
      });
      return;
    case SettingsStep::AdWindow: {
      AdMobPanel* window = FirstShown<AdMobPanel>();
      const std::string left = window ? Text(window->TodayCount.get()) : std::string();
      // The count shows once the day's record has answered.
      if (!window || left.empty()) {
        if (timedOut) SettingsFail(window ? "the rewarded-video window shows no count" : "the rewarded-video window did not open");
        return;
      }
      Visit(window, frame, [&] {
        engine::Log::Infof("[Game] the rewarded-video window: {} videos left today, {} diamonds each", left,
                           Text(window->RewardCount.get()));
        settingsAdsLeft_ = left;
        settingsGold_ = Diamonds();
        if (!Tap(window, "OnShowAd", "presses the watch button"))
          return SettingsFail("finds no watch button in the rewarded-video window");
        SettingsNext(SettingsStep::AdWatching, frame);
      });
      return;
    }
    case SettingsStep::AdWatching: {
      ExtraRewardUIControl* popup = FirstShown<ExtraRewardUIControl>();
      if (popup && !popup->IsRevealing()) {
        Visit(popup, frame, [&] {
          engine::Log::Infof("[Game] the video paid: {}; diamonds {} -> {}", headless_player::PopupItems(*popup),
                             settingsGold_, Diamonds());
          Tap(popup, "OnClose", "closes the video's reward");
          SettingsNext(SettingsStep::AdReward, frame);
        });
        return;
      }
      if (timedOut) SettingsFail("the video paid nothing");
      return;
    }
    case SettingsStep::AdReward: {
      AdMobPanel* window = FirstShown<AdMobPanel>();
      if (ExtraRewardUIControl::IsShow() || !window) {
        if (timedOut) SettingsFail("the rewarded-video window did not come back");
        return;
      }
      const std::string left = Text(window->TodayCount.get());
      if (left == settingsAdsLeft_) {
        if (timedOut) SettingsFail("the rewarded-video window still counts " + left + " videos left");
        return;
      }
      Visit(window, frame, [&] {
        engine::Log::Infof("[Game] the rewarded-video window now: {} videos left today", left);
        if (!Tap(window, "OnClose", "closes the rewarded-video window"))
          return SettingsFail("finds no close button in the rewarded-video window");
        SettingsNext(SettingsStep::AdClosing, frame);
      });
      return;
    }
    case SettingsStep::AdClosing:
      if (lobby && !FirstShown<AdMobPanel>()) {
        settingsLogout_ = true;
        return SettingsNext(SettingsStep::NotYet, frame);
      }
      if (timedOut) SettingsFail("the rewarded-video window did not close");
      return;
    case SettingsStep::LogoutPanel: {
      LogoutPanel* panel = FirstShown<LogoutPanel>();
      if (!panel) {
        if (timedOut) SettingsFail("the log-out panel did not open");
        return;
      }
      Visit(panel, frame, [&] {
        if (!Tap(panel, "OnReturnToLogin", "returns to the login screen"))
          return SettingsFail("finds no return-to-login button on the log-out panel");
        SettingsNext(SettingsStep::SigningIn, frame);
      });
      return;
    }
    case SettingsStep::SigningIn: {
      if (engine::SceneManager::GetActiveScene().name() == "login") settingsLogout_ = false;
      const AccountInfo* info = Account();
      if (!settingsLogout_ && lobby && info) {
        if (info->ID() != settingsAccount_)
          return SettingsFail(fmt::format("signed in again as another account ({}, not {})", info->ID(), settingsAccount_));
        engine::Log::Infof("[Game] signed in again as '{}', the same account", info->Name);
        return SettingsNext(SettingsStep::Done, frame);
      }
      if (timedOut) SettingsFail("the login after the log-out did not reach the lobby");
      return;
    }
    case SettingsStep::Done:
    case SettingsStep::Failed:
      return;
  }
}
