#pragma once

#include "events/model/MonthCardData.h"

#include <functional>
#include <memory>
#include <string_view>

class AccountManager;
struct AccountData;

// The account's month-card status for one login: fetched once, then served
// from the cache until a day change drops it.
// Owned by the account root it is made with; its requests are dropped once
// the root is gone. Main thread only.
class MonthCardManager {
 public:
  using MonthCardType = ::MonthCardType;

  static constexpr std::string_view QueryMonthCardDataRoute = "MonthCardHandler.QueryMonthCardData";

  explicit MonthCardManager(::AccountManager* inAccountManager);

  ::AccountManager* AccountManager = nullptr;
  // Null until the first successful query.
  std::shared_ptr<::MonthCardData> MonthCardData;

  ::AccountData* AccountData() const;

  // The cached record at once; else asked of the server. An error or an
  // empty reply gives null and keeps the cache.
  void QueryMonthCardData(std::function<void(std::shared_ptr<::MonthCardData>)> inCallback);
  void ClearCache() { MonthCardData.reset(); }
  // The normal card's days left; 0 without a record or an active card.
  int MonthCardNormalSurplusDays() const;
};
