#pragma once

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/runtime/Task.h"

#include <boost/describe.hpp>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CharacterControl;
class FSMAIControl;

// The driver of a combatant's skeletal animation. It alone knows the names of
// the states, placeholder clips and parameters of the character state
// machines; the rest of the combatant asks it to run, walk, react to hits,
// fly, fall, daze, die, revive or cast, and asks it which state the body is
// in. A skill's clips and a daze motion are swapped into fixed placeholder
// states through a clip override table, and the swapped-in state goes on from
// the normalized time of the clip that was playing.
//
// Four time stamps (absolute game times) let animation states lock movement,
// make the body invincible, bind it to a missile and pause it; a stamp in the
// past is off.
//
// Every state machine of a combatant provides, on layer 0 "Base Layer": the
// states Idle, Move, Walk.walk_front/back/left/right, OnHit.hit_front/back,
// PowerHit.thrown_small/big/ground/Spiral, Skill.skill_fire_a/start_b/
// casting_b/fire_b, MotionFront (by short name), Dead.dead and
// Victor.Victor; the placeholder clips skill_fire_a, skill_start_b,
// skill_casting_b, skill_fire_b, MotionFront, MotionLoop and MotionOnce; and
// the parameters this class sets (see the .cpp).
//
// Main thread only.
class CharacterAnimatorControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "CharacterAnimatorControl";
  // The resource folder of stored clip events.
  static inline std::string AssetBundleResourcePath = "AnimationKeys";
  // The playback speed of a paused body: a crawl, not a stop.
  static constexpr float PauseSpeed = 0.05f;

  CharacterAnimatorControl();

  int hash_thrown_small = 0;
  int hash_thrown_big = 0;
  int hash_thrown_ground = 0;
  int hash_thrown_Spiral = 0;
  int Skill_fire_a_Hash = 0;
  int Skill_fire_b_Hash = 0;
  int Skill_start_b_Hash = 0;
  int Skill_casting_b_Hash = 0;
  int Move_Hash = 0;
  int WalkBack_Hash = 0;
  int WalkFront_Hash = 0;
  int WalkRight_Hash = 0;
  int WalkLeft_Hash = 0;
  int Hit_Front_Hash = 0;
  int Hit_Back_Hash = 0;
  engine::Ref<::CharacterControl> CharacterControl;
  // Invincible while the game time is at or before this.
  float InvincibilityTime = 0;
  // The last accepted hit reaction found its combatant standing idle.
  bool IsIdleHit = false;
  engine::Ref<engine::Animator> m_Animator;
  // The character's own state machine, given back by ResetAnimatorClip.
  std::shared_ptr<engine::RuntimeAnimatorController> m_RuntimeAnimatorController;
  // The state machine with its placeholder clips replaced.
  std::shared_ptr<engine::AnimatorOverrideController> OverrideController;
  // Every clip of the state machine by name, overrides applied.
  std::map<std::string, std::shared_ptr<engine::AnimationClip>, std::less<>> AnimationClipMap;
  engine::Ref<::FSMAIControl> m_AI;
  // After an idle hit, movement stays locked while the time is at or before
  // this.
  float MotionMoveLimitTime = 0;
  // The body cannot move while the time is at or before this.
  float BindMissileTime = 0;
  // Stored clip events by their short key.
  std::map<std::string, std::vector<engine::AnimationEvent>, std::less<>> AnimationEventKeyMap;
  // The animation crawls while the time is at or before this.
  float AnimationPauseTime = 0;

  // The skeletal animation controller: on this object, else the first one in
  // its children; kept once found.
  engine::Animator* Animator();

  bool IsInvincibility() const;
  bool MotionMoveLimit();
  bool IsOnAir();
  bool IsInWalkMoveState();
  bool IsInThrowState();
  bool IsInCastingState();
  bool IsAnimationPause() const;

  bool IsIdle() { return IsInState("Idle"); }
  // The current state's full path is "Base Layer." + the name.
  bool IsInState(std::string_view inStateName);
  // The current state's full path is the given one.
  bool IsInSubState(std::string_view inSubStateName_StateName);
  bool IsInSkillState();
  // The normalized time of skill_fire_b, current or next; -1 in any other
  // state.
  float GetNowSkillStateNormalizedTime();
  // Seconds of the named clip as a share of its length; the seconds as given
  // without a clip of positive length.
  float GetAnimationUsingTimeRate(std::string_view inAnimationName, float inRealTime);
  // The combatant's speed into `Speed`; whether layer 0 is in a transition.
  bool GetMoveTransitionSpeed(float& Speed);
  bool IsParameterExist(std::string_view inParameterName);
  // The clip of that name, or none. With isChangeKey the running skill's
  // stored events (start, casting, fire key; a later match wins) become the
  // clip's events. They go on this driver's own copy of the clip, which then
  // replaces the shared one in AnimationClipMap, so another combatant
  // playing the same clip keeps its events.
  std::shared_ptr<engine::AnimationClip> GetClip(std::string_view inClipName, bool isChangeKey);
  // The events stored under a short key, or none.
  const std::vector<engine::AnimationEvent>* GetCurrentAnimationEvents(std::string_view inName) const;

  void Move();
  // Clears the run and walk bools but the one named; empty clears all five.
  void StopMove(std::string_view IgnoreAnimation = {});
  void Stand(bool value);
  void SetRunMotionSpeed(float inRotio);
  void SetAttackSpeed(float inSpeed);
  void Turn(bool IsTurnLeft);
  void ResetTurn();

  void OnHit(int inIndex, bool inIsIdleHit);
  void HitDown();
  void HitFly(float inPower);
  void Dizzy(bool bIsTrue, bool IsDirect);

  // Plays a daze motion over the clip showing now; false (nothing changed)
  // when the combatant cannot take one.
  bool Daze(const std::string& inMotionName, bool IsLoopMotion);
  void DazeStop();

  // Swaps the running skill's clips in and starts its motion; false when
  // nothing plays to start from.
  bool SkillAnimation();
  void ChangeAnimatorStateClip(const std::vector<std::string>& inOriginalClipNames,
                               const std::vector<std::string>& inOverrideClipNames);
  void ResetAnimatorClip();
  void SetDefaultAnimatorControl(std::shared_ptr<engine::RuntimeAnimatorController> inAnimator);

  void Dead();
  void Revive();
  void Taunt();
  void Victor();
  void ResetVictor();
  void Enter();
  void Leave();

  void PauseAnimator(float inTime);
  // Asks for the stored events of every clip key of the combatant's skills
  // (character row's SkillList, start, casting, fire) whose clip this driver
  // knows; each set arrives in a later frame into AnimationEventKeyMap.
  // Needs the combatant's CharacterData; before the driver has its clips it
  // loads nothing.
  virtual void InitAnimationEvent();
  // Loads the set at AssetBundleResourcePath + "/" + inKeyPath and stores its
  // events under inShortKey, their times turned into seconds of inClip. A
  // missing set leaves the key unmapped.
  void ProcessLoadAnimationEvent(std::shared_ptr<engine::AnimationClip> inClip, const std::string& inKeyPath,
                                 const std::string& inShortKey);

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // The get-up task: after inTime seconds the body gets up.
  engine::Task ProcessHitDownTime(float inTime);
  void StartGetUp(float inTime);
  void BuildOverrideController();
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  void SetBool(std::string_view name, bool value);
  bool HasStateMachine();
  // The active animator with a state machine, or none.
  engine::Animator* Playing();
  bool IsThrownHash(int hash) const;
  bool IsSkillHash(int hash) const;
  void AfterHitFlyOrDown();
  // The start-up steps, once: the creator may set the combatant up and cast
  // before the component's first frame.
  void EnsureSetUp();
  // The combatant's attack speed; 1 without battle numbers.
  float OwnerAttackSpeed() const;

  // Attaches the running skill's stored events to the clip of the map entry.
  void AttachSkillEvents(std::shared_ptr<engine::AnimationClip>& ioClip);

  std::weak_ptr<engine::TaskState> m_GetUpTask;
  bool m_SetUp = false;
};
BOOST_DESCRIBE_STRUCT(CharacterAnimatorControl, (engine::Behaviour), ())
