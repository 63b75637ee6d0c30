#pragma once

#include "engine/runtime/Time.h"

#include <string>

// A timer on a state of an animation state machine: once the state has lasted
// longer than WaitTime seconds of game time, every update of the state sets
// the bool parameter BoolName to SetBool, so a transition on that parameter
// can leave the state after a set time. Game time, so slow motion stretches
// the wait and a paused game holds it. The settings come with the animation
// assets; the animator calls OnStateEnter when the state is entered and
// OnStateUpdate on each of its updates, with itself as the target.
class WaitSeconds {
 public:
  float WaitTime = 1.0f;
  std::string BoolName;
  bool SetBool = true;
  // Game time when the state was entered.
  float EnterTime = 0.0f;

  void OnStateEnter() { EnterTime = engine::Time::time(); }

  // Anything with SetBool(name, value), the animator in the game.
  template <typename Target>
  void OnStateUpdate(Target& animator) const {
    if (engine::Time::time() > EnterTime + WaitTime) animator.SetBool(BoolName, SetBool);
  }
};
