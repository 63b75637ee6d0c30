#pragma once

#include "foundation/core/StaticDataTable.h"

#include <boost/describe.hpp>

#include <string>
#include <string_view>

// The material-shader table "MaterialShaderName.txt" of a bundle root: the
// shader each material needs, for materials whose shader did not survive the
// trip through a bundle. Columns `Name` and `Shader`; rows keyed by the
// lower-cased material name. Main thread only.
struct MaterialShaderNameData : StaticDataTable<MaterialShaderNameData, std::string> {
  std::string Name;
  std::string Shader;

  static constexpr bool AlwaysReload = true;
  // Every row is stored under its lower-cased name, a blank one included, so
  // one unnamed row of a downloaded table cannot throw all the others away.
  static constexpr bool AllowsEmptyKey = true;
  std::string StaticDataKey() const;

  using StaticDataTable::InitStaticData;
  static bool InitStaticData(std::string_view inText) { return InitStaticData(inText, true); }

  // The row of the material name, letter case ignored, or null.
  static MaterialShaderNameData* GetStaticData(std::string_view name);
};
BOOST_DESCRIBE_STRUCT(MaterialShaderNameData, (), (Name, Shader))
