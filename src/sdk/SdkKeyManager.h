#pragma once

#include "net/WWWError.h"
#include "sdk/model/SdkKeyData.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class AccountManager;
struct AdMobData;

// The outside services' keys the server hands out, asked for as soon as the
// manager is made (the account root makes one with every login bulletin, so
// in the patch stage, before the ads start). The "AdMob" keys replace the
// build's four ad ids.
// Owned by the account root it is made with. Main thread only.
class SdkKeyManager {
 public:
  using SDKWebKeyData = ::SDKWebKeyData;
  static constexpr std::string_view AdMobName = "AdMob";

  explicit SdkKeyManager(::AccountManager* inAccountManager);

  ::AccountManager* AccountManager = nullptr;

  // The last non-empty list the server sent; kept for the process.
  static inline std::vector<SdkKeyData> SdkKeyList;

  // "SdkHandler.QuerySdkKey". The callback gets the request's error (or
  // null) and never a record.
  void QuerySdkKey(std::function<void(const WWWError*, const ::AdMobData*)> inCallback);

  // Null while no list has arrived; else the keys of the first entry named
  // exactly inName, or an empty list.
  static std::optional<std::vector<std::string>> GetSdkInfoKeyList(std::string_view inName);

  static void ResetForTests() { SdkKeyList.clear(); }
};
