#pragma once

#include "battle/ai/FSMAction.h"
#include "foundation/core/HookRegistry.h"

#include <boost/describe.hpp>

#include <functional>
#include <string>

class NetCharacter;

// Stops a wave of the level: its living monsters die and it counts as
// finished. A wave whose object is inactive stays on; the older networking
// path is then told to switch it off.
class WaveOffFSMAction : public FSMAction {
 public:
  // The older engine-networking path; absent, it is not in use.
  struct Hooks {
    // The local player's character on that path, or none.
    std::function<NetCharacter*()> MainCharacter;
    // (that character, on, wave name, reference id)
    std::function<void(NetCharacter&, bool, const std::string&, const std::string&)> CallCmdEnableWave;
  };
  static inline Hooks Services;

  std::string WaveName;

  void StartAction(FSMAIControl& inAI) override;

 private:
  CoroutineTask Process(FSMAIControl& inAI);
};
BOOST_DESCRIBE_STRUCT(WaveOffFSMAction, (FSMAction), (WaveName))
BOOST_DESCRIBE_STRUCT(WaveOffFSMAction::Hooks, (), (MainCharacter, CallCmdEnableWave))
GAME_HOOKS(WaveOffFSMAction, Services);
