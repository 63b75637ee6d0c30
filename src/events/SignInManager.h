#pragma once

#include "events/model/SignInData.h"
#include "foundation/core/DateTime.h"
#include "items/model/ItemData.h"

#include <boost/describe.hpp>

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

class AccountManager;
struct AccountData;

// The three seven-day sign-ins (new accounts, the sign-in event, returning
// players) of one login: one cached data set, the daily claim, the
// make-up claim, the returning-player report at login and the GM requests.
//
// One cache serves the three variants: it remembers which variant it holds,
// and a claim for another variant answers none without asking the server.
// The server decides every claim; the managers show no message.
//
// Owned by the account root it is made with; replies that arrive after the
// root is gone are dropped. Main thread only.
class SignInManager {
 public:
  enum class SevenDaySignIn : int32_t { NewAccount = 0, Activity = 1, Return = 2 };
  BOOST_DESCRIBE_NESTED_ENUM(SevenDaySignIn, NewAccount, Activity, Return)

  static constexpr std::string_view theSignInTableType = "TableType";
  static constexpr std::string_view theReturnSignInDayKey = "ReturnDay";
  static constexpr std::string_view SignInType_FirstWeek = "FirstWeek";
  static constexpr std::string_view SignInType_Week = "Week";
  // The sign-in handler's error ids; every error is handled alike.
  static constexpr std::string_view ErrorNoData = "Error NoData";
  static constexpr std::string_view ErrorReceived = "Error Received";
  static constexpr std::string_view ErrorReceiveNotYet = "Error Receive not yet";
  static constexpr std::string_view ErrorRewardEnd = "Error RewardEnd";
  static constexpr std::string_view ErrorReceiveLimit = "Error Receive Limit";
  static constexpr std::string_view ErrorGoldToFillSibnIn = "Error ErrorGoldToFillSibnIn";
  // The make-up claim's price in diamonds, taken off locally on success.
  static constexpr int FillSignInGold = 50;

  static constexpr std::string_view QuerySignInDataRoute = "SignInHandler.QuerySignInData";
  static constexpr std::string_view ReceiveSignInRewardRoute = "SignInHandler.ReceiveSignInReward";
  static constexpr std::string_view FillSignInRewardRoute = "SignInHandler.FillSignInReward";
  static constexpr std::string_view SaveReturnSignInDataRoute = "SignInHandler.SaveReturnSignInData";
  static constexpr std::string_view GMResetRewardTimeRoute = "SignInHandler.GMResetRewardTime";
  static constexpr std::string_view GMUpdateRewardTimeRoute = "SignInHandler.GMUpdateRewardTime";
  static constexpr std::string_view GMSetReturnTimeRoute = "SignInHandler.GMSetReturnTime";

  using ItemsCallback = std::function<void(const std::vector<ItemData>*)>;

  explicit SignInManager(::AccountManager* inAccountManager);

  ::AccountManager* AccountManager = nullptr;
  // The data set of the variant whose data arrived last; null at first.
  std::shared_ptr<QueryAllSignInData> SignInData;
  // The variant SignInData holds (meaningful while it is set).
  SevenDaySignIn SignInDataType = SevenDaySignIn::NewAccount;

  ::AccountData* AccountData() const;

  // Makes the variant's data current, then runs the callback (once, error
  // or not); the caller reads SignInData there. Answers at once from the
  // cache only for the selected variant, when the cache holds it, unforced
  // and claimed today.
  void QuerySignInData(SevenDaySignIn theSignInType, std::function<void()> inCallback, bool ForceUpdate = false);
  // Today's claim of the cached variant: the granted items, or none when
  // nothing was claimed (no data of that variant, claimed today already,
  // every entry taken, or refused).
  void ReciveReward(SevenDaySignIn theSignInType, ItemsCallback inCallback);
  // The make-up claim of a missed day, for diamonds; the server decides.
  void FillSignInReward(ItemsCallback inCallback);
  // The login's report while the returning-player sign-in is on.
  void SaveReturnLastSignInTime(std::function<void()> inCallback = {});
  // GM console requests; only the server can grant them.
  void GMResetRewardTime(std::function<void()> inCallback);
  void GMUpdateRewardTime(std::function<void()> inCallback);
  void GMSetReturnTime(std::function<void()> inCallback);

  void ClearCache() { SignInData.reset(); }
  // No data, or seven days claimed.
  bool IsAllComplate() const;

  static SevenDaySignIn NowSelectType() { return SelectType; }
  static void SetNowSelect(SevenDaySignIn inType) { SelectType = inType; }
  static int TimeShift();
  static bool IsTheSameDay(DateTime inTime, DateTime inNowTime);
  static bool IsTheYesterday(DateTime inTime, DateTime inNowTime);
  static bool IsTheReturn(DateTime inTime, DateTime inNowTime, int theReturnDays);
  static std::string_view TypeName(SevenDaySignIn inType);

  // The variant asked of the server last; belongs to the process.
  static inline SevenDaySignIn SelectType = SevenDaySignIn::NewAccount;

 private:
  void SendGM(std::string_view inRoute, SevenDaySignIn inType, std::function<void()> inCallback);
};
