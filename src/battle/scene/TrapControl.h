#pragma once

#include "battle/characters/CampEnum.h"
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/runtime/Task.h"
#include "foundation/effects/EffectControl.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

class CharacterControl;
class FlashControl;

namespace level_rules {
// The whole part (by the rounding given) of a rate of a maximum HP, as the
// traps and pickups take it: a share that fits in 32 bits is the
// single-precision product the game has always used; a larger one is
// computed in double precision. Saturates at the 64-bit ends (the lower at
// -INT64_MAX, so it can be negated); NaN gives 0.
int64_t WholeShareOfMaxHP(int64_t inMaxHP, float inRate, double (*inRound)(double));
}  // namespace level_rules

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

// A trap of the level (a fire vent, blades, a poison pool): it hurts the
// characters of one side that enter or stand in its trigger volume, each at
// most once per DamageFrequency seconds of game time, after DamageDelayTime,
// with a fixed and a max-HP share of damage and a push away from the trap.
// A hit on the main player is reported to the battle statistics by the
// trap's object name.
//
// A standing contact starts a hit on every physics step; the per-character
// cooldown is what keeps that to one hit per period. Main thread only; the
// hits are tasks of this component.
class TrapControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "TrapControl";
  // The rest state of the attack animation on layer 0.
  static constexpr std::string_view NormalState = "Base Layer.Normal";

  // The trap's own side: ENEMY_CAMP hurts only characters on the main
  // player's layer, PLAYER_CAMP only those on other layers, NONE everyone.
  CampEnum Camp = CampEnum::ENEMY_CAMP;
  int32_t DamageValue = 0;
  // Share of the victim's maximum HP added to DamageValue.
  float DamageRate = 0;
  // Least seconds between two hits on one character.
  float DamageFrequency = 1;
  // Per character (by instance id), the game time before which it is not
  // hit again. Entries live as long as the trap.
  std::map<std::uint64_t, float> HitTimeMap;
  // Seconds from the contact to the damage.
  float DamageDelayTime = 0;
  float RepulseForce = 0;
  bool IsShowHitAnimation = false;
  // Played on the victim at each hit.
  engine::Ref<EffectControl> ExplosionEffectPrefab;
  // The trap's own attack animation, started from its rest state.
  engine::Ref<engine::Animator> AttackAnimator;
  std::string AttackTriggerName = "ATK";
  bool IsDamageFlash = false;
  // The trap's flash, taken or added at set-up when IsDamageFlash.
  engine::Ref<::FlashControl> FlashControl;

  // The damage of one hit: DamageValue plus the share of the maximum HP,
  // floored (level_rules::WholeShareOfMaxHP); the sum saturates at the 64-bit
  // ends.
  static int64_t DamageAmount(int32_t inDamageValue, int64_t inMaxHP, float inDamageRate);

  // One contact: the side, character, invincibility and cooldown tests, then
  // after the delay the push, the damage and its show. Ends at once when the
  // contact does not qualify.
  engine::Task ProcessTrap(engine::Collider* inCollider);

 protected:
  void Start() override;
  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerStay(engine::Collider* other) override;

  // The side filter of Camp against the main player's layer.
  bool PassesSideFilter(const engine::GameObject& inObject, const CharacterControl& inMainPlayer) const;
  // The attack animator is in its rest state.
  bool IsAttackAnimatorAtRest() const;
};
BOOST_DESCRIBE_STRUCT(TrapControl, (engine::Behaviour),
                      (Camp, DamageValue, DamageRate, DamageFrequency, DamageDelayTime, RepulseForce,
                       IsShowHitAnimation, ExplosionEffectPrefab, AttackAnimator, AttackTriggerName, IsDamageFlash))
