/*
 * Makes one decision per frame for the main hero. Update first passes a row of gates (battle
 * running, HUD visible, hero alive, no manual input), then either walks to the transfer point it
 * holds or runs FightStep followed by CheckDoor. The target lives in the battle camera's
 * FocusTarget, which FightStep fills and CheckDoor reads, so that order matters. Attacks go out
 * through the HUD's button sets. The stored on/off choice is a separate preference: writing it
 * does not enable or disable the component.
 */
#include "battle/hud/AutoFightControl.h"

#include "app/GameControl.h"
#include "battle/characters/CharacterAnimatorControl.h"
#include "battle/characters/CharacterControl.h"
#include "battle/characters/CharacterSkillControl.h"
#include "battle/characters/WarriorsStyleControl.h"
#include "battle/hud/BattleHUDControl.h"
#include "battle/hud/UserControl.h"
#include "battle/model/BattleRandom.h"
#include "battle/scene/BattleStageControl.h"
#include "battle/scene/GameCameraControl.h"
#include "battle/scene/LevelDesignControl.h"
#include "battle/scene/TransferPointControl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Time.h"
#include "startup/model/AccountData.h"

#include <algorithm>
#include <cmath>

namespace {

int LayerBit(GameControl::LayerEnum inLayer) { return 1 << static_cast<int>(inLayer); }

// A null component counts as inactive, and so does one whose parent is hidden, because
// activeInHierarchy covers the whole chain.
bool IsActive(const engine::Component* inComponent) {
  return inComponent && inComponent->gameObject()->activeInHierarchy();
}

// Capsule radius times local scale along x: how far the body reaches out.
float BodyReach(CharacterControl* inCharacter) {
  return inCharacter->Radius() * inCharacter->transform()->localScale().x;
}

}  // namespace

// Without a game control or an account the key is the bare suffix, so all such sessions share one
// entry. The account is read again at each call, so a change of account takes effect at once.
std::string AutoFightControl::PrefsKey() {
  const ::AccountData* account = GameControl::IsNotInit_ForBot() ? nullptr : GameControl::Instance()->AccountData();
  std::string key = account ? account->ID() : std::string();
  key += InitAutoFightKey;
  return key;
}

bool AutoFightControl::InitAutoFight() { return engine::PlayerPrefs::GetInt(PrefsKey(), 0) == 1; }

void AutoFightControl::InitAutoFight(bool value) { engine::PlayerPrefs::SetInt(PrefsKey(), value ? 1 : 0); }

int AutoFightControl::EnemyLayerMask() {
  return LayerBit(GameControl::LayerEnum::Enemy) | LayerBit(GameControl::LayerEnum::EnemyBoss) |
         LayerBit(GameControl::LayerEnum::EnemyPlayer);
}

// The ray follows the hero's facing, not the direction to the target, so an enemy off to the side
// is not met.
bool AutoFightControl::RayTest(CharacterControl* inHero, float inLength) const {
  const engine::Vector3 origin = inHero->transform()->position() + engine::Vector3::up() * kRayHeight;
  const engine::Vector3 direction = inHero->transform()->forward();
  if (Services.RayTest) return Services.RayTest(origin, direction, inLength, EnemyLayerMask());
  return engine::Physics::Raycast(origin, direction, inLength, EnemyLayerMask());
}

void AutoFightControl::OnEnable() {
  // A vector left from before would keep the hero walking the old way.
  BattleStageControl* battle = BattleStageControl::Instance();
  if (battle && battle->UserControl) battle->UserControl->NowMoveVector = engine::Vector2{0, 0};
  engine::Log::Info("[AutoFightControl] auto fight on");
}

// Forgetting the target makes the next switch-on trace its target again, even when it is the same
// one.
void AutoFightControl::OnDisable() {
  m_LastTarget = nullptr;
  engine::Log::Info("[AutoFightControl] auto fight off");
}

// Addresses the normal button set even while the king set is showing; without a HUD, set or policy
// it does nothing.
void AutoFightControl::StartMovePolicy() {
  const BattleStageControl* battle = BattleStageControl::Instance();
  BattleHUDControl* hud = battle ? battle->BattleHUDControl.get() : nullptr;
  WarriorsStyleControl* normal = hud ? hud->WarriorsButtonStyle.get() : nullptr;
  if (normal && normal->Policy) normal->Policy->OnAIStartMove();
}

void AutoFightControl::Update() {
  BattleStageControl* battle = BattleStageControl::Instance();
  if (!battle || !battle->IsGameStart || battle->IsEndGame) return;
  BattleHUDControl* hud = battle->BattleHUDControl.get();
  // These early returns make no Move call, so the hero's current movement is left as it is.
  if (!IsActive(hud)) return;
  CharacterControl* hero = battle->MainPlayerControl.get();
  if (!hero || hero->IsDead()) return;

  // The player's own steering wins for this frame.
  if (battle->UserControl && battle->UserControl->NowMoveVector != engine::Vector2{0, 0}) return;
  // A held A attacks by itself; walking would fight it.
  if (hud->WarriorsButtonStyle && hud->WarriorsButtonStyle->IsAPress()) {
    hero->Move(engine::Vector3::zero());
    return;
  }

  // Returning from this branch skips FightStep, so new enemies are ignored until the point closes
  // or is destroyed.
  if (IsActive(TransferPointControl.get())) {
    StartMovePolicy();
    hero->Move(TransferPointControl->transform()->position() - hero->transform()->position());
    return;
  }
  TransferPointControl = nullptr;
  FightStep(hero);
  // Runs after FightStep so that this frame's target is already known. A point found here is
  // walked to from the next frame on.
  CheckDoor();
}

void AutoFightControl::FightStep(CharacterControl* inHero) {
  BattleStageControl* battle = BattleStageControl::Instance();
  ::GameCameraControl* camera = battle->GameCameraControl.get();
  // Never swing at a target that can no longer be chosen (one that just
  // died): the camera lets go of it only after this frame's steps.
  if (camera && camera->FocusTarget() && !camera->FocusTarget()->CanSelect()) camera->set_FocusTarget(nullptr);
  // The picker is asked only when there is no target, so the hero stays on one enemy instead of
  // switching each frame.
  if (camera && !camera->FocusTarget()) camera->CameraTargetControl.OnTargetViewClick();
  CharacterControl* target = camera ? camera->FocusTarget() : nullptr;
  if (!target) {
    StartMovePolicy();
    inHero->Move(engine::Vector3::zero());
    return;
  }
  if (m_LastTarget.get() != target) {
    m_LastTarget = target;
    engine::Log::Infof("[AutoFightControl] target: {}", target->gameObject()->name());
  }

  const engine::Vector3 toTarget = target->transform()->position() - inHero->transform()->position();
  // With radii of 0.5, scales of 2 and 1 and an attack length of 2, the reach is 0.5 + 1 + 2 =
  // 3.5.
  float reach = BodyReach(target) + BodyReach(inHero) + inHero->AIAttackLenght;
  ::CharacterAnimatorControl* animator = inHero->CharacterAnimatorControl();
  // The walking reach differs from the standing one: 3.5 with a move rate of 2 becomes 7.
  if (animator && animator->IsInWalkMoveState()) reach *= inHero->AIAttackMoveRate;

  // Squares are compared to avoid a root: at distance 3.4, 11.56 is within 12.25; at 3.6, 12.96 is
  // not.
  const bool inReach = toTarget.sqrMagnitude() <= reach * reach;
  // Out of reach, another enemy standing in the way is worth hitting rather
  // than walking into.
  if (!inReach && !RayTest(inHero, reach)) {
    StartMovePolicy();
    inHero->Move(toTarget);
    return;
  }

  BattleHUDControl* hud = battle->BattleHUDControl.get();
  if (hud && IsActive(hud->KingWarriorsButtonStyle.get())) {
    KingModeDecision(inHero);
    return;
  }
  WarriorsStyleControl* normal = hud ? hud->WarriorsButtonStyle.get() : nullptr;
  if (normal && normal->Policy) normal->Policy->OnAIAttackUpdate();
}

// The caller must have checked that the HUD and its king set exist, since both are used here
// without a test.
void AutoFightControl::KingModeDecision(CharacterControl* inHero) {
  // Tested before the draw, so a running skill uses up no random number.
  if (inHero->CharacterSkillControl && inHero->CharacterSkillControl->IsSkillUsing()) return;
  inHero->Move(engine::Vector3::zero());
  BattleHUDControl* hud = BattleStageControl::Instance()->BattleHUDControl.get();
  WarriorsStyleControl* king = hud->KingWarriorsButtonStyle.get();
  // 0 to 3, uniform.
  const int choice = std::clamp(static_cast<int>(std::floor(BattleRandom::RandomFloat(0, 4))), 0, 3);
  // The default takes 0 and 1, so A comes up half the time, B and the charge a quarter each.
  switch (choice) {
    case 3:
      hud->OnChargeButtonClick();
      break;
    case 2:
      king->OnBButtonDown();
      break;
    default:
      king->OnAButtonDown();
      break;
  }
}

void AutoFightControl::CheckDoor() {
  const float now = engine::Time::time();
  if (now < LastCheckDoorTime) return;
  BattleStageControl* battle = BattleStageControl::Instance();
  // Returns before the timer moves on, so fighting does not delay the first search after the last
  // target is gone.
  if (battle->GameCameraControl && battle->GameCameraControl->FocusTarget()) return;
  LastCheckDoorTime = now + kCheckDoorInterval;
  TransferPointControl = nullptr;
  if (!battle->LevelDesignControl) return;
  // The first open point in list order is taken, not the nearest.
  for (const engine::Ref<::TransferPointControl>& point : battle->LevelDesignControl->TransferPointControls) {
    if (IsActive(point.get())) {
      TransferPointControl = point;
      return;
    }
  }
}
