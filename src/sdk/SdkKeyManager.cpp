/*
 * Asks the server for the outside services' keys and lays the ad ids it gets over the build's own.
 * Making a manager sends the request; a non-empty reply replaces the static SdkKeyList, and
 * ApplyAdMobKeys then reads its entry back through GetSdkInfoKeyList and writes MiscSetting. An
 * error, a reply that does not map or an empty list leaves both as they were.
 */
#include "sdk/SdkKeyManager.h"

#include "app/MiscSetting.h"
#include "engine/core/Log.h"
#include "foundation/core/JsonSerializer.h"
#include "net/HttpManager.h"
#include "startup/AccountManager.h"

namespace {
constexpr std::string_view kQuerySdkKey = "SdkHandler.QuerySdkKey";
constexpr std::size_t kAdMobKeys = 4;

// The ads service's ids move only as a whole: a shorter list would pair one
// edition's app with another's unit.
void ApplyAdMobKeys() {
  const std::optional<std::vector<std::string>> keys = SdkKeyManager::GetSdkInfoKeyList(SdkKeyManager::AdMobName);
  if (!keys || keys->empty()) return;
  // Three keys change nothing at all; with five, the first four are taken by position and the
  // fifth is ignored.
  if (keys->size() < kAdMobKeys) {
    engine::Log::Warningf("[SdkKeyManager] {}: {} keys for AdMob, {} needed; the build's ids stay", kQuerySdkKey,
                          keys->size(), kAdMobKeys);
    return;
  }
  MiscSetting& settings = MiscSetting::Instance();
  settings.AdMod_Android_AppID = (*keys)[0];
  settings.AdMod_Android_AdID = (*keys)[1];
  settings.AdMod_Ios_AppID = (*keys)[2];
  settings.AdMod_Ios_AdID = (*keys)[3];
  engine::Log::Info("[SdkKeyManager] the ads service's ids come from the server");
}
}  // namespace

SdkKeyManager::SdkKeyManager(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {
  engine::Log::Infof("[SdkKeyManager] {} sent", kQuerySdkKey);
  QuerySdkKey(nullptr);
}

void SdkKeyManager::QuerySdkKey(std::function<void(const WWWError*, const ::AdMobData*)> inCallback) {
  // Without a connection the callback runs before this method returns, with a null error.
  if (!AccountManager || !AccountManager->HttpManager) {
    if (inCallback) inCallback(nullptr, nullptr);
    return;
  }
  // The handler captures the callback and not the manager. The list it fills is static, so a reply
  // may arrive after the manager is gone.
  AccountManager->HttpManager->Request(
      std::string(kQuerySdkKey), boost::json::object{},
      [inCallback = std::move(inCallback)](const WWWError* inError, const boost::json::object* inReply) {
        if (inError)
          engine::Log::Infof("[SdkKeyManager] {} refused: {}; the build's keys stay", kQuerySdkKey,
                             inError->ToString());
        if (!inError && inReply) {
          JsonResult<SDKWebKeyData> data = JsonSerializer::s_JsonSerializer.Deserialize<SDKWebKeyData>(*inReply);
          if (!data) {
            engine::Log::Errorf("[SdkKeyManager] {}: the answer does not map: {}", kQuerySdkKey,
                                data.error().ToString());
          } else {
            engine::Log::Infof("[SdkKeyManager] {} answered: keys of {} services", kQuerySdkKey,
                               data->SdkKeyList.size());
          }
          if (data && !data->SdkKeyList.empty()) {
            SdkKeyList = std::move(data->SdkKeyList);
            ApplyAdMobKeys();
          }
        }
        if (inCallback) inCallback(inError, nullptr);
      });
}

std::optional<std::vector<std::string>> SdkKeyManager::GetSdkInfoKeyList(std::string_view inName) {
  if (SdkKeyList.empty()) return std::nullopt;
  for (const SdkKeyData& entry : SdkKeyList)
    if (entry.Name == inName) return entry.KeyList;
  // Empty rather than null: a list has arrived, but it has no entry of this name.
  return std::vector<std::string>{};
}
