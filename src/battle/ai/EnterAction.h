#pragma once

#include "battle/ai/FSMAction.h"
#include "foundation/core/HookRegistry.h"

#include <boost/describe.hpp>

#include <functional>

class GNetSkillCharacter;

// Plays the acting character's entrance motion, tells the room of it in an
// online battle, and waits Time seconds (wall clock).
class EnterAction : public FSMAction {
 public:
  // The room connection sends the entrance command; absent, nothing is sent.
  struct Hooks {
    std::function<void(GNetSkillCharacter&)> CmdEnterMotion;
  };
  static inline Hooks Services;

  float Time = 1;

  void StartAction(FSMAIControl& inAI) override;

 private:
  CoroutineTask Process(FSMAIControl& inAI);
};
BOOST_DESCRIBE_STRUCT(EnterAction, (FSMAction), (Time))
BOOST_DESCRIBE_STRUCT(EnterAction::Hooks, (), (CmdEnterMotion))
GAME_HOOKS(EnterAction, Services);
