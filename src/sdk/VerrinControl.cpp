#include "sdk/VerrinControl.h"

#include "app/MiscSetting.h"
#include "engine/core/Log.h"
#include "startup/model/LoginInfo.h"

namespace {

bool InEdition() { return MiscSetting::Instance().CanVerrinLogin(); }

}  // namespace

engine::Task VerrinControl::CoInit(GameControl&) {
  if (!InEdition()) co_return;
  co_yield engine::WaitForSeconds{0.8f};
  UserID = StandInUserID.value_or(std::string());
  engine::Log::Info(UserID.empty() ? "[VerrinControl] SDK login: no SDK user" : "[VerrinControl] SDK login: signed in");
}

void VerrinControl::OnSetLoginInfo(LoginInfo& inInfo) {
  if (!InEdition() || UserID.empty()) return;
  inInfo.GoogleID.reset();
  inInfo.AID.clear();
  inInfo.TaskelID = UserID;
}

void VerrinControl::Logout() {
  if (!InEdition()) return;
  UserID.clear();
  engine::Log::Info("[VerrinControl] SDK log-out");
}

void VerrinControl::ResetForTests() {
  StandInUserID.reset();
  UserID.clear();
}

void VerrinControl::OnFirstEnterLobby() {
  if (MiscSetting::Instance().CanVerrinLogin())
    engine::Log::Info("[VerrinControl] OnFirstEnterLobby");
}
