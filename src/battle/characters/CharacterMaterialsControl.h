#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "foundation/ui/UVOffsetControl.h"

#include <boost/describe.hpp>

#include <memory>
#include <string_view>
#include <vector>

// Swaps the materials of the skinned meshes under it for a prepared set (a
// status that changes parts asks for it). There is no swap back: only a fresh
// model set-up brings the template's materials again.
class CharacterMaterialsControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "CharacterMaterialsControl";

  // Set on a template: the replacement set.
  std::vector<std::shared_ptr<engine::Material>> m_NewMaterial;
  // The texture scrollers found on the changed meshes.
  std::vector<engine::Ref<UVOffsetControl>> UVList;
  // Set in the editor: a switch to try the swap.
  bool Test = false;
  // The last value of Test acted on.
  bool IsShow = false;

  virtual void ChangeMaterials();

 protected:
  void Update() override;
};
BOOST_DESCRIBE_STRUCT(CharacterMaterialsControl, (engine::Behaviour), (m_NewMaterial, Test))
