#include "guild/GuildManager.h"

#include "engine/core/Log.h"
#include "net/HttpManager.h"
#include "startup/AccountManager.h"

#include <memory>

GuildManager::GuildManager(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}

void GuildManager::JoinFriendGuild(const std::string& inName,
                                   std::function<void(bool, const std::string&)> inCallback) {
  if (!AccountManager || !AccountManager->HttpManager) return;
  boost::json::object body;
  body[TargetAIDKey] = inName;
  ::HttpManager* http = AccountManager->HttpManager.get();
  http->Request("GuildHandler.JoinTargetAccountGuild", std::move(body),
                [http, inCallback](const WWWError* inError, const boost::json::object* inReply) {
                  if (inError) {
                    engine::Log::Warningf("[GuildManager] GuildHandler.JoinTargetAccountGuild: {}", inError->Message);
                    if (inCallback) inCallback(false, inError->Message);
                    return;
                  }
                  if (!inReply || inReply->empty()) {
                    if (inCallback) inCallback(true, std::string());
                    return;
                  }
                  // Joined at once: the member list is asked again before the
                  // caller hears of it, whatever that answer is.
                  http->Request("GuildHandler.QueryAllMember", boost::json::object(),
                                [inCallback](const WWWError*, const boost::json::object*) {
                                  if (inCallback) inCallback(true, std::string());
                                });
                });
}
