/*
 * Runs both lucky-cat draws with one set of methods, told apart by the service and handler names
 * given at construction. The two queries leave caching and sending to CachedQuery. Play sends its
 * own request, since its result is not cached but moves the cached record on.
 */
#include "events/LuckyCatManager.h"

#include "startup/AccountManager.h"

// Both names are kept as views, so their text must outlive the event; the derived classes pass
// literals and static constants.
LuckyCatEvent::LuckyCatEvent(::AccountManager* inAccountManager, std::string_view inService,
                             std::string_view inHandler)
    : AccountManager(inAccountManager), _Service(inService), _Handler(inHandler) {}

::AccountData* LuckyCatEvent::AccountData() const {
  return AccountManager ? AccountManager->AccountData.get() : nullptr;
}

std::string LuckyCatEvent::Route(std::string_view inOperation) const {
  return std::string(_Handler) + "." + std::string(inOperation);
}

boost::json::object LuckyCatEvent::AccountBody() const {
  boost::json::object body;
  body[::AccountManager::IDKey] = AccountData() ? AccountData()->ID() : std::string();
  return body;
}

void LuckyCatEvent::QueryTable(TableCallback inCallback, bool isReQuery) {
  // Route and body are built on each call, even when the cache then answers.
  TableCache.Query(AccountManager, _Service, Route("QueryTable"), AccountBody(), isReQuery, std::move(inCallback));
}

void LuckyCatEvent::QueryRecord(bool forceUpdate, RecordCallback inCallback) {
  RecordCache.Query(AccountManager, _Service, Route("QueryRecord"), AccountBody(), forceUpdate, std::move(inCallback));
}

void LuckyCatEvent::Play(PlayCallback inCallback) {
  if (!AccountManager) {
    if (inCallback) inCallback(nullptr);
    return;
  }
  const std::string route = Route("Play");
  business_activity::Send(*AccountManager, _Service, route, AccountBody(),
                          [this, route, inCallback](const boost::json::object* inReply) {
                            std::shared_ptr<::LuckyCatResult> result =
                                inReply ? business_activity::Map<::LuckyCatResult>(*inReply, _Service, route) : nullptr;
                            // Writes into the shared record, so earlier holders see the step move
                            // too, say from "1" to "2". Costs and balance are left to the
                            // callback.
                            if (result && RecordCache.Cache) RecordCache.Cache->StepID = result->NowStepID;
                            if (inCallback) inCallback(result);
                          });
}

void LuckyCatEvent::ClearCache() {
  TableCache.Clear();
  RecordCache.Clear();
}

LuckyCatManager::LuckyCatManager(::AccountManager* inAccountManager)
    : LuckyCatEvent(inAccountManager, "LuckyCatManager", Handler) {}
