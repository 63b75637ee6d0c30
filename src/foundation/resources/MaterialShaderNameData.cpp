/*
 * Lower-cases names both when storing and when looking up rows, so Rock and ROCK share one key.
 */
#include "foundation/resources/MaterialShaderNameData.h"

#include "foundation/resources/BundleRoots.h"

std::string MaterialShaderNameData::StaticDataKey() const { return BundleRoots::Lower(Name); }

MaterialShaderNameData* MaterialShaderNameData::GetStaticData(std::string_view name) {
  return s_StaticDataMap.get(BundleRoots::Lower(name));
}
