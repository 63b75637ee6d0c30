#pragma once

// What a rune's attributes read as on the rune screens: the info view and
// the feeding panel must show one rune the same way.

#include "foundation/core/InsertionOrderedMap.h"
#include "hero/model/AttributeData.h"
#include "items/model/RuneMainAttrRefrenceStaticData.h"
#include "items/model/RuneMajorAttrGroupStaticData.h"
#include "items/model/RuneData.h"
#include "items/model/RuneSubAttrGroupStaticData.h"

#include <cstdint>
#include <string>

namespace rune_attributes {

using DisplayMap = InsertionOrderedMap<std::string>;

inline DisplayMap DisplayOf(const AttributeStaticData& inAttrs) { return inAttrs.GetAttributeMap(false, false); }

// The main attribute's value row of the rune's choice at a level, or null.
inline const RuneMainAttrRefrenceStaticData* MainRow(const RuneData& inRune, int32_t inLevel) {
  const RuneMajorAttrGroupStaticData* major = RuneMajorAttrGroupStaticData::GetStaticData(inRune.MainAttrID);
  return major ? RuneMainAttrRefrenceStaticData::GetStaticData(major->MainAttrRefrence, inLevel) : nullptr;
}

// The rune's rolled sub attributes summed into one row.
inline AttributeStaticData SubAttrs(const RuneData& inRune) {
  AttributeData sum;
  for (const auto& [subID, value] : inRune.SubAttrMap)
    if (const RuneSubAttrGroupStaticData* sub = RuneSubAttrGroupStaticData::GetStaticData(subID))
      sum.CalculateAttr(AttributeStaticData::GetStaticData(sub->AttributeID), value);
  return sum.AttributeStaticData();
}

}  // namespace rune_attributes
