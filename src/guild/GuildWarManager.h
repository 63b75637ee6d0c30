#pragma once

#include "guild/model/GuildReplies.h"
#include "net/WWWError.h"

#include <functional>
#include <optional>

class AccountManager;

namespace Guild {

// The guild war query of one login; no screen shows its records yet.
// Owned by the account root it is made with. Main thread only.
class GuildWarManager {
 public:
  explicit GuildWarManager(::AccountManager* inAccountManager);

  ::AccountManager* AccountManager = nullptr;
  // The last war reply; none before one arrived.
  std::optional<Guild::GuildWarDataContainer> GuildWarDataContainer;

  // (none, the kept container) on success; (the error, none) on failure.
  void QueryGuildWar(std::function<void(const WWWError*, const Guild::GuildWarDataContainer*)> inCallback);
};

}  // namespace Guild
