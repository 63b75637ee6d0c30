/*
 * Picks the battle camera's focus target and remembers who has been picked, so that repeated
 * requests move on to another enemy. SelectNewTarget searches with GetColserMonster, widens the
 * search while nobody has been picked, and turns to SelectDoor when there is neither an enemy nor
 * a focus. DirectSetSelect adds to the same EnemyTagetSet, which grows until ResetCycle cuts it
 * back to the current focus.
 */
#include "battle/scene/CameraTargetControl.h"

#include "battle/characters/CharacterControl.h"
#include "battle/hud/BattleHUDControl.h"
#include "battle/scene/BattleStageControl.h"
#include "battle/scene/GameCameraControl.h"
#include "battle/scene/LevelDesignControl.h"
#include "battle/scene/TransferPointControl.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Time.h"
#include "tables/catalogue/PublicVariableStaticData.h"

#include <algorithm>
#include <limits>

::GameCameraControl* CameraTargetControl::Camera() {
  if (!GameCamera)
    if (engine::Camera* main = engine::Camera::main()) GameCamera = main->gameObject()->GetComponent<::GameCameraControl>();
  return GameCamera.get();
}

bool CameraTargetControl::IsChosen(const CharacterControl* inCharacter) const {
  return std::any_of(EnemyTagetSet.begin(), EnemyTagetSet.end(),
                     [inCharacter](const engine::Ref<CharacterControl>& chosen) { return chosen.get() == inCharacter; });
}

void CameraTargetControl::ResetCycle() {
  EnemyTagetSet.clear();
  // Reads GameCamera directly, so Camera() must have linked it first, as SelectNewTarget does. The
  // focus stays in the set so that the new cycle does not begin with the enemy already aimed at.
  if (CharacterControl* focus = GameCamera ? GameCamera->FocusTarget() : nullptr) EnemyTagetSet.emplace_back(focus);
}

CharacterControl* CameraTargetControl::GetColserMonster(bool bIsInCameraView, bool bDistanceLimit) const {
  BattleStageControl* battle = BattleStageControl::Instance();
  CharacterControl* hero = battle ? battle->MainPlayerControl.get() : nullptr;
  if (!hero) return nullptr;
  const engine::Vector3 from = hero->transform()->position();
  // The design holds the square of the reach.
  const float reach = bDistanceLimit ? PublicVariableStaticData::SelectTargetDistance() : 0.0f;
  CharacterControl* nearest = nullptr;
  float best = std::numeric_limits<float>::max();
  for (const auto& [name, entry] : battle->CharacterMap) {
    CharacterControl* candidate = entry.get();
    if (!candidate || !candidate->CanSelect() || IsChosen(candidate)) continue;
    const float s = (candidate->transform()->position() - from).sqrMagnitude();
    // Both sides are squared: with a design value of 100, an enemy 9 units away gives 81 and
    // passes, while one 11 units away gives 121 and does not.
    if (bDistanceLimit && s > reach) continue;
    if (bIsInCameraView && !candidate->IsInCameraView()) continue;
    if (s < best) {
      best = s;
      nearest = candidate;
    }
  }
  return nearest;
}

bool CameraTargetControl::SelectNewTarget() {
  ::GameCameraControl* camera = Camera();
  if (!camera) return false;
  const float now = engine::Time::time();
  if (now - EnemyTargetResetTime > kCycleSeconds) {
    ResetCycle();
    EnemyTargetResetTime = now;
  }
  CharacterControl* c = GetColserMonster(true, true);
  // Enemies out of view, then those out of reach, are considered here only while the set is empty.
  // Once someone has been picked, the cycle stays with the near and visible ones until the restart
  // below.
  if (!c && EnemyTagetSet.empty()) c = GetColserMonster(false, true);
  if (!c && EnemyTagetSet.empty()) c = GetColserMonster(false, false);
  if (!c) {
    if (EnemyTagetSet.empty() && !camera->FocusTarget()) return SelectDoor();
    // Everyone has had a turn: start again with anyone but the focus.
    ResetCycle();
    // With A and B as the only enemies and B in focus, the set shrinks to B and A is found. If B
    // is alone, nothing is found and the focus stays as it is.
    c = GetColserMonster(false, false);
  }
  if (!c) return false;
  camera->set_FocusTarget(c);
  EnemyTagetSet.emplace_back(c);
  if (c->IsBoss) {
    BattleStageControl* battle = BattleStageControl::Instance();
    if (::BattleHUDControl* hud = battle ? battle->BattleHUDControl.get() : nullptr) hud->set_Boss(c);
  }
  return true;
}

void CameraTargetControl::OnTargetViewClick() {
  if (SelectNewTarget()) return;
  if (::GameCameraControl* camera = Camera()) camera->SetForward();
}

void CameraTargetControl::DirectSetSelect(CharacterControl* inCharacter) {
  ::GameCameraControl* camera = Camera();
  if (!camera) return;
  // Null is passed on to the camera but not recorded, and an enemy already in the set is not added
  // twice.
  if (inCharacter && !IsChosen(inCharacter)) EnemyTagetSet.emplace_back(inCharacter);
  camera->set_FocusTarget(inCharacter);
}

bool CameraTargetControl::SelectDoor() {
  BattleStageControl* battle = BattleStageControl::Instance();
  const ::LevelDesignControl* level = battle ? battle->LevelDesignControl.get() : nullptr;
  ::GameCameraControl* camera = Camera();
  if (!level || !camera) return false;
  for (const engine::Ref<TransferPointControl>& point : level->TransferPointControls) {
    if (!point || !point->gameObject()->activeInHierarchy()) continue;
    camera->FaceTo(point->transform()->position());
    return true;
  }
  return false;
}
