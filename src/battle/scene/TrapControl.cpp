/*
 * Turns contacts with a trap's volume into delayed, rate-limited hits. Both trigger callbacks
 * start a ProcessTrap task, which filters by side, character, invincibility and the cooldown in
 * HitTimeMap, waits DamageDelayTime and then applies damage and effects. DamageAmount works out
 * the damage through WholeShareOfMaxHP, which keeps large values inside 64 bits. Whatever was
 * looked up before the wait may be gone after it, so victim and battle are fetched again.
 */
#include "battle/scene/TrapControl.h"

#include "battle/characters/CharacterAnimatorControl.h"
#include "battle/characters/CharacterControl.h"
#include "battle/characters/CharacterDamageControl.h"
#include "battle/characters/FlashControl.h"
#include "battle/model/DamageInfo.h"
#include "battle/scene/BattleStageControl.h"
#include "engine/physics/Collider.h"
#include "engine/runtime/Time.h"
#include "hero/model/CharacterData.h"

#include <cmath>
#include <limits>
#include <memory>

int64_t level_rules::WholeShareOfMaxHP(int64_t inMaxHP, float inRate, double (*inRound)(double)) {
  // A share that fits in 32 bits is the single-precision product the game
  // always took; a larger one is taken in double precision, so a large
  // maximum HP neither wraps around nor loses its low digits.
  const float single = static_cast<float>(inMaxHP) * inRate;
  // The limit is 2^31. A NaN product fails the comparison, takes the second branch and is still
  // NaN at the test below.
  const double share = std::fabs(single) < 2147483648.0f ? inRound(static_cast<double>(single))
                                                          : inRound(static_cast<double>(inMaxHP) * inRate);
  constexpr double kLimit = 9223372036854775808.0;  // 2^63
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  if (std::isnan(share)) return 0;
  // INT64_MAX has no exact double, so the test is against 2^63; casting a share at or above it
  // would be undefined.
  if (share >= kLimit) return kMax;
  if (share <= -kLimit) return -kMax;
  return static_cast<int64_t>(share);
}

int64_t TrapControl::DamageAmount(int32_t inDamageValue, int64_t inMaxHP, float inDamageRate) {
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  // Example: a maximum of 1050 at rate 0.25 is 262.5, floored to 262; with a DamageValue of 10 the
  // hit is 272.
  const int64_t share = level_rules::WholeShareOfMaxHP(inMaxHP, inDamageRate, [](double v) { return std::floor(v); });
  int64_t sum = 0;
  // A sum overflows only when both parts have the same sign, so the sign of inDamageValue tells
  // which end was passed.
  if (__builtin_add_overflow(share, static_cast<int64_t>(inDamageValue), &sum)) return inDamageValue > 0 ? kMax : -kMax;
  return sum;
}

void TrapControl::Start() {
  if (!IsDamageFlash) return;
  // An existing flash on the object is reused, and one is added only when there is none.
  FlashControl = GetComponent<::FlashControl>();
  if (!FlashControl) FlashControl = gameObject()->AddComponent<::FlashControl>();
}

void TrapControl::OnTriggerEnter(engine::Collider* other) { StartCoroutine(ProcessTrap(other)); }

void TrapControl::OnTriggerStay(engine::Collider* other) { StartCoroutine(ProcessTrap(other)); }

bool TrapControl::PassesSideFilter(const engine::GameObject& inObject, const CharacterControl& inMainPlayer) const {
  const bool onPlayerLayer = inObject.layer() == inMainPlayer.gameObject()->layer();
  switch (Camp) {
    case CampEnum::PLAYER_CAMP:
      return !onPlayerLayer;
    case CampEnum::ENEMY_CAMP:
      return onPlayerLayer;
    case CampEnum::NONE:
      return true;
  }
  return true;
}

bool TrapControl::IsAttackAnimatorAtRest() const {
  return AttackAnimator && AttackAnimator->GetCurrentAnimatorStateInfo(0).IsName(NormalState);
}

engine::Task TrapControl::ProcessTrap(engine::Collider* inCollider) {
  BattleStageControl* battle = BattleStageControl::Instance();
  if (!inCollider || !battle || !battle->MainPlayerControl) co_return;
  engine::GameObject* object = inCollider->gameObject();
  if (!PassesSideFilter(*object, *battle->MainPlayerControl)) co_return;
  CharacterControl* character = object->GetComponent<CharacterControl>();
  // An invincible character takes no cooldown either, so it is hit as soon
  // as its invincibility ends while it stays inside.
  if (!character || character->IsInvincibility()) co_return;

  const float now = engine::Time::time();
  const auto entry = HitTimeMap.find(character->GetInstanceID());
  if (entry != HitTimeMap.end() && now < entry->second) co_return;
  // Booked before the delay, so contacts during the wait start no second hit. With a
  // DamageFrequency of 1, a contact taken at 10.0 blocks those before 11.0; one at exactly 11.0
  // counts.
  HitTimeMap[character->GetInstanceID()] = now + DamageFrequency;

  // While an attack animation is playing, a hit on another character sets no further trigger.
  if (IsAttackAnimatorAtRest()) AttackAnimator->SetTrigger(AttackTriggerName);

  // The character may be destroyed during the wait, which a raw pointer would not show.
  const engine::Ref<CharacterControl> victimRef(character);
  co_yield engine::WaitForSeconds{DamageDelayTime};
  // Hit even when it has left the volume since; not when it is gone.
  CharacterControl* victim = victimRef.get();
  if (!victim) co_return;

  engine::Vector3 away = victim->transform()->position() - transform()->position();
  // Dropping the height before normalizing keeps the push level and its strength at RepulseForce,
  // even for a victim above the trap.
  away.y = 0;
  auto hit = std::make_shared<DamageInfo>();
  hit->HitForce = away.normalized() * RepulseForce;
  // Without character data the share is 0 and DamageValue alone counts.
  const int64_t maxHP = victim->CharacterData ? victim->CharacterData->Attr.MAX_HP() : 0;
  hit->Damage = DamageAmount(DamageValue, maxHP, DamageRate);
  if (victim->CharacterDamageControl) victim->CharacterDamageControl->DirectDamage(hit, true);

  if (IsShowHitAnimation)
    if (::CharacterAnimatorControl* animation = victim->CharacterAnimatorControl()) animation->OnHit(0, false);
  if (FlashControl) FlashControl->Flash();
  if (ExplosionEffectPrefab)
    EffectControl::ProcessEffectByPrefab(ExplosionEffectPrefab.get(), victim->gameObject(), true);

  battle = BattleStageControl::Instance();
  if (battle && battle->StageMissionControl && victim->IsMainPlayer())
    battle->StageMissionControl->OnTrap(gameObject()->name());
}
