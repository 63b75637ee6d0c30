/*
 * Eases a heading toward the main player's rotation in each late update and places the camera from
 * the eased heading, so a turn of the player swings the camera round gradually while a change of
 * position is followed at once.
 */
#include "battle/scene/FollowCameraControl.h"

#include "battle/characters/CharacterControl.h"
#include "battle/scene/BattleStageControl.h"
#include "engine/core/Transform.h"
#include "engine/runtime/Time.h"

void FollowCameraControl::LateUpdate() {
  const BattleStageControl* battle = BattleStageControl::Instance();
  const CharacterControl* hero = battle ? battle->MainPlayerControl.get() : nullptr;
  if (!hero) return;
  TargetQuaternion = hero->transform()->rotation();
  NowQuaternion = engine::Quaternion::Slerp(NowQuaternion, TargetQuaternion, engine::Time::deltaTime() * RSpeed);
  const engine::Vector3 pivot = hero->transform()->position() + engine::Vector3{0, TargetOffset, 0};
  // With the defaults and a player at the origin facing +z, the pivot is {0, 2, 0}, the camera
  // stands at {0, 5, -15} and looks at {0, 4, 0}.
  const engine::Vector3 position =
      pivot - (NowQuaternion * engine::Vector3::forward()) * Length + engine::Vector3{0, Height, 0};
  transform()->SetPosition(position);
  // The look point is a second TargetOffset above the pivot.
  const engine::Vector3 look = pivot + engine::Vector3{0, TargetOffset, 0} - position;
  // A camera standing on its look point has no direction to face, so it keeps its rotation.
  if (look.sqrMagnitude() > 1e-8f) transform()->SetRotation(engine::Quaternion::LookRotation(look));
}
