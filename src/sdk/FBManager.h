#pragma once

#include "sdk/model/FBInviteData.h"
#include "sdk/model/FBShareData.h"

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

class AccountManager;
struct ItemData;
struct WWWError;

// The social-network invite and share rewards of one login: the requests of
// "FBInviteHandler." and "FBShareHandler." and the last records the server
// sent. Nothing here shows anything; the screens decide what a refusal
// shows.
//
// Owned by the account root it is made with; answers that arrive after the
// root has gone are dropped. Main thread only.
class FBManager {
 public:
  // The friends screen offers invitations while fewer were sent this week.
  static constexpr int MaxFBInviteCount = 20;
  static constexpr std::string_view FBRewardKey = "FBReward";
  static constexpr std::string_view FBRewardDayKey = "FBRewardDay";
  static constexpr std::string_view FBRewardHourKey = "FBRewardHour";
  static constexpr std::string_view FBShareTimeKey = "ShareTime";
  static constexpr std::string_view FBGetRewardTimeKey = "GetRewardTime";
  static constexpr std::string_view FBNextRewardTimeKey = "NextTime";
  // Set once the friends screen has signed in to the social network in
  // this process.
  static inline bool isFBLogin = false;

  using InviteDataCallback = std::function<void(const WWWError*, std::shared_ptr<const ::FBInviteData>)>;
  using ShareDataCallback = std::function<void(const WWWError*, std::shared_ptr<const ::FBShareData>)>;
  // The items live for the call; null on failure.
  using RewardCallback = std::function<void(bool, const std::vector<ItemData>*)>;
  using ItemsCallback = std::function<void(const WWWError*, const std::vector<ItemData>*)>;

  explicit FBManager(::AccountManager* inAccountManager);
  virtual ~FBManager() = default;

  ::AccountManager* AccountManager = nullptr;
  // Null until the first query answers.
  std::shared_ptr<::FBInviteData> FBInviteData;
  std::shared_ptr<::FBShareData> FBShareData;

  // The answer replaces FBInviteData, its claimed counts largest first.
  virtual void QueryFBInviteData(InviteDataCallback inCallback);
  // Claims the reward of a count of the invite table. A count without a
  // row, or already claimed, sends nothing and never calls back. The
  // granted items enter the inventory before the callback.
  void InviteReward(int inInviteCount, RewardCallback inCallback);
  // Reports friends just invited; the answer replaces FBInviteData (the
  // callback's record is always null: read FBInviteData).
  void InviteCount(int inInviteCount, std::function<void(bool, std::shared_ptr<const ::FBInviteData>)> inCallback);
  // Both replace FBShareData on success and keep it on an error.
  virtual void QueryFBShareData(ShareDataCallback inCallback);
  void UpdateFBShareData(ShareDataCallback inCallback);
  // The share reward: the claim and the list shown before it. Neither
  // touches the inventory; the share panel merges a claim.
  void GetFBShareReward(ItemsCallback inCallback);
  void GetFBShareRewardData(ItemsCallback inCallback);

 private:
  std::string AccountID() const;
  void ShareRequest(std::string_view inRoute, ShareDataCallback inCallback);
  void ItemsRequest(std::string_view inRoute, ItemsCallback inCallback);
};
