#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/runtime/Task.h"
#include "foundation/effects/EffectControl.h"
#include "foundation/effects/ICharacterControl.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <exception>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CharacterControl;
class CharacterControlProxy;
class DamageInfo;
class MissileControl;
class StatusData;

// The component of every combatant that takes hits. CharacterControl::Init
// adds it when the template has none and calls Init. A missile hit, a status
// tick or a pet's attack becomes a DamageInfo here (the damage formula, the
// trigger's statuses, the passive bonus skills of both sides), and one
// frame-stepped task applies it: health through shields, life steal,
// statuses, statistics, kills, knockback and the hit reaction.
//
// Every hit chain runs inside an error guard: a failure is logged with its
// stack trace and the hit is dropped. Knockback, the pause shake, the hit
// effects and the battle statistics are the shells below until their own
// work fills them.
//
// Main thread only.
class CharacterDamageControl : public engine::Behaviour, public ICharacterDamageControl {
 public:
  static constexpr std::string_view kTypeName = "CharacterDamageControl";

  CharacterDamageControl() = default;
  // A copy starts with empty caches and no owner.
  CharacterDamageControl(const CharacterDamageControl& other)
      : Behaviour(other), IsHitEffectOnMissle(other.IsHitEffectOnMissle) {}

  // The game time at which the current hit pause ends.
  float PauseAnimationOverTime = 0;
  engine::Ref<::CharacterControl> CharacterControl;
  // Set in the template: hit effects appear at the missile.
  bool IsHitEffectOnMissle = false;
  std::vector<engine::Ref<EffectControl>> CacheHitEffects;
  std::map<std::string, engine::Ref<EffectControl>> CacheCollectSkillEffectMap;
  // Every attacker whose hit was applied since Init, each once.
  std::vector<engine::Ref<::CharacterControl>> JoinKillCharacters;
  // The game time at which the body-shake window of the last hit ends.
  float HitShakeTime = 0;

  // Forgets the attackers, stops the component's tasks and finds the owner.
  virtual void Init();

  // The game time has not passed the end of the hit pause.
  bool IsPauseAnimation() const;
  // The pause-shake offset while a struck body shakes, else the fall vector
  // unchanged.
  engine::Vector3 GetShakeValue(engine::Vector3 inFallVector) const;
  // The running knockbacks summed, plus GetShakeValue of the fall vector.
  engine::Vector3 GetAllHitForce(engine::Vector3 inFallVector) const;

  // The hit chain of a missile on this combatant; the record, or none when
  // the hit was dropped.
  std::shared_ptr<DamageInfo> OnMissileHit(MissileControl* inMissile, CharacterControlProxy* inProxy);
  std::shared_ptr<DamageInfo> CalculateMissileDamage(MissileControl* inMissile, CharacterControlProxy* inProxy);
  void CalculateMissileStatus(DamageInfo& ioDamageInfo);
  void ProcessBonusSkill_MissileHit(DamageInfo& ioDamageInfo);
  // One tick of a status on this combatant.
  void OnStatusHit(std::shared_ptr<StatusData> inStatusData);
  void ProcessBonusSkill_HpCondition(const StatusData& inStatusData, DamageInfo& ioDamageInfo);
  void OnPetHit(::CharacterControl* inAttacker, int32_t inDamage);
  void ProcessDamage(std::shared_ptr<DamageInfo> inDamageInfo, bool IsShowText);
  void DirectDamage(std::shared_ptr<DamageInfo> inDamageInfo, bool IsShowText);
  // Applies the record; waits only while a missing missile template loads.
  engine::Task CoProcessDamage(std::shared_ptr<DamageInfo> inDamageInfo, bool IsShowText);
  void ProcessHitStatus(DamageInfo& ioDamageInfo);
  void ProcessBonusSkillOnHitForce(DamageInfo& ioDamageInfo);
  bool CheckInterrupt(float inInterrupt, float inWeight, bool& outIsIdle);
  void ProcessStageMission(const DamageInfo& inDamageInfo);
  void ProcessReward(::CharacterControl* inAttacker);
  void OnDead(::CharacterControl* inAttacker);
  // Kills the owner and every combatant under it.
  void OnDeadAfterDamage();
  bool IsShowHitValue(const ::CharacterControl* inAttacker) const { return inAttacker != nullptr; }
  float FightValueDamageRate(const ::CharacterControl* /*inAttacker*/) const { return 1; }

  // Counts the hit in the battle statistics of target and attacker.
  virtual void ProcessBattleCalculate(DamageInfo& ioDamageInfo);
  // Knockback, hit effects, flashes, shakes and damage numbers: shells until
  // their own work fills them.
  virtual void CalculateMissileRepulseDirection(MissileControl* /*inMissile*/, DamageInfo& /*ioDamageInfo*/) {}
  virtual void ProcessOnHitEffect(MissileControl* /*inMissile*/, DamageInfo& /*ioDamageInfo*/) {}
  virtual void DamageFlash(const DamageInfo& /*inDamageInfo*/) {}
  virtual bool CheckHitShake(const DamageInfo& /*inDamageInfo*/) { return false; }
  virtual void AddShowDamageText(const DamageInfo& /*inDamageInfo*/) {}
  virtual void ProcessHitForce(const DamageInfo& /*inDamageInfo*/) {}

  // Hands status ticks and status pushes to the struck combatant's damage
  // part, which the status side cannot name.
  static void InstallStatusDamage();

  // The error guard's log line: the message, then the stack trace.
  static void LogFailure(const std::exception& inError);

  std::vector<engine::Ref<EffectControl>>& GetCacheHitEffects() override { return CacheHitEffects; }
  std::map<std::string, engine::Ref<EffectControl>>& GetCacheCollectSkillEffectMap() override {
    return CacheCollectSkillEffectMap;
  }

 protected:
  void OnDestroy() override;

 private:
  ::CharacterControl* Owner();
  engine::Task CoWaitMissile(std::shared_ptr<DamageInfo> inDamageInfo);
};
BOOST_DESCRIBE_STRUCT(CharacterDamageControl, (engine::Behaviour), (IsHitEffectOnMissle))
