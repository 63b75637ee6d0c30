#pragma once

#include "foundation/core/HookRegistry.h"
#include "net/WWWError.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class AccountManager;
struct AdMobData;
struct ItemData;
namespace engine {
class RewardBasedVideoAd;
}

// The rewarded-video advertisements of one login: the account's daily
// record, the server's limits and the ads service's one video object.
// The limits, the test mode and the service are process-wide and outlive
// logins; the service is started once per process.
// Owned by the account root it is made with. Main thread only.
class AdModManager {
 public:
  explicit AdModManager(::AccountManager* inAccountManager);

  ::AccountManager* AccountManager = nullptr;
  // The last record the server sent; none until the first answer.
  std::shared_ptr<const ::AdMobData> AdMobData;

  // Test mode; every login bulletin that arrives sets it.
  static inline bool IsTestServer = true;
  // Rewarded videos per day and diamonds per video, until the server's
  // settings arrive.
  static inline int MaxCount = 10;
  static inline int RewardCount = 20;
  static inline bool isStart = false;
  // The service's video object once Start ran.
  static inline engine::RewardBasedVideoAd* rewardBasedVideo = nullptr;

  using DataCallback = std::function<void(const WWWError*, const ::AdMobData*)>;

  // Starts the ads service with the build's app id and listens to its video
  // object; only the first call in the process does anything.
  void Start();
  // Test servers load the service's test unit for this device; others the
  // build's unit.
  void RequestRewardBasedVideo();

  // This device's id in the service's list of test devices.
  static std::string DeviceIdForAdmob();
  // The MD5 of the text's bytes, 32 lower-case hex digits.
  static std::string Md5Sum(std::string_view inText);

  void HandleRewardBasedVideoLoaded();
  void HandleRewardBasedVideoFailedToLoad(const std::string& inMessage);
  void HandleRewardBasedVideoRewarded();
  void HandleRewardBasedVideoClosed();

  // "SdkHandler.QueryAdMob" and ".UpdateAdMob" (a video was watched to its
  // end): a reply replaces AdMobData; an error leaves it and reaches the
  // callback with no record. An answer after the login has ended is
  // dropped: neither the record nor the callback is touched.
  void QueryAdMobData(DataCallback inCallback);
  void UpdateAdMobData(DataCallback inCallback);
  // "SdkHandler.QueryAdMobServerData": on success MaxCount and RewardCount
  // take the reply's values; on an error they stay. The callback gets the
  // error or null.
  void QueryAdMobServerData(std::function<void(const WWWError*)> inCallback);

  // The statics back to a fresh process, the service's video object forgotten.
  static void ResetForTests();

  // The rewarded-video screens, which fill it at install: a watched video's
  // answer, with what the server granted (possibly nothing).
  struct Hooks {
    std::function<void(const std::vector<ItemData>& inGranted)> VideoRewarded;
  };
  static inline Hooks Screens;

 private:
  void QueryRecord(std::string_view inRoute, DataCallback inCallback);
};
// Listed in AdModManager.cpp, where the items are whole.
BOOST_DESCRIBE_STRUCT(AdModManager::Hooks, (), (VideoRewarded))
