/*
 * Implements the conditions and the flag action by which separate runners coordinate. Flags and
 * group cooldowns live in static members of FSMAIControl, so all runners see them, while the
 * random weights add up in the runner's own CheckRandValue.
 */
#include "battle/ai/SharedAIConditions.h"

#include "battle/ai/AIRandom.h"
#include "battle/ai/FSMAIControl.h"
#include "battle/characters/CharacterControl.h"
#include "engine/runtime/Time.h"

bool GlobalFlagCondition::Check(FSMAIControl& inAI) {
  // An empty name is never raised.
  if (CheckFlagName.empty()) return false;
  const bool raised = FSMAIControl::ContainGlobalFlag(FlagName(inAI, CheckFlagName));
  return CheckExist ? raised : !raised;
}

void ClearGlobalFlagAction::StartAction(FSMAIControl& inAI) { inAI.CoroutineManager->StartCoroutine(ProcessClear(inAI)); }

CoroutineTask ClearGlobalFlagAction::ProcessClear(FSMAIControl& inAI) {
  FSMAIControl::RemoveGlobalFlag(GlobalFlagName);
  co_yield WaitForTime(0);
  inAI.EndAction();
}

std::string AttackGroupCondition::GetWaveGroupName(FSMAIControl& inAI) const {
  const CharacterControl* character = inAI.OperateCharacter.get();
  // Without a character the wave part is empty, giving "_Default" for the default group.
  return (character ? character->GetWaveName() : std::string()) + "_" + GroupName;
}

// A group that has not fired yet has no entry and passes. With CDTime 1, firing at 10 stores 11:
// up to 11 it fails, up to 12 it draws, and later it passes.
bool AttackGroupCondition::Check(FSMAIControl& inAI) {
  auto it = FSMAIControl::AttackGroupCDTimeMap.find(GetWaveGroupName(inAI));
  if (it == FSMAIControl::AttackGroupCDTimeMap.end()) return true;
  const float until = it->second;
  const float now = engine::Time::time();
  if (now > until + CDTime) return true;
  if (now > until) return AIRandom::Range(0, 1) > RandomRate;
  return false;
}

void AttackGroupCondition::OnTransfer(FSMAIControl& inAI) {
  FSMCondition::OnTransfer(inAI);
  FSMAIControl::AttackGroupCDTimeMap[GetWaveGroupName(inAI)] = engine::Time::time() + CDTime;
}

void RandomFSMCondition::PreCheck(FSMAIControl& inAI) { inAI.CheckRandValue += RandomRate; }

bool RandomFSMCondition::Check(FSMAIControl& inAI) {
  if (CheckShareRandom) {
    // The conditions use up one shared value in turn: from 0.6 with two weights of 0.5, the first
    // leaves 0.1 and fails, and the second goes below zero and holds.
    inAI.CheckRandValue -= RandomRate;
    return inAI.CheckRandValue <= 0;
  }
  return AIRandom::Range(0, 1) <= RandomRate;
}
