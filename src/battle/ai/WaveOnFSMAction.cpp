#include "battle/ai/WaveOnFSMAction.h"

#include "battle/ai/AIUtility.h"
#include "battle/ai/FSMAIControl.h"
#include "battle/characters/CharacterControl.h"
#include "battle/scene/BattleStageControl.h"
#include "battle/scene/WaveControl.h"

namespace {

// The network object id of the character on the object, or "" when it has
// no room-network part.
std::string NetObjectIDOf(engine::GameObject* inObject) {
  CharacterControl* character = inObject ? inObject->GetComponent<CharacterControl>() : nullptr;
  return character && character->GNetCharacter ? character->GNetCharacter->NetObjectID() : std::string();
}

}  // namespace

void WaveOnFSMAction::StartAction(FSMAIControl& inAI) { inAI.CoroutineManager->StartCoroutine(Process(inAI)); }

CoroutineTask WaveOnFSMAction::Process(FSMAIControl& inAI) {
  CharacterControl* self = inAI.OperateCharacter.get();
  if (!self || self->IsDead()) {
    inAI.EndAction();
    co_return;
  }
  BattleStageControl* battle = BattleStageControl::Instance();
  WaveControl* wave = nullptr;
  if (battle) {
    auto& waves = battle->WaveMap();
    if (auto it = waves.find(WaveName); it != waves.end()) wave = it->second.get();
  }
  if (wave) {
    wave->InSituBorn = false;
    switch (BornPosition) {
      case BornType::NearTarget: {
        if (!inAI.Target()) inAI.set_Target(AIUtility::GetClosestTarget(self));
        if (!inAI.Target()) inAI.set_Target(self);
        CharacterControl* target = inAI.Target();
        wave->BornPositionReference = target ? target->gameObject() : nullptr;
        break;
      }
      case BornType::NearSelf:
        wave->BornPositionReference = self->gameObject();
        break;
      case BornType::RespawnInPlace:
        wave->InSituBorn = true;
        break;
      default:
        wave->BornPositionReference = nullptr;
        break;
    }
    wave->IsDestoryWave = false;
    // A running wave keeps running with the new placement.
    if (!wave->WaveEnable) wave->StartWave();

    CharacterControl* player = battle->MainPlayerControl.get();
    ::GNetCharacter* net = player ? player->GNetCharacter.get() : nullptr;
    if (net && net->NetSkillCharacter && Services.CmdEnableWave)
      Services.CmdEnableWave(*net->NetSkillCharacter, true, WaveName, NetObjectIDOf(wave->BornPositionReference.get()));
  }
  co_yield WaitForTime(0.1f);
  inAI.EndAction();
}
