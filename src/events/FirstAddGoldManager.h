#pragma once

#include "events/model/FirstAddGoldRecord.h"
#include "items/model/ItemData.h"

#include <boost/json.hpp>

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

class AccountManager;
struct AccountData;

// The first top-up reward of one login. Only the record's final state
// (topped up and claimed) is answered from the cache: every earlier state
// may change on the server at any moment. Shows no message.
// Owned by the account root it is made with. Main thread only.
class FirstAddGoldManager {
 public:
  // Declared with the routes; no reply is compared with them.
  static constexpr std::string_view Error_NoComplated = "Error_NoComplated";
  static constexpr std::string_view Error_Rewarded = "Error_Rewarded";
  static constexpr std::string_view Error_NoData = "Error_NoData";
  static constexpr std::string_view QueryRoute = "FirstAddGoldHandler.QueryFirstAddGoldRecord";
  static constexpr std::string_view ReceiveRoute = "FirstAddGoldHandler.ReceieveFirstAddGoldReward";

  explicit FirstAddGoldManager(::AccountManager* inAccountManager);

  ::AccountManager* AccountManager = nullptr;
  std::shared_ptr<::FirstAddGoldRecord> FirstAddGoldRecord;

  ::AccountData* AccountData() const;

  // Null on a failure, the cache kept.
  void QueryFirstAddGoldRecord(std::function<void(std::shared_ptr<::FirstAddGoldRecord>)> inCallback);
  // The granted items, merged into the inventory; null when refused.
  void ReceiveReward(std::function<void(const std::vector<ItemData>*)> inCallback);
  void ClearCache() { FirstAddGoldRecord.reset(); }

 private:
  boost::json::object Body() const;
};
