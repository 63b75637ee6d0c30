#pragma once

#include "events/model/CarnivalData.h"
#include "items/model/ItemData.h"
#include "quests/model/QuestData.h"

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

class AccountManager;

// The carnival of one login, both variants: the new-account carnival and the
// event carnival (a flag, true for the new-account one, picks the variant).
// Tables are cached until ClearCache; each table query rebuilds the
// variant's quest list from the quest manager. Records are asked every time.
// Shows no message: a failure is a null answer.
// Owned by the account root it is made with. Main thread only.
class CarnivalManager {
 public:
  static constexpr std::string_view QuestVersionIDKey = "QuestVersionID";
  static constexpr std::string_view IsQueryNewAccountKey = "IsQueryNewAccount";
  // Declared with the routes; no reply is compared with them.
  static constexpr std::string_view ErrorData = "Error_ErrorData";
  static constexpr std::string_view ErrorNoReward = "Error_ErrorNoReward";
  static constexpr std::string_view ErrorRewarded = "Error_ErrorRewarded";

  static constexpr std::string_view QueryTableRoute = "CarnivalHandler.QueryTable";
  static constexpr std::string_view QueryRecordRoute = "CarnivalHandler.QueryRecord";
  static constexpr std::string_view ReceiveRoute = "CarnivalHandler.Receive";

  using TableCallback = std::function<void(std::shared_ptr<::CarnivalTable>)>;

  explicit CarnivalManager(::AccountManager* inAccountManager);

  ::AccountManager* AccountManager = nullptr;
  std::shared_ptr<::CarnivalTable> CarnivalTable_NewAccount;
  std::shared_ptr<::CarnivalTable> CarnivalTable;
  std::shared_ptr<::CarnivalRecord> CarnivalRecord_NewAccount;
  std::shared_ptr<::CarnivalRecord> CarnivalRecord;
  std::vector<QuestData> QuestDataList_NewAccount;
  std::vector<QuestData> QuestDataList;

  // The variant's cached parts.
  std::shared_ptr<::CarnivalTable>& Table(bool inIsNewAccount) {
    return inIsNewAccount ? CarnivalTable_NewAccount : CarnivalTable;
  }
  std::shared_ptr<::CarnivalRecord>& Record(bool inIsNewAccount) {
    return inIsNewAccount ? CarnivalRecord_NewAccount : CarnivalRecord;
  }
  std::vector<QuestData>& Quests(bool inIsNewAccount) {
    return inIsNewAccount ? QuestDataList_NewAccount : QuestDataList;
  }

  void QueryTable_NewAccount(TableCallback inCallback) { QueryTable(true, std::move(inCallback)); }
  void QueryTable(TableCallback inCallback) { QueryTable(false, std::move(inCallback)); }
  // The cached table (its quest list rebuilt) at once, else asked; null on a
  // failure.
  void QueryTable(bool inIsNewAccount, TableCallback inCallback);
  // Always asked. A reply becomes the cached record; on a failure the cached
  // record is kept and the answer is null, so a claimed reward never looks
  // unclaimed because one query failed.
  void QueryRecord(bool inIsNewAccount, std::function<void(std::shared_ptr<::CarnivalRecord>)> inCallback);
  // Claims the final reward; the granted items, null on a failure (nothing
  // changes then).
  void Receive(bool inIsNewAccount, std::function<void(const std::vector<ItemData>*)> inCallback);
  // Recomputes each quest's progress from the account copy.
  void ProcessQuestList(std::vector<QuestData>& ioQuests) const;
  // Drops both tables and both records.
  void ClearCache();

  // The quest's carnival row, or null.
  static const CarnivalQuestStaticData* CarnivalRow(const QuestData& inQuest);
  // A carnival quest whose reward waits and whose day has opened.
  static bool IsRemindQuest(const QuestData& inQuest, int inDaysSinceStart);
  // Whole game-clock days from the table's start to now.
  static int DaysSinceStart(const ::CarnivalTable& inTable);

 private:
  void RebuildQuestList(bool inIsNewAccount);
};
