#include "battle/scene/GameCameraControl.h"

#include "battle/characters/CharacterControl.h"
#include "battle/scene/BattleStageControl.h"

CharacterControl* GameCameraControl::FocusTarget() const { return m_FocusTarget.get(); }

void GameCameraControl::set_FocusTarget(CharacterControl* inTarget) {
  m_FocusTarget = inTarget;
  if (onFocusChange) onFocusChange(inTarget);
}

CharacterControl* GameCameraControl::GetNowSelect() {
  BattleStageControl* battle = BattleStageControl::Instance();
  if (!battle || !battle->GameCameraControl) return nullptr;
  return battle->GameCameraControl->FocusTarget();
}

void GameCameraControl::SetKeyCameraControl(float inTime, const ::CameraSetting& inSetting) {
  KeySettings.push_back({inTime, inSetting});
  IsKeySettingCleared = false;
}

void GameCameraControl::SetKeyCameraControl(float inTime, float inLength, float inHeight, float inTargetOffset) {
  SetKeyCameraControl(inTime, ::CameraSetting{inLength, inHeight, inTargetOffset});
}

void GameCameraControl::ClearKeyCameraControl() { IsKeySettingCleared = true; }

void GameCameraControl::StartShake(engine::Vector3 inShakeVector, float inShakeFrequency, float inShakePeriod) {
  Shakes.push_back({inShakeVector, inShakeFrequency, inShakePeriod});
}
