/*
 * Fetches the month-card record once and answers later queries from the cached copy. The surplus
 * days are read from that same copy and never cause a request, so they stay 0 until a query has
 * succeeded.
 */
#include "events/MonthCardManager.h"

#include "events/BusinessActivityManager.h"
#include "startup/AccountManager.h"

#include <utility>

namespace {

constexpr std::string_view kService = "MonthCardManager";

}  // namespace

MonthCardManager::MonthCardManager(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}

::AccountData* MonthCardManager::AccountData() const {
  return AccountManager ? AccountManager->AccountData.get() : nullptr;
}

void MonthCardManager::QueryMonthCardData(std::function<void(std::shared_ptr<::MonthCardData>)> inCallback) {
  // One test serves two cases: a cached record is handed out, and with neither record nor account
  // root the member passed on is null.
  if (MonthCardData || !AccountManager) {
    if (inCallback) inCallback(MonthCardData);
    return;
  }
  business_activity::Send(*AccountManager, kService, QueryMonthCardDataRoute, {},
                          [this, inCallback](const boost::json::object* inReply) {
                            std::shared_ptr<::MonthCardData> record =
                                inReply ? business_activity::Map<::MonthCardData>(*inReply, kService,
                                                                                 QueryMonthCardDataRoute)
                                        : nullptr;
                            // Returns before the member is written, so that a failed reply cannot
                            // empty it.
                            if (!record) {
                              if (inCallback) inCallback(nullptr);
                              return;
                            }
                            MonthCardData = std::move(record);
                            // Passes the member, since the local pointer is null after the move.
                            if (inCallback) inCallback(MonthCardData);
                          });
}

int MonthCardManager::MonthCardNormalSurplusDays() const {
  if (!MonthCardData) return 0;
  return MonthCardData->GetActivityDays(MonthCardType::MonthCard_Normal);
}
