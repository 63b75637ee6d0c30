#include "battle/ai/WaveOffFSMAction.h"

#include "battle/ai/FSMAIControl.h"
#include "battle/scene/BattleStageControl.h"
#include "battle/scene/WaveControl.h"

void WaveOffFSMAction::StartAction(FSMAIControl& inAI) { inAI.CoroutineManager->StartCoroutine(Process(inAI)); }

CoroutineTask WaveOffFSMAction::Process(FSMAIControl& inAI) {
  BattleStageControl* battle = BattleStageControl::Instance();
  WaveControl* wave = nullptr;
  if (battle) {
    auto& waves = battle->WaveMap();
    if (auto it = waves.find(WaveName); it != waves.end()) wave = it->second.get();
  }
  if (wave) {
    wave->StopWave();
    if (wave->WaveEnable && Services.MainCharacter && Services.CallCmdEnableWave)
      if (NetCharacter* older = Services.MainCharacter()) Services.CallCmdEnableWave(*older, false, WaveName, std::string());
  }
  co_yield WaitForTime(0.1f);
  inAI.EndAction();
}
