#pragma once

#include "events/BusinessActivityManager.h"
#include "events/model/AddGoldRankTable.h"
#include "foundation/core/InsertionOrderedMap.h"

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

class AccountManager;
struct AccountData;

// The top-up ranking event of one login: its table (bands by first place),
// the player's record of the table's run and the ranking, each cached until
// a day change drops them. The client claims nothing here: the server hands
// out the band rewards.
// Owned by the account root it is made with; its requests are dropped once
// the root is gone. Main thread only.
class AddGoldRankManager {
 public:
  // The last place the window shows as a place.
  static constexpr int QueryRankLimit = 100;

  static constexpr std::string_view QueryTableRoute = "AddGoldRankHandler.QueryTable";
  static constexpr std::string_view QueryRecordRoute = "AddGoldRankHandler.QueryRecord";
  static constexpr std::string_view QueryRankDataRoute = "AddGoldRankHandler.QueryRankData";

  explicit AddGoldRankManager(::AccountManager* inAccountManager);

  ::AccountManager* AccountManager = nullptr;

  ::AccountData* AccountData() const;
  const std::shared_ptr<AddGoldRankTable>& Table() const { return _Table.Cache; }
  const std::shared_ptr<AddGoldRankRecord>& Record() const { return _Record.Cache; }
  const std::shared_ptr<AddGoldRankingData>& RankData() const { return _Rank.Cache; }

  void QueryTable(std::function<void(std::shared_ptr<AddGoldRankTable>)> inCallback);
  // Null at once, with no request, while no table is cached.
  void QueryRecord(bool forceUpdate, std::function<void(std::shared_ptr<AddGoldRankRecord>)> inCallback);
  void QueryRank(bool forceUpdate, std::function<void(std::shared_ptr<AddGoldRankingData>)> inCallback);
  void ClearCache();

  // The rewards place inRank with the record's amount earns; none when no
  // band pays it.
  static std::optional<InsertionOrderedMap<int32_t>> GetRewardMap(const AddGoldRankTable& inTable,
                                                                  const AddGoldRankRecord& inRecord, int32_t inRank) {
    return inTable.RewardMapFor(inRecord, inRank);
  }

 private:
  business_activity::CachedQuery<AddGoldRankTable> _Table;
  business_activity::CachedQuery<AddGoldRankRecord> _Record;
  business_activity::CachedQuery<AddGoldRankingData> _Rank;
};
