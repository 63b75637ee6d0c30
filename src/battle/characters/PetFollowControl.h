#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

#include <boost/describe.hpp>

#include <string_view>

// The battle pet of a combatant: a scene object of its own, made by the
// combatant beside it. It remembers whom it follows; following, its attacks
// and its skill come with the battle pet.
class PetFollowControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "PetFollowControl";

  // The scene object of the combatant it follows.
  engine::Ref<engine::GameObject> Master;

  virtual void SetMaster(engine::GameObject* inMaster) { Master = inMaster; }
  // Casts the carried pet's skill when its cooldown is over; true when it
  // did. The skill comes with the battle pet: none here.
  virtual bool OnPetSkill() { return false; }
};
BOOST_DESCRIBE_STRUCT(PetFollowControl, (engine::Behaviour), ())
