/*
 * Sends the server events' requests and turns their replies into values the managers can keep.
 * Send is the common path and reduces an error, a missing reply and an empty one to null. Claim
 * builds on it and maps the granted items, marks the claim, fills the inventory and then calls
 * back. BusinessActivityManager keeps reward lists and pictures in its members and answers from
 * them, while its first-failure flag follows record replies and granted claims. Callbacks hold
 * this or the root by plain pointer, which works because Send ties them to the root's life.
 */
#include "events/BusinessActivityManager.h"

#include "engine/core/Log.h"
#include "items/ItemManager.h"
#include "events/model/FirstFailGameRecord.h"
#include "items/model/CreateItemResult.h"
#include "startup/AccountManager.h"
#include "startup/model/VersionControlManager.h"

namespace {

constexpr std::string_view kService = "BusinessActivityManager";

}  // namespace

void business_activity::Send(::AccountManager& inRoot, std::string_view inService, std::string_view inRoute,
                             boost::json::object inBody, std::function<void(const boost::json::object*)> inCallback) {
  if (!inRoot.HttpManager) {
    if (inCallback) inCallback(nullptr);
    return;
  }
  // Service and route are copied into strings because the views passed in may no longer be valid
  // when the reply comes. WhileAlive drops the reply once the root is gone.
  inRoot.HttpManager->Request(
      std::string(inRoute), std::move(inBody),
      inRoot.WhileAlive([service = std::string(inService), route = std::string(inRoute),
                         inCallback](const WWWError* inError, const boost::json::object* inReply) {
        // An empty object counts as a failure, so callers that get a non-null reply can rely on at
        // least one field.
        if (inError || !inReply || inReply->empty()) {
          if (inError)
            engine::Log::Warningf("[{}] {} failed: {} {}", service, route, inError->ID, inError->Message);
          else
            engine::Log::Warningf("[{}] {} failed: an empty answer", service, route);
          if (inCallback) inCallback(nullptr);
          return;
        }
        if (inCallback) inCallback(inReply);
      }));
}

void business_activity::Claim(::AccountManager& inRoot, std::string_view inService, std::string_view inRoute,
                              boost::json::object inBody, std::function<void()> inMark,
                              std::function<void(const std::vector<ItemData>*)> inCallback) {
  ::AccountManager* root = &inRoot;
  Send(inRoot, inService, inRoute, std::move(inBody),
       [root, service = std::string(inService), route = std::string(inRoute), inMark,
        inCallback](const boost::json::object* inReply) {
         // A null reply and one that does not map both end as no result, so neither marks the
         // claim nor touches the inventory.
         std::optional<CreateItemResult> result =
             inReply ? MapReply<CreateItemResult>(*inReply, service, route) : std::nullopt;
         if (!result) {
           if (inCallback) inCallback(nullptr);
           return;
         }
         // The order matters to the callback: when it runs, the claim is marked and the items have
         // been handed to the inventory. The pointer it gets refers to this local result, so a
         // caller that needs the items later has to copy them.
         if (inMark) inMark();
         if (root->ItemManager) root->ItemManager->ProcessCreateItemResult(*result);
         if (inCallback) inCallback(&result->Items);
       });
}

BusinessActivityManager::BusinessActivityManager(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}

::AccountData* BusinessActivityManager::AccountData() const {
  return AccountManager ? AccountManager->AccountData.get() : nullptr;
}

void BusinessActivityManager::QueryList(std::string inKey, std::string_view inRoute, boost::json::object inBody,
                                        std::function<void(const RewardItems*)> inCallback) {
  // Only a stored list stops a request. Two calls for the same id before the first reply send two
  // requests, and a call after it sends none.
  if (auto it = ActivityRweardTables.find(inKey); it != ActivityRweardTables.end()) {
    if (inCallback) inCallback(&it->second);
    return;
  }
  if (!AccountManager) {
    if (inCallback) inCallback(nullptr);
    return;
  }
  engine::Log::Infof("[{}] {} sent", kService, inRoute);
  business_activity::Send(
      *AccountManager, kService, inRoute, std::move(inBody),
      [this, key = std::move(inKey), route = std::string(inRoute), inCallback](const boost::json::object* inReply) {
        std::optional<RewardItems> list = inReply ? MapReply<RewardItems>(*inReply, kService, route) : std::nullopt;
        if (!list) {
          if (inCallback) inCallback(nullptr);
          return;
        }
        // Logged before the list is moved into the map, as its size can't be relied on afterwards.
        engine::Log::Infof("[{}] {} answered: {} rewards under '{}'", kService, route, list->AllRewardItems.size(), key);
        // A list stored meanwhile under the same id gives way to this one.
        RewardItems& stored = ActivityRweardTables[key] = std::move(*list);
        // The pointer leads into the map, whose nodes stay in place when other ids are added. A
        // later reply for the same id changes the list behind it.
        if (inCallback) inCallback(&stored);
      });
}

void BusinessActivityManager::QueryRewardTable(std::string_view inVersionID,
                                               std::function<void(const RewardItems*)> inCallback) {
  boost::json::object body;
  body[TableDataKey] = inVersionID;
  QueryList(std::string(inVersionID), QueryRewardTableRoute, std::move(body), std::move(inCallback));
}

void BusinessActivityManager::QueryFirstFailGameRewardTable(std::function<void(const RewardItems*)> inCallback) {
  // Stored under the same id that CachedFirstFailGameRewardTable looks up; the two have to stay
  // equal or that lookup finds nothing.
  QueryList(std::string(VersionControlManager::FirstFailGame), QueryFirstFailGameRewardTableRoute, {},
            std::move(inCallback));
}

const RewardItems* BusinessActivityManager::CachedFirstFailGameRewardTable() const {
  auto it = ActivityRweardTables.find(VersionControlManager::FirstFailGame);
  return it == ActivityRweardTables.end() ? nullptr : &it->second;
}

void BusinessActivityManager::QueryActivityImageData(
    std::function<void(std::shared_ptr<::BusinessActivityImageDatas>)> inCallback) {
  // Without a root this hands on whatever is kept, which is null if no query has succeeded.
  if (BusinessActivityImageDatas || !AccountManager) {
    if (inCallback) inCallback(BusinessActivityImageDatas);
    return;
  }
  business_activity::Send(*AccountManager, kService, QueryDatasRoute, {},
                          [this, inCallback](const boost::json::object* inReply) {
                            std::shared_ptr<::BusinessActivityImageDatas> images =
                                inReply ? business_activity::Map<::BusinessActivityImageDatas>(*inReply, kService,
                                                                                              QueryDatasRoute)
                                        : nullptr;
                            // A failed reply leaves the kept pictures alone, though its own
                            // callback gets null. If none are kept, the next call asks again.
                            if (images) BusinessActivityImageDatas = images;
                            if (inCallback) inCallback(images);
                          });
}

// Shared by the query and the restart, whose replies map to the same record type and differ only
// in the route.
void BusinessActivityManager::ApplyRecord(std::string_view inRoute) {
  if (!AccountManager) return;
  ::AccountData* data = AccountData();
  boost::json::object body;
  body[::AccountManager::IDKey] = data ? data->ID() : std::string();
  body[::AccountManager::DBIDKey] = data && data->Info ? data->Info->DBID : std::string();
  engine::Log::Infof("[{}] {} sent", kService, inRoute);
  business_activity::Send(*AccountManager, kService, inRoute, std::move(body),
                          [this, route = std::string(inRoute)](const boost::json::object* inReply) {
                            if (!inReply) return;
                            std::optional<::FirstFailGameRecord> record =
                                MapReply<::FirstFailGameRecord>(*inReply, kService, route);
                            if (!record) return;
                            // Taken as the reply states it, so the flag can also go back to false,
                            // as after a restart. An error or a reply that does not map returns
                            // earlier and keeps the old value.
                            FirstFailGameRecord = record->Rewarded;
                            engine::Log::Infof("[{}] {} answered: rewarded {}", kService, route,
                                               FirstFailGameRecord ? "yes" : "no");
                          });
}

void BusinessActivityManager::QueryFirstFailGameRecord() { ApplyRecord(QueryFirstFailGameRecordRoute); }

void BusinessActivityManager::RestartFirstFailGameRecord() { ApplyRecord(RestartFirstFailGameRecordRoute); }

void BusinessActivityManager::FirstFailGameReward(std::function<void(const std::vector<ItemData>*)> inCallback) {
  if (!AccountManager) {
    if (inCallback) inCallback(nullptr);
    return;
  }
  boost::json::object body;
  body[::AccountManager::IDKey] = AccountData() ? AccountData()->ID() : std::string();
  // The flag is set only on a granted claim and before the callback runs, so a caller reading it
  // there sees true.
  business_activity::Claim(*AccountManager, kService, ReceieveFirstFailGameRewardRoute, std::move(body),
                           [this] { FirstFailGameRecord = true; }, std::move(inCallback));
}
