#pragma once

#include <functional>
#include <string>
#include <string_view>

class AccountManager;
struct StarData;
struct StarInfo;

// The star-chart service of one login: the chart query, the node unlock and
// the GM grant of star points. Each request runs under the connecting
// overlay's empty flag. The service does not check an unlock's conditions
// itself: the chart's screen does before it sends, and the server decides.
//
// Callbacks run at most once, and not at all once the account root is gone.
// Owned by the account root it is made with. Main thread only.
class StarManager {
 public:
  static constexpr int AllOpenStarPosition = 99;
  static constexpr int LastStarPosition = 32;
  static constexpr int DefaultDKP = 9999999;
  // The item of the star points.
  static constexpr std::string_view StarDKP = "201";
  static constexpr std::string_view StartStarID = "-1";
  static constexpr std::string_view StarIDKey = "StraID";
  static constexpr std::string_view RoleTypeKey = "RoleID";
  static constexpr std::string_view NowDKPKey = "NowDKP";
  // The star routes' error ids; the client does not tell them apart.
  static constexpr std::string_view StarUpgradeError = "StarUpgradeError";
  static constexpr std::string_view StarUpgradeNoRoleError = "StarUpgradeNoRoleError";
  // What a failed unlock answers, whatever the server's error.
  static constexpr std::string_view UpgradeErrorKey = "UI_Star_ErrMsg_UpgradeError";

  explicit StarManager(::AccountManager* inAccountManager);

  ::AccountManager* AccountManager = nullptr;

  // The account copy's chart; null without an account copy.
  ::StarInfo* StarInfo() const;

  // "StarHandler.QueryStarInfo": the reply replaces the account's chart.
  void QueryStarInfo(std::function<void(bool)> inCallback);
  // "StarHandler.StarUpgrade": on success the star points become the reply's
  // "NowDKP", the node opens, and so does its page's closing node once every
  // other node of the page is open; the callback gets "". A failure leaves
  // the chart and answers UpgradeErrorKey.
  void StarUpgrade(const StarData& inStarData, std::function<void(const std::string&)> inCallback);
  // "StarHandler.GM_SetStarDKP", an amount to add: nothing changes locally.
  // Only the server can allow a GM route; the client sends it as asked.
  void GM_SetStarDKP(int inAddDKP, std::function<void(bool)> inCallback);
};
