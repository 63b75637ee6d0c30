#pragma once

#include "hosts/DevServer.h"

#include <boost/json.hpp>

#include <cstdint>
#include <functional>
#include <string>

namespace devserver {

// Runs a handler on the account a request names, under the account store's lock.
using SdkAccountHandler = std::function<Reply(const ReceivedRequest&, boost::json::object& inAccount)>;
using SdkAccountAccess = std::function<DevServer::Handler(SdkAccountHandler)>;
// Adds units of an item to the account as the other routes do; the answer
// is the granted entry.
using SdkGrant =
    std::function<boost::json::object(boost::json::object& inAccount, const std::string& inItemID, std::int64_t inCount)>;

// The rewarded videos' limits.
inline constexpr std::int64_t kAdMobMaxCount = 6;
inline constexpr std::int64_t kAdMobReward = 30;

// The outside services' routes:
//   - "SdkHandler.QuerySdkKey": the services' keys, an "AdMob" entry with
//     its four ids (the ads service's published sample ids);
//   - "SdkHandler.QueryAdMobServerData": the daily limit and the diamonds
//     per video;
//   - "SdkHandler.QueryAdMob": the account's record of today ("DevAdMob";
//     a new day starts the count at 0);
//   - "SdkHandler.UpdateAdMob": one more video watched today, granting the
//     diamonds in "Reward"; refused ("AdMobMaxCount") once the day's limit
//     is reached;
//   - "SdkHandler.SaveGoogleAdsID" and ".SaveAppleIDFA": the advertising id
//     kept in the account's social record.
void RegisterSdkRoutes(DevServer& inServer, const SdkAccountAccess& inAccess, SdkGrant inGrant);

}  // namespace devserver
