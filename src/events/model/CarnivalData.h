#pragma once

#include "events/model/BaseBusinessActivityRecord.h"
#include "events/model/BaseBusinessActivityTable.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

struct QuestStaticData;

// A carnival run: the quests whose row carries QuestVersionID form it.
struct CarnivalTable : BaseBusinessActivityTable {
  std::string QuestVersionID = "261";
};
BOOST_DESCRIBE_STRUCT(CarnivalTable, (BaseBusinessActivityTable), (QuestVersionID))

// The player's carnival: whether the final reward has been claimed.
struct CarnivalRecord : BaseBusinessActivityRecord {
  // Carried; the client counts finished quests itself.
  int32_t ComplateQuestCount = 0;
  bool IsRewarded = false;
};
BOOST_DESCRIBE_STRUCT(CarnivalRecord, (BaseBusinessActivityRecord), (ComplateQuestCount, IsRewarded))

// A row of "StaticData/CarnivalQuest": where a quest of a carnival version
// sits (day 1 to 5, tab 1 to 4). Rows are kept per version in file order.
// Loaded on the table-parse thread, read on the main thread afterwards.
struct CarnivalQuestStaticData {
  std::string VersionControl;
  std::string QuestID;
  int32_t Day = 1;
  int32_t Tab = 1;
  // Localization key of the tab's caption.
  std::string ToogleName;
  int32_t Sort = 0;

  static std::map<std::string, std::vector<CarnivalQuestStaticData>, std::less<>> s_StaticDataMap;

  // Without force a loaded table is kept; a text without a header leaves it
  // empty and answers false.
  static bool InitStaticData(std::string_view inDataText, bool IsFouce);
  static void ClearStaticData() { s_StaticDataMap.clear(); }
  // The version's first row of that quest id, or null.
  static const CarnivalQuestStaticData* GetStaticData(std::string_view inVerID, std::string_view inQuestID);
  // The quest rows of the version's rows in file order; rows whose quest is
  // unknown are left out.
  static std::vector<const ::QuestStaticData*> GetAllQuestStaticData(std::string_view inVerID);

  // The quest row of QuestID, or null.
  const ::QuestStaticData* QuestStaticData() const;
};
inline std::map<std::string, std::vector<CarnivalQuestStaticData>, std::less<>> CarnivalQuestStaticData::s_StaticDataMap;
BOOST_DESCRIBE_STRUCT(CarnivalQuestStaticData, (), (VersionControl, QuestID, Day, Tab, ToogleName, Sort))

// A row of "StaticData/CarnivalReward": the drop a number of finished
// carnival quests reaches. Tiers of a version are expected in ascending
// ComplateCount.
struct CarnivalRewardStaticData {
  std::string VersionControl;
  int32_t ComplateCount = 0;
  std::string Drop;

  static std::map<std::string, std::vector<CarnivalRewardStaticData>, std::less<>> s_StaticDataMap;

  static bool InitStaticData(std::string_view inDataText, bool IsFouce);
  static void ClearStaticData() { s_StaticDataMap.clear(); }
  // The Drop of the last tier reached by inComplateCount; empty when none is.
  static std::string GetReward(std::string_view inVerID, int32_t inComplateCount);
  // The first tier not reached yet, the last tier once all are; null for a
  // version without tiers.
  static const CarnivalRewardStaticData* GetNextReward(std::string_view inVerID, int32_t inComplateCount);
};
inline std::map<std::string, std::vector<CarnivalRewardStaticData>, std::less<>> CarnivalRewardStaticData::s_StaticDataMap;
BOOST_DESCRIBE_STRUCT(CarnivalRewardStaticData, (), (VersionControl, ComplateCount, Drop))
