#pragma once

#include "online/model/NetRoleAISetting.h"

#include <boost/describe.hpp>

#include <memory>
#include <vector>

class AIStateContainer;
class CharacterControl;
class FSMAIControl;

// The designers' choice of AI for computer-run heroes (AI players of a
// room, the allied helpers of a stage): instead of the graph its hero model
// carries, such a hero is given a fresh AI runner on the graph of the first
// entry that fits it, statuses first, by FightValue, then by hero id.
//
// One settings asset, "NetAISetting", read on first use and kept for the
// life of the process; without it the settings are empty and everyone keeps
// its own graph. Main thread only.
class NetAISetting {
 public:
  static constexpr const char* AssetName = "NetAISetting";

  // In the designers' order.
  std::vector<GNET::NetRoleAISetting> NetRoleAISettings;

  static NetAISetting& Instance();
  // Forgets the loaded asset (tests, content reloads).
  static void ResetForTests();

  // The graph chosen for the character, or none.
  std::shared_ptr<AIStateContainer> GetAIStateContainer(const CharacterControl& inCharacter) const;
  // Replaces the character's AI runner with a fresh one on the chosen graph
  // (its own when none is chosen), started only when the character is active
  // in the scene. The old runner's state is lost.
  FSMAIControl* SetNewAI(CharacterControl& inCharacter) const;
  // SetNewAI for an AI-run room player only; others are left alone.
  void SetNewAIToAICharacter(CharacterControl& inCharacter) const;
};
BOOST_DESCRIBE_STRUCT(NetAISetting, (), (NetRoleAISettings))
