/*
 * Keeps the month's table and the player's record, and sends a claim or make-up when both are
 * cached and the local checks pass, so QueryTable and QueryRecord have to succeed first. Replies
 * are mapped to typed objects; a failed request or mapping reaches the caller as null and leaves
 * the cached state alone. A granted claim or make-up first stores the server's record, then hands
 * over the items, and runs the callback last, so the callback sees the new state.
 */
#include "events/SignIn_MonthManager.h"

#include "events/BusinessActivityManager.h"
#include "foundation/core/TimeHelper.h"
#include "items/ItemManager.h"
#include "startup/AccountManager.h"

namespace {
constexpr std::string_view kService = "SignIn_MonthManager";
}

SignIn_MonthManager::SignIn_MonthManager(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}

::AccountData* SignIn_MonthManager::AccountData() const {
  return AccountManager ? AccountManager->AccountData.get() : nullptr;
}

// Gives 0 without a table or with an empty one, and then the RewardTimes checks below let nothing
// be claimed.
int SignIn_MonthManager::RowCount() const { return Table ? static_cast<int>(Table->Rewards.size()) : 0; }

void SignIn_MonthManager::QueryTable(std::function<void(std::shared_ptr<SignInTable_Month>)> inCallback) {
  if (Table && Table->Month == TimeHelper::NowTime().Month()) {
    if (inCallback) inCallback(Table);
    return;
  }
  if (!AccountManager) {
    if (inCallback) inCallback(nullptr);
    return;
  }
  business_activity::Send(*AccountManager, kService, QueryTableRoute, {},
                          [this, inCallback](const boost::json::object* inReply) {
                            auto table = inReply ? business_activity::Map<SignInTable_Month>(*inReply, kService,
                                                                                             QueryTableRoute)
                                                 : nullptr;
                            // A table is stored whatever its month. If that is not the clock's
                            // month, the next call asks again. On a failure the older table stays
                            // in Table, but the callback gets null, not that table.
                            if (table) Table = table;
                            if (inCallback) inCallback(table);
                          });
}

void SignIn_MonthManager::QueryRecord(std::function<void(std::shared_ptr<SignInRecord_Month>)> inCallback) {
  if (Record) {
    if (inCallback) inCallback(Record);
    return;
  }
  if (!AccountManager) {
    if (inCallback) inCallback(nullptr);
    return;
  }
  business_activity::Send(*AccountManager, kService, QueryRecordRoute, {},
                          [this, inCallback](const boost::json::object* inReply) {
                            auto record = inReply ? business_activity::Map<SignInRecord_Month>(*inReply, kService,
                                                                                               QueryRecordRoute)
                                                  : nullptr;
                            if (record) Record = record;
                            if (inCallback) inCallback(record);
                          });
}

void SignIn_MonthManager::ReciveReward(
    std::function<void(std::shared_ptr<SignInRecord_Month_ReceiveResult>)> inCallback) {
  // The null checks come first because the later terms read Record. RewardTimes counts the claims
  // made: with 2 rows, 1 may go on and 2 is refused.
  if (!AccountManager || !Record || !Table || Record->IsRewardedToday() || Record->RewardTimes >= RowCount()) {
    if (inCallback) inCallback(nullptr);
    return;
  }
  business_activity::Send(
      *AccountManager, kService, ReceiveRoute, {}, [this, inCallback](const boost::json::object* inReply) {
        auto result =
            inReply ? business_activity::Map<SignInRecord_Month_ReceiveResult>(*inReply, kService, ReceiveRoute) : nullptr;
        if (result) {
          // Takes the server's record instead of counting locally. It is a new object, so whoever
          // still holds the old pointer keeps seeing the old values.
          Record = std::make_shared<SignInRecord_Month>(result->Record);
          // Without an item manager the record still advances and the callback still gets the
          // result; the items are just not added here.
          if (AccountManager->ItemManager) {
            AccountManager->ItemManager->ProcessCreateItemResult(result->DropItems, "");
            if (!result->ContinueReward.empty())
              AccountManager->ItemManager->ProcessCreateItemResult(result->ContinueReward, "");
          }
        }
        if (inCallback) inCallback(result);
      });
}

void SignIn_MonthManager::FillSignInReward(std::function<void(const std::vector<ItemData>*)> inCallback) {
  ::AccountData* data = AccountData();
  // Missing account data counts as 0 diamonds, which fails any price above zero.
  const int gold = data && data->Info ? data->Info->Gold() : 0;
  // The day check is the reverse of the claim's: today must already be claimed. The balance may
  // equal the price, so at a price of 50, 50 diamonds pass and 49 do not.
  if (!AccountManager || !Record || !Table || !Record->IsRewardedToday() || gold < Record->FillSignCost() ||
      Record->RewardTimes >= RowCount()) {
    if (inCallback) inCallback(nullptr);
    return;
  }
  business_activity::Send(
      *AccountManager, kService, FillSignInRewardRoute, {}, [this, inCallback](const boost::json::object* inReply) {
        auto result = inReply ? business_activity::Map<SignInRecord_Month_ReceiveResult>(*inReply, kService,
                                                                                          FillSignInRewardRoute)
                              : nullptr;
        if (!result) {
          if (inCallback) inCallback(nullptr);
          return;
        }
        Record = std::make_shared<SignInRecord_Month>(result->Record);
        // Of the granted items, a make-up passes on DropItems alone; ContinueReward is handled by
        // the daily claim.
        if (AccountManager->ItemManager) AccountManager->ItemManager->ProcessCreateItemResult(result->DropItems, "");
        // Looks the account up again, since the reply comes after the check above. The amount
        // taken is the server's CostGold, not the local FillSignCost.
        if (::AccountData* account = AccountData(); account && account->Info)
          account->Info->SetGold(account->Info->Gold() - result->CostGold);
        // The list belongs to result, which this handler releases when it ends; a callback that
        // needs the items later must copy them.
        if (inCallback) inCallback(&result->DropItems);
      });
}

void SignIn_MonthManager::ClearCache() {
  // Until both queries have succeeded again, claims and make-ups answer null without a request.
  Table.reset();
  Record.reset();
}
