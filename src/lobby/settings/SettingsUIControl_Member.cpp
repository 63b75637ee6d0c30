// The member tab of the settings screen: who is playing, and the account's
// operations (name, portrait, account, bindings, language, gift codes, web
// pages).
#include "lobby/settings/SettingsUIControl.h"

#include "app/AppServices.h"
#include "app/GameControl.h"
#include "app/LoginServices.h"
#include "app/MiscSetting.h"
#include "engine/core/Log.h"
#include "events/screens/SerialNumberUIControl.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/core/MarkupText.h"
#include "foundation/core/TextSource.h"
#include "foundation/core/UrlGuard.h"
#include "foundation/ui/InputBox.h"
#include "foundation/ui/MessageBoxControl.h"
#include "hero/model/HeadPicStaticData.h"
#include "hero/screens/HeadPicPanel.h"
#include "items/screens/inventory/ItemIconControl.h"
#include "net/ConnectionUI.h"
#include "net/NetworkSetting.h"
#include "sdk/FBHelper.h"
#include "sdk/HaldenControl.h"
#include "sdk/SocialControl.h"
#include "sdk/screens/HaldenCustomServicePanel.h"
#include "sdk/screens/WebViewControl.h"
#include "startup/AccountManager.h"
#include "startup/model/AccountData.h"
#include "startup/model/VersionControlManager.h"
#include "startup/screens/AccountInfoListPanel.h"
#include "startup/screens/BindAccountPanel.h"
#include "startup/screens/ContractUIControl.h"
#include "startup/screens/LanguageSelectPanel.h"
#include "startup/screens/LoginUIControl.h"
#include "startup/screens/LogoutPanel.h"
#include "store/StoreControl.h"
#include "store/model/NewStoreStaticData.h"
#include "tables/Languages.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace {

::AccountManager* Root() {
  // Looked up afresh on each call, so a callback that runs late gets null instead of a stale
  // pointer. The pointer is borrowed: test it and don't store it.
  GameControl* game = GameControl::Existing();
  return game ? game->AccountManager.get() : nullptr;
}

// Null means any of three things: no game, no account data, or account data whose Info isn't
// filled yet. The pointer leads into the account data, so code that waits for a panel or the
// server calls this again afterwards.
const AccountInfo* Info() {
  GameControl* game = GameControl::Existing();
  const ::AccountData* data = game ? game->AccountData() : nullptr;
  return data && data->Info ? &*data->Info : nullptr;
}

// Answers false when there is no game or manager, so a feature behind a version flag stays hidden
// until its flag can be read. AccountManager is tested before VersionControlManager() is called.
bool IsVersionActive(std::string_view inID) {
  GameControl* game = GameControl::Existing();
  const ::VersionControlManager* manager = game && game->AccountManager ? game->VersionControlManager() : nullptr;
  return manager && manager->IsVersionActive(inID);
}

SocialControl* Social() {
  GameControl* game = GameControl::Existing();
  return game ? game->SocialControl.get() : nullptr;
}

// inKey is a key of the text table, not the text itself; the title is the same for all messages
// shown through here.
void ShowMessage(std::string_view inKey) {
  MessageBoxControl::ShowMessage(TextSource::Get("UI_MsgBox_Msg"), TextSource::Get(inKey));
}

// An unset hook gives an empty list. Calling an empty std::function would throw.
std::vector<std::string> Names(const std::function<std::vector<std::string>()>& inHook) {
  return inHook ? inHook() : std::vector<std::string>();
}

// CoSocialAuth shows and hides the connection display under this one key. A Hide with another key
// would not match the Show.
constexpr std::string_view kSocialAuthFlag = "SocialAuth";

}  // namespace

// Pushes the account's state and the version flags into the widgets. It can run with no account:
// root and info are each tested, and the texts then come out empty.
void SettingsUIControl::RefreshMemberInfo() {
  EngineHelper::SetActivity(LanguageSettings.get(), IsVersionActive(VersionControlManager::ChangeLanguage));
  EngineHelper::SetActivity(SerialNumberButton.get(), IsVersionActive(VersionControlManager::SerialNumberVerID));
  EngineHelper::SetActivity(GamerButton.get(), IsVersionActive(VersionControlManager::GamerWebViewVerID));
  EngineHelper::SetActivity(AchievementButton.get(), false);
  EngineHelper::SetActivity(ChangeAccountButton.get(), MiscSetting::Instance().CanLogout);
  // One area test drives three buttons: deleting the account, binding it and customer service show
  // in Korea only.
  const bool korea = MiscSetting::Instance().GameArea == GameArea::Korea;
  EngineHelper::SetActivity(DeleteAccountButton.get(), korea);
  EngineHelper::SetActivity(BindAccountButton.get(), korea);
  EngineHelper::SetActivity(HaldenCustomServiceButton.get(), korea);

  const ::AccountManager* root = Root();
  const AccountInfo* info = Info();
  const std::string publicNumber = root ? root->CUID : std::string();
  // The public number wins. With a CUID of "1234" and an account ID of "a9" the label reads
  // "1234"; with an empty CUID it reads "a9"; with neither it is blank.
  EngineHelper::SetTextValue(AIDText.get(), !publicNumber.empty() ? publicNumber : info ? info->ID() : std::string());
  EngineHelper::SetTextValue(LanguageText.get(), "");
  EngineHelper::SetTextValue(VersionText.get(), GameControl::Existing() ? GameControl::Existing()->Version : std::string());
  // The label gets the name through MarkupText::Plain, while OnChangeName prefills and compares
  // the raw name. Keep the two apart, or an unchanged name could look like a new one there.
  EngineHelper::SetTextValue(NameText.get(), info ? MarkupText::Plain(info->Name) : std::string());
  OnHeadPicChange();
}

// Makes the member tab the visible one and decides its web page buttons anew at each showing, so a
// flag that changed since the last visit takes effect here and not in RefreshMemberInfo.
void SettingsUIControl::OnMemberPanel() {
  EngineHelper::SetActivity(MemberPanel.get(), true);
  EngineHelper::SetActivity(GameSettingsPanel.get(), false);
  const bool openURL = IsVersionActive(VersionControlManager::OpenURLVerID);
  EngineHelper::SetActivity(ComplaintsButton.get(), openURL);
  EngineHelper::SetActivity(FansClubButton.get(), openURL);
  // Needs both the version flag and CHT as the current language; either one alone leaves the
  // button hidden.
  EngineHelper::SetActivity(OldPlayerButton.get(), IsVersionActive(VersionControlManager::OldPlayerVerID) &&
                                                        GameControl::GetNowLanguage() == Languages::CHT);
}

// Both "connected" marks are worked out again each time the screen is enabled, the Facebook one
// from the account's FBID and the social one from the sign-in state, so neither depends on what an
// earlier showing left behind.
void SettingsUIControl::OnEnable() {
  const AccountInfo* info = Info();
  EngineHelper::SetActivity(FBConnected.get(), info && !info->FBID().empty());
  SocialButtonStatus();
}

// The two icons are fixed; only the connected mark follows the sign-in. CoSocialAuth calls this
// again once the server has answered the binding.
void SettingsUIControl::SocialButtonStatus() {
  EngineHelper::SetActivity(GooglePlayIcon.get(), true);
  EngineHelper::SetActivity(GameCenterIcon.get(), false);
  const SocialControl* social = Social();
  EngineHelper::SetActivity(SocialConnected.get(), social && social->IsAuth());
}

// With no account, no image widget or no row for the portrait's id, the picture already showing
// stays. Both RefreshMemberInfo and the portrait picker come through here.
void SettingsUIControl::OnHeadPicChange() {
  const AccountInfo* info = Info();
  if (!info || !HeadPicImage) return;
  if (const HeadPicStaticData* row = HeadPicStaticData::GetStaticData(info->HeadPic))
    ItemIconControl::GetIconSrpite(row->IconFullName(), HeadPicImage.get(), nullptr);
}

void SettingsUIControl::OnHeadPicSetting() {
  // Held as a Ref and tested when the picker calls back, because the player may have left this
  // screen by then.
  const engine::Ref<SettingsUIControl> self(this);
  HeadPicPanel::ShowPanel([self](HeadPicPanel* picker) {
    if (!picker) return;
    // Set before SetData, so that a change raised from that call on already has its handler.
    picker->onHeadPicChange = [self] {
      if (self) self->OnHeadPicChange();
    };
    picker->SetData();
  });
}

// The change runs in stages, each of which can end it: the input box, the check of the entered
// name, the store's cost check, and the server's answer. The screen is redrawn only after the last
// one succeeds.
void SettingsUIControl::OnChangeName() {
  const AccountInfo* info = Info();
  if (!info) return;
  const LoginServices::ShowPanelHooks& story = LoginServices::Current().ShowPanel;
  const engine::Ref<SettingsUIControl> self(this);
  InputBox* box = InputBox::ShowMessage(
      TextSource::Get("UI_InputBox"), info->Name,
      [self](std::optional<std::string> inName) {
        // The account is read again when the player confirms. The info pointer from when the box
        // opened may no longer hold, so it isn't captured.
        const AccountInfo* now = Info();
        ::AccountManager* root = Root();
        // No answer, an empty name or an unchanged one ends here, before any cost check or
        // request: confirming "Ann" while already called "Ann" sends nothing.
        if (!inName || inName->empty() || !now || *inName == now->Name || !root) return;
        const NewStoreStaticData* price = NewStoreStaticData::ChangeNameStoreStaticData;
        // The store check shows the shortage itself.
        if (!StoreControl::CheckBuyCost(price ? price->ID : std::string())) return;
        // Success is judged by the new name alone: a null inNewName is a refusal, whatever the
        // error argument holds.
        root->SetName(*inName, [self](const WWWError*, const std::string* inNewName) {
          if (!inNewName) {
            // Whatever the refusal (a taken name, the network), the player
            // is told the one thing he can act on.
            ShowMessage("UI_NameDuplicate");
            return;
          }
          // The name is already changed at this point; a closed screen only means that there is
          // nothing to redraw.
          if (!self) return;
          // OnMemberPanel comes after Reset so that the member tab is the one left showing.
          self->Reset(true);
          self->OnMemberPanel();
        });
      },
      Names(story.GetAllRandomNames), Names(story.PreRoleRandomNames), TextSource::Get("UI_InputBox_NameLimit"), false,
      12, true);
  if (!box) return;
  // The random button is hidden although the box was given the name lists above.
  EngineHelper::SetActivity(box->RandomButton.get(), false);
  const ::AccountData* data = GameControl::Existing() ? GameControl::Existing()->AccountData() : nullptr;
  // The price is asked of the account data, not read straight from the row. Without a row or an
  // account the box opens with no cost set.
  if (const NewStoreStaticData* row = NewStoreStaticData::ChangeNameStoreStaticData; row && data)
    box->SetCost(std::to_string(data->GetStorePrice(*row)));
}

void SettingsUIControl::OnChangeLanguage() { LanguageSelectPanel::ShowSettingPanel(); }

void SettingsUIControl::OnSerialNumber() {
  // Tested again at the press: the button was shown or hidden by RefreshMemberInfo, and the flag
  // may have changed since.
  if (IsVersionActive(VersionControlManager::SerialNumberVerID)) SerialNumberUIControl::ShowPanel();
}

void SettingsUIControl::OnLogout() { LogoutPanel::ShowPanel(); }

// The box is a notice, not a question: its result is ignored, and the bind panel opens once it is
// answered.
void SettingsUIControl::OnBindAccount() {
  MessageBoxControl::ShowMessage(TextSource::Get("UI_MsgBox_Msg"), TextSource::Get("UI_Account_BindWarning"),
                                 [](MessageBoxResult) { BindAccountPanel::ShowPanel(); });
}

void SettingsUIControl::OnRemoveAccount() { HaldenControl::ProcessRemoveAccount(); }

void SettingsUIControl::OnHaldenCustomService() { HaldenCustomServicePanel::ShowPanel(); }

// Links Facebook to the account being played, in three steps: log in to Facebook, bind the id on
// the server, then either mark it connected or let the player choose among the accounts returned.
// An account that already has an FBID doesn't start it.
void SettingsUIControl::OnFB() {
  const AccountInfo* info = Info();
  GameControl* game = GameControl::Existing();
  if (!info || !info->FBID().empty() || !game) return;
  const engine::Ref<SettingsUIControl> self(this);
  // Started on the game and not on this screen, so the screen is reached only through self, which
  // is tested before use.
  game->StartCoroutine(FBHelper::Instance()->Login({}, [self] {
    const std::optional<std::string> id = FBHelper::FBIDFromFBLogin();
    ::AccountManager* root = Root();
    // A login that ended without an id leaves the account as it was, with no message.
    if (!id || id->empty() || !root) return;
    // Copied as text, because the account info may have been replaced by the time the player picks
    // from the list.
    const std::string currentID = Info() ? Info()->ID() : std::string();
    root->BindFBID(*id, FBHelper::FBNameFromFBLogin().value_or(std::string()), FBHelper::AccessToken(),
                   [self, currentID](const WWWError* inError, const AccountInfoList* inList) {
                     if (inError) return;
                     // Two or more accounts in the list mean a conflict to settle. A null list, or
                     // one with a single entry, counts as a plain success and falls through to the
                     // message below.
                     if (inList && inList->Accounts.size() > 1) {
                       // The Facebook id already belongs to another account:
                       // the player picks one and signs in again with it.
                       AccountInfoListPanel::ShowPanel(*inList, [currentID](const AccountInfo& inChosen) {
                         // Only a different choice changes the saved id. With "A" playing,
                         // choosing "A" leaves it alone and choosing "B" saves "B"; both then go
                         // back to the login.
                         if (inChosen.ID() != currentID) GameControl::SetSavedID(inChosen.ID());
                         // Set before BackToLogin runs, so the login screen finds the flag already
                         // up.
                         LoginUIControl::IsReEnter = true;
                         if (const auto& back = LoginServices::Current().StageControl.BackToLogin) back();
                       });
                       return;
                     }
                     ShowMessage("UI_Account_BindOK");
                     // The message above doesn't need this screen, but the mark does, hence the
                     // test of self here only.
                     if (self) EngineHelper::SetActivity(self->FBConnected.get(), true);
                   });
  }));
}

// A player who is already signed in gets a message and no second sign-in. Otherwise the wait runs
// as a coroutine on the game, and this panel goes along as a Ref because it may close meanwhile.
void SettingsUIControl::OnSocial() {
  const SocialControl* social = Social();
  if (social && social->IsAuth()) {
    ShowMessage("UI_Account_Binded");
    return;
  }
  if (GameControl* game = GameControl::Existing()) game->StartCoroutine(CoSocialAuth(engine::Ref<SettingsUIControl>(this)));
}

// Signs in to the platform's social service, polling once a second for the answer, then sends the
// id to the server. After the Show, each way out of the wait hides the connection display first;
// keep that when adding an exit, or the display stays up.
engine::Task SettingsUIControl::CoSocialAuth(engine::Ref<SettingsUIControl> inPanel) {
  SocialControl* social = Social();
  if (!social) co_return;
  ConnectionUI::Show(kSocialAuthFlag);
  // Cleared before Authenticate. A true left from an earlier sign-in would end the wait at once,
  // and clearing it afterwards could wipe out an answer that came immediately.
  social->isAfterAuthenticate = false;
  social->Authenticate();
  int counter = 0;
  while (!social->isAfterAuthenticate) {
    ++counter;
    co_yield engine::WaitForSeconds{1.0f};
    // The limit counts waits of one second. If kSocialAuthWaits were 3, the loop would yield three
    // times and then hide the display and report the failure.
    if (counter >= kSocialAuthWaits) {
      ConnectionUI::Hide(kSocialAuthFlag);
      ShowMessage("UI_Account_BindFail");
      co_return;
    }
    // Fetched again after each wait, since the control may have gone while the coroutine was
    // suspended. That case ends without a message.
    social = Social();
    if (!social) {
      ConnectionUI::Hide(kSocialAuthFlag);
      co_return;
    }
  }
  ConnectionUI::Hide(kSocialAuthFlag);
  ::AccountManager* root = Root();
  // The flag only says that the sign-in has finished, not that it succeeded, so IsAuth is asked
  // separately. A refused sign-in ends silently.
  if (!social->IsAuth() || !root) co_return;
  // The player hears of the binding only once the server has taken it.
  root->BindGoogleID(SocialControl::SocialID().value_or(std::string()), SocialControl::Credential(),
                     [inPanel](const WWWError* inError) {
    ShowMessage(inError ? "UI_Account_BindFail" : "UI_Account_BindOK");
    // The result is told even if the panel has closed; only the mark needs the panel.
    if (inPanel) inPanel->SocialButtonStatus();
  });
}

void SettingsUIControl::OnAchievement() {
  if (SocialControl* social = Social()) social->ShowAchievementsUI();
}

void SettingsUIControl::OnContractUI() { ContractUIControl::ShowPanel(); }

// An empty address makes the press do nothing and log nothing. A filled one goes through
// OpenExternalPage and its check.
void SettingsUIControl::OnCustomerService() {
  if (!AccountManager::CustomerServiceURL.empty()) OpenExternalPage("customer service", AccountManager::CustomerServiceURL);
}

void SettingsUIControl::OnFBFanGroup() {
  if (!AccountManager::FansClubURL.empty()) OpenExternalPage("fan club", AccountManager::FansClubURL);
}

// The build's own address: opened as it is.
void SettingsUIControl::OnOldPlayer() { OpenURL(OldPlayerURL); }

// Built at each call, so the page follows the web host in force at that moment.
std::string SettingsUIControl::GamerWebViewURL() {
  return NetworkSetting::Instance().WebHost() + std::string(GamerWebViewPath);
}

void SettingsUIControl::OnGamerWebView() { WebViewControl::ShowPanel(GamerWebViewURL()); }

// The gate for addresses that the server supplies. inWhat serves only the log, which names the
// page and leaves the refused address out.
void SettingsUIControl::OpenExternalPage(std::string_view inWhat, std::string_view inURL) {
  // The addresses come from the server's login bulletin: only a plain web
  // page may leave the game, never an app intent, a file or a script.
  if (!UrlGuard::IsWebAddress(inURL)) {
    engine::Log::Warningf("[SettingsUIControl] the {} page's address is not an http(s) address with a host: refused",
                          inWhat);
    return;
  }
  OpenURL(inURL);
}

// Makes no check of its own, so an address from the server must come through OpenExternalPage.
// Does nothing when the platform hook is unset.
void SettingsUIControl::OpenURL(std::string_view inURL) {
  if (const auto& open = AppServices::Current().Device.OpenURL) open(std::string(inURL));
}
