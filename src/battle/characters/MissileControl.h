#pragma once

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/runtime/Task.h"
#include "foundation/audio/AudioSourceControl.h"
#include "foundation/core/HookRegistry.h"
#include "foundation/effects/EffectControl.h"
#include "foundation/effects/IMissileControl.h"

#include <boost/describe.hpp>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

class CharacterControl;
struct SkillTriggerStaticData;

// The hit, push, shake and sound settings of a missile template, authored
// with the template and only read. Kept apart from MissileControl only
// because one field description holds a limited number of fields.
struct MissileControlSettings {
  engine::Ref<EffectControl> ExplosionEffectPrefab;
  engine::Ref<EffectControl> CriticalExplosionEffectPrefab;
  bool IsHitEffectRefrenceMissile = false;
  float ScaleSpeed = 0;
  float Speed = 30;
  bool IsAttract = false;
  engine::Vector3 ShiftPosition;
  float RandomShiftRange = 0;
  bool IsRotationRepulseDirection = true;
  float RepulseForce = 2;
  float RepulseTime = 0.2f;
  bool IsRepulseFalloff = false;
  engine::Vector3 FireShakeVector{0, 2, 0};
  float FireShakeFrequency = 80;
  float FireShakePeriod = 0;
  engine::Vector3 HitShakeVector{0, 2, 0};
  float HitShakeFrequency = 80;
  float HitShakeTime = 0;
  bool IsNeedPauseAnimation = false;
  float HitPauseTime = 0.18f;
  engine::Ref<engine::AudioSource> AudioSource;
  std::vector<engine::Ref<engine::AudioSource>> HitAudioSourceList;
  std::vector<std::shared_ptr<engine::AudioClip>> HitSoundList;
  std::string SoundName_OnCreate;
  std::string SoundName_OnMove;
  std::shared_ptr<engine::AudioClip> Sound_OnCreate;
  std::shared_ptr<engine::AudioClip> Sound_OnMove;
};
BOOST_DESCRIBE_STRUCT(MissileControlSettings, (),
                      (ExplosionEffectPrefab, CriticalExplosionEffectPrefab, IsHitEffectRefrenceMissile, ScaleSpeed,
                       Speed, IsAttract, ShiftPosition, RandomShiftRange, IsRotationRepulseDirection, RepulseForce,
                       RepulseTime, IsRepulseFalloff, FireShakeVector, FireShakeFrequency, FireShakePeriod,
                       HitShakeVector, HitShakeFrequency, HitShakeTime, IsNeedPauseAnimation, HitPauseTime,
                       AudioSource, HitAudioSourceList, HitSoundList, SoundName_OnCreate, SoundName_OnMove,
                       Sound_OnCreate, Sound_OnMove))

// The hit volume of one skill trigger: a scene object made from a missile
// template with a trigger collider, this component, its flight effect and
// sounds. The skill runner takes one from its template's pool
// (CreateMissileControl) and prepares it (Init); from then on the missile
// moves in each physics step, records the combatants that stay inside its
// trigger volume, and in its frame update hands each one to that combatant's
// CharacterDamageControl::OnMissileHit. It ends when its life runs out, after
// its hit when it is not continuous, when its owner dies or the owner's skill
// ends, and goes back to the idle list of its template.
//
// The settings marked "template" are authored on the missile template and
// only read here. Times are scaled game time; in a physics step the frame
// time is the step's. Main thread only; the static maps are not locked.
class MissileControl : public engine::Behaviour, public MissileControlSettings, public IMissileControl {
 public:
  static constexpr std::string_view kTypeName = "MissileControl";
  // Given at first activation to a missile whose Speed is 0; the speed above
  // which an allied missile's flight effect may be skipped.
  static constexpr float MiniSpeed = 0.03f;
  // The shortest gap between two hit sounds of one missile.
  static constexpr float kHitSoundGap = 0.3f;

  // Live missiles by scene-object name.
  static inline std::map<std::string, engine::Ref<MissileControl>, std::less<>> s_MissileControlMap;
  // Idle instances of each template, newest last.
  static inline std::map<const MissileControl*, std::vector<engine::Ref<MissileControl>>> s_CacheObjectListMap;

  MissileControl() = default;

  engine::Ref<engine::GameObject> ColliderPreview;
  engine::Ref<MissileControl> m_Prefab;
  engine::Ref<CharacterControl> m_SourceCharacter;
  engine::Ref<CharacterControl> m_TargetCharacter;
  engine::Ref<CharacterControl> m_HitPlayer;
  std::string DuplicateType;
  bool DestoryByCastingTime = false;
  const ::SkillTriggerStaticData* SkillTriggerStaticData = nullptr;
  engine::Ref<EffectControl> OwnEffect;
  engine::Ref<EffectControl> EffectPrefab;
  bool IsChainNearTarget = false;
  float UpVelocity = 0;
  float UpAcceleration = 0;
  float InitY = 0;
  bool IsFollowTarget = false;
  float FollowTargetRotationSpeed = 40;
  bool IsFollowTargetUseY = true;
  bool IsAtTargetPosition = false;
  engine::Ref<engine::Animator> ControlAnimator;
  float LiveTime = 1;
  float DamageDelayTime = 0;
  float DamageOffTime = 0;
  float MoveDelayTime = 0;
  std::vector<engine::Ref<EffectControl>> CacheExplosionEffects;
  engine::Ref<AudioSourceControl> AudioSourceInstance;
  std::string BindBoneName;
  std::string CreateOnBoneName;
  bool IsRefrenceBoneRotation = false;
  engine::Vector3 RefrenceBoneRotation;
  bool IsNowUpdateHit = false;
  bool PlayerDeadRecover = true;
  int32_t TriggerSkillID_OnTriggerPeriod = 0;
  float TriggerPeriod = 0;
  int32_t TriggerSkillID_OnFinish = 0;
  bool IsTriggerMissileOnGround = false;
  bool IniRadiusHeight = true;
  bool MVsMDamageReduce = true;
  bool IsDestoryOnSkillEnd = false;
  bool OnlyHitTheSameCamp = false;
  bool IsScaleByModelSize = true;
  engine::Ref<engine::GameObject> FakeRoot;
  int32_t m_NowEffectCount = 0;
  float NowDamageDelayTime = 0;
  float NowDamageOffTime = 0;
  float NowMoveDelayTime = 0;
  float NowLiveTime = 1;
  float NowTriggerTime = 0;
  // Recorded by a continuous missile since its last frame update, in
  // recording order.
  std::vector<engine::Ref<CharacterControl>> m_HitPlayerMap;
  // Per target, the game time before which it is not hit again.
  std::map<const CharacterControl*, float> m_IgnoreHitPlayerMap;
  bool IsChargePause = false;
  std::vector<engine::Ref<EffectControl>> m_AllEffects;
  std::set<const CharacterControl*> ChainPlayers;
  bool IsMoving = false;
  float LastSoundTime = 0;

  // An active instance of the template at the placement, from the idle pool
  // or new; none when a new one cannot be made.
  static MissileControl* CreateMissileControl(MissileControl* inMissilePrefab, engine::Vector3 inPosition,
                                              engine::Quaternion inRotation, float inScale);
  // Always a new instance; none when the template cannot be copied.
  static MissileControl* InstantiateMissile(MissileControl* inMissilePrefab, engine::Vector3 inPosition,
                                            engine::Quaternion inRotation, float inScale);
  // Stops and hides the missile and puts it back into its template's idle
  // list (destroys it when the template has none).
  static void DestoryMissile(MissileControl* inMissile);
  static void ClearAllCache();
  static void OnStartMissile(MissileControl* inMissileControl);
  static void OnMissileEnd(const std::string& inName);
  static MissileControl* GetMissile(std::string_view inID);

  // Prepares a taken instance for one flight.
  void Init(CharacterControl* inSourceCharacter, CharacterControl* inTargetCharacter,
            const ::SkillTriggerStaticData* inSkillTriggerStaticData);
  // Ends the missile; a normal end fires its finish trigger.
  void Finish(CharacterControl* hitCharacterControl, bool IsNormalProcess);
  EffectControl* GetCacheExplosionEffect(engine::Vector3 inPosition, engine::Quaternion inRotation);
  int32_t NowEffectCount() const { return m_NowEffectCount; }
  void set_NowEffectCount(int32_t value) { m_NowEffectCount = value; }
  void AddNowLiveTime(float inTime);
  // An ally of the controlled hero fired it.
  bool IsPlayerSameCamp() const;
  bool IsNeedHitShake() const;
  bool IsNeedFireShake() const;
  // The clip event of a missile's own animation at the end of its animated
  // part.
  void OnDisableAnimator();

  std::vector<engine::Ref<EffectControl>>& GetCacheExplosionEffects() override { return CacheExplosionEffects; }

  // Whether the running stage is an AI player-versus-player stage; installed
  // by the stage. Absent: not.
  static inline std::function<bool()> IsAIPVPStage;
  static bool IsAIPVP() { return IsAIPVPStage && IsAIPVPStage(); }
  // Lets hit records read a missile's row and owner.
  static void InstallDamageInfoReaders();

 protected:
  void Start() override;
  void FixedUpdate() override;
  void Update() override;
  void OnTriggerStay(engine::Collider* other) override;
  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  void ProcessBindBone();
  void ProcessCreateOnBone();
  void ProcessMissileTransform();
  void ProcessParabola();
  bool ProcessHit();
  bool ProcessAllCharacterHit();
  void ProcessCharacterHit(CharacterControl* inTarget);
  void OnProcessHitAudio(CharacterControl* inPlayer);
  void NewFakeRoot();
  engine::Vector3 RandomShift() const;
  engine::Task ProcessDisableAnimator();
  engine::Task ProcessChargePause();
  void CollectEffects();
  void PlayMoveSound();
};
BOOST_DESCRIBE_STRUCT(MissileControl, (engine::Behaviour, MissileControlSettings),
                      (ColliderPreview, DuplicateType, DestoryByCastingTime, EffectPrefab, IsChainNearTarget,
                       UpVelocity, IsFollowTarget, FollowTargetRotationSpeed, IsFollowTargetUseY, IsAtTargetPosition,
                       ControlAnimator, LiveTime, DamageDelayTime, DamageOffTime, MoveDelayTime, BindBoneName,
                       CreateOnBoneName, IsRefrenceBoneRotation, RefrenceBoneRotation, PlayerDeadRecover,
                       TriggerSkillID_OnTriggerPeriod, TriggerPeriod, TriggerSkillID_OnFinish,
                       IsTriggerMissileOnGround, IniRadiusHeight, MVsMDamageReduce, IsDestoryOnSkillEnd,
                       OnlyHitTheSameCamp, IsScaleByModelSize))
GAME_HOOKS(MissileControl, IsAIPVPStage);
