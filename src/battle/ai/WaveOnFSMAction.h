#pragma once

#include "battle/ai/FSMAction.h"
#include "foundation/core/HookRegistry.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <functional>
#include <string>

class GNetSkillCharacter;

// Switches a wave of the level on, choosing where its monsters appear; in a
// room battle the switch also goes to the room server.
class WaveOnFSMAction : public FSMAction {
 public:
  enum class BornType : int32_t { BornPoint = 0, NearSelf = 1, NearTarget = 2, RespawnInPlace = 3 };
  BOOST_DESCRIBE_NESTED_ENUM(BornType, BornPoint, NearSelf, NearTarget, RespawnInPlace)

  // The room connection sends the switch; absent, nothing is sent.
  struct Hooks {
    // (the main player's skill-network part, on, wave name, the reference
    // character's network object id or "")
    std::function<void(GNetSkillCharacter&, bool, const std::string&, const std::string&)> CmdEnableWave;
  };
  static inline Hooks Services;

  std::string WaveName;
  BornType BornPosition = BornType::BornPoint;

  void StartAction(FSMAIControl& inAI) override;

 private:
  CoroutineTask Process(FSMAIControl& inAI);
};
BOOST_DESCRIBE_STRUCT(WaveOnFSMAction, (FSMAction), (WaveName, BornPosition))
BOOST_DESCRIBE_STRUCT(WaveOnFSMAction::Hooks, (), (CmdEnableWave))
GAME_HOOKS(WaveOnFSMAction, Services);
