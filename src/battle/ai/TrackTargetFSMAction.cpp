#include "battle/ai/TrackTargetFSMAction.h"

#include "battle/ai/AIRandom.h"
#include "battle/ai/AIUtility.h"
#include "battle/ai/FSMAIControl.h"
#include "battle/characters/CharacterControl.h"
#include "battle/scene/BattleStageControl.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

#include <vector>

void TrackTargetFSMAction::StartAction(FSMAIControl& inAI) {
  inAI.CoroutineManager->StartCoroutine(ProcessTrack(inAI));
}

bool TrackTargetFSMAction::IsHitSomeThinge(FSMAIControl& inAI, engine::Vector3 inDirection) const {
  CharacterControl* character = inAI.OperateCharacter.get();
  if (!character) return false;
  engine::Transform* self = inAI.transform();
  const engine::Vector3 origin = self->position() + engine::Vector3{0, 0.5f, 0};
  // Every walking monster casts each period: one list for all of them, as
  // nothing below casts again while it is read.
  static std::vector<engine::RaycastHit> hits;
  engine::Physics::RaycastAll(origin, inDirection, hits, character->AIAttackLenght);
  for (const engine::RaycastHit& hit : hits) {
    if (!hit.collider) continue;
    engine::GameObject* object = hit.collider->gameObject();
    if (!object || object->transform() == self || object->transform()->parent() == self) continue;
    const int layer = object->layer();
    if (layer == BattleStageControl::MissileLayer || layer == BattleStageControl::EnemyMissileLayer) continue;
    return true;
  }
  return false;
}

CoroutineTask TrackTargetFSMAction::ProcessTrack(FSMAIControl& inAI) {
  if (!inAI.Target()) inAI.set_Target(AIUtility::GetClosestTarget(inAI.OperateCharacter.get()));
  float elapsed = 0;
  const float limit = Distance * Distance;
  while (elapsed <= Timeout && inAI.Target()) {
    CharacterControl* character = inAI.OperateCharacter.get();
    CharacterControl* target = inAI.Target();
    if (!character || !target) break;
    character->SetWalkType(EWalkType::WalkType_None);
    engine::Vector3 direction = target->transform()->position() - character->transform()->position();
    if (!IsTrackInvisible && (target->IsHidden || !target->Visible())) {
      inAI.set_Target(nullptr);
      break;
    }
    if (!character->CanMove()) {
      co_yield nullptr;
      character = inAI.OperateCharacter.get();
      if (!character) break;
    }
    if (direction.sqrMagnitude() < limit && !IsRunaway) {
      character->Move(engine::Vector3::zero());
      if (!IsWaitForTimeout) break;
    } else {
      direction = direction.normalized();
      if (IsRunaway) direction = -direction;
      if (IsHitSomeThinge(inAI, direction)) {
        const engine::Vector3 right = character->transform()->right();
        direction += AIRandom::Index(2) == 0 ? -right : right;
      }
      // Only the first pass turns in place before walking off.
      if (elapsed < 0.1f) {
        co_yield inAI.CoroutineManager->StartCoroutine(MonsterRotation(inAI, direction));
        character = inAI.OperateCharacter.get();
        if (!character) break;
      }
      character->Move(direction);
    }
    elapsed += Period;
    co_yield WaitForTime(Period);
  }
  if (CharacterControl* character = inAI.OperateCharacter.get()) character->Move(engine::Vector3::zero());
  inAI.EndAction();
}
