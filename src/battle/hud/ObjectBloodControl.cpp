#include "battle/hud/ObjectBloodControl.h"

#include "battle/scene/BreakObjectControl.h"
#include "engine/core/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "foundation/core/MathHelper.h"

void ObjectBloodControl::Start() {
  if (::BreakObjectControl* breakable = BreakObjectControl.get()) {
    Follow3D = breakable->transform();
    MaxHP = static_cast<int>(breakable->Blood);
  }
}

void ObjectBloodControl::LateUpdate() {
  const ::BreakObjectControl* breakable = BreakObjectControl.get();
  // A breakable gone or broken (one that starts at 0 among them) takes its
  // bar along; its share is never worked out of a zero maximum.
  if (!breakable || breakable->Blood < 1) {
    engine::Destroy(gameObject());
    return;
  }
  if (engine::Slider* slider = HPSlider.get())
    slider->SetValue(breakable->Blood / MathHelper::NotZero(static_cast<float>(MaxHP)));
  FollowPlacement();
}
