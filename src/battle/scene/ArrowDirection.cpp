/*
 * Chooses the object a guide arrow points at and keeps the arrow turned towards it.
 * FindNextArrowDirection picks the target and shows or hides the arrow; Update turns it and hides
 * it once the target is gone. Update never shows it again, so a new search has to be asked for, as
 * RefreshMainPlayerArrow does for the main player's arrow.
 */
#include "battle/scene/ArrowDirection.h"

#include "battle/characters/CharacterControl.h"
#include "battle/scene/BattleStageControl.h"
#include "battle/scene/GameCameraControl.h"
#include "battle/scene/LevelDesignControl.h"
#include "battle/scene/TransferPointControl.h"
#include "battle/scene/TriggerEventControl.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

void ArrowDirection::FindNextArrowDirection() {
  BattleStageControl* battle = BattleStageControl::Instance();
  // Leaving here keeps the earlier target and visibility as they were.
  if (!battle || !battle->GameCameraControl) return;
  TargetObject = nullptr;
  for (const auto& [name, trigger] : battle->TriggerEventControlMap()) {
    // The first match in the map's order wins, not the nearest one.
    if (trigger && trigger->isActiveAndEnabled() && trigger->DirectionFlag) {
      TargetObject = trigger->DirectionFlag;
      break;
    }
  }
  // A transfer point that is open wins over any trigger.
  if (const LevelDesignControl* level = battle->LevelDesignControl.get()) {
    for (const engine::Ref<TransferPointControl>& point : level->TransferPointControls) {
      if (point && point->gameObject()->activeInHierarchy()) {
        TargetObject = point->gameObject();
        break;
      }
    }
  }
  gameObject()->SetActive(static_cast<bool>(TargetObject));
}

void ArrowDirection::RefreshMainPlayerArrow() {
  BattleStageControl* battle = BattleStageControl::Instance();
  CharacterControl* main = battle ? battle->MainPlayerControl.get() : nullptr;
  if (main && main->ArrowDirection) main->ArrowDirection->FindNextArrowDirection();
}

void ArrowDirection::Update() {
  // The target may be destroyed or switched off after it was chosen.
  if (!TargetObject || !TargetObject->activeInHierarchy()) {
    gameObject()->SetActive(false);
    return;
  }
  // Flat on the ground: heights are dropped so a target above or below the
  // player never tilts the arrow.
  engine::Vector3 from = transform()->position();
  engine::Vector3 to = TargetObject->transform()->position();
  from.y = 0;
  to.y = 0;
  const engine::Vector3 direction = to - from;
  // Closer than about 0.0001 units there is no usable direction, so the arrow keeps its last
  // rotation.
  if (direction.sqrMagnitude() < 1e-8f) return;
  transform()->SetRotation(engine::Quaternion::LookRotation(direction.normalized()));
}
