#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "foundation/ui/UVOffsetControl.h"

#include <boost/describe.hpp>

#include <string_view>
#include <vector>

// Swaps the materials of the skinned meshes under it for a prepared set. The
// combatant asks it to apply its setting and, on revival, stops its texture
// scrollers; the swap itself comes with the renderer looks.
class CharacterMaterialsControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "CharacterMaterialsControl";

  // The texture scrollers found on the changed meshes.
  std::vector<engine::Ref<UVOffsetControl>> UVList;

  virtual void ChangeMaterials() {}
};
BOOST_DESCRIBE_STRUCT(CharacterMaterialsControl, (engine::Behaviour), ())
