/*
 * Turns the combo table's rows into two maps of count ranges and answers lookups by count from
 * them. Loading walks the rows once, each range taking its status from the row before; both
 * lookups share one search and differ only in the map they use.
 */
#include "battle/model/HitCRTStaticData.h"

#include "engine/core/Log.h"
#include "foundation/core/DataTable.h"

#include <algorithm>
#include <exception>

std::vector<HitCRTStaticData> HitCRTStaticData::s_Rows;

namespace {

// Steps back from the first start above the key. With counts 10 and 20, 15 finds [10, 20), while
// 20 and more clamp to 20 and fail the end check.
const HitCRTStaticData::Range* FindRange(const std::map<int32_t, HitCRTStaticData::Range>& inMap, int32_t inCount) {
  const int32_t key = std::min(HitCRTStaticData::MaxCount, inCount);
  auto found = inMap.upper_bound(key);
  if (found == inMap.begin()) return nullptr;
  --found;
  return key < found->second.End ? &found->second : nullptr;
}

}  // namespace

void HitCRTStaticData::ClearStaticData() {
  s_StaticDataMap.clear();
  s_StatusIDMap.clear();
  s_Rows.clear();
  MaxCount = 0;
}

bool HitCRTStaticData::InitStaticData(std::string_view inDataText, bool IsFouce) {
  if (!IsFouce && !s_StaticDataMap.empty()) return true;
  ClearStaticData();
  try {
    std::optional<DataTable> table = DataTable::Parse(inDataText);
    if (!table) {
      engine::Log::Error("[HitCRTStaticData] InitStaticData failed: empty text, no header");
      return false;
    }
    s_Rows = table->CreateDataObjectByTable<HitCRTStaticData>();
    int32_t key = 0;
    std::string previousStatus;
    bool hasPrevious = false;
    for (std::size_t i = 0; i < s_Rows.size(); ++i) {
      const HitCRTStaticData& row = s_Rows[i];
      if (key < row.HitCount) {
        // The first range, from 0, has an empty status and no row entry.
        s_StatusIDMap[key] = Range{row.HitCount, i, previousStatus};
        if (hasPrevious) s_StaticDataMap[key] = Range{row.HitCount, i, {}};
        key = row.HitCount;
      }
      previousStatus = row.Status_ID;
      MaxCount = row.HitCount;
      hasPrevious = true;
    }
    return true;
  } catch (const std::exception& e) {
    engine::Log::Errorf("[HitCRTStaticData] InitStaticData failed: exception: {}", e.what());
  }
  // An exception can leave the maps half filled.
  ClearStaticData();
  return false;
}

// The pointer is valid until the next load or clear.
const HitCRTStaticData* HitCRTStaticData::GetStaticData(int32_t inCount) {
  const Range* range = FindRange(s_StaticDataMap, inCount);
  return range ? &s_Rows[range->Row] : nullptr;
}

std::optional<std::string> HitCRTStaticData::GetHitCountStatusID(int32_t inCount) {
  const Range* range = FindRange(s_StatusIDMap, inCount);
  if (!range) return std::nullopt;
  return range->StatusID;
}
