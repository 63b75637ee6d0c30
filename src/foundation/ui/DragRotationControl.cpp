/*
 * Rotates a target about its y axis, by drag steps or by itself. Pointer down and each drag event
 * store the position from which the next step is measured, and IsDrag holds back the automatic
 * turn in Update.
 */
#include "foundation/ui/DragRotationControl.h"

#include "engine/core/GameObject.h"
#include "foundation/core/EngineHelper.h"

void DragRotationControl::OnPointerDown(engine::PointerEventData& eventData) {
  LastPosition = {eventData.position.x, eventData.position.y, 0};
  IsDrag = true;
}

void DragRotationControl::OnDrag(engine::PointerEventData& eventData) {
  const float a = EngineHelper::GetVector2Angle({LastPosition.x, LastPosition.y}, eventData.position);
  // A step of (-30, 20) points about 146 degrees and turns by +Speed; straight up is exactly 90
  // and falls to -Speed.
  const float turn = a > 90 || a < -90 ? Speed : -Speed;
  if (engine::Transform* target = Target.get()) target->Rotate({0, turn, 0});
  LastPosition = {eventData.position.x, eventData.position.y, 0};
  // Leaving the area clears the flag, so a drag that carries on outside sets it again.
  IsDrag = true;
}

void DragRotationControl::Update() {
  if (!Auto || IsDrag) return;
  if (engine::Transform* target = Target.get()) target->Rotate({0, AutoSpeed, 0});
}
