/*
 * Holds the neutral defaults, a check that never holds and no pre-check, and raises the optional
 * global flag when a group fires.
 */
#include "battle/ai/FSMCondition.h"

#include "battle/ai/FSMAIControl.h"
#include "battle/characters/CharacterControl.h"

bool FSMCondition::Check(FSMAIControl& /*inAI*/) { return false; }

void FSMCondition::PreCheck(FSMAIControl& /*inAI*/) {}

void FSMCondition::OnTransfer(FSMAIControl& inAI) {
  if (SetGlobalFlag.empty()) return;
  FSMAIControl::AddGlobalFlag(FlagName(inAI, SetGlobalFlag));
}

// With GlobalFlagWaveUse on, wave "W1" and name "Go" give "W1_Go"; without a character the result
// is "_Go".
std::string FSMCondition::FlagName(FSMAIControl& inAI, const std::string& inName) const {
  if (!GlobalFlagWaveUse) return inName;
  const CharacterControl* character = inAI.OperateCharacter.get();
  return (character ? character->GetWaveName() : std::string()) + "_" + inName;
}
