/*
 * Fetches the ranking event's table, the player's record and the ranking, each through its own
 * cached query. The table has to be cached before the record is asked for, since the request
 * carries its id; the ranking depends on neither.
 */
#include "events/AddGoldRankManager.h"

#include "startup/AccountManager.h"
#include "startup/model/AccountData.h"

#include <utility>

namespace {

constexpr std::string_view kService = "AddGoldRankManager";

}  // namespace

AddGoldRankManager::AddGoldRankManager(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}

::AccountData* AddGoldRankManager::AccountData() const {
  return AccountManager ? AccountManager->AccountData.get() : nullptr;
}

void AddGoldRankManager::QueryTable(std::function<void(std::shared_ptr<AddGoldRankTable>)> inCallback) {
  // Puts the bands in order when a table arrives, so readers of the cached table need not sort it.
  _Table.Query(AccountManager, kService, QueryTableRoute, {}, false, std::move(inCallback),
               [](AddGoldRankTable& table) { table.SortBands(); });
}

void AddGoldRankManager::QueryRecord(bool forceUpdate,
                                     std::function<void(std::shared_ptr<AddGoldRankRecord>)> inCallback) {
  boost::json::object body;
  // Runs before Query tests the guard, so a missing table must be handled here too.
  if (_Table.Cache) body[BusinessActivityManager::TableIDKey] = _Table.Cache->_id;
  _Record.Query(AccountManager, kService, QueryRecordRoute, std::move(body), forceUpdate, std::move(inCallback), {},
                [this] { return _Table.Cache != nullptr; });
}

void AddGoldRankManager::QueryRank(bool forceUpdate,
                                   std::function<void(std::shared_ptr<AddGoldRankingData>)> inCallback) {
  // No guard and no table id: the ranking can be asked for at any time.
  _Rank.Query(AccountManager, kService, QueryRankDataRoute, {}, forceUpdate, std::move(inCallback));
}

void AddGoldRankManager::ClearCache() {
  _Table.Clear();
  _Record.Clear();
  _Rank.Clear();
}
