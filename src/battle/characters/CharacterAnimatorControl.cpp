/*
 * Drives a combatant's Animator: movement, hits, knockdowns, skills and death become bools, floats
 * and triggers, and questions about the current motion are answered from the states of layer 0.
 * Two controllers are kept, the default one and an override table built from it. A skill or daze
 * motion notes the running clip, returns to the default, puts its clips into placeholder slots of
 * the table, switches to the table and resumes the noted clip. Skill events load asynchronously
 * into a map and are attached when a clip is put into a slot. Set-up runs once, from whichever
 * call needs it first.
 */
#include "battle/characters/CharacterAnimatorControl.h"

#include "battle/ai/FSMAIControl.h"
#include "battle/characters/CharacterControl.h"
#include "battle/characters/CharacterSkillControl.h"
#include "battle/characters/CharacterStatusControl.h"
#include "battle/characters/GNetCharacter.h"
#include "battle/model/SkillStaticData.h"
#include "engine/runtime/Time.h"
#include "foundation/resources/FileSystem.h"
#include "hero/model/CharacterData.h"
#include "hero/model/CharacterStaticData.h"

// Controller parameters, as every character state machine names them.
//   Bools:    "Move", "Walk_front", "Walk_back", "Walk_left", "Walk_right",
//             "Stand", "DizzyDirect", "MotionLoop", "Dead", "DeadOnAir",
//             "EnterToMove"
//   Floats:   "Speed", "AttackSpeed", "HitFlyPower"
//   Triggers: "Hit_front", "Hit_back", "HitFly", "HitFlyRolling", "HitDown",
//             "GetUp", "DizzyStart", "DizzyEnd", "MotionOnce", "Revive",
//             "Taunt", "Victor", "Enter", "Leave", "Turn_Left", "Turn_Right",
//             "MagicTrigger", "SkillTrigger", "Fire", "CastingStop",
//             "ForceExit"
namespace {

// State names are reported with this prefix; IsInState adds it to the caller's shorter name.
constexpr std::string_view kBaseLayer = "Base Layer.";
constexpr std::string_view kDeadState = "Base Layer.Dead.dead";
// These bools exclude one another: StopMove clears all of them but the one it is told to keep.
constexpr std::string_view kWalkBools[] = {"Walk_back", "Walk_front", "Walk_left", "Walk_right", "Move"};

float Now() { return engine::Time::time(); }

}  // namespace

// The hashes cover the full path with the layer name, because they are compared with fullPathHash.
// A state renamed or moved in the state machine no longer matches, and the queries below then
// answer as if it were not playing.
CharacterAnimatorControl::CharacterAnimatorControl() {
  using engine::Animator;
  hash_thrown_small = Animator::StringToHash("Base Layer.PowerHit.thrown_small");
  hash_thrown_big = Animator::StringToHash("Base Layer.PowerHit.thrown_big");
  hash_thrown_ground = Animator::StringToHash("Base Layer.PowerHit.thrown_ground");
  hash_thrown_Spiral = Animator::StringToHash("Base Layer.PowerHit.thrown_Spiral");
  Skill_fire_a_Hash = Animator::StringToHash("Base Layer.Skill.skill_fire_a");
  Skill_fire_b_Hash = Animator::StringToHash("Base Layer.Skill.skill_fire_b");
  Skill_start_b_Hash = Animator::StringToHash("Base Layer.Skill.skill_start_b");
  Skill_casting_b_Hash = Animator::StringToHash("Base Layer.Skill.skill_casting_b");
  Move_Hash = Animator::StringToHash("Base Layer.Move");
  WalkBack_Hash = Animator::StringToHash("Base Layer.Walk.walk_back");
  WalkFront_Hash = Animator::StringToHash("Base Layer.Walk.walk_front");
  WalkRight_Hash = Animator::StringToHash("Base Layer.Walk.walk_right");
  WalkLeft_Hash = Animator::StringToHash("Base Layer.Walk.walk_left");
  Hit_Front_Hash = Animator::StringToHash("Base Layer.OnHit.hit_front");
  Hit_Back_Hash = Animator::StringToHash("Base Layer.OnHit.hit_back");
}

// The result is cached and looked up again while none is found or after the cached one is
// destroyed. An Animator on the combatant's own object wins over one in its children, where
// inactive ones count too.
engine::Animator* CharacterAnimatorControl::Animator() {
  if (!m_Animator) {
    engine::Animator* found = GetComponent<engine::Animator>();
    if (!found) found = GetComponentInChildren<engine::Animator>(true);
    m_Animator = found;
  }
  return m_Animator.get();
}

void CharacterAnimatorControl::Start() {
  // The leading :: is needed because the member of the same name hides the class inside this one.
  // An owner that was assigned beforehand is kept.
  if (!CharacterControl) CharacterControl = GetComponent<::CharacterControl>();
  m_AI = GetComponent<::FSMAIControl>();
  if (!m_AI) m_AI = GetComponentInChildren<::FSMAIControl>(true);
  EnsureSetUp();
}

// May be called repeatedly. The flag is set once an Animator exists, so a call that comes too
// early does nothing and a later one can still do the work.
void CharacterAnimatorControl::EnsureSetUp() {
  if (m_SetUp) return;
  engine::Animator* animator = Animator();
  if (!animator) return;
  m_SetUp = true;
  m_RuntimeAnimatorController = animator->runtimeAnimatorController();
  // An empty controller stands in when the Animator has none, so that the override table has a
  // base and ResetAnimatorClip has something to return to.
  if (!m_RuntimeAnimatorController) {
    m_RuntimeAnimatorController = std::make_shared<engine::AnimatorController>();
    animator->set_runtimeAnimatorController(m_RuntimeAnimatorController);
  }
  BuildOverrideController();
}

// Builds this combatant's own table, so overrides set later stay off the controller it came from.
// If the default is itself an override table, its base and entries are copied instead of nesting
// one table in another.
void CharacterAnimatorControl::BuildOverrideController() {
  auto table = std::make_shared<engine::AnimatorOverrideController>();
  if (auto asTable = std::dynamic_pointer_cast<engine::AnimatorOverrideController>(m_RuntimeAnimatorController)) {
    table->runtimeAnimatorController = asTable->runtimeAnimatorController;
    for (const auto& [name, clip] : asTable->GetOverrides()) table->SetOverride(name, clip);
  } else {
    table->runtimeAnimatorController = m_RuntimeAnimatorController;
  }
  if (m_RuntimeAnimatorController) table->name = m_RuntimeAnimatorController->name;
  OverrideController = table;
  // Clips are indexed by their own name, and of two with the same name the later one stays. The
  // map is not cleared here, so after a change of the default controller clips from the earlier
  // one can still be found.
  for (const auto& clip : table->animationClips())
    if (clip) AnimationClipMap[clip->name] = clip;
}

void CharacterAnimatorControl::Update() {
  if (!CharacterControl) return;
  // The speed is rewritten on each update, so a value set on the Animator elsewhere lasts until
  // the next one. Pauses therefore need no code to end them.
  if (engine::Animator* animator = Animator()) animator->speed = IsAnimationPause() ? PauseSpeed : 1.0f;
}

void CharacterAnimatorControl::OnDestroy() {
  StopAllCoroutines();
  m_RuntimeAnimatorController.reset();
}

bool CharacterAnimatorControl::HasStateMachine() {
  engine::Animator* animator = Animator();
  if (!animator || !animator->runtimeAnimatorController()) return false;
  auto graph = animator->runtimeAnimatorController()->graph();
  return graph && !graph->layers.empty();
}

// Stricter than Animator(): the component must also be active and have a state machine with
// layers. The callers use it where an Animator that is not running has to give a different answer
// from one that is.
engine::Animator* CharacterAnimatorControl::Playing() {
  engine::Animator* animator = Animator();
  if (!animator || !animator->isActiveAndEnabled() || !HasStateMachine()) return nullptr;
  return animator;
}

bool CharacterAnimatorControl::IsThrownHash(int hash) const {
  return hash == hash_thrown_small || hash == hash_thrown_big || hash == hash_thrown_ground ||
         hash == hash_thrown_Spiral;
}

bool CharacterAnimatorControl::IsSkillHash(int hash) const {
  return hash == Skill_fire_a_Hash || hash == Skill_fire_b_Hash || hash == Skill_start_b_Hash ||
         hash == Skill_casting_b_Hash;
}

bool CharacterAnimatorControl::IsInvincibility() const { return Now() <= InvincibilityTime; }

// True means the combatant is held by its motion. The next state is tested too, so the hold begins
// while the transition into a throw is still blending. Outside throws it applies until
// MotionMoveLimitTime, provided the last accepted hit was an idle hit. With nothing playing the
// answer is also true, which makes OnHit ignore hits.
bool CharacterAnimatorControl::MotionMoveLimit() {
  engine::Animator* animator = Playing();
  if (!animator) return true;
  if (IsThrownHash(animator->GetCurrentAnimatorStateInfo(0).fullPathHash) ||
      IsThrownHash(animator->GetNextAnimatorStateInfo(0).fullPathHash))
    return true;
  return IsIdleHit && Now() <= MotionMoveLimitTime;
}

// Of the four thrown states just the spiral counts as being in the air. Without a running Animator
// the answer is true, and Dead then chooses "DeadOnAir".
bool CharacterAnimatorControl::IsOnAir() {
  engine::Animator* animator = Playing();
  if (!animator) return true;
  return animator->GetCurrentAnimatorStateInfo(0).fullPathHash == hash_thrown_Spiral ||
         animator->GetNextAnimatorStateInfo(0).fullPathHash == hash_thrown_Spiral;
}

// Looks at the current state alone, so during a transition into a walk or move it still answers
// for the state being left.
bool CharacterAnimatorControl::IsInWalkMoveState() {
  engine::Animator* animator = Animator();
  if (!animator) return false;
  const int hash = animator->GetCurrentAnimatorStateInfo(0).fullPathHash;
  return hash == Move_Hash || hash == WalkBack_Hash || hash == WalkFront_Hash || hash == WalkRight_Hash ||
         hash == WalkLeft_Hash;
}

// Tests the same states as MotionMoveLimit but answers false without an Animator, so a missing one
// does not count as a throw.
bool CharacterAnimatorControl::IsInThrowState() {
  engine::Animator* animator = Animator();
  if (!animator) return false;
  return IsThrownHash(animator->GetCurrentAnimatorStateInfo(0).fullPathHash) ||
         IsThrownHash(animator->GetNextAnimatorStateInfo(0).fullPathHash);
}

bool CharacterAnimatorControl::IsInCastingState() {
  engine::Animator* animator = Animator();
  return animator && animator->GetCurrentAnimatorStateInfo(0).fullPathHash == Skill_casting_b_Hash;
}

// Two independent sources can pause: the timer set by PauseAnimator, which includes its end time,
// and a status that holds IsPauseAnimator for as long as it lasts.
bool CharacterAnimatorControl::IsAnimationPause() const {
  if (Now() <= AnimationPauseTime) return true;
  const ::CharacterControl* owner = CharacterControl.get();
  const CharacterStatusControl* status = owner ? owner->CharacterStatusControl.get() : nullptr;
  return status && status->IsPauseAnimator;
}

// Takes the path below the layer. "Move" matches "Base Layer.Move" because 11 + 4 characters make
// 15 and both parts agree; a nested state needs its group as well, as in "Dead.dead". The length
// test comes first and rules out partial matches.
bool CharacterAnimatorControl::IsInState(std::string_view inStateName) {
  engine::Animator* animator = Animator();
  if (!animator) return false;
  const std::string name = animator->GetCurrentAnimatorStateInfo(0).name;
  return name.size() == kBaseLayer.size() + inStateName.size() && name.starts_with(kBaseLayer) &&
         std::string_view(name).substr(kBaseLayer.size()) == inStateName;
}

// Unlike IsInState, this expects the full path with the layer, such as kDeadState.
bool CharacterAnimatorControl::IsInSubState(std::string_view inSubStateName_StateName) {
  engine::Animator* animator = Animator();
  return animator && animator->GetCurrentAnimatorStateInfo(0).name == inSubStateName_StateName;
}

bool CharacterAnimatorControl::IsInSkillState() {
  engine::Animator* animator = Animator();
  if (!animator) return false;
  return IsSkillHash(animator->GetCurrentAnimatorStateInfo(0).fullPathHash) ||
         IsSkillHash(animator->GetNextAnimatorStateInfo(0).fullPathHash);
}

// Progress of skill_fire_b, from the current state or, while blending into it, from the next one.
// The other skill states give -1, the same as no skill at all.
float CharacterAnimatorControl::GetNowSkillStateNormalizedTime() {
  engine::Animator* animator = Animator();
  if (!animator) return -1.0f;
  const engine::AnimatorStateInfo current = animator->GetCurrentAnimatorStateInfo(0);
  if (current.fullPathHash == Skill_fire_b_Hash) return current.normalizedTime;
  const engine::AnimatorStateInfo next = animator->GetNextAnimatorStateInfo(0);
  if (next.fullPathHash == Skill_fire_b_Hash) return next.normalizedTime;
  return -1.0f;
}

// The rate is the given time divided by the clip's length: 3 seconds over a 2-second clip gives
// 1.5. An unknown clip or one without length returns the time itself, as if the clip lasted one
// second, which also avoids dividing by zero.
float CharacterAnimatorControl::GetAnimationUsingTimeRate(std::string_view inAnimationName, float inRealTime) {
  const auto clip = GetClip(inAnimationName, false);
  if (clip && clip->length > 0.0f) return inRealTime / clip->length;
  return inRealTime;
}

// Speed is filled in whatever the result; the return value tells whether layer 0 is in a
// transition.
bool CharacterAnimatorControl::GetMoveTransitionSpeed(float& Speed) {
  const ::CharacterControl* owner = CharacterControl.get();
  Speed = owner ? owner->CharacterSpeed + owner->MissileBindSpeed : 0.0f;
  engine::Animator* animator = Animator();
  return animator && animator->IsInTransition(0);
}

bool CharacterAnimatorControl::IsParameterExist(std::string_view inParameterName) {
  engine::Animator* animator = Animator();
  return animator && animator->IsParameterExist(inParameterName);
}

// With isChangeKey the map entry itself is passed on, so a copy carrying events replaces the entry
// and later lookups get that copy.
std::shared_ptr<engine::AnimationClip> CharacterAnimatorControl::GetClip(std::string_view inClipName,
                                                                         bool isChangeKey) {
  EnsureSetUp();
  auto it = AnimationClipMap.find(inClipName);
  if (it == AnimationClipMap.end()) return nullptr;
  if (isChangeKey) AttachSkillEvents(it->second);
  return it->second;
}

// Looks for the clip among the start, casting and fire clips of the skill in use, so
// NowSkillStaticData must be set before the clips are swapped. If one clip serves several phases,
// the last match decides: a clip used for start and fire gets the fire events.
void CharacterAnimatorControl::AttachSkillEvents(std::shared_ptr<engine::AnimationClip>& ioClip) {
  const ::CharacterControl* owner = CharacterControl.get();
  const ::CharacterSkillControl* skills = owner ? owner->CharacterSkillControl.get() : nullptr;
  const SkillStaticData* row = skills ? skills->NowSkillStaticData : nullptr;
  if (!row || !ioClip) return;
  const std::vector<engine::AnimationEvent>* events = nullptr;
  auto take = [&](const std::string& clipName, const std::string& keyPath, const std::string& shortKey) {
    if (clipName == ioClip->name && !keyPath.empty()) events = GetCurrentAnimationEvents(shortKey);
  };
  take(row->ANIMATON_START, row->AnimationKey_Start, row->ShortAnimationKeyName_Start());
  take(row->ANIMATON_CASTING, row->AnimationKey_Casting, row->ShortAnimationKeyName_Casting());
  take(row->ANIMATON_FIRE, row->AnimationKey_Fire, row->ShortAnimationKeyName_Fire());
  // Also the case while the event set is still loading; the clip then plays as it is, and the next
  // swap tries again.
  if (!events) return;
  // Clips come shared from the loaded state machine: this combatant's events
  // go on a copy of its own.
  auto own = std::make_shared<engine::AnimationClip>(*ioClip);
  own->events = *events;
  ioClip = std::move(own);
}

// Requests the event sets for the skills in the character row. A phase without a clip name or key
// path, or whose clip the controller lacks, is skipped, since the clip's length is needed to place
// the events.
void CharacterAnimatorControl::InitAnimationEvent() {
  if (!CharacterControl) CharacterControl = GetComponent<::CharacterControl>();
  const ::CharacterControl* owner = CharacterControl.get();
  if (!owner || !owner->CharacterData) return;
  // The creator sets the combatant up before the driver's first frame.
  EnsureSetUp();
  const CharacterStaticData* character = owner->CharacterData->CharacterStaticData();
  if (!character) return;
  for (const std::string& skillID : character->SkillList()) {
    const SkillStaticData* row = SkillStaticData::GetStaticData(skillID);
    if (!row) continue;
    const std::pair<const std::string*, const std::string*> keys[] = {
        {&row->ANIMATON_START, &row->AnimationKey_Start},
        {&row->ANIMATON_CASTING, &row->AnimationKey_Casting},
        {&row->ANIMATON_FIRE, &row->AnimationKey_Fire},
    };
    for (const auto& [clipName, keyPath] : keys) {
      if (clipName->empty() || keyPath->empty()) continue;
      auto clip = AnimationClipMap.find(*clipName);
      if (clip == AnimationClipMap.end()) continue;
      ProcessLoadAnimationEvent(clip->second, *keyPath, SkillStaticData::GetShortAnimationName(*keyPath));
    }
  }
}

void CharacterAnimatorControl::ProcessLoadAnimationEvent(std::shared_ptr<engine::AnimationClip> inClip,
                                                         const std::string& inKeyPath, const std::string& inShortKey) {
  if (!inClip) return;
  const float length = inClip->length;
  // The load can finish after this component is destroyed, so the callback holds a Ref and tests
  // it instead of relying on a bare this.
  const engine::Ref<CharacterAnimatorControl> self(this);
  FileSystem::Instance().LoadAnimationEventAsync(
      AssetBundleResourcePath + "/" + inKeyPath, [self, length, inShortKey](std::shared_ptr<AnimationEventsSaveData> set) {
        if (!self || !set) return;
        std::vector<engine::AnimationEvent> events;
        events.reserve(set->AnimationEvents.size());
        for (const AnimationSaveData& stored : set->AnimationEvents) {
          engine::AnimationEvent event = stored.CreateEvent();
          // Stored times are fractions of the clip: 0.5 in a 2-second clip becomes 1 second.
          event.time *= length;
          events.push_back(std::move(event));
        }
        self->AnimationEventKeyMap[inShortKey] = std::move(events);
      });
}

// The pointer leads into the map, and a later load under the same key replaces what it points to.
// Copy the events at once, as AttachSkillEvents does, rather than keeping the pointer.
const std::vector<engine::AnimationEvent>* CharacterAnimatorControl::GetCurrentAnimationEvents(
    std::string_view inName) const {
  auto it = AnimationEventKeyMap.find(inName);
  return it == AnimationEventKeyMap.end() ? nullptr : &it->second;
}

void CharacterAnimatorControl::SetTrigger(std::string_view name) {
  if (engine::Animator* animator = Animator()) animator->SetTrigger(name);
}

void CharacterAnimatorControl::ResetTrigger(std::string_view name) {
  if (engine::Animator* animator = Animator()) animator->ResetTrigger(name);
}

void CharacterAnimatorControl::SetBool(std::string_view name, bool value) {
  if (engine::Animator* animator = Animator()) animator->SetBool(name, value);
}

// Without a walk type the combatant uses "Move" and the walk bools are cleared on each call. A
// walk direction that is already set returns early, so the bools are rewritten just when the
// direction changes.
void CharacterAnimatorControl::Move() {
  engine::Animator* animator = Animator();
  const ::CharacterControl* owner = CharacterControl.get();
  if (!animator || !owner) return;
  std::string_view name;
  switch (owner->NowWalkType) {
    case EWalkType::WalkType_None:
      StopMove("Move");
      animator->SetBool("Move", true);
      return;
    case EWalkType::WalkType_Forward: name = "Walk_front"; break;
    case EWalkType::WalkType_Back: name = "Walk_back"; break;
    case EWalkType::WalkType_Left: name = "Walk_left"; break;
    case EWalkType::WalkType_Right: name = "Walk_right"; break;
  }
  if (name.empty() || animator->GetBool(name)) return;
  StopMove(name);
  animator->SetBool(name, true);
}

// The ignored bool is left untouched rather than cleared and set again, so a motion that goes on
// is not interrupted.
void CharacterAnimatorControl::StopMove(std::string_view IgnoreAnimation) {
  engine::Animator* animator = Animator();
  if (!animator || !animator->enabled()) return;
  for (std::string_view name : kWalkBools)
    if (name != IgnoreAnimation) animator->SetBool(name, false);
}

void CharacterAnimatorControl::Stand(bool value) {
  engine::Animator* animator = Animator();
  if (animator && animator->GetBool("Stand") != value) animator->SetBool("Stand", value);
}

void CharacterAnimatorControl::SetRunMotionSpeed(float inRotio) {
  engine::Animator* animator = Animator();
  if (animator && animator->enabled()) animator->SetFloat("Speed", inRotio);
}

void CharacterAnimatorControl::SetAttackSpeed(float inSpeed) {
  engine::Animator* animator = Animator();
  if (animator && animator->enabled()) animator->SetFloat("AttackSpeed", inSpeed);
}

void CharacterAnimatorControl::Turn(bool IsTurnLeft) { SetTrigger(IsTurnLeft ? "Turn_Left" : "Turn_Right"); }

void CharacterAnimatorControl::ResetTurn() {
  ResetTrigger("Turn_Left");
  ResetTrigger("Turn_Right");
}

void CharacterAnimatorControl::OnHit(int inIndex, bool inIsIdleHit) {
  // The limit has to be tested before IsIdleHit is overwritten, because it reads the value left by
  // the previous hit.
  if (!Animator() || MotionMoveLimit()) return;
  IsIdleHit = inIsIdleHit;
  SetTrigger(inIndex != 0 ? "Hit_back" : "Hit_front");
}

void CharacterAnimatorControl::HitDown() {
  if (!Animator()) return;
  SetTrigger(IsInThrowState() ? "HitFlyRolling" : "HitDown");
  // A knockdown gets up after 0.1 seconds, a throw after 1.5. In both cases the timer starts
  // before the AI is told, and the daze is ended last.
  StartGetUp(0.1f);
  AfterHitFlyOrDown();
  DazeStop();
}

void CharacterAnimatorControl::HitFly(float inPower) {
  engine::Animator* animator = Animator();
  if (!animator) return;
  if (IsInThrowState()) {
    animator->SetTrigger("HitFlyRolling");
  } else {
    // The power is raised by one, so a throw of power 0 plays with 1 and one of 2.5 with 3.5. A
    // combatant that is already thrown rolls on and keeps its earlier value.
    animator->SetFloat("HitFlyPower", inPower + 1.0f);
    animator->SetTrigger("HitFly");
  }
  StartGetUp(1.5f);
  AfterHitFlyOrDown();
  Dizzy(false, true);
  DazeStop();
}

// Raises IsHitFlyOrDown just for the length of one ProcessTransfer call; code that looks at the
// flag afterwards finds it false. The AI found in Start is preferred, with the owner's own link as
// the fallback.
void CharacterAnimatorControl::AfterHitFlyOrDown() {
  ::CharacterControl* owner = CharacterControl.get();
  if (!owner) return;
  // The AI's hit conditions read the flag while its transitions are tested.
  ::FSMAIControl* ai = m_AI ? m_AI.get() : owner->FSMAIControl.get();
  owner->IsHitFlyOrDown = true;
  if (ai) ai->ProcessTransfer();
  owner->IsHitFlyOrDown = false;
}

// A new hit replaces the pending timer. Thrown at 0 seconds and again at 1, the combatant gets up
// at 2.5 instead of 1.5. While the component is inactive the old timer is stopped and no new one
// starts.
void CharacterAnimatorControl::StartGetUp(float inTime) {
  StopCoroutine(m_GetUpTask);
  if (!isActiveAndEnabled()) return;
  m_GetUpTask = StartCoroutine(ProcessHitDownTime(inTime));
}

engine::Task CharacterAnimatorControl::ProcessHitDownTime(float inTime) {
  // A "GetUp" left over from an earlier fall would end the new one at once, so it is dropped
  // before the wait.
  ResetTrigger("GetUp");
  SetBool("MotionLoop", false);
  ResetTrigger("MotionOnce");
  co_yield engine::WaitForSeconds{inTime};
  SetTrigger("GetUp");
}

// Starting is refused at zero hit points, while ending is let through, so a dying combatant can
// still be freed. The direct form holds a bool; the other fires a start or end trigger.
void CharacterAnimatorControl::Dizzy(bool bIsTrue, bool IsDirect) {
  if (!Animator()) return;
  if (bIsTrue) {
    const ::CharacterControl* owner = CharacterControl.get();
    if (owner && owner->CharacterData && owner->CharacterData->NowHP() <= 0) return;
  }
  if (IsDirect)
    SetBool("DizzyDirect", bIsTrue);
  else
    SetTrigger(bIsTrue ? "DizzyStart" : "DizzyEnd");
}

// Returns false and changes nothing if the owner cannot move, a skill is in use, the motion is
// unknown or no clip is playing. Otherwise the running clip goes into "MotionFront" and the motion
// into both the loop and the once slot; the parameter set afterwards picks between them.
bool CharacterAnimatorControl::Daze(const std::string& inMotionName, bool IsLoopMotion) {
  engine::Animator* animator = Animator();
  ::CharacterControl* owner = CharacterControl.get();
  if (!animator || !owner || !owner->CanMove()) return false;
  if (owner->CharacterSkillControl && owner->CharacterSkillControl->IsSkillUsing()) return false;
  if (!GetClip(inMotionName, false)) return false;
  const auto playing = animator->GetCurrentAnimatorClipInfo(0);
  if (playing.empty() || !playing.front().clip) return false;
  // Clip name and progress must be read before the controller is swapped below, as they describe
  // the state that the swap replaces.
  const std::string noted = playing.front().clip->name;
  const float normalizedTime = animator->GetCurrentAnimatorStateInfo(0).normalizedTime;
  // Going through the default first makes the next step a real change of controller even when the
  // table is still in place from an earlier motion.
  ResetAnimatorClip();
  ChangeAnimatorStateClip({"MotionFront", "MotionLoop", "MotionOnce"}, {noted, inMotionName, inMotionName});
  if (IsLoopMotion)
    animator->SetBool("MotionLoop", true);
  else
    animator->SetTrigger("MotionOnce");
  // Resumes the noted clip at the same progress, so one that was at 0.4 goes on from 0.4 and the
  // pose does not jump.
  animator->Play("MotionFront", 0, normalizedTime);
  if (owner->GNetCharacter && owner->GNetCharacter->NetSkillCharacter)
    owner->GNetCharacter->NetSkillCharacter->OnDaze(inMotionName, IsLoopMotion);
  return true;
}

// Does not check whether a daze is running, so the network side may be told of a stop without a
// start before it.
void CharacterAnimatorControl::DazeStop() {
  if (!Animator()) return;
  SetBool("MotionLoop", false);
  ResetTrigger("MotionOnce");
  const ::CharacterControl* owner = CharacterControl.get();
  if (owner && owner->GNetCharacter && owner->GNetCharacter->NetSkillCharacter)
    owner->GNetCharacter->NetSkillCharacter->OnDazeStop();
}

// False means that no clip is playing and nothing was changed; without an Animator the result is
// true. The running clip is noted and carried over as in Daze, here into "skill_fire_a".
bool CharacterAnimatorControl::SkillAnimation() {
  engine::Animator* animator = Animator();
  if (!animator) return true;
  const auto playing = animator->GetCurrentAnimatorClipInfo(0);
  if (playing.empty() || !playing.front().clip) return false;
  const std::string noted = playing.front().clip->name;
  const float normalizedTime = animator->GetCurrentAnimatorStateInfo(0).normalizedTime;
  ::CharacterControl* owner = CharacterControl.get();
  ::CharacterSkillControl* skills = owner ? owner->CharacterSkillControl.get() : nullptr;
  const SkillStaticData* row = skills ? skills->NowSkillStaticData : nullptr;
  const std::string start = row ? row->ANIMATON_START : std::string();
  ResetAnimatorClip();
  ChangeAnimatorStateClip({"skill_fire_a", "skill_start_b", "skill_casting_b", "skill_fire_b"},
                          {noted, start, row ? row->ANIMATON_CASTING : std::string(),
                           row ? row->ANIMATON_FIRE : std::string()});
  animator->Play("Base Layer.Skill.skill_fire_a", 0, normalizedTime);
  // A start clip decides the route: such a skill is marked with IsSkillStart before "MagicTrigger"
  // fires, while one without goes by "SkillTrigger".
  if (!start.empty()) {
    if (skills) skills->IsSkillStart = true;
    animator->SetTrigger("MagicTrigger");
  } else {
    animator->SetTrigger("SkillTrigger");
  }
  return true;
}

float CharacterAnimatorControl::OwnerAttackSpeed() const {
  const ::CharacterControl* owner = CharacterControl.get();
  return owner && owner->CharacterData ? owner->CharacterData->Attr.ATK_SPEED() : 1.0f;
}

// The lists are paired by position, and surplus names in the longer one are ignored. A pair with
// an unknown name is skipped, which leaves that slot as the previous change left it.
void CharacterAnimatorControl::ChangeAnimatorStateClip(const std::vector<std::string>& inOriginalClipNames,
                                                       const std::vector<std::string>& inOverrideClipNames) {
  engine::Animator* animator = Animator();
  if (!animator) return;
  EnsureSetUp();
  const std::size_t count = std::min(inOriginalClipNames.size(), inOverrideClipNames.size());
  for (std::size_t i = 0; i < count; ++i) {
    const auto placeholder = GetClip(inOriginalClipNames[i], false);
    const auto replacement = GetClip(inOverrideClipNames[i], true);
    if (placeholder && replacement) OverrideController->SetOverride(inOriginalClipNames[i], replacement);
  }
  animator->set_runtimeAnimatorController(OverrideController);
  // Written after the swap, so that the speed reaches the controller now in place.
  SetAttackSpeed(OwnerAttackSpeed());
}

void CharacterAnimatorControl::ResetAnimatorClip() {
  engine::Animator* animator = Animator();
  if (!animator) return;
  EnsureSetUp();
  animator->set_runtimeAnimatorController(m_RuntimeAnimatorController);
  SetAttackSpeed(OwnerAttackSpeed());
}

void CharacterAnimatorControl::SetDefaultAnimatorControl(std::shared_ptr<engine::RuntimeAnimatorController> inAnimator) {
  engine::Animator* animator = Animator();
  if (!animator) return;
  // Marked as set up first, because ResetAnimatorClip below calls EnsureSetUp, which would
  // otherwise take its default from the Animator and build the table again.
  m_SetUp = true;
  m_RuntimeAnimatorController = std::move(inAnimator);
  animator->set_runtimeAnimatorController(m_RuntimeAnimatorController);
  BuildOverrideController();
  ResetAnimatorClip();
}

// The bool stays set until Revive clears it. A "Revive" still pending is dropped, as it would
// raise the combatant right after its death.
void CharacterAnimatorControl::Dead() {
  if (!Animator()) return;
  SetBool(IsOnAir() ? "DeadOnAir" : "Dead", true);
  ResetTrigger("Revive");
}

void CharacterAnimatorControl::Revive() {
  if (!Animator()) return;
  // The trigger is fired just when the dead state is playing; elsewhere nothing would consume it
  // and it could take effect at the next death. Clearing the bools is enough there.
  if (IsInSubState(kDeadState)) SetTrigger("Revive");
  SetBool("Dead", false);
  SetBool("DeadOnAir", false);
}

void CharacterAnimatorControl::Taunt() { SetTrigger("Taunt"); }
void CharacterAnimatorControl::Victor() { SetTrigger("Victor"); }
void CharacterAnimatorControl::ResetVictor() { ResetTrigger("Victor"); }
void CharacterAnimatorControl::Enter() { SetTrigger("Enter"); }
void CharacterAnimatorControl::Leave() { SetTrigger("Leave"); }

// Sets the end of the pause instead of extending it, so the latest call counts: 2 seconds from
// time 10 ends at 12, but a further 0.5 given at 11 ends it at 11.5.
void CharacterAnimatorControl::PauseAnimator(float inTime) { AnimationPauseTime = Now() + inTime; }
