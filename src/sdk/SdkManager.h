#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

class AccountManager;
struct AccountData;

// The device's advertising ids, sent to the server when they differ from
// the account's.
// Owned by the account root it is made with. Main thread only.
class SdkManager {
 public:
  explicit SdkManager(::AccountManager* inAccountManager);

  ::AccountManager* AccountManager = nullptr;
  std::shared_ptr<::AccountData> AccountData() const;

  // "SdkHandler.SaveGoogleAdsID" and ".SaveAppleIDFA": an empty id, or the
  // one the account holds, sends nothing and never calls back. The callback
  // gets whether the server took it; the account copy is left as it is.
  void SaveGoogleAdsID(const std::string& inID, std::function<void(bool)> inCallback);
  void SaveAppleIDFA(const std::string& inIDFA, std::function<void(bool)> inCallback);

 private:
  void Save(std::string_view inRoute, std::string_view inKey, const std::string& inID, const std::string& inHeld,
            std::function<void(bool)> inCallback);
};
