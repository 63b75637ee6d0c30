/*
 * Sends the guild war query through the account's HTTP manager and keeps the last reply that
 * mapped. The callback receives either an error or a pointer to the kept container. A failed query
 * leaves the container of an earlier success in place.
 */
#include "guild/GuildWarManager.h"

#include "net/HttpManager.h"
#include "net/ReplyMapping.h"
#include "startup/AccountManager.h"

namespace Guild {

namespace {

constexpr std::string_view kQueryGuildWar = "GuildWarHandler.QueryGuildWar";

}  // namespace

GuildWarManager::GuildWarManager(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}

void GuildWarManager::QueryGuildWar(
    std::function<void(const WWWError*, const Guild::GuildWarDataContainer*)> inCallback) {
  // Static, so the pointer given to a callback stays valid after this call has returned.
  static const WWWError badReply(WWWError::WWW_ERROR, "the reply does not map");
  if (!AccountManager || !AccountManager->HttpManager) {
    if (inCallback) inCallback(&badReply, nullptr);
    return;
  }
  AccountManager->HttpManager->Request(
      std::string(kQueryGuildWar), boost::json::object(),
      AccountManager->WhileAlive([this, inCallback](const WWWError* inError, const boost::json::object* inReply) {
        if (inError) {
          if (inCallback) inCallback(inError, nullptr);
          return;
        }
        std::optional<Guild::GuildWarDataContainer> war =
            inReply ? MapReply<Guild::GuildWarDataContainer>(*inReply, "GuildWarManager", kQueryGuildWar)
                    : std::nullopt;
        if (!war) {
          if (inCallback) inCallback(&badReply, nullptr);
          return;
        }
        // Stored before the callback runs, because the callback gets a pointer into this member;
        // the next successful reply overwrites what it points at.
        GuildWarDataContainer = std::move(*war);
        if (inCallback) inCallback(nullptr, &*GuildWarDataContainer);
      }));
}

}  // namespace Guild
