#include "battle/scene/CameraTargetControl.h"

#include "battle/characters/CharacterControl.h"
#include "battle/scene/BattleStageControl.h"
#include "battle/scene/GameCameraControl.h"
#include "engine/render/Camera.h"

#include <limits>

::GameCameraControl* CameraTargetControl::Camera() {
  if (!GameCamera)
    if (engine::Camera* main = engine::Camera::main()) GameCamera = main->gameObject()->GetComponent<::GameCameraControl>();
  return GameCamera.get();
}

CharacterControl* CameraTargetControl::GetColserMonster() {
  BattleStageControl* battle = BattleStageControl::Instance();
  CharacterControl* hero = battle ? battle->MainPlayerControl.get() : nullptr;
  if (!hero) return nullptr;
  const engine::Vector3 from = hero->transform()->position();
  CharacterControl* nearest = nullptr;
  float best = std::numeric_limits<float>::max();
  for (const auto& [name, entry] : battle->CharacterMap) {
    CharacterControl* candidate = entry.get();
    if (!candidate || !candidate->CanSelect()) continue;
    const float distance = (candidate->transform()->position() - from).sqrMagnitude();
    if (distance < best) {
      best = distance;
      nearest = candidate;
    }
  }
  return nearest;
}

bool CameraTargetControl::SelectNewTarget() {
  ::GameCameraControl* camera = Camera();
  if (!camera) return false;
  CharacterControl* target = GetColserMonster();
  if (!target) return false;
  camera->set_FocusTarget(target);
  return true;
}

void CameraTargetControl::OnTargetViewClick() {
  if (SelectNewTarget()) return;
  if (::GameCameraControl* camera = Camera()) camera->SetForward();
}

void CameraTargetControl::DirectSetSelect(CharacterControl* inCharacter) {
  if (::GameCameraControl* camera = Camera()) camera->set_FocusTarget(inCharacter);
}
