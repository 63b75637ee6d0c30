/*
 * Fetches the tables and records of the two online-reward types and claims their rewards. Each
 * type has its own table slot, while the records of both share one map keyed by table id. The type
 * picks the route and the slot; the caller supplies the table id for records and claims, and it is
 * not checked against the cached tables. A claim books its items and then refreshes the cached
 * record.
 */
#include "events/OnlineRewardManager.h"

#include "events/BusinessActivityManager.h"
#include "items/ItemManager.h"
#include "startup/AccountManager.h"

#include <algorithm>

namespace {
constexpr std::string_view kService = "OnlineRewardManager";
}

std::string_view OnlineRewardManager::VersionID(eLoginRewardType inType) {
  switch (inType) {
    case eLoginRewardType::OnlineReward:
      return "140";
    case eLoginRewardType::OnlineReward_NewAccount:
      return "139";
  }
  // Reached only by a value outside the two cases; the result is then an empty view.
  return {};
}

OnlineRewardManager::OnlineRewardManager(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}

::AccountData* OnlineRewardManager::AccountData() const {
  return AccountManager ? AccountManager->AccountData.get() : nullptr;
}

// Returns a reference so that QueryTable can both read the slot and replace it. Any type other
// than OnlineReward gets the new-account slot.
std::shared_ptr<::OnlineRewardTable>& OnlineRewardManager::TableOf(eLoginRewardType inType) {
  return inType == eLoginRewardType::OnlineReward ? OnlineRewardTable : OnlineRewardTable_NewAccount;
}

std::shared_ptr<::OnlineRewardRecord> OnlineRewardManager::RecordOf(std::string_view inTableID) const {
  auto it = OnlineRewardRecordMap.find(inTableID);
  return it == OnlineRewardRecordMap.end() ? nullptr : it->second;
}

std::string OnlineRewardManager::Route(eLoginRewardType inType, std::string_view inOperation) const {
  std::string route = std::string(Handler) + "." + std::string(inOperation);
  // Both types use one handler and differ in the operation's suffix: "QueryTables" becomes
  // "QueryTables_NewAccount".
  if (inType == eLoginRewardType::OnlineReward_NewAccount) route += "_NewAccount";
  return route;
}

boost::json::object OnlineRewardManager::Body(std::string_view inTableID) const {
  boost::json::object body;
  body[::AccountManager::IDKey] = AccountData() ? AccountData()->ID() : std::string();
  // An empty id leaves the key out altogether, which is how QueryTable asks for tables without
  // naming one.
  if (!inTableID.empty()) body[TableIDKey] = inTableID;
  return body;
}

void OnlineRewardManager::QueryTable(eLoginRewardType inType,
                                     std::function<void(std::shared_ptr<::OnlineRewardTable>)> inCallback) {
  // An empty slot does not count as an answer, so after a reply with no table in time the next
  // call asks the server again.
  if (const auto& cached = TableOf(inType)) {
    if (inCallback) inCallback(cached);
    return;
  }
  if (!AccountManager) {
    if (inCallback) inCallback(nullptr);
    return;
  }
  const std::string route = Route(inType, "QueryTables");
  business_activity::Send(*AccountManager, kService, route, Body({}),
                          [this, inType, route, inCallback](const boost::json::object* inReply) {
                            if (!inReply) {
                              if (inCallback) inCallback(nullptr);
                              return;
                            }
                            auto list = business_activity::Map<::OnlineRewardTableList>(*inReply, kService, route);
                            std::shared_ptr<::OnlineRewardTable> current;
                            if (list) {
                              // Searches from the back, so the last table in time wins: if the
                              // first two of three are in time, the second is taken.
                              auto inTime = std::find_if(list->TableList.rbegin(), list->TableList.rend(),
                                                         [](const ::OnlineRewardTable& t) { return t.CheckTime(); });
                              if (inTime != list->TableList.rend())
                                current = std::make_shared<::OnlineRewardTable>(std::move(*inTime));
                            }
                            // Written even when null, so a reply that does not map or has no table
                            // in time empties the slot, while an error returns above and leaves it
                            // alone.
                            TableOf(inType) = current;
                            if (inCallback) inCallback(current);
                          });
}

void OnlineRewardManager::QueryRecord(eLoginRewardType inType, std::string_view inTableID,
                                      std::function<void(std::shared_ptr<::OnlineRewardRecord>)> inCallback) {
  // Looked up by id alone; the type matters only for the route when the server has to be asked.
  if (auto kept = RecordOf(inTableID)) {
    if (inCallback) inCallback(kept);
    return;
  }
  if (!AccountManager) {
    if (inCallback) inCallback(nullptr);
    return;
  }
  const std::string route = Route(inType, "QueryRecord");
  business_activity::Send(*AccountManager, kService, route, Body(inTableID),
                          [this, route, inCallback](const boost::json::object* inReply) {
                            auto record =
                                inReply ? business_activity::Map<::OnlineRewardRecord>(*inReply, kService, route) : nullptr;
                            // Filed under the id in the reply, not the one asked for. An entry
                            // already there stays, so if two queries for one table overlap, the
                            // first reply is kept and the second caller still gets its own record.
                            if (record) OnlineRewardRecordMap.try_emplace(record->TableID, record);
                            if (inCallback) inCallback(record);
                          });
}

void OnlineRewardManager::ReceiveReward(eLoginRewardType inType, std::string_view inTableID,
                                        std::function<void(const std::vector<ItemData>*)> inCallback) {
  if (!AccountManager) {
    if (inCallback) inCallback(nullptr);
    return;
  }
  const std::string route = Route(inType, "ReceiveReward");
  business_activity::Send(
      *AccountManager, kService, route, Body(inTableID), [this, route, inCallback](const boost::json::object* inReply) {
        auto result = inReply ? business_activity::Map<::OnlineRewardReceiveResult>(*inReply, kService, route) : nullptr;
        // A failed claim leaves here, before the inventory or the cached record is touched.
        if (!result) {
          if (inCallback) inCallback(nullptr);
          return;
        }
        if (AccountManager->ItemManager) AccountManager->ItemManager->ProcessCreateItemResult(result->Rewards);
        // Swaps in a new object, so holders of the earlier record keep the state from before the
        // claim. With no entry for the table none is added, and the next QueryRecord asks the
        // server.
        if (auto it = OnlineRewardRecordMap.find(result->OnlineRewardRecord.TableID); it != OnlineRewardRecordMap.end())
          it->second = std::make_shared<::OnlineRewardRecord>(result->OnlineRewardRecord);
        // The items belong to the result held by this handler, so a caller that needs them later
        // must copy them.
        if (inCallback) inCallback(&result->Rewards.Items);
      });
}

// Drops the tables only; records already in the map stay and are still served by QueryRecord.
void OnlineRewardManager::ClearCache() {
  OnlineRewardTable.reset();
  OnlineRewardTable_NewAccount.reset();
}
