#pragma once

#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/Object.h"

#include <boost/describe.hpp>

#include <string>
#include <string_view>

class CharacterControl;

// A behaviour of a state of a scenery animation controller: 1.5 s of game
// time after the named monster was first seen dead, it sets a bool of that
// controller, so the scenery reacts to the kill. The monster is looked up
// once, when the state is entered; a name not registered by then is never
// watched.
//
// Each animator has its own copy; what it saw stays for the copy's life, so
// entering the state again does not start the wait over.
class WaitMonsterDead : public engine::StateMachineBehaviour {
 public:
  static constexpr std::string_view kTypeName = "WaitMonsterDead";
  static constexpr float kWaitSeconds = 1.5f;

  // Authored.
  std::string MonsterName;
  std::string BoolName;
  bool SetBool = true;

  // Run time.
  engine::Ref<CharacterControl> TargetMonster;
  // Game time at which the monster was first seen dead.
  float EnterTime = 0;

  void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo, int layerIndex) override;
  void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo, int layerIndex) override;

 private:
  // EnterTime holds a sighting; a death first seen at game time 0 counts too.
  bool m_SawDead = false;
};
BOOST_DESCRIBE_STRUCT(WaitMonsterDead, (), (MonsterName, BoolName, SetBool))
