#include "sdk/MobileAdsControl.h"

#include "app/GameControl.h"
#include "app/MiscSetting.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/SceneMessages.h"
#include "sdk/SdkManager.h"
#include "sdk/model/MaskedText.h"

void MobileAdsControl::RegisterHandlers() {
  engine::SceneMessages::Register<MobileAdsControl>("OnGoogleAdsId", &MobileAdsControl::OnGoogleAdsId);
}

void MobileAdsControl::Start() {
  if (engine::Application::isEditor() || MiscSetting::Instance().GameArea == GameArea::Taskel) return;
  // The platform's call may throw; the game goes on without the id.
  try {
    QueryAdsId();
  } catch (const engine::JavaException& e) {
    engine::Log::Errorf("[MobileAdsControl] the advertising id could not be asked for: {}", e.what());
  }
}

void MobileAdsControl::QueryAdsId() {
  std::shared_ptr<engine::JavaObject> activity = engine::JavaBridge::CurrentActivity();
  engine::JavaValue context = activity ? activity->Call("getApplicationContext") : engine::JavaValue{};
  // Released when it goes out of scope, also when the call throws.
  std::shared_ptr<engine::JavaObject> ads = engine::JavaObject::New(std::string(AdsIdClassName));
  if (!ads) return;
  ads->Call("queryAdsId", {context});
}

void MobileAdsControl::OnGoogleAdsId(std::string_view inID) {
  // The id identifies the device to advertisers: the log shows it masked.
  engine::Log::Info("##### Google Ads Id: " + MaskedText(inID));
  GameControl* game = GameControl::Instance();
  if (::SdkManager* sdk = game ? game->SdkManager() : nullptr) sdk->SaveGoogleAdsID(std::string(inID), nullptr);
}
