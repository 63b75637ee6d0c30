// The login stage of the application object: the social and publisher
// sign-ins, the server choice, the sign-in and its answer, the name of a new
// account and the set-up once an account with a name is signed in.

#include "app/AppServices.h"
#include "app/GameControl.h"
#include "app/LoginServices.h"
#include "app/MiscSetting.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scenes/SceneManager.h"
#include "foundation/core/TextSource.h"
#include "foundation/ui/InputBox.h"
#include "net/ConnectionUI.h"
#include "net/NetworkSetting.h"
#include "sdk/AnalysisEventManager.h"
#include "sdk/FBHelper.h"
#include "sdk/HaldenControl.h"
#include "sdk/LocalNotificationNew.h"
#include "sdk/MobileAdsControl.h"
#include "sdk/SocialControl.h"
#include "sdk/TaskelSDKControl.h"
#include "sdk/VerrinControl.h"
#include "startup/screens/AccountInfoListPanel.h"
#include "startup/screens/AccountSelectPanel.h"
#include "startup/screens/LoginScreens.h"
#include "startup/screens/ServerSelectPanel.h"

#include <memory>
#include <string>
#include <utility>

namespace {

LoginServices& Login() { return LoginServices::Current(); }

void Stage(std::string_view name) { engine::Log::Info("[GameControl] " + std::string(name)); }

void Call(const std::function<void()>& hook) {
  if (hook) hook();
}

std::vector<std::string> Names(const std::function<std::vector<std::string>()>& hook) {
  return hook ? hook() : std::vector<std::string>{};
}

// The message box of the stage, with OK only; its answer runs next.
void ShowBox(std::string_view inTitleKey, std::string_view inContentKey, bool inOnTop, std::function<void()> inNext) {
  const std::string title = TextSource::Get(inTitleKey);
  const std::string content = TextSource::Get(inContentKey);
  auto next = [inNext = std::move(inNext)](MessageBoxResult) {
    if (inNext) inNext();
  };
  if (auto& show = AppServices::Current().MessageBoxControl.ShowMessage) {
    show(title, content, next, inOnTop, false);
  } else {
    engine::Log::Warning("[GameControl] message box: " + title + " / " + content);
    next(MessageBoxResult::Yes);
  }
}

// The text a refused name shows.
std::string_view NameErrorKey(const WWWError* inError) {
  if (inError && inError->ID == AccountManager::NameDuplicateError) return "UI_NameDuplicate";
  if (inError && inError->ID == AccountManager::NameFilterError) return "UI_Filter";
  return "UI_Name_SetFailed";
}

}  // namespace

engine::Task GameControl::CoInitLogin() {
  Stage("CoInitLogin");
  LoginScreens::RegisterTypes();

  co_yield ::SocialControl::CoInit(*this);
  co_yield TaskelSDKControl::CoInitLogin(*this);
  co_yield VerrinControl::CoInit(*this);
  co_yield HaldenControl::CoInit(*this);

  loginRetry_ = false;
  nameRetry_ = false;
  signInAgain_ = false;
  LoginGameServer();
  // The server list, the sign-in, an account choice and the name entry all
  // happen while this waits; their retries start from here.
  for (;;) {
    const ::AccountData* data = AccountData();
    if (data && data->Info && !data->Info->Name.empty()) break;
    if (std::exchange(loginRetry_, false)) LoginGameServer();
    if (std::exchange(signInAgain_, false)) {
      co_yield CoSignInAgain();
      LoginGameServer();
    }
    if (std::exchange(nameRetry_, false)) ProcessInputName();
    co_yield engine::NextFrame{};
  }
  AfterLogin();
  co_yield engine::NextFrame{};
  GameReady = true;
  Stage("GameReady");
}

void GameControl::LoginGameServer() {
  Stage("LoginGameServer");
  engine::Ref<GameControl> self(this);
  ServerSelectPanel::ShowPanel(SavedDBID(), std::string(), [self](const std::string& inDBID) {
    if (self) self->OnServerChosen(inDBID);
  });
}

void GameControl::OnServerChosen(const std::string& inDBID) {
  if (inDBID.empty()) {
    engine::Log::Error("[GameControl] no game server to sign in to");
    ShowLoginError();
    return;
  }
  engine::Log::Infof("[GameControl] server {} chosen", inDBID);
  chosenAccountDBID_.clear();
  emptyAccountList_ = false;
  SetSavedDBID(inDBID);
  LoginInfo info;
  info.DBID = inDBID;
  info.AID = SavedID();
  SetSocialID(info);
  const bool direct = !info.AID.empty() || info.HasBindAccount() || MiscSetting::Instance().GameArea != GameArea::Global;
  if (direct) {
    SignIn(std::move(info));
    return;
  }
  // A first start on this server with nothing bound: the player says how.
  engine::Ref<GameControl> self(this);
  AccountSelectPanel::ShowPanel([self, info](const std::string& inAID) mutable {
    if (!self) return;
    if (inAID.empty())
      SetSocialID(info);
    else
      info.AID = inAID;
    if (inAID.empty() && !info.HasBindAccount() && self->savedAccountRefused_) {
      self->ConfirmNewGame(std::move(info));
      return;
    }
    self->SignIn(std::move(info));
  });
}

void GameControl::ConfirmNewGame(LoginInfo inInfo) {
  engine::Ref<GameControl> self(this);
  auto answer = [self, info = std::move(inInfo)](MessageBoxResult inResult) mutable {
    if (!self) return;
    if (inResult != MessageBoxResult::Yes) {
      self->OnServerChosen(info.DBID);
      return;
    }
    self->savedAccountRefused_ = false;
    self->SignIn(std::move(info));
  };
  const std::string title = TextSource::Get("UI_MsgBox_Confirm");
  const std::string content = TextSource::Get("UI_Account_GuestLogoutWarning");
  if (auto& show = AppServices::Current().MessageBoxControl.ShowMessage) {
    show(title, content, std::move(answer), true, true);
  } else {
    engine::Log::Warning("[GameControl] message box: " + title + " / " + content);
    answer(MessageBoxResult::Yes);
  }
}

void GameControl::SignIn(LoginInfo inInfo) {
  signInWithSavedID_ = !inInfo.AID.empty() && inInfo.AID == SavedID();
  credentialSignIn_ = inInfo.GoogleToken || inInfo.FBToken || inInfo.Token;
  facebookSignIn_ = inInfo.FBToken && MiscSetting::Instance().GameArea != GameArea::Korea;
  const bool withSecret = ::AccountManager::SavedLoginSecret(inInfo.DBID, inInfo.AID).has_value();
  engine::Log::Infof("[GameControl] sign in on server {} {}{}", inInfo.DBID,
                     signInWithSavedID_ ? "with the account saved on this device"
                     : inInfo.AID.empty() ? "without an account id"
                                          : "with a chosen account",
                     withSecret ? " and its login secret" : "");
  engine::Ref<GameControl> self(this);
  AccountManager->Login(std::move(inInfo), [self](const WWWError* inError, const AccountInfoList* inList) {
    if (self) self->LoginGameServerCallback(inError, inList);
  });
}

void GameControl::ShowLoginError(bool inSignInAgain) {
  engine::Ref<GameControl> self(this);
  ShowBox("UI_MsgBox_Confirm", "UI_MsgBox_NetError", true, [self, inSignInAgain] {
    if (!self) return;
    (inSignInAgain ? self->signInAgain_ : self->loginRetry_) = true;
  });
}

void GameControl::ShowLoginRefused(std::string_view inErrorID) {
  const bool unknown = inErrorID == ::AccountManager::NoAccountError;
  engine::Log::Warning(unknown ? "[GameControl] the server does not know the account"
                               : "[GameControl] the server refused the sign-in");
  if (signInWithSavedID_) {
    // What this device holds for the account cannot sign it in: sending it
    // again would only be refused again, after a server wipe or a dropped
    // secret alike.
    engine::Log::Infof("[GameControl] the account saved for server {} is forgotten; the account choice follows",
                       SavedDBID());
    SetSavedID("");
    savedAccountRefused_ = !unknown;
  }
  engine::Ref<GameControl> self(this);
  ShowBox("UI_MsgBox_Msg", unknown ? "UI_Login_NoAccount" : "UI_Login_Refused", true, [self] {
    if (self) self->signInAgain_ = true;
  });
}

engine::Task GameControl::CoSignInAgain() {
  Stage("sign in again");
  co_yield TaskelSDKControl::CoInitLogin(*this);
  co_yield VerrinControl::CoSignInAgain(*this);
  co_yield HaldenControl::CoChooseAgain(*this);
  if (std::exchange(facebookSignIn_, false)) {
    auto answered = std::make_shared<bool>(false);
    co_yield FBHelper::Instance()->KoreaLogin(
        [answered](const std::optional<std::string>&, const std::optional<std::string>&,
                   const std::optional<std::string>&) { *answered = true; });
    engine::WaitUntil done{[answered] { return *answered; }};
    co_yield std::move(done);
  }
}

void GameControl::LoginGameServerCallback(const WWWError* inError, const AccountInfoList* inList) {
  if (inError) {
    engine::Log::Errorf("[GameControl] sign-in failed: {}", inError->ID);
    if (inError->ID == ::AccountManager::LoginError || inError->ID == ::AccountManager::NoAccountError) {
      // Sending the same login again would only be refused again.
      ShowLoginRefused(inError->ID);
      return;
    }
    // The server may have taken the credential although its answer was
    // lost: the next try asks for a fresh one rather than resending it.
    ShowLoginError(credentialSignIn_);
    return;
  }
  if (inList) {
    // A second empty list in a row would only bring a third.
    const bool again = emptyAccountList_ && inList->Accounts.empty();
    emptyAccountList_ = inList->Accounts.empty() && !again;
    if (again) {
      engine::Log::Error("[GameControl] sign-in: the server offered an empty account list again");
      ShowLoginError();
      return;
    }
    engine::Ref<GameControl> self(this);
    AccountInfoListPanel::ShowPanel(*inList, [self](const AccountInfo& inAccount) {
      if (!self) return;
      LoginInfo info;
      if (inAccount._id.empty()) {
        // No account offered: on as a new game on the chosen server.
        info.DBID = SavedDBID();
      } else {
        info.AID = inAccount._id;
        info.DBID = inAccount.DBID;
        self->chosenAccountDBID_ = inAccount.DBID;
      }
      SetSocialID(info);
      self->SignIn(std::move(info));
    });
    return;
  }
  emptyAccountList_ = false;
  const ::AccountData* data = AccountData();
  if (!data || !data->Info) {
    engine::Log::Error("[GameControl] sign-in: the answer carried no account");
    ShowLoginError();
    return;
  }
  const AccountInfo& account = *data->Info;
  // An account from the chooser is saved under its own server, which need not
  // be the one picked in the list. Only then: a reply may leave the account's
  // server out, and its default must not move the player's choice.
  if (!chosenAccountDBID_.empty()) SetSavedDBID(std::exchange(chosenAccountDBID_, std::string()));
  SetSavedID(account._id);
  engine::Log::Infof("[GameControl] signed in on server {}: account code {}, {}", SavedDBID(), AccountManager->CUID,
                     signInWithSavedID_ ? "the account saved on this device" : "no account was saved on this device");

  Call(Login().ActivityManager.QueryAcivitySettings);
  Call(Login().WorldBoss.SetNextQueryTime);
  Call(Login().WorldBoss.QueryWorldBossDatas);
  Call(Login().AdModManager.QueryAdMobData);
  auto& ads = Login().AdModManager;
  if (!(ads.RewardedVideoExists && ads.RewardedVideoExists())) Call(ads.Start);

  if (account.Name.empty()) {
    IsNewAccount = true;
    ProcessInputName();
  } else if (!account.Guild.empty()) {
    Call(Login().GuildBossPanel.SetNextQueryTime);
  }
}

void GameControl::ProcessInputName() {
  Stage("ProcessInputName");
  engine::Ref<GameControl> self(this);
  auto answer = [self](std::optional<std::string> inName) {
    if (!self) return;
    if (!inName) {
      // No box could be shown: say so, and ask again from the stage.
      self->ShowNameError(nullptr);
      return;
    }
    self->AccountManager->SetName(*inName, [self](const WWWError* inError, const std::string* inNewName) {
      if (!self) return;
      if (!inError && inNewName && !inNewName->empty()) {
        engine::Log::Infof("[GameControl] the new account is named '{}'", *inNewName);
        AnalysisEventManager::CreateAccountEvent();
        return;
      }
      if (inError) engine::Log::Warningf("[GameControl] the name was refused: {}", inError->ID);
      self->ShowNameError(inError);
    });
  };
  InputBox::ShowNoCancelInput(TextSource::Get("UI_InputBox"), "", answer, Names(Login().ShowPanel.GetAllRandomNames),
                              Names(Login().ShowPanel.PreRoleRandomNames), TextSource::Get("UI_InputBox_NameLimit"),
                              false, 12, true);
}

void GameControl::ShowNameError(const WWWError* inError) {
  engine::Ref<GameControl> self(this);
  ShowBox("UI_MsgBox_Msg", NameErrorKey(inError), false, [self] {
    if (self) self->nameRetry_ = true;
  });
}

void GameControl::SetSocialID(LoginInfo& inInfo) {
  // The stored id signs in only with the SDK's token of that log-in: the
  // server takes no bare id, so without a token the login goes by the
  // saved account alone.
  if (std::optional<std::string> id = FBHelper::FBIDFromFBLogin())
    if (std::optional<std::string> token = FBHelper::AccessToken()) {
      inInfo.FBID = *id;
      inInfo.FBName = FBHelper::FBNameFromFBLogin().value_or(std::string());
      inInfo.FBToken = std::move(token);
    }
  TaskelSDKControl::OnSetLoginInfo(inInfo);
  HaldenControl::OnSetLoginInfo(inInfo);
  ::SocialControl::OnSetLoginInfo(inInfo);
  VerrinControl::OnSetLoginInfo(inInfo);
}

void GameControl::CheckAccountExist(std::function<void(bool)> inCallback) {
  LoginInfo info;
  info.DBID = SavedDBID();
  SetSocialID(info);
  AccountManager->CheckAccountExist(info, std::move(inCallback));
}

void GameControl::AfterLogin() {
  Stage("after-login set-up");
  const AccountInfo& account = *AccountData()->Info;
  AccountManager->LoginProcessRecord(AccountManager::LoginStep::Logined);
  TaskelSDKControl::OnAfterGameLogin();

  if (const std::string publisherID = account.TaskelID(); !publisherID.empty())
    AnalysisEventManager::UserEvent(publisherID, account.Name);
  AnalysisEventManager::UserEvent(account.ID(), account.Name);
  AnalysisEventManager::LevelEvent(account.Level);
  AnalysisEventManager::ServerEvent(SelectDBInfo ? SelectDBInfo->Name + "(" + SelectDBInfo->_id + ")"
                                                 : NetworkSetting::Instance().IP);

  AccountManager->SendDeviceInfo();
  LocalNotificationControl = gameObject()->GetComponent<LocalNotificationNew>();
  if (!LocalNotificationControl) LocalNotificationControl = gameObject()->AddComponent<LocalNotificationNew>();
  if (MiscSetting::Instance().UseEngineAD && !engine::GameObject::FindObjectOfType<::MobileAdsControl>(true)) {
    engine::GameObject* ads = engine::GameObject::Create(std::string(::MobileAdsControl::ObjectName));
    MobileAdsControl = ads->AddComponent<::MobileAdsControl>();
    engine::DontDestroyOnLoad(ads);
  }
  // The patch stage showed the overlay when the login ran in the lobby.
  if (engine::SceneManager::GetActiveScene().name() == "lobby") ConnectionUI::Hide();

  auto& firstFail = Login().BusinessActivityManager;
  Call(firstFail.QueryFirstFailGameRecord);
  if (!(firstFail.FirstFailGameRecord && firstFail.FirstFailGameRecord()))
    Call(firstFail.QueryFirstFailGameRewardTable);
}
