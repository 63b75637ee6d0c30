#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/ParticleSystem.h"

#include <boost/describe.hpp>

#include <string_view>

// Runs the particle system on its object by hand on unscaled time, so it
// plays while the game is paused: restarted by one frame's step when it is
// enabled, then moved on by each frame's step.
class UnscaledParticleSystem : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "UnscaledParticleSystem";

  bool withChildren = true;
  // The particle system on this object, taken when it is created.
  engine::Ref<engine::ParticleSystem> ps;

 protected:
  void Awake() override { ps = GetComponent<engine::ParticleSystem>(); }
  void OnEnable() override;
  void Update() override;
};
BOOST_DESCRIBE_STRUCT(UnscaledParticleSystem, (engine::Behaviour), (withChildren))
