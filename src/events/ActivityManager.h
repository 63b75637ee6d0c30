#pragma once

#include <string_view>

class AccountManager;

// The timed activities of one login: their settings, attempts and resets.
// Owned by the account root it is made with. Main thread only.
class ActivityManager {
 public:
  // The login answer's key of the server's activity definitions.
  static constexpr std::string_view ServerActivityKey = "SActivity";

  explicit ActivityManager(::AccountManager* inAccountManager);

  ::AccountManager* AccountManager = nullptr;
};
