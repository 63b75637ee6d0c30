/*
 * Turns drags into an aimed rotation and, late in each frame, eases the camera towards it, places
 * it behind the target and lets the battle camera shake it. Without a target or a running battle
 * the camera stays where it is.
 */
#include "online/aipvp/AIPVPCamera.h"

#include "app/MiscSetting.h"
#include "battle/scene/BattleStageControl.h"
#include "battle/scene/GameCameraControl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/runtime/Time.h"

#include <algorithm>

namespace AIPVP {

void AIPVPCamera::AddDrag(engine::Vector2 inDelta) {
  Rotation = Rotation + engine::Vector3{-inDelta.y, inDelta.x, 0};
  // Only the pitch is limited; the yaw adds up freely and is never wrapped, so easing follows a
  // full turn all the way round.
  Rotation.x = std::clamp(Rotation.x, MinPitch, MaxPitch);
}

void AIPVPCamera::LateUpdate() {
  BattleStageControl* battle = BattleStageControl::Instance();
  if (!Target || !battle) return;
  // A frame of 0.02 s closes 6% of the gap. The cap makes frames longer than a third of a second
  // land on the aim instead of swinging past it.
  const float factor = std::min(engine::Time::deltaTime() * 3.0f, 1.0f);
  NowRotation = NowRotation + (Rotation - NowRotation) * factor;
  const MiscCameraSetup& setting = MiscSetting::Instance().AIPVPCameraSetting;
  const engine::Vector3 target = Target->position();
  engine::Vector3 position = target - engine::Quaternion::Euler(NowRotation) * engine::Vector3::forward() * setting.Length;
  position.y += setting.Height + NowHeight;
  engine::Transform* self = transform();
  self->SetPosition(position);
  self->LookAt(target + engine::Vector3{0, setting.TargetOffset, 0});
  // Comes last, because the position and look direction set above would overwrite an earlier
  // shake.
  if (GameCameraControl* camera = battle->GameCameraControl.get()) camera->PrcoessShake();
}

}  // namespace AIPVP
