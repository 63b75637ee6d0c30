/*
 * Compares real time with the last turn and subtracts a fixed angle from z when the interval has
 * passed.
 */
#include "foundation/ui/ImgAutoRotationControl.h"

#include "engine/core/GameObject.h"
#include "engine/runtime/Time.h"

void ImgAutoRotationControl::Start() { LastUpdateTime = engine::Time::realtimeSinceStartup(); }

void ImgAutoRotationControl::Update() {
  const float now = engine::Time::realtimeSinceStartup();
  if (now <= LastUpdateTime + RotationTime) return;
  if (engine::Image* image = ConnectionImg.get()) {
    engine::Transform* t = image->transform();
    t->SetLocalRotation(engine::Quaternion::Euler(t->localEulerAngles() + engine::Vector3{0, 0, -RotationAngle}));
  }
  // Set to now, not to the due time, so missed turns are not made up after a long frame.
  LastUpdateTime = now;
}
