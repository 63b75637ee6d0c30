/*
 * Sends the guild quest requests and copies what the replies say into the account's state.
 * Requests go through Send, which logs failures and forwards the raw reply; the callers map it to
 * a record and store it only when the mapping succeeds. The query and the reset share one path
 * that replaces GuildAccountInfo, while a hand-in also updates the inventory and the quest
 * progress.
 */
#include "guild/GuildQuestManager.h"

#include "engine/core/Log.h"
#include "foundation/core/JsonSerializer.h"
#include "items/ItemManager.h"
#include "net/HttpManager.h"
#include "net/ReplyMapping.h"
#include "quests/QuestManager.h"
#include "quests/model/QuestType.h"
#include "startup/AccountManager.h"
#include "startup/AccountRequest.h"
#include "startup/model/AccountData.h"

#include <optional>
#include <string>
#include <utility>

namespace {

constexpr std::string_view kService = "GuildQuestManager";

// A reply that does not read as its record fails like a transport error:
// nothing half-read reaches the account copy.
const WWWError& UnreadableReply() {
  // Static, so the pointer passed to a callback stays valid after the call that reports it.
  static const WWWError error(WWWError::WWW_ERROR, "unreadable reply");
  return error;
}

}  // namespace

GuildQuestManager::GuildQuestManager(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}

void GuildQuestManager::Send(std::string_view inRoute, boost::json::object inBody,
                             std::function<void(const WWWError*, const boost::json::object*)> inHandler) {
  // The route is copied into a string because the view may no longer be valid when the reply
  // arrives.
  RequestWhileAlive(AccountManager, inRoute, std::move(inBody),
                    [route = std::string(inRoute), inHandler](const WWWError* inError, const boost::json::object* inReply) {
                      if (inError)
                        engine::Log::Warningf("[{}] {} failed: {} {}", kService, route, inError->ID, inError->Message);
                      if (inHandler) inHandler(inError, inReply);
                    });
}

void GuildQuestManager::SendInfoRequest(std::string_view inRoute, InfoCallback inCallback) {
  Send(inRoute, {}, [this, route = std::string(inRoute), inCallback](const WWWError* inError,
                                                                     const boost::json::object* inReply) {
    std::optional<::GuildAccountInfo> info = MapReply<::GuildAccountInfo>(inError, inReply, kService, route);
    // A readable reply also ends here when the account data is gone, and is then reported as
    // unreadable because there is no transport error to pass on.
    if (!info || !AccountManager->AccountData) {
      if (inCallback) inCallback(inError ? inError : &UnreadableReply(), nullptr);
      return;
    }
    AccountManager->AccountData->GuildAccountInfo = std::move(info);
    // Points at the stored record, not at a copy, so it holds until the next reply replaces that
    // record.
    if (inCallback) inCallback(nullptr, &*AccountManager->AccountData->GuildAccountInfo);
  });
}

void GuildQuestManager::QueryQuest(InfoCallback inCallback) {
  SendInfoRequest("GuildQuestHandler.QueryQuest", std::move(inCallback));
}

void GuildQuestManager::GM_ResetQuesr(InfoCallback inCallback) {
  SendInfoRequest("GuildQuestHandler.GM_ResetQuesr", std::move(inCallback));
}

void GuildQuestManager::QuestRequest(const Guild::GuildQuestRequest& inRequest, ResultCallback inCallback) {
  constexpr std::string_view route = "GuildQuestHandler.QuestRequest";
  Send(route, JsonSerializer::s_JsonSerializer.SerializeToJson(inRequest),
       [this, route, inCallback](const WWWError* inError, const boost::json::object* inReply) {
         std::optional<Guild::GuildQuestResult> result =
             MapReply<Guild::GuildQuestResult>(inError, inReply, kService, route);
         if (!result) {
           if (inCallback) inCallback(inError ? inError : &UnreadableReply(), nullptr);
           return;
         }
         if (AccountManager->ItemManager) {
           // The grant goes in before the cost is taken out. A root without an item manager skips
           // both and still stores the quest state.
           AccountManager->ItemManager->ProcessCreateItemResult(result->Items, "");
           AccountManager->ItemManager->CostItems(result->CostItems);
         }
         // Copied rather than moved, as the callback below still gets the whole result.
         if (AccountManager->AccountData) AccountManager->AccountData->GuildAccountInfo = result->Info;
         if (AccountManager->QuestManager)
           AccountManager->QuestManager->ProcessQuestProgress(QuestType::GuildQuest_Count, 1, 0);
         // The result is local to this handler; a callback that needs it later must copy it.
         if (inCallback) inCallback(nullptr, &*result);
       });
}
