/*
 * Resolves a gem's attribute vector through its group, skipping the lookup when no group is set.
 */
#include "items/model/GemStaticData.h"

#include "hero/model/AttributeGroupStaticData.h"

AttributeStaticData GemStaticData::AttributeStaticData() const {
  if (AttributeGroup.empty()) return {};
  return AttributeGroupStaticData::GetAttributeStaticData(AttributeGroup);
}
