#pragma once

#include "events/model/SignInMonthData.h"
#include "items/model/ItemData.h"

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

class AccountManager;
struct AccountData;

// The monthly sign-in of one login: the month's table (kept while its month
// is the current one) and the player's record (kept until a claim or a
// make-up replaces it). Claims are checked locally before they are sent;
// the server decides. Shows no message: a failure is a null answer.
// Owned by the account root it is made with. Main thread only.
class SignIn_MonthManager {
 public:
  static constexpr std::string_view TableName = "Month";
  // Declared with the routes; no reply is compared with them.
  static constexpr std::string_view ErrorNoData = "Error NoData";
  static constexpr std::string_view ErrorReceived = "Error Received";
  static constexpr std::string_view ErrorReceiveNotYet = "Error Receive not yet";
  static constexpr std::string_view ErrorRewardEnd = "Error RewardEnd";
  static constexpr std::string_view ErrorReceiveLimit = "Error Receive Limit";
  static constexpr std::string_view ErrorGoldToFillSibnIn = "Error ErrorGoldToFillSibnIn";

  static constexpr std::string_view QueryTableRoute = "SignIn_MonthHandler.QueryTable";
  static constexpr std::string_view QueryRecordRoute = "SignIn_MonthHandler.QueryRecord";
  static constexpr std::string_view ReceiveRoute = "SignIn_MonthHandler.Receive";
  static constexpr std::string_view FillSignInRewardRoute = "SignIn_MonthHandler.FillSignInReward";

  explicit SignIn_MonthManager(::AccountManager* inAccountManager);

  ::AccountManager* AccountManager = nullptr;
  std::shared_ptr<SignInTable_Month> Table;
  std::shared_ptr<SignInRecord_Month> Record;

  ::AccountData* AccountData() const;

  // The cached table while its month is the game clock's month (the year is
  // not compared), else asked; null on a failure, the cache kept.
  void QueryTable(std::function<void(std::shared_ptr<SignInTable_Month>)> inCallback);
  // The cached record at once, else asked; null on a failure.
  void QueryRecord(std::function<void(std::shared_ptr<SignInRecord_Month>)> inCallback);
  // Today's claim; null at once when nothing can be claimed today.
  void ReciveReward(std::function<void(std::shared_ptr<SignInRecord_Month_ReceiveResult>)> inCallback);
  // A make-up of a missed day, once today is claimed, for FillSignCost
  // diamonds; the callback gets the day's items, null when refused.
  void FillSignInReward(std::function<void(const std::vector<ItemData>*)> inCallback);
  // A new game day: both are asked again.
  void ClearCache();

 private:
  int RowCount() const;
};
