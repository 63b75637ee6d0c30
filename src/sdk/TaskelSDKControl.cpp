/*
 * Connects the game's login, role reports and quit question to the publisher SDK through one
 * controller object and its bridge. OnInit has to come first, because it creates the bridge that
 * the sign-in, share and quit calls go through. A login stage then runs CoInitLogin, which asks
 * the bridge for a user and waits until TaskelLoginCallback sets IsTaskelLogin. The stored
 * TaskelUserInfo later fills the login record, and OnAfterGameLogin reports the role once the
 * account data is there. Answers arrive through callbacks that stay installed in the bridge, so a
 * user can also come in long after the stage that asked has ended.
 */
#include "sdk/TaskelSDKControl.h"

#include "app/GameControl.h"
#include "app/MiscSetting.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/core/JsonSerializer.h"
#include "foundation/core/MathHelper.h"
#include "foundation/core/TextSource.h"
#include "foundation/core/TimeHelper.h"
#include "foundation/ui/MessageBoxControl.h"
#include "net/NetworkSetting.h"
#include "net/WWWManager.h"
#include "sdk/AnalysisEventManager.h"
#include "sdk/TaskelSDKEvents.h"
#include "sdk/model/ChannelRoleInfo.h"
#include "sdk/model/MaskedText.h"
#include "startup/model/AccountData.h"
#include "startup/model/DBInfo.h"
#include "startup/model/LoginInfo.h"
#include "startup/screens/LoginScreens.h"
#include "startup/screens/LoginUIControl.h"

#include <boost/json/serialize.hpp>

#include <chrono>
#include <utility>

namespace {

// A cache for Existing() and Instance(); OnDestroy empties it when the cached controller goes
// away.
engine::Ref<TaskelSDKControl> g_instance;

bool InEdition() { return MiscSetting::Instance().CanTaskelLogin(); }
bool Active() { return InEdition() && !engine::Application::isEditor(); }

// The controller when one exists; never makes one.
TaskelSDKControl* Existing() {
  // The cached controller spares the scene search. The search result is not cached here;
  // Instance() does that.
  if (g_instance) return g_instance.get();
  return engine::GameObject::FindObjectOfType<TaskelSDKControl>(true);
}

}  // namespace

// Creates a controller when none is found, so code that must not bring one into being, such as the
// quit and the login record, goes through Existing() instead.
TaskelSDKControl* TaskelSDKControl::Instance() {
  if (TaskelSDKControl* found = Existing()) {
    g_instance = found;
    return found;
  }
  TaskelSDKControl* made = EngineHelper::CreateObject<TaskelSDKControl>(true, std::string(kTypeName));
  g_instance = made;
  return made;
}

bool TaskelSDKControl::Bridged() const { return static_cast<bool>(TaskelSDKEvents); }

void TaskelSDKControl::OnDestroy() {
  // Only the cached controller clears the cache; the end of a second one must not drop the
  // reference to the first.
  if (g_instance.get() == this) g_instance.reset();
}

std::string TaskelSDKControl::ID() { return engine::PlayerPrefs::GetString(TaskelIDKey, ""); }

void TaskelSDKControl::SetID(std::string_view inID) { engine::PlayerPrefs::SetString(TaskelIDKey, std::string(inID)); }

// The log line gets the prefix, the buffer only the bare text and a line break. PrintMsg("A",
// true) followed by PrintMsg("B", false) leaves "A\nB\n" in the buffer. The text is written as it
// comes, so callers mask ids and leave the token out beforehand.
void TaskelSDKControl::PrintMsg(std::string_view inMessage, bool ClearBuilder) {
  engine::Log::Info("[TaskelSDK] " + std::string(inMessage));
  if (ClearBuilder) MessageStringBuilder.clear();
  MessageStringBuilder.append(inMessage);
  MessageStringBuilder.push_back('\n');
  if (MsgText) MsgText->text = MessageStringBuilder;
}

void TaskelSDKControl::OnInit(std::function<void(bool)> inCallback) {
  if (engine::Application::isEditor()) {
    if (inCallback) inCallback(true);
    return;
  }
  TaskelSDKControl* control = Instance();
  // One bridge object: the SDK's messages go to the first object of its name.
  ::TaskelSDKEvents* events = control->TaskelSDKEvents.get();
  if (!events) {
    // Within this class the plain name TaskelSDKEvents is the member, so the type is written with
    // a leading "::". Directly before "::ObjectName" the language looks up types only, which is
    // why it works unqualified here.
    engine::GameObject* object = engine::GameObject::Create(std::string(TaskelSDKEvents::ObjectName));
    engine::DontDestroyOnLoad(object);
    events = object->AddComponent<::TaskelSDKEvents>();
    control->TaskelSDKEvents = events;
  }
  // Both actions are set before Init() runs, because Init() answers false from inside the call
  // when the SDK's Java class is absent. A second OnInit keeps the bridge and replaces the
  // callback.
  events->InitAction = std::move(inCallback);
  engine::Ref<TaskelSDKControl> self(control);
  events->PrintAction = [self](std::string_view inText, bool inClear) {
    if (self) self->PrintMsg(inText, inClear);
  };
  control->PrintMsg("Init SDK", true);
  events->Init();
}

// Tests Active() before Instance(), so the editor and other editions get no controller from a
// login stage.
engine::Task TaskelSDKControl::CoInitLogin(GameControl&) {
  if (!Active()) co_return;
  co_yield Instance()->CoInitLogin();
}

// Chooses one of three ways to a user: take the one the SDK already switched to, ask for an
// account change, or ask for a plain sign-in. The flags are reset first, since TaskelLogin returns
// early while CanTaskelLogin is off or IsTaskelLogin is still on from the stage before.
engine::Task TaskelSDKControl::CoInitLogin() {
  engine::Ref<TaskelSDKControl> self(this);
  IsTaskelLogin = false;
  CanTaskelLogin = true;
  // After u1 signed in and the SDK then reported u2, TaskelUserInfo already holds u2. The stage
  // takes it without a new request and clears the flag, so the following stage asks the SDK again.
  if (IsSDKBackToLogin && TaskelUserInfo) {
    IsTaskelLogin = true;
    IsSDKBackToLogin = false;
    PrintMsg("Login with the account the SDK switched to", true);
  } else if (!GameControl::IsNotInit_ForBot() && GameControl::Instance()->IsSDKChangeAccount) {
    TaskelChangeAccount();
  } else {
    TaskelLogin();
  }
  // No time-out: the SDK's own screens are where the player retries.
  while (self && !self->IsTaskelLogin) co_yield engine::NextFrame{};
}

void TaskelSDKControl::TaskelLogin() {
  if (!CanTaskelLogin || IsTaskelLogin) return;
  PrintMsg("TaskelLogin", true);
  if (!Bridged()) {
    engine::Log::Error("[TaskelSDKControl] no SDK bridge: the SDK was not started, so it cannot sign in");
    return;
  }
  engine::Ref<TaskelSDKControl> self(this);
  // The bridge keeps both callbacks after the first answer. A later account switch or logout
  // inside the SDK therefore arrives here without a new request. Each callback tests its reference
  // to the controller before using it.
  TaskelSDKEvents->Login(
      [self](const TaskelSDKUserInfo& inInfo) {
        if (self) self->TaskelLoginCallback(&inInfo);
      },
      [self] {
        if (self) self->TaskelLogoutCallback();
      });
}

// Unlike TaskelLogin, this goes ahead even if a user is signed in, since replacing that user is
// its purpose.
void TaskelSDKControl::TaskelChangeAccount() {
  if (!CanTaskelLogin) return;
  // The request is used up here; left on, it would send the next login stage into an account
  // change again.
  if (!GameControl::IsNotInit_ForBot()) GameControl::Instance()->IsSDKChangeAccount = false;
  PrintMsg("TaskelChangeAccount", true);
  if (!Bridged()) {
    engine::Log::Error("[TaskelSDKControl] no SDK bridge: the SDK was not started, so it cannot change the account");
    return;
  }
  engine::Ref<TaskelSDKControl> self(this);
  TaskelSDKEvents->Change(
      [self](const TaskelSDKUserInfo& inInfo) {
        if (self) self->TaskelLoginCallback(&inInfo);
      },
      [self] {
        if (self) self->TaskelLogoutCallback();
      });
}

// Handles both the answer to a request and an unasked switch. A null pointer or an empty user id
// counts as an answer without a user and leads to the message box.
void TaskelSDKControl::TaskelLoginCallback(const TaskelSDKUserInfo* inInfo) {
  // Must run before the lines below overwrite both values, or a first sign-in would look like a
  // switch. For the first answer u1 IsTaskelLogin is still false and the flag stays off; for a
  // later u2 both tests hold and the flag turns on.
  if (IsTaskelLogin && TaskelUserInfo) IsSDKBackToLogin = true;
  if (inInfo)
    TaskelUserInfo = *inInfo;
  else
    TaskelUserInfo.reset();
  if (inInfo && !inInfo->TaskelID.empty()) {
    IsTaskelLogin = true;
    PrintMsg("Login user " + MaskedText(inInfo->TaskelID) + ", channel " + inInfo->Channel, false);
    // With "u1" stored, an answer for u1 keeps the saved account, while one for u9 stores "u9" and
    // empties the saved account id.
    if (ID() != inInfo->TaskelID) {
      // Another SDK user: the account saved for the server belongs to the
      // last one, so the server login goes by the SDK user instead.
      SetID(inInfo->TaskelID);
      GameControl::SetSavedID("");
    }
    if (IsSDKBackToLogin) {
      // Set before the return to login starts, so the login screens can already read it when they
      // open.
      LoginUIControl::IsReEnter = true;
      LoginScreens::BackToLogin();
    }
    return;
  }
  engine::Ref<TaskelSDKControl> self(this);
  MessageBoxControl::ShowMessage(TextSource::Get("UI_MsgBox_Msg"), "Taskel ID == NULL",
                                 [self](MessageBoxControl::eMessageBoxResult) {
                                   // The box's result is ignored, so however it is closed the SDK
                                   // is asked again.
                                   if (self) self->TaskelLogin();
                                 });
}

// A logout counts only after a sign-in in the current stage. IsTaskelLogin and the user are left
// as they are; the next CoInitLogin resets the flag.
void TaskelSDKControl::TaskelLogoutCallback() {
  if (!IsTaskelLogin || !TaskelUserInfo) return;
  PrintMsg("Logout", false);
  LoginUIControl::IsReEnter = true;
  LoginScreens::BackToLogin();
}

// Without a controller or an SDK user the record stays untouched.
void TaskelSDKControl::OnSetLoginInfo(LoginInfo& inInfo) {
  if (!Active()) return;
  const TaskelSDKControl* control = Existing();
  if (!control || !control->TaskelUserInfo) return;
  const TaskelSDKUserInfo& user = *control->TaskelUserInfo;
  inInfo.TaskelID = user.TaskelID;
  inInfo.CNChannel = user.Channel;
  inInfo.CNChannelID = user.ChannelID;
  // The server verifies the login by the token; an id alone proves nothing.
  inInfo.Token = user.Token;
}

void TaskelSDKControl::OnAfterGameLogin() {
  if (!Active() || GameControl::IsNotInit_ForBot()) return;
  GameControl* game = GameControl::Instance();
  const ::AccountData* data = game->AccountData();
  if (!data || !data->Info) return;
  // A new account reports "createrole" and then "enterServer", a known one only "enterServer".
  if (game->IsNewAccount) TaskelSendRoleInfo("createrole");
  TaskelSendRoleInfo("enterServer");

  TaskelSDKControl* control = Instance();
  // Falls back to the stored id when this run has had no login answer.
  const std::string sdkUser = control->TaskelUserInfo ? control->TaskelUserInfo->TaskelID : ID();
  AnalysisEventManager::UserEvent(sdkUser, data->Info->Name);
  AnalysisEventManager::LevelEvent(data->Info->Level);
  AnalysisEventManager::ServerEvent(NetworkSetting::Instance().IP);
  control->StartCoroutine(control->GetCNQbid());
}

engine::Task TaskelSDKControl::GetCNQbid() {
  if (GameControl::IsNotInit_ForBot()) co_return;
  GameControl* game = GameControl::Instance();
  if (!game->CustomSetting || game->CustomSetting->QueryCNQbid()) co_return;
  // Waits a random one to three seconds, which spreads the queries of players who log in together.
  // The game's state can change meanwhile, so the managers are fetched and tested again
  // afterwards.
  co_yield engine::WaitForSeconds{MathHelper::RandomFloat(1.0f, 3.0f)};
  game = GameControl::Instance();
  if (!game->AccountManager || !game->CustomSetting) co_return;
  game->AccountManager->GetCNQbid();
  // Set at once: the query goes out once per account on a device, answered
  // or not.
  game->CustomSetting->SetQueryCNQbid(true);
}

void TaskelSDKControl::TaskelSendRoleInfo(std::string_view inKey) {
  if (!Active() || GameControl::IsNotInit_ForBot()) return;
  GameControl* game = GameControl::Instance();
  const ::AccountData* data = game->AccountData();
  if (!data || !data->Info) {
    engine::Log::Warningf("[TaskelSDKControl] role info {}: no account signed in", inKey);
    return;
  }
  const AccountInfo& info = *data->Info;
  ChannelRoleInfo role;
  role.RoleID = game->AccountManager ? game->AccountManager->CUID : std::string();
  role.RoleName = info.Name;
  role.RoleLevel = std::to_string(info.Level);
  role.ServerID = game->SelectDBInfo ? game->SelectDBInfo->_id : "1";
  role.ServerName = game->SelectDBInfo ? game->SelectDBInfo->Name : "服务器001";
  role.Money = std::to_string(info.Money);
  role.VIP = "1";
  role.GuildName = data->Guild ? data->Guild->GuildName : "无帮派";
  // Takes the zone's offset off the creation time before converting it to a Unix timestamp. With
  // an offset of 8, a creation time of 10:00 is converted as 02:00.
  const DateTime created =
      info.CreateTime - std::chrono::duration_cast<DateTime::Ticks>(std::chrono::hours(TimeHelper::TimeZoneUtcOffset));
  role.CreateTime = std::to_string(TimeHelper::ConvertToUnixTimestamp(created));
  role.LevelTime = WWWManager::ServerUtcTimestamp;
  role.Key = std::string(inKey);

  TaskelSDKControl* control = Instance();
  control->PrintMsg("SendRoleInfo: " + boost::json::serialize(JsonSerializer::s_JsonSerializer.SerializeToJson(role)),
                    false);
  if (control->Bridged()) control->TaskelSDKEvents->SendRoleInfo(role, [](bool) {});
}

void TaskelSDKControl::OnExit(bool inExit) {
  if (inExit)
    GameControl::DirectQuitGame();
  else
    GameControl::ResumeGame();
}

// The SDK calls this when it has no exit dialog of its own. Any result other than Yes resumes the
// game.
void TaskelSDKControl::OnNoExiter() {
  MessageBoxControl::CheckMessage(TextSource::Get("UI_MsgBox_Msg"), TextSource::Get("UI_MsgBox_ExitGame"),
                                  [](MessageBoxControl::eMessageBoxResult inResult) {
                                    OnExit(inResult == MessageBoxControl::eMessageBoxResult::Yes);
                                  });
}

// Looks for an existing controller only, so a quit never creates one. True means the question has
// been handed over, not that the player agreed; the answer comes later through OnExit or
// OnNoExiter.
bool TaskelSDKControl::TaskelQuitGame() {
  if (!Active()) return false;
  TaskelSDKControl* control = Existing();
  if (!control || !control->Bridged()) return false;
  control->PrintMsg("TaskelQuitGame", true);
  control->TaskelSDKEvents->CallBackPressed(&OnExit, &OnNoExiter);
  return true;
}

void TaskelSDKControl::ShareToQQ(const std::string& inPath) {
  if (Bridged()) TaskelSDKEvents->ShareToQQ(inPath);
}

void TaskelSDKControl::ShareToWeChat(const std::string& inPath, bool isTimeLine) {
  if (Bridged()) TaskelSDKEvents->ShareToWeChat(inPath, isTimeLine);
}

void TaskelSDKControl::ShareToWeibo(const std::string& inPath) {
  if (Bridged()) TaskelSDKEvents->ShareToWeibo(inPath);
}

// Replaces the callbacks that TaskelLogin installed in the bridge. From then on answers go to the
// caller and no longer to TaskelLoginCallback, until TaskelLogin or TaskelChangeAccount is called
// again.
void TaskelSDKControl::OnLogin(std::function<void(const TaskelSDKUserInfo&)> inLoginCallback,
                               std::function<void()> inLogoutCallback) {
  if (Bridged()) TaskelSDKEvents->Login(std::move(inLoginCallback), std::move(inLogoutCallback));
}

void TaskelSDKControl::OnChange(std::function<void(const TaskelSDKUserInfo&)> inLoginCallback,
                                std::function<void()> inLogoutCallback) {
  if (Bridged()) TaskelSDKEvents->Change(std::move(inLoginCallback), std::move(inLogoutCallback));
}

// Without a bridge the callback is dropped and never called, so a caller must not wait for it.
void TaskelSDKControl::OnSendRoleInfo(const ChannelRoleInfo& inInfo, std::function<void(bool)> inCallback) {
  if (Bridged()) TaskelSDKEvents->SendRoleInfo(inInfo, std::move(inCallback));
}

void TaskelSDKControl::OnBackPressed(std::function<void(bool)> inExitCallback, std::function<void()> inNoExiterCallback) {
  if (Bridged()) TaskelSDKEvents->CallBackPressed(std::move(inExitCallback), std::move(inNoExiterCallback));
}

// Forgets the cached reference but does not destroy the object; one still in a scene is found
// again by the next search.
void TaskelSDKControl::ResetForTests() { g_instance.reset(); }
