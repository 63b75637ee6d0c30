#pragma once

#include "events/model/GrowthPlanData.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class AccountManager;
struct AccountData;
struct ItemData;

// The growth plan of one login: a standing benefit with no table of the
// server's and no time window, only the account's record, which every query
// fetches afresh and nothing clears within the login.
// Owned by the account root it is made with. Main thread only.
class GrowthPlanManager {
 public:
  static constexpr std::string_view QueryRecordRoute = "GrowthPlanHandler.QueryRecord";
  static constexpr std::string_view ReceiveRoute = "GrowthPlanHandler.Receive";
  static constexpr std::string_view IDKey = "ID";
  // The server's refusals of a claim; they all reach the caller as null.
  static constexpr std::string_view ErrorStaticData = "No Data";
  static constexpr std::string_view ErrorActive = "No Active";
  static constexpr std::string_view ErrorVersion = "Error Version";
  static constexpr std::string_view ErrorReceived = "Received";
  static constexpr std::string_view ErrorFightValue = "FightValue Not Enough";

  explicit GrowthPlanManager(::AccountManager* inAccountManager);

  ::AccountManager* AccountManager = nullptr;
  // Null until the first query answered.
  std::shared_ptr<::GrowthPlanRecord> GrowthPlanRecord;

  ::AccountData* AccountData() const;

  // Always asks the server; the callback says whether the record arrived (a
  // reply that does not map counts as an inactive plan with nothing
  // claimed). On an error it gets false and the cache stays.
  void QueryRecord(std::function<void(bool)> inCallback);
  // Claims a row. On the server's grant the id is added to the cached
  // record's claimed list, the items go to the inventory and the callback
  // gets them; null on a refusal.
  void Receive(const std::string& inID, std::function<void(const std::vector<ItemData>*)> inCallback);
};
