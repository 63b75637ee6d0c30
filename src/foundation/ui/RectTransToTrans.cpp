/*
 * Places an object once per Reset at the world point under a UI rectangle; it does not follow
 * later movement of the rectangle or camera.
 */
#include "foundation/ui/RectTransToTrans.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

void RectTransToTrans::Reset() {
  const engine::Camera* camera = engine::Camera::main();
  const engine::RectTransform* rect = RectTrans.get();
  if (!camera || !rect) return;
  engine::Transform* self = transform();
  self->SetLocalPosition(camera->ScreenToWorldPoint(rect->transform()->position()));
  // The turn is taken before Offset is added, so Offset shifts the object without changing its
  // facing.
  self->LookAt(camera->transform()->position());
  self->SetLocalPosition(self->localPosition() + Offset);
}
