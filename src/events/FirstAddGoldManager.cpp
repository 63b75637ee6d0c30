/*
 * Asks for the first top-up record and claims its reward, with FirstAddGoldRecord as the state
 * both share. A successful claim marks that record and passes the items to the inventory; once the
 * record is also complete, later queries are answered without a request. A claim does not need an
 * earlier query, since the mark is skipped when no record is held.
 */
#include "events/FirstAddGoldManager.h"

#include "events/BusinessActivityManager.h"
#include "items/ItemManager.h"
#include "items/model/CreateItemResult.h"
#include "startup/AccountManager.h"

namespace {
constexpr std::string_view kService = "FirstAddGoldManager";
}

FirstAddGoldManager::FirstAddGoldManager(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}

::AccountData* FirstAddGoldManager::AccountData() const {
  return AccountManager ? AccountManager->AccountData.get() : nullptr;
}

boost::json::object FirstAddGoldManager::Body() const {
  boost::json::object body;
  body[::AccountManager::IDKey] = AccountData() ? AccountData()->ID() : std::string();
  return body;
}

void FirstAddGoldManager::QueryFirstAddGoldRecord(
    std::function<void(std::shared_ptr<::FirstAddGoldRecord>)> inCallback) {
  // Both flags are needed: a record that is complete but not yet claimed still goes to the server.
  if (FirstAddGoldRecord && FirstAddGoldRecord->Complated && FirstAddGoldRecord->Rewarded) {
    if (inCallback) inCallback(FirstAddGoldRecord);
    return;
  }
  if (!AccountManager) {
    if (inCallback) inCallback(nullptr);
    return;
  }
  business_activity::Send(*AccountManager, kService, QueryRoute, Body(),
                          [this, inCallback](const boost::json::object* inReply) {
                            auto record = inReply ? business_activity::Map<::FirstAddGoldRecord>(*inReply, kService,
                                                                                                 QueryRoute)
                                                  : nullptr;
                            if (record) FirstAddGoldRecord = record;
                            // A failed query gives null even when an older record is still cached,
                            // so the caller can tell old data from a fresh answer.
                            if (inCallback) inCallback(record ? FirstAddGoldRecord : nullptr);
                          });
}

void FirstAddGoldManager::ReceiveReward(std::function<void(const std::vector<ItemData>*)> inCallback) {
  if (!AccountManager) {
    if (inCallback) inCallback(nullptr);
    return;
  }
  business_activity::Send(
      *AccountManager, kService, ReceiveRoute, Body(), [this, inCallback](const boost::json::object* inReply) {
        auto result = inReply ? business_activity::Map<CreateItemResult>(*inReply, kService, ReceiveRoute) : nullptr;
        // One test covers both a missing reply and one that does not map to a result.
        if (!result) {
          if (inCallback) inCallback(nullptr);
          return;
        }
        // Set before the callback runs, so a query made from inside the callback already sees the
        // claim.
        if (FirstAddGoldRecord) FirstAddGoldRecord->Rewarded = true;
        if (AccountManager->ItemManager) AccountManager->ItemManager->ProcessCreateItemResult(*result);
        // The list belongs to this handler's result; a caller that wants the items later has to
        // copy them.
        if (inCallback) inCallback(&result->Items);
      });
}
