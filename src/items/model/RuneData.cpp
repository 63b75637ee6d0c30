/*
 * Resolves a rune record against the static tables to work out its total experience and attribute
 * vector, and levels it up when it is fed. Only ProcessAddExp changes the record; the rest look up
 * rows by the IDs it holds. TotalExp and ProcessAddExp both start from RuneNowLevelStaticData, so
 * a null there makes both fall back to plain Exp.
 */
#include "items/model/RuneData.h"

#include "foundation/core/MissingRowLog.h"
#include "hero/model/AttributeData.h"
#include "items/model/RuneBasicStaticData.h"
#include "items/model/RuneLevelGroupStaticData.h"
#include "items/model/RuneMainAttrRefrenceStaticData.h"
#include "items/model/RuneMajorAttrGroupStaticData.h"
#include "items/model/RuneSubAttrGroupStaticData.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace {

// Sums are made in 64 bits and clamped here, because signed 32-bit overflow is undefined:
// 2147483000 + 1000 gives 2147483647.
int32_t Saturate(int64_t value) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace

const RuneBasicStaticData* RuneData::RuneStaticData() const {
  return IsEmpty() ? nullptr : RuneBasicStaticData::GetStaticData(RuneID);
}

const RuneLevelGroupStaticData* RuneData::RuneNowLevelStaticData() const {
  const RuneBasicStaticData* row = RuneStaticData();
  if (!row) return nullptr;
  const RuneLevelGroupStaticData* level = RuneLevelGroupStaticData::GetStaticData(row->LevelGroup, Level);
  // Without its level row a rune can be neither fed nor shown its progress.
  if (!level)
    MissingRowLog::Report("RuneData", RuneLevelGroupStaticData::TableName,
                          row->LevelGroup + " level " + std::to_string(Level), "rune \"" + row->ID + "\"");
  return level;
}

int32_t RuneData::TotalExp() const {
  const RuneLevelGroupStaticData* now = RuneNowLevelStaticData();
  if (!now) return Exp;
  int64_t total = Exp;
  // Relies on the group's rows standing in ascending level order. With costs 100, 200 and 300,
  // level 3 and Exp 20 give 100 + 200 + 20 = 320.
  for (const RuneLevelGroupStaticData& row : RuneLevelGroupStaticData::GetStaticDataList(now->GroupID)) {
    if (row.Level == Level) break;
    total += row.CostExp;
  }
  return Saturate(total);
}

AttributeStaticData RuneData::AttributeData() const {
  ::AttributeData sum;
  const RuneMajorAttrGroupStaticData* major =
      IsEmpty() ? nullptr : RuneMajorAttrGroupStaticData::GetStaticData(MainAttrID);
  if (!major) return std::move(sum.AttributeStaticData());
  // A level without a main row loses only the main part. The factor is 1 because the row's own
  // rate is already applied in its vector.
  if (const RuneMainAttrRefrenceStaticData* main =
          RuneMainAttrRefrenceStaticData::GetStaticData(major->MainAttrRefrence, Level))
    sum.CalculateAttr(main->AttributeStaticData(), 1.0f);
  for (const auto& [subID, value] : SubAttrMap)
    if (const RuneSubAttrGroupStaticData* sub = RuneSubAttrGroupStaticData::GetStaticData(subID))
      sum.CalculateAttr(::AttributeStaticData::GetStaticData(sub->AttributeID), value);
  return std::move(sum.AttributeStaticData());
}

int32_t RuneData::ProcessAddExp(int32_t inTotalExp) {
  Exp = Saturate(int64_t{Exp} + inTotalExp);
  const RuneLevelGroupStaticData* now = RuneNowLevelStaticData();
  if (!now) return 0;
  const std::string group = now->GroupID;
  int32_t steps = 0;
  for (const RuneLevelGroupStaticData& row : RuneLevelGroupStaticData::GetStaticDataList(group)) {
    // Looked up afresh in each round because Level may have risen in the last one. One pass is
    // enough: rows below the level are skipped, and each row paid for raises it by one.
    now = RuneLevelGroupStaticData::GetStaticData(group, Level);
    // A level its group lacks has nowhere to go.
    if (!now || now->IsMaxLevel()) break;
    if (row.Level < Level) continue;
    if (Exp < row.CostExp) break;
    Exp -= row.CostExp;
    ++Level;
    if (Level % OpenSubAttributeLevelStep == 0) ++steps;
    const RuneLevelGroupStaticData* reached = RuneLevelGroupStaticData::GetStaticData(group, Level);
    // Exp is cleared only on arriving at the top. A rune that starts there leaves the loop earlier
    // and keeps what it gathered.
    if ((reached && reached->IsMaxLevel()) || row.IsMaxLevel()) {
      Exp = 0;
      break;
    }
  }
  return steps;
}
