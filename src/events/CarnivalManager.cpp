/*
 * Fetches the carnival table and record, claims the final reward and keeps the results per
 * variant. A request goes out through business_activity::Send with the variant flag in its body,
 * and its reply is mapped to a type; a missing reply and one that cannot be mapped take the same
 * failure path. Table, Record and Quests pick the variant's slot, so the two never mix. The quest
 * list depends on the table's QuestVersionID, so it is built after the table is stored and before
 * the caller hears of it.
 */
#include "events/CarnivalManager.h"

#include "events/BusinessActivityManager.h"
#include "foundation/core/TimeHelper.h"
#include "items/ItemManager.h"
#include "items/model/CreateItemResult.h"
#include "online/MatchRoomManager.h"
#include "quests/QuestManager.h"
#include "quests/model/QuestStaticData.h"
#include "startup/AccountManager.h"

#include <string>

namespace {
constexpr std::string_view kService = "CarnivalManager";

boost::json::object Body(bool inIsNewAccount) {
  boost::json::object body;
  body[CarnivalManager::IsQueryNewAccountKey] = inIsNewAccount;
  return body;
}
}  // namespace

CarnivalManager::CarnivalManager(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}

void CarnivalManager::QueryTable(bool inIsNewAccount, TableCallback inCallback) {
  // Looked up before the account check, so a cached table is still served without an account
  // manager. The callback takes its pointer by value and so holds its own share of the table.
  if (const std::shared_ptr<::CarnivalTable>& cached = Table(inIsNewAccount)) {
    RebuildQuestList(inIsNewAccount);
    if (inCallback) inCallback(cached);
    return;
  }
  if (!AccountManager) {
    if (inCallback) inCallback(nullptr);
    return;
  }
  business_activity::Send(*AccountManager, kService, QueryTableRoute, Body(inIsNewAccount),
                          [this, inIsNewAccount, inCallback](const boost::json::object* inReply) {
                            auto table = inReply ? business_activity::Map<::CarnivalTable>(*inReply, kService,
                                                                                           QueryTableRoute)
                                                 : nullptr;
                            // A failure leaves the slot as it was, so an empty one makes the next
                            // call ask again.
                            if (table) {
                              Table(inIsNewAccount) = table;
                              RebuildQuestList(inIsNewAccount);
                            }
                            if (inCallback) inCallback(table);
                          });
}

// Clears first, so with no table or no quest manager the list ends up empty and not stale. Quests
// are copied into it, and the later change of Value does not reach the quest manager's own
// entries. With QuestVersionID V, a quest whose row says W, or that has no row, is left out.
void CarnivalManager::RebuildQuestList(bool inIsNewAccount) {
  std::vector<QuestData>& list = Quests(inIsNewAccount);
  list.clear();
  const std::shared_ptr<::CarnivalTable>& table = Table(inIsNewAccount);
  if (!table || !AccountManager || !AccountManager->QuestManager) return;
  for (const QuestData& quest : AccountManager->QuestManager->Quests) {
    const ::QuestStaticData* row = quest.QuestStaticData();
    if (row && row->VersionControl == table->QuestVersionID) list.push_back(quest);
  }
  ProcessQuestList(list);
}

// Without account data the quests keep the Value they were copied with.
void CarnivalManager::ProcessQuestList(std::vector<QuestData>& ioQuests) const {
  if (!AccountManager || !AccountManager->AccountData) return;
  ::AccountData& account = *AccountManager->AccountData;
  // Null when there is no match room manager; the ranking is passed on by pointer, not copied.
  const std::vector<KingRankData>* kings =
      AccountManager->MatchRoomManager ? &AccountManager->MatchRoomManager->WorldKingRankDatas.RankList : nullptr;
  for (QuestData& quest : ioQuests)
    quest.Value = QuestManager::ProcessNonSaveQuestData(quest, account, kings, account.VersionControlInfo);
}

void CarnivalManager::QueryRecord(bool inIsNewAccount,
                                  std::function<void(std::shared_ptr<::CarnivalRecord>)> inCallback) {
  if (!AccountManager) {
    if (inCallback) inCallback(nullptr);
    return;
  }
  business_activity::Send(*AccountManager, kService, QueryRecordRoute, Body(inIsNewAccount),
                          [this, inIsNewAccount, inCallback](const boost::json::object* inReply) {
                            auto record = inReply ? business_activity::Map<::CarnivalRecord>(*inReply, kService,
                                                                                             QueryRecordRoute)
                                                  : nullptr;
                            if (record) Record(inIsNewAccount) = record;
                            if (inCallback) inCallback(record);
                          });
}

// Every change waits until the reply has been mapped. Then the record is marked and the items are
// processed before the callback, so the caller already sees both.
void CarnivalManager::Receive(bool inIsNewAccount, std::function<void(const std::vector<ItemData>*)> inCallback) {
  if (!AccountManager) {
    if (inCallback) inCallback(nullptr);
    return;
  }
  business_activity::Send(
      *AccountManager, kService, ReceiveRoute, Body(inIsNewAccount),
      [this, inIsNewAccount, inCallback](const boost::json::object* inReply) {
        auto result = inReply ? business_activity::Map<CreateItemResult>(*inReply, kService, ReceiveRoute) : nullptr;
        if (!result) {
          if (inCallback) inCallback(nullptr);
          return;
        }
        // A reference to the member, so the record made below lands in the cache. Its TableID
        // stays at the default if no table is cached.
        std::shared_ptr<::CarnivalRecord>& record = Record(inIsNewAccount);
        if (!record) {
          // The server has just paid the claim: that is as real as a record.
          record = std::make_shared<::CarnivalRecord>();
          if (const std::shared_ptr<::CarnivalTable>& table = Table(inIsNewAccount)) record->TableID = table->_id;
        }
        record->IsRewarded = true;
        if (AccountManager->ItemManager) AccountManager->ItemManager->ProcessCreateItemResult(*result);
        // Points into the result held here, so a receiver must copy the items it wants to keep.
        if (inCallback) inCallback(&result->Items);
      });
}

// The quest lists are not touched; they keep their entries until the next rebuild.
void CarnivalManager::ClearCache() {
  CarnivalTable_NewAccount.reset();
  CarnivalTable.reset();
  CarnivalRecord_NewAccount.reset();
  CarnivalRecord.reset();
}

const CarnivalQuestStaticData* CarnivalManager::CarnivalRow(const QuestData& inQuest) {
  const ::QuestStaticData* row = inQuest.QuestStaticData();
  // Rows are keyed by version and quest id as text, hence the conversion: quest 502 of version V
  // is looked up as V and "502".
  return row ? CarnivalQuestStaticData::GetStaticData(row->VersionControl, std::to_string(inQuest.StaticID)) : nullptr;
}

bool CarnivalManager::IsRemindQuest(const QuestData& inQuest, int inDaysSinceStart) {
  const CarnivalQuestStaticData* row = CarnivalRow(inQuest);
  // Day counts from 1 and the days since the start from 0: a Day 1 quest opens at 0, a Day 3 quest
  // at 2.
  return row && inQuest.IsCanReceieve() && inDaysSinceStart >= row->Day - 1;
}

int CarnivalManager::DaysSinceStart(const ::CarnivalTable& inTable) {
  // Subtracts day numbers, not times: a start on day 100 seen on day 102 gives 2, whatever the
  // hour.
  return TimeHelper::GetDays(TimeHelper::NowTime()) - TimeHelper::GetDays(inTable.StartTime);
}
