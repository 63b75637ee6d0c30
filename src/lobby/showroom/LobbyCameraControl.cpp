/*
 * Places the showroom camera for a lobby mode and keeps it turning smoothly round the object on
 * show. ChangeMode records the mode and asks for the settings; ApplySettings then fills NowSetting
 * from the mode's base and a possible override, sets the view and scales the target. From then on
 * LateUpdate eases NowQuaternion towards NowSetting's angle and derives position and aim from it.
 * PerFrameUpdate links the two halves: ApplySettings turns it on when there is a target, and
 * LateUpdate turns it off when the target is hidden or gone.
 */
#include "lobby/showroom/LobbyCameraControl.h"

#include "app/GameControl.h"
#include "app/MiscSetting.h"
#include "battle/scene/CameraShowSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Time.h"
#include "lobby/showroom/LobbyControl.h"
#include "lobby/showroom/LobbyDevKeys.h"

#include <cmath>

namespace Game {

namespace {

engine::Quaternion ToQuaternion(engine::Vector4 in) { return {in.x, in.y, in.z, in.w}; }

// The bot check comes first, so Instance() is not asked for while the game is uninitialised.
bool IsGameReady() {
  if (GameControl::IsNotInit_ForBot()) return false;
  const GameControl* game = GameControl::Instance();
  return game && game->GameReady;
}

}  // namespace

// The result points into inSettings and lives no longer than it; ApplySettings clones it for that
// reason. There is no default label, so a compiler can warn when a new mode is left out.
const LobbyCameraSetting* LobbyCameraControl::BaseSetting(const CameraShowSettings& inSettings, ECameraMode inMode) {
  switch (inMode) {
    case ECameraMode::RoleSelect: return &inSettings.RoleSelectSetting;
    case ECameraMode::RoleSelectSkillPreview: return &inSettings.RoleSelectPreviewSkillSetting;
    case ECameraMode::Equip: return &inSettings.EquipSetting;
    case ECameraMode::Skill: return &inSettings.SkillSetting;
    case ECameraMode::Pet: return &inSettings.PetSetting;
    case ECameraMode::Store: return &inSettings.StoreSetting;
    case ECameraMode::StoreSkillPreview: return &inSettings.StorePreviewSkillSetting;
    case ECameraMode::StorePet: return &inSettings.StorePetSetting;
    case ECameraMode::StoreEquip: return &inSettings.StoreEquipSetting;
    case ECameraMode::None:
    case ECameraMode::BattleWin: break;
  }
  return nullptr;
}

engine::Quaternion LobbyCameraControl::Nlerp(engine::Quaternion inFrom, engine::Vector4 inTo, float inFactor) {
  const float t = engine::Mathf::Clamp01(inFactor);
  engine::Quaternion to = ToQuaternion(inTo);
  // q and -q are the same rotation. Without the flip, a goal of (0, 0, 0, -1) seen from the
  // identity would blend through zero instead of staying put.
  if (engine::Quaternion::Dot(inFrom, to) < 0) to = {-to.x, -to.y, -to.z, -to.w};
  const engine::Quaternion blend{inFrom.x + (to.x - inFrom.x) * t, inFrom.y + (to.y - inFrom.y) * t,
                                 inFrom.z + (to.z - inFrom.z) * t, inFrom.w + (to.w - inFrom.w) * t};
  const float length = std::sqrt(blend.x * blend.x + blend.y * blend.y + blend.z * blend.z + blend.w * blend.w);
  const engine::Quaternion result{blend.x / length, blend.y / length, blend.z / length, blend.w / length};
  // A zero length divides 0 by 0 and makes all four components NaN, so testing x is enough.
  if (std::isnan(result.x)) return engine::Quaternion::identity();
  return result;
}

void LobbyCameraControl::Start() {
  if (engine::Camera* camera = gameObject()->GetComponent<engine::Camera>();
      camera && camera->clearFlags != engine::CameraClearFlags::Skybox) {
    camera->clearFlags = engine::CameraClearFlags::Skybox;
    camera->backgroundColor = engine::Color{0, 0, 0, 1};
  }
  ChangeMode(ECameraMode::Equip, std::string(), std::string());
}

void LobbyCameraControl::ChangeMode(ECameraMode inMode, const std::string& inRoleID, const std::string& inPetID) {
  // The camera waits at the origin until the next follow step places it, and stays there if there
  // is no target.
  transform()->SetPosition(engine::Vector3::zero());
  // Set before the load is asked for: ApplySettings reads CameraMode, and it may run within this
  // very call when the asset is already loaded.
  CameraMode = inMode;
  engine::Ref<LobbyCameraControl> self = this;
  CameraShowSettings::LoadSettings([self, inMode, inRoleID, inPetID](const CameraShowSettings& inSettings) {
    if (self) self->ApplySettings(inSettings, inMode, inRoleID, inPetID);
  });
}

void LobbyCameraControl::ApplySettings(const CameraShowSettings& inSettings, ECameraMode inMode,
                                       const std::string& inRoleID, const std::string& inPetID) {
  // The mode in force now: a later ChangeMode may have come in before a
  // first load answered.
  if (const LobbyCameraSetting* base = BaseSetting(inSettings, CameraMode)) NowSetting = base->Clone();
  if (!inRoleID.empty() || !inPetID.empty()) {
    // The first matching entry wins, and it replaces the whole placement instead of merging with
    // it; only a zero angle is filled in from the base.
    for (const LobbyCameraSettingSpecial& special : inSettings.SpecialList) {
      if (special.CameraMode != inMode) continue;
      // An empty id never matches, so a call for a hero alone isn't caught by entries whose PetID
      // is empty.
      const bool forRole = !inRoleID.empty() && special.RoleID == inRoleID;
      const bool forPet = !inPetID.empty() && special.PetID == inPetID;
      if (!forRole && !forPet) continue;
      const engine::Vector4 baseAngle = NowSetting.Quaternion;
      NowSetting = special.Setting.Clone();
      if (NowSetting.IsZeroQuaternion()) NowSetting.Quaternion = baseAngle;
      break;
    }
  }
  // Catches a base that has no angle either: a zero quaternion is no rotation and can't be
  // normalised, so the identity stands in.
  if (NowSetting.IsZeroQuaternion()) NowSetting.Quaternion = {0, 0, 0, 1};
  if (engine::Camera* camera = gameObject()->GetComponent<engine::Camera>())
    camera->fieldOfView = static_cast<float>(NowSetting.FOV);

  LobbyControl* root = LobbyControl::Instance();
  engine::GameObject* target = root ? root->GetNowTarget() : nullptr;
  if (!target) {
    // Following stays off until a later ChangeMode finds a target.
    PerFrameUpdate = false;
    return;
  }
  const float size = NowSetting.CharacterSize;
  target->transform()->SetLocalScale({size, size, size});
  // The object faces its default way, as the view angle comes from the camera going round it.
  target->transform()->SetRotation(engine::Quaternion::identity());
  PerFrameUpdate = true;
}

void LobbyCameraControl::Update() {
  if constexpr (!kShowroomDevKeys) return;
  // Scaled by the frame time, so the turn is in degrees per second: a speed of 90 and a frame of
  // 0.02 s give 1.8 degrees. Only the goal angle moves here; LateUpdate eases towards it.
  const float degrees = MiscSetting::Instance().RollOperatorSpeed * engine::Time::deltaTime();
  float turn = 0;
  if (engine::Input::GetKey(engine::KeyCode::RightArrow))
    turn = -degrees;
  else if (engine::Input::GetKey(engine::KeyCode::LeftArrow))
    turn = degrees;
  if (turn == 0) return;
  const engine::Quaternion q = ToQuaternion(NowSetting.Quaternion) *
                               engine::Quaternion::AngleAxis(turn, engine::Vector3::up());
  NowSetting.Quaternion = {q.x, q.y, q.z, q.w};
}

void LobbyCameraControl::LateUpdate() {
  if (!PerFrameUpdate || !IsGameReady()) return;
  LobbyControl* root = LobbyControl::Instance();
  engine::GameObject* target = root ? root->GetNowTarget() : nullptr;
  if (!target) {
    PerFrameUpdate = false;
    return;
  }
  PerFrameUpdate = target->activeInHierarchy();
  // Covers a share of the remaining angle each frame: at speed 4, a frame of 0.02 s closes 0.08 of
  // the gap, and one of 0.25 s or longer closes all of it.
  NowQuaternion = Nlerp(NowQuaternion, NowSetting.Quaternion,
                        engine::Time::deltaTime() * MiscSetting::Instance().CameraRotationSpeed);
  const engine::Vector3 targetPosition = target->transform()->position();
  // Steps back from the target along the view direction, then up. With the target at the origin,
  // no rotation, Length 10 and Height 2, the camera stands at (0, 2, -10).
  const engine::Vector3 position =
      targetPosition - (NowQuaternion * engine::Vector3::forward()) * NowSetting.Length +
      engine::Vector3{0, NowSetting.Height, 0};
  transform()->SetPosition(position);
  // FixOffset shifts the point looked at and not the camera's place, so the object can sit off the
  // centre of the picture.
  transform()->SetRotation(
      engine::Quaternion::LookRotation(targetPosition + NowSetting.FixOffset() - position, engine::Vector3::up()));
}

}  // namespace Game
