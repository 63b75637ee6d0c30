/*
 * Derives a UI element's world position and fixed scale from its target, leaving both untouched
 * without one.
 */
#include "foundation/ui/UIFollow3DControl.h"

#include "engine/core/GameObject.h"

void UIFollow3DControl::FollowPlacement() {
  const engine::Transform* target = Follow3D.get();
  if (!target) return;
  transform()->SetPosition(target->position() + engine::Vector3::up() * Height + engine::Vector3::back() * 0.1f);
  transform()->SetLocalScale({10, 10, 1});
}
