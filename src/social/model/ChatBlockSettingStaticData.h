#pragma once

#include "foundation/core/StaticDataTable.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <vector>

// A row of "StaticData/ChatBlockSetting": from Reports reports on, a player
// is banned from the chat for Minute minutes. The server applies the ban;
// the client loads the rule with the other tables.
//
// Filled on the table-parse thread; read on the main thread after the load.
struct ChatBlockSettingStaticData : StaticDataTable<ChatBlockSettingStaticData, int32_t> {
  // GetMinBanReports of an empty table.
  static constexpr int32_t NoBanReports = 9999999;

  int32_t Reports = 0;
  int32_t Minute = 0;

  static constexpr auto KeyField = &ChatBlockSettingStaticData::Reports;

  // Every row in file order, a repeated Reports included. Defined out of
  // the class: a vector of the class is not complete inside it for every
  // compiler.
  static std::vector<ChatBlockSettingStaticData> s_StaticDataList;

  static void OnStaticDataCleared() { s_StaticDataList.clear(); }
  static void OnStaticDataAdded(const ChatBlockSettingStaticData& inRow) { s_StaticDataList.push_back(inRow); }

  // The Minute of the last row in file order whose Reports is at most
  // inReports; 0 when none is. With rows in rising order: the ban of the
  // highest threshold reached.
  static int32_t GetBanMinute(int32_t inReports);
  // The Reports of the first row in file order; NoBanReports for none.
  static int32_t GetMinBanReports();
};
BOOST_DESCRIBE_STRUCT(ChatBlockSettingStaticData, (), (Reports, Minute))
