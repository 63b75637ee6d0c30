#pragma once

#include "events/LuckyCatManager.h"

#include <string_view>

// The lucky-cat draw of accounts inside the new-account window. Its cache
// is not dropped at a new game day: it lasts until the next login.
class NewAccountLuckyCatManager : public LuckyCatEvent {
 public:
  static constexpr std::string_view Handler = "NewAccountLuckyCatHandler";

  explicit NewAccountLuckyCatManager(::AccountManager* inAccountManager);
};
