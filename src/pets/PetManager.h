#pragma once

#include <string_view>

class AccountManager;

// The pet requests of one login.
// Owned by the account root it is made with. Main thread only.
class PetManager {
 public:
  // The login answer's key of the pet reset count.
  static constexpr std::string_view ResetCountKey = "ResetCount";
  // The pet reset count of the signed-in account, from its login answer.
  static inline int ResetCount = 0;

  explicit PetManager(::AccountManager* inAccountManager);

  ::AccountManager* AccountManager = nullptr;
};
