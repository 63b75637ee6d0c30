#pragma once

#include <functional>
#include <memory>

class AccountManager;
struct WWWError;
struct FBShareData;

// The social-network friends and invites of one login.
// Owned by the account root it is made with. Main thread only.
class FBManager {
 public:
  explicit FBManager(::AccountManager* inAccountManager);
  virtual ~FBManager() = default;

  ::AccountManager* AccountManager = nullptr;

  // "FBInviteHandler.QueryFBInviteData" and
  // "FBShareHandler.QueryAccountFBShareData". Invites and sharing come with
  // the SDK work; until then each answers at once with no data.
  virtual void QueryFBInviteData(std::function<void()> inCallback);
  virtual void QueryFBShareData(std::function<void(const WWWError*, std::shared_ptr<const FBShareData>)> inCallback);
};
