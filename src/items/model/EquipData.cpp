#include "items/model/EquipData.h"

#include "hero/model/AttributeData.h"
#include "items/model/EquipClassStaticData.h"
#include "items/model/EquipStaticData.h"
#include "items/model/EquipSubAttrGroupStaticData.h"
#include "items/model/EquipsetStaticData.h"

#include <utility>

const EquipStaticData* EquipData::EquipStaticData() const { return ::EquipStaticData::GetStaticData(EquipID); }

const EquipClassStaticData* EquipData::EquipClassStaticData() const {
  return ::EquipClassStaticData::GetStaticData(ItemID);
}

const EquipsetStaticData* EquipData::EquipsetStaticData() const {
  const ::EquipStaticData* row = EquipStaticData();
  return row ? ::EquipsetStaticData::GetStaticData(row->SetID) : nullptr;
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
