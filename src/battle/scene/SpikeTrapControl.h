#pragma once

#include "battle/scene/TrapControl.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/runtime/Task.h"

#include <boost/describe.hpp>

#include <string_view>

// A trap whose spikes come up every ChangeTime seconds: its attack trigger
// is set periodically, and its damage volume is live only while the attack
// animation is out of its rest state. Without an attack animator it never
// moves and the volume stays as authored. The period starts once, with the
// trap, and ends when the trap is switched off.
class SpikeTrapControl : public TrapControl {
 public:
  static constexpr std::string_view kTypeName = "SpikeTrapControl";

  float ChangeTime = 3;
  engine::Ref<engine::BoxCollider> DamageCollider;

  // Sets the attack trigger every ChangeTime seconds, for the life of the
  // trap.
  engine::Task ChangeUpDown();

 protected:
  void Start() override;
  void Update() override;
};
BOOST_DESCRIBE_STRUCT(SpikeTrapControl, (TrapControl), (ChangeTime, DamageCollider))
