#pragma once

#include "battle/characters/CampEnum.h"
#include "battle/model/UseSkillInfo.h"
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/runtime/Task.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

class CharacterAnimatorControl;
class CharacterControl;
class CharacterSkillDuplicateControl;
class EffectControl;
class MissileControl;
struct SkillStaticData;
struct SkillTriggerStaticData;

// The kinds of cooldown a combatant keeps.
enum class CooldownTimeType : int32_t { Skill = 0, BonusSkill = 1, PetSkill = 2 };
BOOST_DESCRIBE_ENUM(CooldownTimeType, Skill, BonusSkill, PetSkill)

// One running cooldown: it ends at game time Time.
struct CooldownTimeData {
  CooldownTimeType Type = CooldownTimeType::Skill;
  std::string ID;
  float Time = 0;
};
BOOST_DESCRIBE_STRUCT(CooldownTimeData, (), (Type, ID, Time))

// The skill runner of one combatant. Every caster (buttons, AI, clip events,
// pets, rooms) asks it to cast with a UseSkillInfo; it decides whether the
// cast is allowed (cooldown, death, statuses, animation locks, priority
// against the running skill), starts it (facing, cooldown, skill statuses,
// bonus skills), drives the skill's animation through start, casting and
// fire as a task, keeps the skill in use for the row's using time, chains a
// buffered next skill and cuts a skill that hangs.
//
// The skill in use is NowSkillStaticData; a started skill counts as in use
// through its start and casting phases (the fire state's normalized time
// reads -1 there) and through the fire phase while that time is within the
// row's using time (USING_TIME as a share of the fire clip). Several tasks
// of one component may run at once; each reads NowSkillStaticData again at
// every step and ends when it no longer matches.
//
// Missiles are launched by the skill's triggers (OnSkillTrigger, in
// CharacterSkillControl_Launch.cpp). Times are scaled game time. Main thread only.
class CharacterSkillControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "CharacterSkillControl";
  // Seconds past CAST_TIME after which a skill still current is cut.
  static constexpr float kStuckSkillSeconds = 5.0f;

  CharacterSkillControl() = default;
  // A copy keeps the template's scales and nothing of a running skill.
  CharacterSkillControl(const CharacterSkillControl& other)
      : Behaviour(other), InitScale(other.InitScale), TargetScale(other.TargetScale) {}

  std::vector<CooldownTimeData> SkillCoolDownList;
  // Set by the animation driver when a skill with a start clip begins;
  // cleared when the start state is left.
  bool IsSkillStart = false;
  // The running skill; none when idle.
  const SkillStaticData* NowSkillStaticData = nullptr;
  // The buffered next skill, cleared at every start.
  const SkillStaticData* NextSkillStaticData = nullptr;
  // The request of the latest skill that began (its animation, or its
  // delayed triggers).
  std::shared_ptr<UseSkillInfo> NowUseSkillInfo;
  engine::Ref<::CharacterControl> CharacterControl;
  // Missile positions by trigger INDEX, for ground warnings.
  std::map<int32_t, engine::Vector3> MissilePosMap;
  // Base scale, set by the spawner to the model scale.
  float InitScale = 1;
  // InitScale times the body scale; scales missiles.
  float TargetScale = 1;
  float LastCheckNoStopSkillTime = 0;
  const SkillStaticData* LastCheckSkillStaticData = nullptr;

  bool IsSkillUsing();
  bool IsSkillStarting() const;
  bool IsSkillInMotion();
  bool IsCanCacheSkill();
  bool CheckCacheSkill();
  bool IsChargeSkill() const;
  bool IsInvincibility();
  bool CanMove();
  bool IsMainPlayerControl() const;
  bool IsHelperControl() const;
  bool IsUseSkill(std::string_view inSkillID);
  bool IsInCharge();
  float GetSkillAttackSpeed() const;
  engine::Vector3 GetMissilePos(int32_t inTriggerIndex) const;
  // inPosition when a ray cast down from it for 10 units finds the floor,
  // else inNoRandomVector.
  engine::Vector3 CheckPositionGrounded(engine::Vector3 inNoRandomVector, engine::Vector3 inPosition) const;

  // Seconds left of the cooldown; 0 without one.
  float GetCooldownTime(CooldownTimeType inType, std::string_view inSkillID) const;
  bool CheckSkillNotInCooldownTime(std::string_view inSkillID) const;
  // Starts the cooldown of the ID now, replacing a running one; a missing
  // row starts none.
  void SetSkillCDTime(CooldownTimeType inType, const std::string& inSkillID);

  int32_t GetSkillPriority(const SkillStaticData* inSkill) const;
  bool CheckUseSkillPriority(const SkillStaticData* inNowSkillID, const SkillStaticData* inUseSkill) const;

  // The refusals, in their order.
  bool CheckUseSkill(const SkillStaticData* inSkill);
  bool UseSkill(const UseSkillInfo& inUseSkillInfo, bool ResetPosition = false, bool isIgnoreCheck = false);
  // Starts a skill without any check; the request must name an existing
  // row.
  void StartProcessSkill(const UseSkillInfo& inUseSkillInfo);
  bool StartPowerUpSkill();
  bool StartChangeSkill();
  void StopUsingSkill();
  void StartHitPause(float inHitPauseTime);
  // Back to idle, every cooldown forgotten.
  virtual void Init();
  virtual void Revive() {}
  void OnUseHPItem();
  void ProcessUseHPItem();

  // A numbered clip event of the running skill: its trigger of that INDEX
  // fires, unless statuses forbid skills.
  void OnSkillTrigger(int32_t inTriggerIndex);
  // One trigger row fires: its missiles are launched in their fan once the
  // template is there. The clip-event and delayed paths end here.
  virtual void OnSkillTrigger(const SkillTriggerStaticData& inTrigger);
  // A live missile fires a trigger of its own skill (period and finish
  // triggers); inTrigger is the combatant it struck, or none.
  void OnSkillTrigger(MissileControl* inTriggerMissile, int32_t inTriggerIndex, ::CharacterControl* inTrigger);
  // Places, creates and prepares one missile; inTransform is the trigger
  // missile's when a missile launches it.
  MissileControl* CreateMissile(const SkillTriggerStaticData& inTrigger, MissileControl* inPrefab,
                                engine::Quaternion inRotation, engine::Transform* inTransform);
  void ProcessFireShake(MissileControl* inMissile);
  // The warning positions of the skill's missiles, worked out when it
  // starts.
  virtual void CreateMissileWarnningTips(const UseSkillInfo& inUseSkillInfo);
  // The nearest attackable combatant not in the set; none outside battle.
  static ::CharacterControl* GetNearEnemy(engine::Vector3 inPosition, CampEnum inSourceCamp,
                                          const std::set<const ::CharacterControl*>& inChainPlayers);
  void PrcoessRetargetTriggerMissile(MissileControl* inTriggerMissile, MissileControl* inNewMissile,
                                     ::CharacterControl* inNewTarget);
  // Decorative effects of clip events on the owner.
  engine::GameObject* EffectTriggerEventByPrefab(EffectControl* inPrefab, bool inIsBind);
  void EffectTriggerEvent(const std::string& inEffectName, bool inIsBind);
  void EffectTriggerEvent(int32_t inEffectIndex, bool inIsBind);
  // A dying combatant's last skill fires its trigger 0, then the body goes.
  void DeadSkillTriggerEvent(int32_t inDeadSkill);
  // Found on the owner's object or added there.
  ::CharacterSkillDuplicateControl* CharacterSkillDuplicateControl();

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Task ProcessSkill(std::shared_ptr<UseSkillInfo> inUseSkillInfo);
  engine::Task PerFrameCheckSkill();
  engine::Task DelayMissileTimeStopUsingSkill();
  engine::Task ProcessDelayMissile(std::string inSkillID, int32_t inIndex, float inDelay);
  void ProcessSkillStatus(const UseSkillInfo& inUseSkillInfo);
  void ProcessBonusSkill();
  void SkillFaceToTarget();
  void CheckNoStopSkill();
  void StopTasks(std::vector<std::weak_ptr<engine::TaskState>>& tasks);
  // The fan of side missiles after the centre one.
  void CreateFan(const SkillTriggerStaticData& inTrigger, MissileControl* inPrefab, engine::Quaternion inRotation,
                 engine::Transform* inTransform, const MissileControl* inCentre);
  ::CharacterControl* Owner();
  const ::CharacterControl* Owner() const;
  ::CharacterAnimatorControl* AnimatorControl();
  engine::Animator* OwnerAnimator();
  void SetTrigger(std::string_view inName);
  void ResetTrigger(std::string_view inName);
  // The fire state's normalized time; -1 outside it or without a driver.
  float FireStateTime();
  // The row's using time as a share of its fire clip.
  float UsingTimeRate(const SkillStaticData& inSkill);

  std::vector<std::weak_ptr<engine::TaskState>> m_ProcessSkillTasks;
  std::vector<std::weak_ptr<engine::TaskState>> m_PerFrameCheckTasks;
};
BOOST_DESCRIBE_STRUCT(CharacterSkillControl, (engine::Behaviour), (InitScale, TargetScale))
