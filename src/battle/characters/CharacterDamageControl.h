#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "battle/characters/HitForceData.h"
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
class DamageControl;
class DamageInfo;
class FlashControl;
class MissileControl;
class StatusData;

// The component of every combatant that takes hits. CharacterControl::Init
// adds it when the template has none and calls Init. A missile hit, a status
// tick or a pet's attack becomes a DamageInfo here (the damage formula, the
// trigger's statuses, the passive bonus skills of both sides), and one
// frame-stepped task applies it: health through shields, life steal,
// statuses, statistics, kills, knockback and the hit reaction.
//
// It also owns the motion side of hits (the pause, the pushes the body motion
// sums each frame, the sideways shake while struck) and the visible side
// (explosion and hit effects placed on the body and throttled per template,
// the flash, the camera-shake choice, the damage number), with the pools of
// the character's hit and collect-skill effects.
//
// Every hit chain runs inside an error guard: a failure is logged with its
// stack trace and the hit is dropped.
//
// Main thread only.
class CharacterDamageControl : public engine::Behaviour, public ICharacterDamageControl {
 public:
  static constexpr std::string_view kTypeName = "CharacterDamageControl";

  CharacterDamageControl() = default;
  // A copy starts with empty caches and no owner.
  CharacterDamageControl(const CharacterDamageControl& other)
      : Behaviour(other), IsHitEffectOnMissle(other.IsHitEffectOnMissle) {}

  // Seconds a missile's explosion effect and the character's own hit effect
  // are not shown again on this character.
  static constexpr float kExplosionEffectGap = 0.55f;
  static constexpr float kHitEffectGap = 0.8f;
  // Explosion effects one missile shows; later hits play only its sound.
  static constexpr int32_t kMaxEffectCount = 4;
  // The body shake stops after this long even when steps are left.
  static constexpr float kBodyShakeTime = 0.4f;

  // The game time at which the current hit pause ends.
  float PauseAnimationOverTime = 0;
  engine::Ref<::CharacterControl> CharacterControl;
  engine::Ref<::FlashControl> _FlashControl;
  // The running pushes, oldest first.
  std::vector<HitForceData> HitForceDataList;
  // Set in the template: hit effects appear at the missile.
  bool IsHitEffectOnMissle = false;
  // The bone pulse of the same object, found at start; none without one.
  engine::Ref<::DamageControl> DamageControl;
  std::vector<engine::Ref<EffectControl>> CacheHitEffects;
  std::map<std::string, engine::Ref<EffectControl>> CacheCollectSkillEffectMap;
  // Every attacker whose hit was applied since Init, each once.
  std::vector<engine::Ref<::CharacterControl>> JoinKillCharacters;
  // The game time at which the body-shake window of the last hit ends.
  float HitShakeTime = 0;
  // The phase clock of the sideways shake.
  float NowTime = 0;
  // Per effect template, the game time before which it is not shown again
  // on this character.
  std::map<const EffectControl*, float> m_EffectHitCharacterTimeMap;

  // Forgets the attackers, stops the component's tasks and finds the owner.
  virtual void Init();

  // The game time has not passed the end of the hit pause.
  bool IsPauseAnimation() const;
  // The sideways offset while a struck body (not the main player) shakes,
  // else the fall vector unchanged. Advances the shake's phase: once per
  // frame.
  engine::Vector3 GetShakeValue(engine::Vector3 inFallVector);
  // The running pushes summed, plus GetShakeValue of the fall vector. Each
  // push decays as it is read: the body motion calls it once per frame.
  engine::Vector3 GetAllHitForce(engine::Vector3 inFallVector);
  // Counts the frame off every push and drops those that are over.
  void UpdateAllHitForce();
  bool IsInHitForce() const { return !HitForceDataList.empty(); }
  // Lengthens every running push.
  void AddPauseTime(float inTime);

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
  // The hero's own missile hit of 2 or more (its pet's normal attack aside)
  // grows the combo counter while it is shown, with the text and status of
  // the combo step the new count reaches.
  void ProcessComboHit(const DamageInfo& inDamageInfo);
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
  // The record's HitForce from its missile: a push away from the missile,
  // weaker with distance when the missile says so, or along its facing; for
  // an attracting missile, the point to pull towards.
  void CalculateMissileRepulseDirection(MissileControl* inMissile, DamageInfo& ioDamageInfo);
  // Starts the knockback: the missile's hit pause, then a push.
  virtual void ProcessHitForce(const std::shared_ptr<DamageInfo>& inDamageInfo);

  // The missile's explosion effect and the character's own hit effect at the
  // struck side of the body, each throttled on this character.
  void ProcessOnHitEffect(MissileControl* inMissile, DamageInfo& ioDamageInfo);
  // The missile's explosion template is not throttled here and the missile
  // has shown fewer than kMaxEffectCount effects.
  bool CheckHitEffect(MissileControl* inMissile) const;
  // A hit flash for any record whose damage is not negative (misses and
  // heals flash too).
  virtual void DamageFlash(const DamageInfo& inDamageInfo);
  void DamageFreeze();
  // The owner's flash control, looked up on first use and kept.
  ::FlashControl* FlashControl();
  // Whether the battle camera shakes for this hit.
  bool CheckHitShake(const DamageInfo& inDamageInfo) const;
  // A short jitter of the body's object.
  void StartShake();
  // The floating number of a hit or heal of more than 1, and the overhead
  // bar's hit.
  void AddShowDamageText(const DamageInfo& inDamageInfo);
  // Tears down every collect-skill effect the character still has.
  void StopAllCollectEffect();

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
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  ::CharacterControl* Owner();
  const ::CharacterControl* Owner() const;
  engine::Task CoProcessHitForce(std::shared_ptr<DamageInfo> inDamageInfo);
  engine::Task CoShake();
};
BOOST_DESCRIBE_STRUCT(CharacterDamageControl, (engine::Behaviour), (IsHitEffectOnMissle))
