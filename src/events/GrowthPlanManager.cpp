/*
 * Queries the growth plan's record and claims its rewards by id, with GrowthPlanRecord as the
 * state both share. No query is answered from the cache: with an account manager present, each
 * call sends a request. A granted claim adds its id to the record held when the grant arrives, so
 * claiming works without a record too.
 */
#include "events/GrowthPlanManager.h"

#include "engine/core/Log.h"
#include "events/BusinessActivityManager.h"
#include "net/ReplyMapping.h"
#include "startup/AccountManager.h"

#include <optional>

namespace {

constexpr std::string_view kService = "GrowthPlanManager";

}  // namespace

GrowthPlanManager::GrowthPlanManager(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}

::AccountData* GrowthPlanManager::AccountData() const {
  return AccountManager ? AccountManager->AccountData.get() : nullptr;
}

void GrowthPlanManager::QueryRecord(std::function<void(bool)> inCallback) {
  engine::Log::Infof("[{}] QueryRecord", kService);
  if (!AccountManager) {
    if (inCallback) inCallback(false);
    return;
  }
  boost::json::object body;
  body[::AccountManager::IDKey] = AccountData() ? AccountData()->ID() : std::string();
  business_activity::Send(*AccountManager, kService, QueryRecordRoute, std::move(body),
                          [this, inCallback](const boost::json::object* inReply) {
                            // The earlier record stays as it was when there is no reply.
                            if (!inReply) {
                              if (inCallback) inCallback(false);
                              return;
                            }
                            std::optional<::GrowthPlanRecord> record =
                                MapReply<::GrowthPlanRecord>(*inReply, kService, QueryRecordRoute);
                            // A reply that does not map leaves a default record and still reports
                            // true, so true means that the server replied, not that the record has
                            // content.
                            GrowthPlanRecord = std::make_shared<::GrowthPlanRecord>(
                                record ? std::move(*record) : ::GrowthPlanRecord{});
                            if (inCallback) inCallback(true);
                          });
}

void GrowthPlanManager::Receive(const std::string& inID, std::function<void(const std::vector<ItemData>*)> inCallback) {
  if (!AccountManager) {
    if (inCallback) inCallback(nullptr);
    return;
  }
  boost::json::object body;
  body[::AccountManager::IDKey] = AccountData() ? AccountData()->ID() : std::string();
  // The body carries two ids: the account's under the account manager's key and the reward's under
  // this one.
  body[IDKey] = inID;
  business_activity::Claim(
      *AccountManager, kService, ReceiveRoute, std::move(body),
      [this, inID] {
        if (GrowthPlanRecord) GrowthPlanRecord->RewardedIDs.push_back(inID);
      },
      std::move(inCallback));
}
