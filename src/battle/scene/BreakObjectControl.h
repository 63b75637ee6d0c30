#pragma once

#include "battle/characters/CampEnum.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/runtime/Task.h"

#include <boost/describe.hpp>

#include <string_view>

namespace engine {
class Collider;
}

// A breakable object of the level (a crate, a jar, a barrier), keyed by its
// unique name in the level design's map. Missiles of the allowed side that
// enter its trigger volume each take one point of Blood and shake it; at 0
// the break animation plays, the battle statistics hear of it, and 5 s later
// the object is switched off for good. Without a BreakObject it only counts
// hits, shakes, breaks and goes.
//
// The AI reads Blood to tell a standing object from a broken one. Main
// thread only; the shake and the break run as tasks of this component.
class BreakObjectControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "BreakObjectControl";
  // The animator trigger that plays the break.
  static constexpr std::string_view BreakTrigger = "Break";
  // The layers a breakable may sit on: hit by player missiles only, or by
  // enemy missiles too.
  static constexpr int BreakObjectLayer = 21;
  static constexpr int BreakObjectByEnemyMissileLayer = 23;
  // The main player's animation holds this long when its missile breaks in.
  static constexpr float kHitPauseTime = 0.1f;
  static constexpr float kShakeStepTime = 0.015f;
  // From the break to the object going away.
  static constexpr float kDisappearTime = 5;

  // The visible part that breaks.
  engine::Ref<engine::GameObject> BreakObject;
  // Whose missiles count; see OnTriggerEnter.
  CampEnum CanBreakCamp = CampEnum::NONE;
  // Hit points, one per counted hit; below 1 is broken.
  int Blood = 1;
  // The break animator runs from the start (a standing loop, say); else it
  // is off until the break.
  bool HaveStartAnimation = false;
  // The animator of the break; the first one under BreakObject when unset.
  engine::Ref<engine::Animator> BreakAnimator;
  // A counted hit is being taken in, or the object is broken.
  bool IsBreaking = false;
  bool IsHPBar = false;
  float HPBarHeight = 5;

  // Clip events of the break animation (when its animator sits on this
  // object), registered with the battle's component types.
  static void RegisterHandlers();
  // Plays the named sound at the object; nothing for an empty name.
  void OnSound(std::string_view inSoundName);
  // Copies the event's template at the object, while effects are on.
  void OnEffectLink(const engine::AnimationEvent& inEffectLink);

  // One counted hit: the shake, then the break or the animator off again.
  engine::Task ProcessBreaking();

 protected:
  void Start() override;
  void OnTriggerEnter(engine::Collider* other) override;

 private:
  // The hit rule: whether a contact on that layer takes a point.
  bool IsCountedHit(int inLayer, CampEnum inMainPlayerCamp) const;
  // The missile's explosion between the object and the camera, and the
  // main player's hit pause when it was the main player's missile.
  void ProcessMissileHit(engine::GameObject& inMissileObject);
};
BOOST_DESCRIBE_STRUCT(BreakObjectControl, (engine::Behaviour),
                      (BreakObject, CanBreakCamp, Blood, HaveStartAnimation, BreakAnimator, IsHPBar, HPBarHeight))
