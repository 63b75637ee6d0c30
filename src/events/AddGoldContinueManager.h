#pragma once

#include "events/BusinessActivityManager.h"
#include "events/model/AddGoldContinueTable.h"
#include "items/model/ItemData.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class AccountManager;
struct AccountData;

// The consecutive-day top-up event of one login: its table and the player's
// record of the table's run, each cached until a day change drops them, and
// the claim of a row.
// Owned by the account root it is made with; its requests are dropped once
// the root is gone. Main thread only.
class AddGoldContinueManager {
 public:
  static constexpr std::string_view IDKey = "ID";
  // What RewardCheck finds wrong with a row.
  static constexpr std::string_view Error_Rewarded = "Error_Rewarded";
  static constexpr std::string_view Error_Data = "Error_Data";
  static constexpr std::string_view Error_AddGoldDay = "Error_AddGoldDay";

  static constexpr std::string_view QueryTableRoute = "AddGoldContinueHandler.QueryTable";
  static constexpr std::string_view QueryRecordRoute = "AddGoldContinueHandler.QueryRecord";
  static constexpr std::string_view ReceiveRoute = "AddGoldContinueHandler.Receive";

  explicit AddGoldContinueManager(::AccountManager* inAccountManager);

  ::AccountManager* AccountManager = nullptr;

  ::AccountData* AccountData() const;
  const std::shared_ptr<AddGoldContinueTable>& Table() const { return _Table.Cache; }
  const std::shared_ptr<AddGoldContinueRecord>& Record() const { return _Record.Cache; }

  // The cached table at once, else asked of the server; null on an error.
  void QueryTable(std::function<void(std::shared_ptr<AddGoldContinueTable>)> inCallback);
  // The record of the cached table's run: null at once, with no request,
  // while no table is cached; the cached record unless forced.
  void QueryRecord(bool forceUpdate, std::function<void(std::shared_ptr<AddGoldContinueRecord>)> inCallback);
  // Claims a row with no check of its own (the server decides); on success
  // the cached record lists the row and the items are in the inventory.
  void Receive(std::string inID, std::function<void(const std::vector<ItemData>*)> inCallback);
  void ClearCache();

  // Empty when the row can be claimed, else why not, tested in this order:
  // already claimed, no such row, too few days (of any day keys, adjacent
  // or not) reaching the row's amount.
  static std::string_view RewardCheck(std::string_view inID, const AddGoldContinueTable& inTable,
                                      const AddGoldContinueRecord& inRecord);

 private:
  business_activity::CachedQuery<AddGoldContinueTable> _Table;
  business_activity::CachedQuery<AddGoldContinueRecord> _Record;
};
