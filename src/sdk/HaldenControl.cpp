#include "sdk/HaldenControl.h"

#include "app/DeviceInfo.h"
#include "app/GameControl.h"
#include "app/MiscSetting.h"
#include "engine/core/Log.h"
#include "startup/model/LoginInfo.h"

namespace {

bool InEdition() { return MiscSetting::Instance().GameArea == GameArea::Korea; }

const char* ChoiceName(HaldenControl::LoginChoice choice) {
  switch (choice) {
    case HaldenControl::LoginChoice::Google: return "Google";
    case HaldenControl::LoginChoice::Facebook: return "Facebook";
    case HaldenControl::LoginChoice::Guest: break;
  }
  return "guest";
}

}  // namespace

HaldenControl::Choice HaldenControl::StandInChoice;
HaldenControl::Choice HaldenControl::NowChoice;

engine::Task HaldenControl::CoInit(GameControl&) {
  if (!InEdition()) co_return;
  co_yield engine::WaitForSeconds{0.8f};
  if (!GameControl::SavedID().empty()) co_return;
  NowChoice = StandInChoice;
  engine::Log::Infof("[HaldenControl] login choice: {}", ChoiceName(NowChoice.Kind));
}

void HaldenControl::OnSetLoginInfo(LoginInfo& inInfo) {
  if (!InEdition()) return;
  // An account the player picked from the server's list is kept: replacing
  // it would only bring the same list back.
  const std::string saved = GameControl::SavedID();
  const bool picked = !inInfo.AID.empty() && inInfo.AID != saved;
  if (!picked) inInfo.AID = saved;
  switch (NowChoice.Kind) {
    case LoginChoice::Google:
      if (!picked) inInfo.AID.clear();
      inInfo.GoogleID = NowChoice.ID;
      break;
    case LoginChoice::Facebook:
      if (!picked) inInfo.AID.clear();
      inInfo.FBID = NowChoice.ID;
      inInfo.FBName = NowChoice.Name;
      break;
    case LoginChoice::Guest:
      inInfo.DeviceID = DeviceInfo::DeviceUniqueIdentifier();
      break;
  }
}

void HaldenControl::ResetForTests() {
  StandInChoice = {};
  NowChoice = {};
  RemoveAccountCount = 0;
}
