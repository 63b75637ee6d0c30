/*
 * Opens and closes a door by switching colliders and either an animator flag or the renderers.
 * Start gathers those parts, Change flips IsOpen, and Update applies the flip when it differs from
 * the state last applied.
 */
#include "battle/scene/DoorControl.h"

#include "battle/scene/WaveControl.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"

void DoorControl::Start() {
  DoorColliders.clear();
  DoorRenderers.clear();
  for (engine::Collider* collider : gameObject()->GetComponentsInChildren<engine::Collider>(false))
    DoorColliders.emplace_back(collider);
  for (engine::Renderer* renderer : gameObject()->GetComponentsInChildren<engine::Renderer>(false))
    DoorRenderers.emplace_back(renderer);
  // The opposite, so the authored state is applied in the first frame.
  LastIsOpen = !IsOpen;
}

void DoorControl::Update() {
  if (IsOpen == LastIsOpen) return;
  if (IsOpen)
    ProcessOpen();
  else
    ProcessClose();
  LastIsOpen = IsOpen;
}

// Changes the wish alone; colliders and visuals follow in the next Update. Two flips before that
// cancel out.
void DoorControl::Change(bool IgnoreLimit) {
  if (IgnoreLimit || CheckCondition()) IsOpen = !IsOpen;
}

bool DoorControl::CheckCondition() const { return WaveControl::CheckWaveGate(TriggerWaveList, IsCheckWaveStarted); }

// With an animator the renderers stay enabled and the animation shows the opening. Colliders are
// switched off at once either way.
void DoorControl::ProcessOpen() {
  if (DoorAnimator) {
    DoorAnimator->SetBool(kIsOpenParameter, true);
  } else {
    for (const engine::Ref<engine::Renderer>& renderer : DoorRenderers)
      if (renderer) renderer->set_enabled(false);
  }
  for (const engine::Ref<engine::Collider>& collider : DoorColliders)
    if (collider) collider->set_enabled(false);
}

void DoorControl::ProcessClose() {
  if (DoorAnimator) {
    DoorAnimator->SetBool(kIsOpenParameter, false);
  } else {
    // A part may have been destroyed since Start, hence the check on each.
    for (const engine::Ref<engine::Renderer>& renderer : DoorRenderers)
      if (renderer) renderer->set_enabled(true);
  }
  for (const engine::Ref<engine::Collider>& collider : DoorColliders)
    if (collider) collider->set_enabled(true);
}
