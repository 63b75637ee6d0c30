/*
 * Answers ban questions by walking the loaded rows in file order.
 */
#include "social/model/ChatBlockSettingStaticData.h"

std::vector<ChatBlockSettingStaticData> ChatBlockSettingStaticData::s_StaticDataList;

int32_t ChatBlockSettingStaticData::GetBanMinute(int32_t inReports) {
  int32_t minute = 0;
  // The loop runs to the end so that a later match replaces an earlier one: rows (3, 10) and (5,
  // 60) give 10 for 4 reports and 60 for 9.
  for (const ChatBlockSettingStaticData& row : s_StaticDataList)
    if (row.Reports <= inReports) minute = row.Minute;
  return minute;
}

int32_t ChatBlockSettingStaticData::GetMinBanReports() {
  return s_StaticDataList.empty() ? NoBanReports : s_StaticDataList.front().Reports;
}
