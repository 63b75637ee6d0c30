#pragma once

#include "engine/anim/StateMachineBehaviour.h"

#include <boost/describe.hpp>

#include <string>
#include <string_view>

// A timer on a state of an animation state machine: once the state has lasted
// longer than WaitTime seconds of game time, every update of the state sets
// the bool parameter BoolName to SetBool, so a transition on that parameter
// can leave the state after a set time. Game time, so slow motion stretches
// the wait and a paused game holds it. Controllers name it "WaitSeconds" on
// their states, with their own settings; each animator gets its own copy.
class WaitSeconds : public engine::StateMachineBehaviour {
 public:
  static constexpr std::string_view kTypeName = "WaitSeconds";

  float WaitTime = 1.0f;
  std::string BoolName;
  bool SetBool = true;
  // Game time when the state was entered.
  float EnterTime = 0.0f;

  void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo, int layerIndex) override;
  void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo, int layerIndex) override;
};
BOOST_DESCRIBE_STRUCT(WaitSeconds, (engine::StateMachineBehaviour), (WaitTime, BoolName, SetBool, EnterTime))
