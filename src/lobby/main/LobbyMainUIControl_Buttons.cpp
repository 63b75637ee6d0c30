/*
 * Answers the taps on the lobby main screen's buttons. Plain buttons forward to the tool bar or
 * open a panel, while the event buttons first test a version switch and do nothing when it is off.
 * When an event window arrives it hides the top activity strip, and a close callback handed over
 * with the same request shows the strip again. Callbacks that touch the screen hold it by handle
 * and test it, since a window may arrive after the screen has gone. Slower windows cover the wait
 * with a keyed connection overlay that their callback takes down.
 */
#include "lobby/main/LobbyMainUIControl.h"

#include "app/GameControl.h"
#include "app/MiscSetting.h"
#include "engine/core/Log.h"
#include "events/SignInManager.h"
#include "events/model/ActivityStaticData.h"
#include "events/screens/FirstAddGoldPanel.h"
#include "events/screens/LittleMaryUIPanel.h"
#include "events/screens/SerialNumberUIControl.h"
#include "events/screens/activities/HolidayActivityPanel.h"
#include "events/screens/daily/CarnivalPanel.h"
#include "events/screens/daily/SevenDayRewardPanel.h"
#include "foundation/core/EngineHelper.h"
#include "items/screens/inventory/BackpackUIControl.h"
#include "lobby/main/LobbyMainLookups.h"
#include "lobby/navigation/LobbyToolBar.h"
#include "lobby/showroom/LobbyControl.h"
#include "net/ConnectionUI.h"
#include "sdk/VerrinControl.h"
#include "sdk/screens/AdMobPanel.h"
#include "sdk/screens/CompanyProductUIControl.h"
#include "social/screens/AnnounceUIPanel.h"
#include "startup/AccountManager.h"
#include "startup/model/AccountData.h"
#include "startup/model/VersionControlManager.h"
#include "store/screens/CustomStoreUIControl.h"

namespace {

using lobby_main::IsVersionActive;

// The connection overlay's keys while a window is on its way.
constexpr std::string_view kSevenDayOverlay = "SevenDay_SignIn";
constexpr std::string_view kFirstAddGoldOverlay = "FirstAddGoldPanel";
constexpr std::string_view kAdMobOverlay = "AdMobPanel";

// Puts the shown panel on the tool bar's history, hiding the one before.
template <typename Panel>
void ShowOnToolBar() {
  // The bar is looked up when the panel arrives, not when it is asked for. A null panel or a
  // missing bar leaves the history as it was.
  Panel::ShowPanel([](Panel* panel) {
    if (LobbyToolBar* bar = LobbyToolBar::Instance(); panel && bar) bar->ShowPanel(panel->gameObject(), true);
  });
}

// Runs only once a panel has really arrived, so a window that fails to load leaves the strip
// visible.
void HideStrip(const engine::Ref<LobbyMainUIControl>& inScreen) {
  if (inScreen) EngineHelper::SetActivity(inScreen->TopActivityListObject.get(), false);
}

// Takes a pointer to member so that the forwarding handlers share one null test. Without a bar the
// tap ends in a log line.
void ToolBarCall(void (LobbyToolBar::*inCall)()) {
  if (LobbyToolBar* bar = LobbyToolBar::Instance())
    (bar->*inCall)();
  else
    engine::Log::Warning("[LobbyMainUIControl] no tool bar");
}

// The seven-day windows open once the sign-in manager has answered, which
// it does also after a failed request: the window then shows what is held.
template <typename Panel>
void OpenSevenDay(LobbyMainUIControl& inScreen, SignInManager::SevenDaySignIn inKind,
                  void (*inShow)(std::function<void(Panel*)>, std::function<void()>)) {
  ::AccountManager* root = inScreen.AccountManager();
  SignInManager* manager = root ? root->SignInManager.get() : nullptr;
  // The callback gets this handle, not inScreen: the reference may no longer be valid when the
  // answer comes.
  const engine::Ref<LobbyMainUIControl> self(&inScreen);
  // Captures by value, so the same closure can run at once or be kept by the manager after this
  // function has returned.
  auto open = [self, inShow] {
    // Comes before the screen test, so the overlay does not stay up when the screen went away
    // during the query.
    ConnectionUI::Hide(kSevenDayOverlay);
    if (!self) return;
    inShow(
        [self](Panel* panel) {
          if (!panel) return;
          HideStrip(self);
          panel->SetData(false);
        },
        self->ShowStripOnClose());
  };
  // Raised before the query, so an answer given from inside the call still finds an overlay to
  // take down.
  ConnectionUI::Show(kSevenDayOverlay);
  // A missing manager does not block the window: it opens at once and shows whatever it can.
  if (!manager) {
    engine::Log::Warning("[LobbyMainUIControl] no sign-in manager");
    open();
    return;
  }
  manager->QuerySignInData(inKind, open, false);
}

}  // namespace

// The other half of HideStrip, passed along as a window's close callback. If the screen is
// destroyed while the window is open, the call does nothing.
std::function<void()> LobbyMainUIControl::ShowStripOnClose() {
  return [self = engine::Ref<LobbyMainUIControl>(this)] {
    if (self) EngineHelper::SetActivity(self->TopActivityListObject.get(), true);
  };
}

void LobbyMainUIControl::OnSettings() { ToolBarCall(&LobbyToolBar::OnSettings); }

void LobbyMainUIControl::OnMail() { ToolBarCall(&LobbyToolBar::OnMail); }

void LobbyMainUIControl::OnChat() { ToolBarCall(&LobbyToolBar::OnChat); }

void LobbyMainUIControl::OnActivityStore() { ToolBarCall(&LobbyToolBar::OnShop); }

void LobbyMainUIControl::OnBackpack() { ShowOnToolBar<BackpackUIControl>(); }

void LobbyMainUIControl::OnCustomStore() { ShowOnToolBar<CustomStoreUIControl>(); }

void LobbyMainUIControl::OnOpenBindAccount() {
  if (!VerrinControl::IsSignedIn()) return;
  VerrinControl::Instance()->OpenBindAccount();
}

void LobbyMainUIControl::OnCompanyProduct() { CompanyProductUIControl::ShowPanel({}); }

void LobbyMainUIControl::OnCarnival() {
  // The new-account switch goes with true, both in the request and in SetData; OnActivityCarnival
  // passes false in both places. Change the two flags together.
  if (!IsVersionActive(VersionControlManager::Carnival_NewAccount)) return;
  const engine::Ref<LobbyMainUIControl> self(this);
  CarnivalPanel::ShowPanel(
      true,
      [self](CarnivalPanel* panel) {
        if (!panel) return;
        HideStrip(self);
        panel->SetData(true);
      },
      ShowStripOnClose());
}

void LobbyMainUIControl::OnActivityCarnival() {
  if (!IsVersionActive(VersionControlManager::Carnival)) return;
  const engine::Ref<LobbyMainUIControl> self(this);
  CarnivalPanel::ShowPanel(
      false,
      [self](CarnivalPanel* panel) {
        if (!panel) return;
        HideStrip(self);
        panel->SetData(false);
      },
      ShowStripOnClose());
}

void LobbyMainUIControl::OnSevenDay_SignIn() {
  if (!IsVersionActive(VersionControlManager::SignInReward)) return;
  // The kind must fit the window, because it decides which data the sign-in manager loads into its
  // shared cache.
  OpenSevenDay<SevenDayRewardPanel>(*this, SignInManager::SevenDaySignIn::NewAccount, &SevenDayRewardPanel::ShowPanel);
}

void LobbyMainUIControl::OnActivitySevenDay_SignIn() {
  if (!IsVersionActive(VersionControlManager::ActivitySignInReward)) return;
  OpenSevenDay<ActivitySevenDayRewardPanel>(*this, SignInManager::SevenDaySignIn::Activity,
                                            &ActivitySevenDayRewardPanel::ShowPanel);
}

void LobbyMainUIControl::OnReturnSevenDay_SignIn() {
  if (!IsVersionActive(VersionControlManager::ReturnSignInReward)) return;
  // Uses the same panel class as the activity sign-in; only the kind and the show function tell
  // the two apart.
  OpenSevenDay<ActivitySevenDayRewardPanel>(*this, SignInManager::SevenDaySignIn::Return,
                                            &ActivitySevenDayRewardPanel::ShowReturnPanel);
}

void LobbyMainUIControl::OnClickFirstAddGoldReward() {
  if (!IsVersionActive(VersionControlManager::FirstAddGold)) return;
  ConnectionUI::Show(kFirstAddGoldOverlay);
  const engine::Ref<LobbyMainUIControl> self(this);
  FirstAddGoldPanel::ShowPanel(
      [self](FirstAddGoldPanel* panel) {
        // Hidden before the null test, so a panel that fails to load does not leave the overlay
        // standing.
        ConnectionUI::Hide(kFirstAddGoldOverlay);
        if (!panel) return;
        HideStrip(self);
        panel->SetData();
      },
      ShowStripOnClose());
}

void LobbyMainUIControl::OnClickLittleMary() {
  if (!IsVersionActive(VersionControlManager::LittleMaryVersionID_1)) return;
  // The hero, the weapon and the pet would show through the draw panel.
  if (Game::LobbyControl* showroom = Game::LobbyControl::Instance()) showroom->HideModels();
  const engine::Ref<LobbyMainUIControl> self(this);
  LittleMaryUIPanel::ShowPanel(
      [self](LittleMaryUIPanel* panel) {
        if (!panel) return;
        HideStrip(self);
        panel->SetData();
      },
      ShowStripOnClose());
}

void LobbyMainUIControl::OnAnnounce() {
  if (!IsVersionActive(VersionControlManager::AnnounceVerID)) return;
  // Accounts that can log in through the SDK get its own page, and the announce panel is skipped.
  if (MiscSetting::Instance().CanVerrinLogin()) {
    VerrinControl::SDKOpenSDKPage();
    return;
  }
  AnnounceUIPanel::ShowPanel([] {});
}

void LobbyMainUIControl::OnShowAd() {
  ConnectionUI::Show(kAdMobOverlay);
  // The panel argument is ignored on purpose: the overlay comes down whether or not a panel
  // arrived.
  AdMobPanel::ShowPanel([](AdMobPanel*) { ConnectionUI::Hide(kAdMobOverlay); });
}

void LobbyMainUIControl::OnSerialNumber() { SerialNumberUIControl::ShowPanel(); }

// One handler can serve several holiday buttons, because the tapped object's name is the key. A
// button must carry exactly the name text of its row, and a name that matches no row does nothing.
void LobbyMainUIControl::OnHolidayActivity(engine::GameObject* inButton) {
  if (!inButton) return;
  const ::AccountData* account = AccountData();
  if (!account) return;
  for (const ActivityStaticData* row :
       ActivityStaticData::GetStaticDatasByType(ActivityStaticData::HolidayType, account->VersionControlInfo)) {
    // The first match wins, so of two rows with the same name text only the earlier one can be
    // opened.
    if (row && row->NameText() == inButton->name()) {
      HolidayActivityPanel::ShowPanel(row);
      return;
    }
  }
}
