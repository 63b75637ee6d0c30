/*
 * Sends a device's advertising id to the server for the logged-in account. Both public methods
 * pick the route, the field name and the value the account holds, then leave the checks and the
 * request to Save.
 */
#include "sdk/SdkManager.h"

#include "engine/core/Log.h"
#include "net/HttpManager.h"
#include "sdk/model/MaskedText.h"
#include "startup/AccountManager.h"
#include "startup/model/AccountData.h"

SdkManager::SdkManager(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}

std::shared_ptr<::AccountData> SdkManager::AccountData() const {
  return AccountManager ? AccountManager->AccountData : nullptr;
}

void SdkManager::SaveGoogleAdsID(const std::string& inID, std::function<void(bool)> inCallback) {
  const auto data = AccountData();
  // With no account loaded the held value counts as empty; Save then stops at its own account
  // check.
  Save("SdkHandler.SaveGoogleAdsID", "GoogleAdsID", inID, data && data->Info ? data->Info->GoogleAdsID() : "",
       std::move(inCallback));
}

void SdkManager::SaveAppleIDFA(const std::string& inIDFA, std::function<void(bool)> inCallback) {
  const auto data = AccountData();
  Save("SdkHandler.SaveAppleIDFA", "AppleIDFA", inIDFA, data && data->Info ? data->Info->AppleIDFA() : "",
       std::move(inCallback));
}

void SdkManager::Save(std::string_view inRoute, std::string_view inKey, const std::string& inID,
                      const std::string& inHeld, std::function<void(bool)> inCallback) {
  // Returning here drops the callback uncalled, so a caller must not wait on it.
  if (inID.empty() || inID == inHeld) return;
  const auto data = AccountData();
  if (!AccountManager || !AccountManager->HttpManager || !data || !data->Info) return;
  // The id is masked because logs may be read by others.
  engine::Log::Infof("[SdkManager] {}: {}", inRoute, MaskedText(inID));
  boost::json::object body{{"AID", data->Info->ID()}, {inKey, inID}};
  AccountManager->HttpManager->Request(
      std::string(inRoute), std::move(body),
      [inCallback = std::move(inCallback)](const WWWError* inError, const boost::json::object* inReply) {
        // True needs both no error and a reply body.
        if (inCallback) inCallback(!inError && inReply);
      });
}
