#pragma once

#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"

#include <boost/describe.hpp>

#include <string_view>
#include <vector>

class CharacterControl;

// Put by the AI on objects it makes on a combatant: the object goes when
// that combatant dies. Without a combatant it stays.
class DeadDestoryControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "DeadDestoryControl";

  engine::Ref<::CharacterControl> CharacterControl;

 protected:
  void Update() override;
};
BOOST_DESCRIBE_STRUCT(DeadDestoryControl, (engine::Behaviour), ())

// A state behaviour: entering the state hides the animated object and
// destroys it.
class DestroySelf : public engine::StateMachineBehaviour {
 public:
  static constexpr std::string_view kTypeName = "DestroySelf";
  void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo, int layerIndex) override;
};
BOOST_DESCRIBE_STRUCT(DestroySelf, (), ())

// A state behaviour: while the state plays, the colliders below the animated
// object are off, except those on objects of the animated object's own name.
class DisableCollider : public engine::StateMachineBehaviour {
 public:
  static constexpr std::string_view kTypeName = "DisableCollider";

  std::vector<engine::Ref<engine::Collider>> ColliderList;

  void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo, int layerIndex) override;
  void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo, int layerIndex) override;
};
BOOST_DESCRIBE_STRUCT(DisableCollider, (), ())
