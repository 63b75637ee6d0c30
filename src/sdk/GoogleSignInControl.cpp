#include "sdk/GoogleSignInControl.h"

#include "app/GameControl.h"
#include "app/MiscSetting.h"
#include "engine/core/Log.h"

void GoogleSignInControl::SignIn(Answer inCallback) {
  if (!StandInUserID || StandInUserID->empty()) {
    engine::Log::Info("[GoogleSignInControl] sign-in cancelled");
    if (inCallback) inCallback(std::string("cancelled"), std::nullopt);
    return;
  }
  engine::Log::Info("[GoogleSignInControl] signed in");
  if (inCallback) inCallback(std::nullopt, *StandInUserID);
}

bool GoogleSignInControl::SignOut() {
  if (MiscSetting::Instance().GameArea != GameArea::Korea || GameControl::IsNotInit_ForBot()) return true;
  const ::AccountData* data = GameControl::Instance()->AccountData();
  if (!data || !data->Info || data->Info->GoogleID().empty()) return true;
  if (StandInSignOutFails) {
    engine::Log::Warning("[GoogleSignInControl] sign-out failed");
    return false;
  }
  ++SignOutCount;
  engine::Log::Info("[GoogleSignInControl] signed out");
  return true;
}

void GoogleSignInControl::ResetForTests() {
  StandInUserID.reset();
  StandInSignOutFails = false;
  SignOutCount = 0;
}
