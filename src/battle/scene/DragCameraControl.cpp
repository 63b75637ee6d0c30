/*
 * Turns a drag into one of two things: a direction for the main player's charge skill, or a turn
 * of the heading the battle camera aims at. The first applies while auto fight has a focus target
 * and the hero lives; any other drag drops the focus and changes TargetQuaternion without moving
 * the camera itself.
 */
#include "battle/scene/DragCameraControl.h"

#include "battle/characters/CharacterControl.h"
#include "battle/hud/UserControl.h"
#include "battle/scene/BattleStageControl.h"
#include "battle/scene/GameCameraControl.h"
#include "engine/core/Transform.h"
#include "hero/model/CharacterData.h"

void DragCameraControl::OnDrag(engine::PointerEventData& eventData) {
  BattleStageControl* battle = BattleStageControl::Instance();
  if (!battle || battle->IsEndGame || !battle->IsGameStart) return;
  ::GameCameraControl* camera = battle->GameCameraControl.get();
  CharacterControl* hero = battle->MainPlayerControl.get();
  if (!camera || !hero) return;

  if (battle->IsAutoPlaying() && camera->FocusTarget() && !hero->IsDead()) {
    // Along the drag as the camera sees it, flat on the ground (the length
    // does not matter to the skill).
    engine::Vector3 direction = camera->transform()->rotation() * engine::Vector3{eventData.delta.x, 0, eventData.delta.y};
    direction.y = 0;
    const std::string& charge = hero->CharacterData ? hero->CharacterData->ChargeSkillID : std::string();
    // A hero without a charge skill still ends here: the drag is used up and does not turn the
    // camera.
    if (battle->UserControl && !charge.empty()) battle->UserControl->UseCharge(charge, direction);
    return;
  }
  camera->set_FocusTarget(nullptr);
  // At 0.2 degrees per pixel, a delta.x of 50 adds a turn of 10 degrees.
  camera->TargetQuaternion =
      camera->TargetQuaternion * engine::Quaternion::AngleAxis(eventData.delta.x * kDegreesPerPixel, engine::Vector3::up());
}
