/*
 * Gathers the named bones at start, then each late update writes them a scale that shrinks toward
 * zero.
 */
#include "battle/characters/DamageControl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/runtime/Time.h"

#include <algorithm>

void DamageControl::Start() {
  Bones.clear();
  for (engine::Transform* t : gameObject()->GetComponentsInChildren<engine::Transform>(false))
    if (std::find(BoneNames.begin(), BoneNames.end(), t->gameObject()->name()) != BoneNames.end())
      Bones.emplace_back(t);
}

void DamageControl::LateUpdate() {
  const float step = engine::Time::deltaTime() * Speed;
  for (const auto& bone : Bones) {
    engine::Transform* t = bone.get();
    if (!t) continue;
    // With one bone at 1.5, Speed 0.5 and a 0.02 s frame, step is 0.01 and the scale becomes
    // 1.485.
    const engine::Vector3 scale = engine::Vector3::Lerp(engine::Vector3::one() * ScalValue, engine::Vector3::zero(), step);
    t->SetLocalScale(scale);
    ScalValue = scale.x < kVanishScale ? 0.0f : scale.x;
  }
}
