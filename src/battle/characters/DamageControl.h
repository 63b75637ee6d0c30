#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

#include <boost/describe.hpp>

#include <string>
#include <string_view>
#include <vector>

// The bone pulse some monster templates carry: the named bones are kept at
// scale 0 and pop up to 1.5 when the body is hit, then shrink back and vanish
// once below 0.8 (weak spots that show only while struck).
//
// Main thread only.
class DamageControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "DamageControl";
  // The scale a hit gives the bones, and the scale below which they vanish.
  static constexpr float kHitScale = 1.5f;
  static constexpr float kVanishScale = 0.8f;

  // Set in the template.
  std::vector<std::string> BoneNames;
  float Speed = 0.5f;
  // The active transforms under the object with those names, in hierarchy
  // order, found at start.
  std::vector<engine::Ref<engine::Transform>> Bones;
  float ScalValue = 0;

  void OnDamage() { ScalValue = kHitScale; }

 protected:
  void Start() override;
  void LateUpdate() override;
};
BOOST_DESCRIBE_STRUCT(DamageControl, (engine::Behaviour), (BoneNames, Speed))
