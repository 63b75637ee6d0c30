#pragma once

#include <functional>
#include <string_view>
#include <vector>

class AccountManager;
class ItemData;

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

  // One touch of the lobby pet's head: the outcome and the rewards. With no
  // touch left the answer is false and nothing, at once. The request itself
  // ("PetHandler.TouchHead") comes with the pets' own screens; until then
  // every touch is answered as refused.
  void TouchHead(std::function<void(bool, const std::vector<ItemData>&)> inCallback);
};
