/*
 * Runs one endless coroutine that waits Period seconds and then shakes the battle camera, looking
 * battle and camera up afresh on each pass, so a missing one costs just that shake.
 */
#include "battle/scene/TimeFunctionControl.h"

#include "battle/scene/BattleStageControl.h"
#include "battle/scene/GameCameraControl.h"

void TimeFunctionControl::Start() { StartCoroutine(ProcessFunction()); }

engine::Task TimeFunctionControl::ProcessFunction() {
  while (true) {
    co_yield engine::WaitForSeconds{Period};
    BattleStageControl* battle = BattleStageControl::Instance();
    GameCameraControl* camera = battle ? battle->GameCameraControl.get() : nullptr;
    if (camera && CameraShakeSetting.ShakePeriod > 0)
      camera->StartShake(CameraShakeSetting.Vector, CameraShakeSetting.Frequency, CameraShakeSetting.ShakePeriod);
  }
}
