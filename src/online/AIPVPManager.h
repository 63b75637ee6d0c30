#pragma once

#include <string_view>

class AccountManager;

// The asynchronous AI battles of one login.
// Owned by the account root it is made with. Main thread only.
class AIPVPManager {
 public:
  // The one-against-one entry ticket.
  static constexpr std::string_view EnterItemID = "70";

  explicit AIPVPManager(::AccountManager* inAccountManager);

  ::AccountManager* AccountManager = nullptr;
};
