#include "items/model/RuneData.h"

#include "items/model/RuneBasicStaticData.h"
#include "items/model/RuneLevelGroupStaticData.h"

#include <algorithm>
#include <limits>

const RuneBasicStaticData* RuneData::RuneStaticData() const { return RuneBasicStaticData::GetStaticData(RuneID); }

const RuneLevelGroupStaticData* RuneData::RuneNowLevelStaticData() const {
  if (IsEmpty()) return nullptr;
  const RuneBasicStaticData* row = RuneStaticData();
  return row ? RuneLevelGroupStaticData::GetStaticData(row->LevelGroup, Level) : nullptr;
}

int32_t RuneData::TotalExp() const {
  const RuneBasicStaticData* row = RuneStaticData();
  const int64_t below = row ? RuneLevelGroupStaticData::ExpBelow(row->LevelGroup, Level) : 0;
  return static_cast<int32_t>(std::clamp<int64_t>(below + Exp, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}
