#include "items/model/EquipData.h"

#include "hero/model/AttributeData.h"
#include "items/model/EquipClassStaticData.h"
#include "items/model/EquipLevelGroupStaticData.h"
#include "items/model/EquipStaticData.h"
#include "items/model/EquipSubAttrGroupStaticData.h"
#include "items/model/EquipsetStaticData.h"

#include <algorithm>
#include <limits>
#include <utility>

const EquipStaticData* EquipData::EquipStaticData() const { return ::EquipStaticData::GetStaticData(EquipID); }

const EquipClassStaticData* EquipData::EquipClassStaticData() const {
  return ::EquipClassStaticData::GetStaticData(ItemID);
}

const EquipsetStaticData* EquipData::EquipsetStaticData() const {
  const ::EquipStaticData* row = EquipStaticData();
  return row ? ::EquipsetStaticData::GetStaticData(row->SetID) : nullptr;
}

const EquipLevelGroupStaticData* EquipData::EquipLevelGroupStaticData() const {
  const ::EquipStaticData* row = EquipStaticData();
  return row ? ::EquipLevelGroupStaticData::GetStaticData(row->LevelGroup, Level) : nullptr;
}

int32_t EquipData::TotalExp() const {
  const ::EquipStaticData* row = EquipStaticData();
  const int64_t below = row ? ::EquipLevelGroupStaticData::ExpBelow(row->LevelGroup, Level) : 0;
  return static_cast<int32_t>(std::clamp<int64_t>(below + Exp, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

bool EquipData::HasAnyGem() const {
  return std::any_of(GemItemIDList.begin(), GemItemIDList.end(), [](const std::string& gem) { return !gem.empty(); });
}

AttributeStaticData EquipData::SubAttributeStaticData() const {
  AttributeData sum;
  for (const auto& [id, value] : SubAttrMap) {
    if (const EquipSubAttrGroupStaticData* row = EquipSubAttrGroupStaticData::GetStaticData(id))
      sum.CalculateAttr(::AttributeStaticData::GetStaticData(row->AttributeID), value);
  }
  return std::move(sum.AttributeStaticData());
}

AttributeStaticData EquipData::AttributeStaticData() const {
  AttributeData sum;
  sum.CalculateAttr(SubAttributeStaticData(), 1.0f);
  return std::move(sum.AttributeStaticData());
}
