/*
 * Plays a cut-scene by lending the battle camera to an animated mount and giving it back. Start
 * finds the battle camera and switches off its following, the player's input and the helpers' AI;
 * LateUpdate then moves the camera with the mount until the animator is near its end, and Cancel
 * restores control and destroys the object. The flag m_Running links the three: it is set once the
 * camera is found and cleared first in Cancel. Clip events come in through the registered
 * handlers.
 */
#include "battle/scene/CameraAnimatorControl.h"

#include "battle/characters/CharacterControl.h"
#include "battle/hud/BattleHUDControl.h"
#include "battle/hud/UserControl.h"
#include "battle/scene/BattleStageControl.h"
#include "battle/scene/GameCameraControl.h"
#include "battle/scene/HelpersControl.h"
#include "battle/scene/LevelDesignControl.h"
#include "battle/scene/TriggerEventControl.h"
#include "engine/anim/AnimationEventHandlers.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "foundation/ui/BlockUI.h"
#include "hero/model/CharacterData.h"
#include "hero/model/CharacterStaticData.h"

#include <algorithm>
#include <cmath>

namespace {

// Normalised linear interpolation: the short way round, then unit length.
engine::Quaternion Nlerp(engine::Quaternion from, engine::Quaternion to, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  // A quaternion and its negative are the same rotation, so a negative dot product flips the
  // target. From (0, 0, 0, 1) to (0, 0, 0, -1) this blends toward an equal value instead of
  // passing through zero length at t = 0.5.
  const float sign = engine::Quaternion::Dot(from, to) < 0 ? -1.0f : 1.0f;
  engine::Quaternion q{from.x + (sign * to.x - from.x) * t, from.y + (sign * to.y - from.y) * t,
                       from.z + (sign * to.z - from.z) * t, from.w + (sign * to.w - from.w) * t};
  const float length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
  // Avoids dividing by zero; two unit inputs do not get here, as after the flip their blend is at
  // least about 0.7 long.
  if (length <= 0) return to;
  return {q.x / length, q.y / length, q.z / length, q.w / length};
}

::BattleHUDControl* Hud() {
  BattleStageControl* battle = BattleStageControl::Instance();
  return battle ? battle->BattleHUDControl.get() : nullptr;
}

::HelpersControl* Helpers() {
  BattleStageControl* battle = BattleStageControl::Instance();
  return battle ? battle->HelpersControl.get() : nullptr;
}

void SetInputEnabled(bool inEnabled) {
  BattleStageControl* battle = BattleStageControl::Instance();
  if (battle && battle->UserControl) battle->UserControl->set_enabled(inEnabled);
}

}  // namespace

void CameraAnimatorControl::RegisterHandlers() {
  using engine::AnimationEventHandlers;
  AnimationEventHandlers::Register<CameraAnimatorControl>("AllSetTrigger", &CameraAnimatorControl::AllSetTrigger);
  AnimationEventHandlers::Register<CameraAnimatorControl>("OnTrigger", &CameraAnimatorControl::OnTrigger);
  AnimationEventHandlers::Register<CameraAnimatorControl>("OnShowBossName", &CameraAnimatorControl::OnShowBossName);
}

void CameraAnimatorControl::Start() {
  if (!Animator) Animator = GetComponentInChildren<engine::Animator>();
  engine::Camera* main = engine::Camera::main();
  _Camera = main ? main->gameObject()->GetComponent<::GameCameraControl>() : nullptr;
  if (!_Camera) {
    engine::Log::Warning("[CameraAnimatorControl] " + gameObject()->name() +
                         ": no battle camera; the sequence is dropped");
    // Leaves before anything is switched off, so there is nothing to hand back, and m_Running
    // stays false in case LateUpdate still runs before the object is gone.
    engine::Destroy(gameObject());
    return;
  }
  m_Running = true;
  _Camera->set_enabled(false);
  SetInputEnabled(false);

  if (IsHideControl) {
    if (::BattleHUDControl* hud = Hud()) {
      hud->CameraAnimatorControl = this;
      if (hud->CameraTrackPanel) hud->CameraTrackPanel->SetActive(true);
      hud->set_Visiable(false);
    }
    BattleStageControl* battle = BattleStageControl::Instance();
    // With input off, no new command would stop a hero already walking, so a zero move is sent.
    if (battle && battle->MainPlayerControl) battle->MainPlayerControl->Move(engine::Vector3::zero());
  }
  if (IsFadOut) BlockUI::Fadeout(1.0f, nullptr);
  if (::HelpersControl* helpers = Helpers()) helpers->StopAllAI();
}

void CameraAnimatorControl::LateUpdate() {
  if (!m_Running) return;
  if (CameraTransform && _Camera) {
    engine::Transform* camera = _Camera->transform();
    const engine::Vector3 target = CameraTransform->position();
    const engine::Quaternion rotation = CameraTransform->rotation();
    if (IsSmooth) {
      // The share of the way covered this frame: 0.2 for a 0.02 s frame at speed 10. The cap at 1
      // keeps a slow frame, here 0.1 s or longer, from overshooting the mount.
      const float t = std::min(1.0f, engine::Time::deltaTime() * SmoothSpeed);
      camera->SetPosition(engine::Vector3::Lerp(camera->position(), target, t));
      camera->SetRotation(Nlerp(camera->rotation(), rotation, t));
    } else {
      camera->SetPosition(target);
      camera->SetRotation(rotation);
    }
  }
  // Checked after the camera has been placed, so the final frame still follows the mount. Without
  // an Animator the sequence waits for Cancel from outside.
  if (!IsUnlimite && Animator && Animator->GetCurrentAnimatorStateInfo(0).normalizedTime > kEndNormalizedTime) Cancel();
}

void CameraAnimatorControl::Cancel() {
  // The skip button and the sequence's own end may both come in one frame;
  // handing control back twice would restart the helpers' AI twice.
  if (!m_Running) return;
  m_Running = false;
  if (_Camera) _Camera->set_enabled(true);
  SetInputEnabled(true);
  if (IsHideControl) {
    if (::BattleHUDControl* hud = Hud()) {
      hud->set_Visiable(true);
      if (hud->CameraTrackPanel) hud->CameraTrackPanel->SetActive(false);
      // Cleared if it still names this sequence, so that one registered since keeps its entry.
      if (hud->CameraAnimatorControl.get() == this) hud->CameraAnimatorControl = nullptr;
    }
  }
  if (::HelpersControl* helpers = Helpers()) helpers->RestartAllAI();
  engine::Destroy(gameObject());
}

void CameraAnimatorControl::AllSetTrigger(std::string_view inTrigger) {
  for (engine::Animator* animator : gameObject()->GetComponentsInChildren<engine::Animator>(false))
    animator->SetTrigger(inTrigger);
}

void CameraAnimatorControl::OnTrigger(std::string_view inTriggerName) {
  BattleStageControl* battle = BattleStageControl::Instance();
  if (!battle || !battle->LevelDesignControl) return;
  auto& triggers = battle->LevelDesignControl->TriggerEventControlMap;
  auto it = triggers.find(inTriggerName);
  // An unknown name or an unset trigger reference is passed over silently.
  if (it != triggers.end() && it->second) it->second->TriggerActive();
}

void CameraAnimatorControl::OnShowBossName() {
  BattleStageControl* battle = BattleStageControl::Instance();
  const CharacterControl* boss =
      battle && battle->LevelDesignControl ? battle->LevelDesignControl->Boss.get() : nullptr;
  if (!boss || !boss->CharacterData) return;
  const ::CharacterStaticData* row = boss->CharacterData->CharacterStaticData();
  if (!row) return;
  // An empty std::function throws when called, so an unset hook is skipped.
  if (Services.ShowBossName) Services.ShowBossName(row->CHAR_NAME());
}
