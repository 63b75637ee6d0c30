/*
 * Plays a round that goes through the settings screen twice. The first pass tries the GM console
 * and the forum page, then returns to the lobby and watches a rewarded video; the second logs out
 * and waits until the same account is signed in again. settingsLogout_ tells the passes apart and
 * decides where the steps jump. The steps are rebuilt on each call around the views then shown,
 * while members carry the earlier readings of diamonds, videos left and account ID to the steps
 * that compare them.
 */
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

using headless_player::Fails;
using headless_player::FirstShown;
using headless_player::IsShown;
using headless_player::Went;
using headless_player::Text;

namespace {

// Frames a window may take to open or its server to answer.
constexpr int kAnswerFrames = 600;
// The sign-in again goes through the login scene's start-up.
constexpr int kSignInFrames = 3000;
// What the GM adds through the console's diamond field.
constexpr int kGmDiamonds = 100;

// Gives null until the game is initialised and the account data holds its Info. Logging out can
// bring that state back in the middle of the round, so callers test the pointer and fetch it anew
// for each use.
const AccountInfo* Account() {
  if (GameControl::IsNotInit_ForBot()) return nullptr;
  const AccountData* data = GameControl::Instance()->AccountData();
  return data && data->Info ? &*data->Info : nullptr;
}

// What this round calls diamonds is the account's Gold() value. Without an account the answer is
// 0, which cannot be told apart from an account that holds none.
long long Diamonds() {
  const AccountInfo* info = Account();
  return info ? info->Gold() : 0;
}

}  // namespace

void HeadlessPlayer::Settings(int frame) {
  if (!settings_ || settingsRound_.Over()) return;
  // The round ends the session by logging out, so the rounds listed here have to be finished
  // before it starts.
  if (!LobbyStepsDone() || !StoreDone() || !ExpeditionDone() || !LobbyButtonsDone() || !AIBattleDone()) return;
  LobbyMainUIControl* lobby = headless_player::ShownLobby();
  LobbyToolBar* bar = LobbyToolBar::Instance();
  // Any of these four windows may be null, as each is open during only a part of the round. The
  // steps treat null as not open yet or as closed, depending on what they wait for.
  SettingsUIControl* screen = FirstShown<SettingsUIControl>();
  GmCmdUIControl* console = FirstShown<GmCmdUIControl>();
  WebViewControl* page = FirstShown<WebViewControl>();
  AdMobPanel* adWindow = FirstShown<AdMobPanel>();
  // The lambdas refer to this call's local pointers, so the list lasts for this call only. Steps
  // are found by name in the jumps below, so renaming one means changing the matching Went::To
  // string as well.
  const Steps steps = {
      {.name = "settings button",
       .wait = [&]() -> engine::Component* { return lobby && IsShown(bar) ? bar : nullptr; },
       .act = [&] {
         return Tap(bar, "OnSettings", "presses the tool bar's settings button")
                    ? Went::Next()
                    : Went::Fail("finds no settings button on the tool bar");
       }},
      {.name = "screen",
       .wait = [&] { return screen; },
       .act =
           [&] {
             // The second pass has nothing to do in the console and heads straight for the account
             // button.
             if (settingsLogout_) return Went::To("member tab");
             // The console's button shows only for a GM account.
             if (Tap(screen, "OnGmCmdUI", "presses the settings screen's GM console button", true)) return Went::Next();
             engine::Log::Info("[Game] the settings screen shows no GM console");
             // An account without the console is no failure: the jump passes over the three GM
             // steps and the round goes on.
             return Went::To("member tab");
           },
       .bound = kAnswerFrames,
       .late = Fails("the settings screen did not open")},
      {.name = "GM console",
       .wait = [&] { return console; },
       .act =
           [&] {
             engine::InputField* field = console->SetMoney.get();
             // A field that exists but is hidden counts as missing, because a player could not
             // type into it.
             if (!field || !field->gameObject()->activeInHierarchy())
               return Went::Fail("the GM console has no diamond field");
             // Must be read before the press, since the next step waits for this figure plus
             // kGmDiamonds. Starting from 250, it needs at least 350; a larger gain passes too.
             settingsGold_ = Diamonds();
             engine::Log::Infof("[Player] types {} into the GM console's amount field", kGmDiamonds);
             field->SetText(std::to_string(kGmDiamonds));
             if (!Tap(console, "OnSetGold", "presses the GM console's diamond button"))
               return Went::Fail("finds no diamond button in the GM console");
             return Went::Next();
           },
       .bound = kAnswerFrames,
       .late = Fails("the GM console did not open")},
      {.name = "GM paying",
       .when = [&] { return Diamonds() >= settingsGold_ + kGmDiamonds; },
       .act =
           [&] {
             engine::Log::Infof("[Game] the GM console added diamonds: {} -> {}", settingsGold_, Diamonds());
             return Went::Next();
           },
       .bound = kAnswerFrames,
       .late = Fails([] { return fmt::format("the GM console's diamonds did not come: {} held", Diamonds()); })},
      {.name = "GM closing",
       .done = [&] { return !console; },
       .wait = [&] { return console; },
       .act = [&] {
         // Staying after the press lets the done condition end the step once the console is really
         // gone, so the member tab is not pressed beneath it.
         return Tap(console, "OnClose", "closes the GM console") ? Went::Stay()
                                                                 : Went::Fail("finds no close button in the GM console");
       },
       .bound = kAnswerFrames,
       .late = Fails("the GM console did not close")},
      {.name = "member tab",
       .wait = [&]() -> engine::Component* {
         if (!screen) return nullptr;
         // MemberPanel is a game object while a step waits on a component, so its transform stands
         // in for it. Until the tab is open the screen itself is returned, which lets act turn the
         // tab first.
         return screen->MemberPanel && screen->MemberPanel->activeInHierarchy()
                    ? static_cast<engine::Component*>(screen->MemberPanel->transform())
                    : screen;
       },
       .act =
           [&] {
             // This step works in two goes: the first turns the tab and stays, and a later one
             // finds the panel active and presses the button.
             if (!screen->MemberPanel || !screen->MemberPanel->activeInHierarchy()) {
               // The toggle is found through the handler its onValueChanged leads to, so the
               // lookup does not depend on the toggle's name or place on the screen.
               auto* tab = headless_player::WiredTo(screen, &engine::Toggle::onValueChanged, "OnMemberPanel");
               if (!tab) return Went::Fail("finds no member tab on the settings screen");
               engine::Log::Info("[Player] turns the settings screen to its member tab");
               Press(*tab->gameObject());
               return Went::Stay();
             }
             const char* method = settingsLogout_ ? "OnLogout" : "OnGamerWebView";
             const char* what =
                 settingsLogout_ ? "presses the member tab's account button" : "presses the member tab's forum button";
             // Stored on both passes, but the reading that counts is the last one before the
             // log-out, as the sign-in step compares against it. With no account at hand the
             // earlier value is kept.
             if (const AccountInfo* info = Account()) settingsAccount_ = info->ID();
             if (!Tap(screen, method, what))
               return Went::Fail(fmt::format("finds no {} button on the member tab", settingsLogout_ ? "account" : "forum"));
             // The second pass jumps over the forum and video steps, which the first pass has
             // already played.
             return Went::To(settingsLogout_ ? "log-out panel" : "forum");
           },
       .bound = kAnswerFrames,
       .late = Fails([&] { return screen ? "the member tab did not open" : "the settings screen went away"; })},
      {.name = "forum",
       .when =
           [&] {
             const engine::WebViewObject* view = page ? page->WebViewObj.get() : nullptr;
             // Any status above 0 ends the wait. The value is logged but not judged.
             return view && view->loadedStatus() > 0;
           },
       .act =
           [&] {
             const engine::WebViewObject* view = page->WebViewObj.get();
             engine::Log::Infof("[Game] the forum page loaded: {} {}", view->loadedStatus(), view->url());
             return Went::Next();
           },
       .bound = kAnswerFrames,
       .late = Fails([&] {
         const engine::WebViewObject* view = page ? page->WebViewObj.get() : nullptr;
         // Tells apart two ways of running late: the web view opened but its page did not load, or
         // the view never opened.
         return page ? fmt::format("the forum page at '{}' did not load", view ? view->url() : std::string())
                     : std::string("the forum's web view did not open");
       })},
      {.name = "forum closing",
       .done = [&] { return !page; },
       .wait = [&] { return page; },
       .act = [&] {
         return Tap(page, "OnClose", "closes the forum page") ? Went::Stay()
                                                              : Went::Fail("finds no close button under the forum page");
       }},
      Homeward("leaving", [&] { return lobby != nullptr; }, "OnBack", "goes back to the lobby", frame)
          .Within(kAnswerFrames, Fails("cannot get back to the lobby from the settings screen")),
      {.name = "ad button",
       .wait = [&] { return lobby; },
       .act = [&] {
         return Tap(lobby, "OnShowAd", "presses the lobby's rewarded-video button")
                    ? Went::Next()
                    : Went::Fail("finds no rewarded-video button in the lobby");
       }},
      // The count shows once the day's record has answered.
      {.name = "ad window",
       .wait = [&]() -> engine::Component* {
         // An open window is not enough. With an empty count stored as the baseline, the later
         // comparison would take the count's first appearance for a video watched.
         return adWindow && !Text(adWindow->TodayCount.get()).empty() ? adWindow : nullptr;
       },
       .act =
           [&] {
             const std::string left = Text(adWindow->TodayCount.get());
             engine::Log::Infof("[Game] the rewarded-video window: {} videos left today, {} diamonds each", left,
                                Text(adWindow->RewardCount.get()));
             // Kept as the text on screen and compared as text: if it reads 5 now, the reward step
             // waits until it reads anything other than 5.
             settingsAdsLeft_ = left;
             // Reuses the member that held the figure from before the GM console; that comparison
             // is over by now. It has to be read before the watch button is pressed.
             settingsGold_ = Diamonds();
             if (!Tap(adWindow, "OnShowAd", "presses the watch button"))
               return Went::Fail("finds no watch button in the rewarded-video window");
             return Went::Next();
           },
       .bound = kAnswerFrames,
       .late = Fails([&] {
         return adWindow ? "the rewarded-video window shows no count" : "the rewarded-video window did not open";
       })},
      ReadPopup("ad watching",
                [&](const std::string& inItems) {
                  engine::Log::Infof("[Game] the video paid: {}; diamonds {} -> {}", inItems, settingsGold_, Diamonds());
                },
                "closes the video's reward")
          .Within(kAnswerFrames, Fails("the video paid nothing")),
      {.name = "ad reward",
       .wait = [&]() -> engine::Component* {
         // Three things must hold together: the reward popup is closed, the window is back, and
         // its count differs from the stored one. The late text below names which of them was
         // missing.
         return !ExtraRewardUIControl::IsShow() && adWindow && Text(adWindow->TodayCount.get()) != settingsAdsLeft_
                    ? adWindow
                    : nullptr;
       },
       .act =
           [&] {
             engine::Log::Infof("[Game] the rewarded-video window now: {} videos left today",
                                Text(adWindow->TodayCount.get()));
             if (!Tap(adWindow, "OnClose", "closes the rewarded-video window"))
               return Went::Fail("finds no close button in the rewarded-video window");
             return Went::Next();
           },
       .bound = kAnswerFrames,
       .late = Fails([&] {
         if (ExtraRewardUIControl::IsShow() || !adWindow) return std::string("the rewarded-video window did not come back");
         return "the rewarded-video window still counts " + Text(adWindow->TodayCount.get()) + " videos left";
       })},
      // The second pass through the settings screen is for the log-out.
      {.name = "ad closing",
       .when = [&] { return lobby && !adWindow; },
       .act =
           [&] {
             // Has to be set before the jump, because the screen and member tab steps read it to
             // choose the log-out path. Without it the first pass would be played again.
             settingsLogout_ = true;
             return Went::To("settings button");
           },
       .bound = kAnswerFrames,
       .late = Fails("the rewarded-video window did not close")},
      {.name = "log-out panel",
       .wait = [] { return FirstShown<LogoutPanel>(); },
       .act = [&] {
         return Tap(FirstShown<LogoutPanel>(), "OnReturnToLogin", "returns to the login screen")
                    ? Went::Next()
                    : Went::Fail("finds no return-to-login button on the log-out panel");
       },
       .bound = kAnswerFrames,
       .late = Fails("the log-out panel did not open")},
      {.name = "signing in",
       .when =
           [&] {
             // Right after the press the old lobby and account may still be there and would look
             // like a finished sign-in. The flag is cleared only once the login scene has been
             // seen, so a lobby counts only after that. This condition thus changes state and must
             // keep being checked while the login scene is up.
             if (engine::SceneManager::GetActiveScene().name() == "login") settingsLogout_ = false;
             return !settingsLogout_ && lobby && Account();
           },
       .act =
           [&] {
             const AccountInfo* info = Account();
             // The ID decides whether it is the same account; the name is used for the log alone.
             if (info->ID() != settingsAccount_)
               return Went::Fail(fmt::format("signed in again as another account ({}, not {})", info->ID(), settingsAccount_));
             engine::Log::Infof("[Game] signed in again as '{}', the same account", info->Name);
             return Went::Next();
           },
       .bound = kSignInFrames,
       .late = Fails("the login after the log-out did not reach the lobby")},
  };
  // A box the game shows (the GM console's note, a reward) is answered by
  // the player's usual round first.
  if (MessageBoxControl::IsShow() && !settingsRound_.At(steps, "signing in")) return;
  // A message box holds the round back in every step but the sign-in, whose condition has to go on
  // looking for the login scene even while a box is shown.
  Play(settingsRound_, steps, frame);
}
