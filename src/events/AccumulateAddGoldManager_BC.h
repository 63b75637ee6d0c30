#pragma once

#include "events/BusinessActivityManager.h"
#include "events/model/AccumulateAddGoldData.h"

#include <boost/json/object.hpp>

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

class AccountManager;
struct AccountData;
struct ItemData;

// What the second and third accumulated top-up events share: one target, a
// table and a record cached as the server last sent them, and one claim
// after which the event has paid out. The two differ only in what their
// claim names (a chosen reward, or none); each keeps its own routes.
// Owned by the account root it is made with. Main thread only.
class AccumulateAddGoldManager_BC {
 public:
  using TableCallback = std::function<void(std::shared_ptr<AccumulateAddGoldTable_BC>)>;
  using RecordCallback = std::function<void(std::shared_ptr<AccumulateAddGoldRecord>)>;
  using ItemsCallback = std::function<void(const std::vector<ItemData>*)>;

  ::AccountManager* AccountManager = nullptr;
  business_activity::CachedQuery<AccumulateAddGoldTable_BC> TableCache;
  business_activity::CachedQuery<AccumulateAddGoldRecord> RecordCache;

  ::AccountData* AccountData() const;

  // The cached table at once, else asked of the server; null on an error.
  void QueryTable(TableCallback inCallback);
  // The cached record at once unless forced, else asked of the server.
  void QueryRecord(bool forceUpdate, RecordCallback inCallback);
  // Drops the cached table and record (a new game day).
  void ClearCache();

 protected:
  AccumulateAddGoldManager_BC(::AccountManager* inAccountManager, std::string_view inService,
                              std::string_view inQueryTableRoute, std::string_view inQueryRecordRoute,
                              std::string_view inReceiveRewardRoute);

  // Sends the claim with the account id beside inBody's keys. On the
  // server's grant every reward of the cached table is marked claimed (the
  // event pays once), the items go to the inventory and the callback gets
  // them; on a refusal it gets null and nothing changes.
  void Claim(boost::json::object inBody, ItemsCallback inCallback);

 private:
  std::string_view m_Service;
  std::string_view m_QueryTableRoute;
  std::string_view m_QueryRecordRoute;
  std::string_view m_ReceiveRewardRoute;
};
