/*
 * Parses the table text into two static stores, a plain list and a map of lists keyed by numeric
 * stage condition, and looks rows up in them.
 */
#include "events/model/SignInRewardStaticData.h"

#include "engine/core/Log.h"
#include "foundation/core/DataTable.h"

#include <iterator>
#include <optional>

bool SignInRewardStaticData::InitStaticData(std::string_view inDataText, bool IsFouce) {
  // Rows in either store count as loaded, so a table with rows of one type only is not parsed
  // again.
  if (!IsFouce && (!s_FirstWeek.empty() || !s_Week.empty())) return true;
  // Both stores are emptied before the parse, so a forced load that fails leaves them empty rather
  // than with the old rows. Pointers handed out by GetStaticDataByType do not outlive a reload.
  s_FirstWeek.clear();
  s_Week.clear();
  std::optional<DataTable> table = DataTable::Parse(inDataText);
  if (!table) {
    engine::Log::Error("[SignInRewardStaticData] InitStaticData failed: empty text, no header");
    return false;
  }
  for (SignInRewardStaticData& row : table->CreateDataObjectByTable<SignInRewardStaticData>()) {
    if (row.Type == SignInType_FirstWeek) {
      s_FirstWeek.push_back(std::move(row));
    } else if (row.Type == SignInType_Week) {
      int32_t condition = 0;
      if (!DataTable::TryParseInt32(row.StageCondition, condition)) {
        engine::Log::Errorf("[SignInRewardStaticData] row '{}': stage condition '{}' is no number; left out", row._id,
                            row.StageCondition);
        continue;
      }
      s_Week[condition].push_back(std::move(row));
    }
  }
  return true;
}

const std::vector<SignInRewardStaticData>* SignInRewardStaticData::GetStaticDataByType(std::string_view inType,
                                                                                      int32_t inStageCondition) {
  if (inType == SignInType_FirstWeek) return &s_FirstWeek;
  if (inType != SignInType_Week) return nullptr;
  // lower_bound stops at the first key not below the condition, and the step back gives the
  // largest key strictly below it. With keys 0, 10 and 20, a condition of 11 finds the list of 10,
  // 10 finds that of 0, and 0 finds none.
  auto it = s_Week.lower_bound(inStageCondition);
  if (it == s_Week.begin()) return nullptr;
  return &std::prev(it)->second;
}
