#include "sdk/TaskelSDKControl.h"

#include "app/GameControl.h"
#include "app/MiscSetting.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/prefs/PlayerPrefs.h"
#include "startup/model/LoginInfo.h"

namespace {

bool InEdition() { return MiscSetting::Instance().CanTaskelLogin(); }

}  // namespace

void TaskelSDKControl::OnInit(std::function<void(bool)> inCallback) {
  engine::Log::Info("[TaskelSDKControl] SDK initialised");
  if (inCallback) inCallback(true);
}

engine::Task TaskelSDKControl::CoInitLogin(GameControl&) {
  if (!InEdition() || engine::Application::isEditor()) co_return;
  LoginUser = StandInUser;
  if (LoginUser && !LoginUser->UserID.empty()) {
    engine::PlayerPrefs::SetString(TaskelIDKey, LoginUser->UserID);
    engine::Log::Info("[TaskelSDKControl] SDK login: signed in");
  } else {
    engine::Log::Info("[TaskelSDKControl] SDK login: no SDK user");
  }
  co_return;
}

void TaskelSDKControl::OnSetLoginInfo(LoginInfo& inInfo) {
  if (!InEdition() || !LoginUser || LoginUser->UserID.empty()) return;
  inInfo.TaskelID = LoginUser->UserID;
  if (!LoginUser->Channel.empty()) inInfo.CNChannel = LoginUser->Channel;
  if (!LoginUser->ChannelID.empty()) inInfo.CNChannelID = LoginUser->ChannelID;
  if (!LoginUser->Token.empty()) inInfo.Token = LoginUser->Token;
}

void TaskelSDKControl::OnAfterGameLogin() {
  if (!InEdition()) return;
  if (!GameControl::IsNotInit_ForBot() && GameControl::Instance()->IsNewAccount) TaskelSendRoleInfo("createrole");
  TaskelSendRoleInfo("enterServer");
}

void TaskelSDKControl::TaskelSendRoleInfo(std::string_view inEventKey) {
  if (!InEdition()) return;
  engine::Log::Infof("[TaskelSDKControl] role info {}", inEventKey);
}

void TaskelSDKControl::ResetForTests() {
  StandInUser.reset();
  LoginUser.reset();
}
