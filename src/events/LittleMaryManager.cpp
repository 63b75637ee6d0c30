/*
 * Sends the slot-machine requests and folds their replies into the cached table and record, the
 * account's gold and the inventory. Each request takes the same path: a check for the account
 * root, a route built from the handler name, a send, then the reply mapped to its type before
 * anything is changed. Queries swap in a new cached object, while plays and resets write into the
 * one already there, so whoever still holds it sees the new values. A play or reset with nothing
 * cached works too and skips those writes.
 */
#include "events/LittleMaryManager.h"

#include "events/BusinessActivityManager.h"
#include "items/ItemManager.h"
#include "startup/AccountManager.h"

#include <string>

namespace {
constexpr std::string_view kService = "LittleMaryManager";
}

LittleMaryManager::LittleMaryManager(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}

::AccountData* LittleMaryManager::AccountData() const {
  return AccountManager ? AccountManager->AccountData.get() : nullptr;
}

std::string LittleMaryManager::Route(std::string_view inOperation) const {
  return std::string(Handler) + "." + std::string(inOperation);
}

namespace {
// Without an account the id key is still sent, holding an empty string.
boost::json::object AccountBody(const ::AccountData* inAccount) {
  boost::json::object body;
  body[::AccountManager::IDKey] = inAccount ? inAccount->ID() : std::string();
  return body;
}
}  // namespace

void LittleMaryManager::QueryTable(std::function<void(std::shared_ptr<::LittleMaryTable>)> inCallback) {
  if (!AccountManager) {
    if (inCallback) inCallback(nullptr);
    return;
  }
  // Built as a string of its own and captured by copy, because the reply handler names the route
  // again when it maps the reply.
  const std::string route = Route("QueryTable");
  business_activity::Send(*AccountManager, kService, route, {}, [this, route, inCallback](const boost::json::object* inReply) {
    std::shared_ptr<::LittleMaryTable> table =
        inReply ? business_activity::Map<::LittleMaryTable>(*inReply, kService, route) : nullptr;
    // Only a mapped reply replaces the cached table, and the caller gets just what this reply
    // brought, where QueryRecord hands on the cached object.
    if (table) LittleMaryTable = table;
    if (inCallback) inCallback(table);
  });
}

void LittleMaryManager::QueryRecord(std::function<void(std::shared_ptr<::LittleMaryRecord>)> inCallback) {
  if (!AccountManager) {
    if (inCallback) inCallback(nullptr);
    return;
  }
  const std::string route = Route("QueryRecord");
  business_activity::Send(*AccountManager, kService, route, AccountBody(AccountData()),
                          [this, route, inCallback](const boost::json::object* inReply) {
                            if (!inReply) {
                              if (inCallback) inCallback(nullptr);
                              return;
                            }
                            // With nothing cached yet, a reply that does not map leaves the member
                            // null, and so the callback gets null as well.
                            if (auto record = business_activity::Map<::LittleMaryRecord>(*inReply, kService, route))
                              LittleMaryRecord = record;
                            if (inCallback) inCallback(LittleMaryRecord);
                          });
}

void LittleMaryManager::LittleMary(int iPlayTimes, std::function<void(const std::vector<int>*)> inCallback) {
  if (!AccountManager) {
    if (inCallback) inCallback(nullptr);
    return;
  }
  boost::json::object body = AccountBody(AccountData());
  body[PlayTimesKey] = iPlayTimes;
  const std::string route = Route("LittleMary");
  business_activity::Send(
      *AccountManager, kService, route, std::move(body), [this, route, inCallback](const boost::json::object* inReply) {
        std::shared_ptr<::LittleMaryResult> result =
            inReply ? business_activity::Map<::LittleMaryResult>(*inReply, kService, route) : nullptr;
        // Leaves before the first change below, so that a failed play cannot patch one cache and
        // miss another.
        if (!result) {
          if (inCallback) inCallback(nullptr);
          return;
        }
        // These are the server's new standings, assigned and not added up: a cached pool of 6000
        // with a NowGoldPool of 6002 becomes 6002.
        if (LittleMaryTable) {
          LittleMaryTable->TotalGold = result->NowGoldPool;
          LittleMaryTable->GoldRewardPlayer = result->GoldRewardPlayer;
        }
        if (LittleMaryRecord) LittleMaryRecord->TodayPlayTimes = result->NowPlayTimes;
        // The score item comes apart from the rewards; joining them lets one inventory call book
        // both, so one reward plus the score makes two entries.
        CreateItemResult granted;
        granted.Items = result->RewardItems;
        granted.Items.push_back(result->ScoreItem);
        if (AccountManager->ItemManager) AccountManager->ItemManager->ProcessCreateItemResult(granted);
        if (::AccountData* account = AccountData(); account && account->Info) account->Info->SetGold(result->NowGold);
        // The list belongs to the result, which this handler holds; a caller that needs the cells
        // after its callback returns must copy them.
        if (inCallback) inCallback(&result->IndexList);
      });
}

void LittleMaryManager::ResetRewardPool(std::function<void()> inCallback) {
  if (!AccountManager) {
    if (inCallback) inCallback();
    return;
  }
  const std::string route = Route("ResetRewardPool");
  business_activity::Send(
      *AccountManager, kService, route, AccountBody(AccountData()),
      [this, route, inCallback](const boost::json::object* inReply) {
        std::shared_ptr<::LittleMaryResetRewardPoolResult> result =
            inReply ? business_activity::Map<::LittleMaryResetRewardPoolResult>(*inReply, kService, route) : nullptr;
        if (result) {
          if (::AccountData* account = AccountData(); account && account->Info) account->Info->SetGold(result->NowGold);
          // A reset brings a new winners list but no pool total, so TotalGold keeps its value; the
          // record likewise keeps its TodayPlayTimes.
          if (LittleMaryTable) LittleMaryTable->GoldRewardPlayer = result->GoldRewardPlayer;
          if (LittleMaryRecord) {
            LittleMaryRecord->NextRefreshDropTime = result->NextRefreshDropTime;
            LittleMaryRecord->PoolItemDatas = result->PoolItemDatas;
          }
          CreateItemResult granted;
          granted.Items.push_back(result->ScoreItem);
          if (AccountManager->ItemManager) AccountManager->ItemManager->ProcessCreateItemResult(granted);
        }
        if (inCallback) inCallback();
      });
}

// Lets go of this manager's references only. A caller still holding the table or record keeps it,
// but later plays and resets no longer update it.
void LittleMaryManager::ClearCache() {
  LittleMaryTable.reset();
  LittleMaryRecord.reset();
}
