#include "sdk/SocialControl.h"

#include "app/MiscSetting.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "startup/model/LoginInfo.h"

engine::Task SocialControl::CoInit(GameControl&) {
  if (!MiscSetting::Instance().CanGoogleLogin) co_return;
  PlayerID = StandInPlayerID.value_or(std::string());
  engine::Log::Info(PlayerID.empty() ? "[SocialControl] games service: not signed in"
                                     : "[SocialControl] games service: signed in");
  co_return;
}

void SocialControl::OnSetLoginInfo(LoginInfo& inInfo) const {
  if (PlayerID.size() > 2 && !engine::Application::isEditor()) inInfo.GoogleID = PlayerID;
}

void SocialControl::Authenticate() {
  if (StandInNeverAnswers) return;
  PlayerID = StandInPlayerID.value_or(std::string());
  isAfterAuthenticate = true;
}
