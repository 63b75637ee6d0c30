/*
 * Runs skill missiles from a per-prefab pool through flight and hits and back again.
 * CreateMissileControl places and activates one, and Init then gives it owner, target and trigger
 * row and resets its timers. The physics callbacks only record who was touched; Update turns those
 * records into hits, counts the timers and calls Finish, while FixedUpdate moves the body. Finish
 * fires the closing skill and hands over to DestoryMissile, which clears the state and pools or
 * destroys the object. Static maps hold the idle missiles by prefab and the running ones by object
 * name.
 */
#include "battle/characters/MissileControl.h"

#include "battle/characters/CharacterControl.h"
#include "battle/characters/CharacterControlProxy.h"
#include "battle/characters/CharacterSkillDuplicateControl.h"
#include "battle/model/BattleRandom.h"
#include "battle/model/DamageInfo.h"
#include "battle/model/SkillStaticData.h"
#include "battle/model/SkillTriggerStaticData.h"
#include "battle/scene/BattleCostMeters.h"
#include "battle/scene/BattleStageControl.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "foundation/audio/SoundControl.h"
#include "foundation/resources/FileSystem.h"

#include <algorithm>
#include <exception>
#include <typeinfo>
#include <unordered_map>

namespace {

// GetComponent<T>, with whether each dynamic type is a T kept: a missile in a
// crowd is told of every character it overlaps each step, and each failing
// dynamic_cast walks the component type's whole class tree.
template <class T>
T* FirstComponent(const engine::GameObject& inObject) {
  // One map exists per T, keyed by the exact dynamic type, so a stored answer holds for every
  // later component of that type and the static_cast below is valid. Nothing locks the map, so
  // calls must stay on one thread.
  static std::unordered_map<const std::type_info*, bool> known;
  for (const auto& component : inObject.components()) {
    if (!component) continue;
    const auto& held = *component;
    auto it = known.find(&typeid(held));
    if (it == known.end()) it = known.emplace(&typeid(held), dynamic_cast<T*>(component.get()) != nullptr).first;
    if (it->second) return static_cast<T*>(component.get());
  }
  return nullptr;
}

float Now() { return engine::Time::time(); }

// A clip object wins over a sound name; with neither, nothing plays.
void PlayAt(const std::shared_ptr<engine::AudioClip>& inClip, const std::string& inName, engine::GameObject* inAt) {
  SoundControl* sound = SoundControl::Instance();
  if (!sound || !inAt) return;
  if (inClip)
    sound->PlaySound(inClip, inAt);
  else if (!inName.empty())
    sound->PlaySound(inName, inAt);
}

// Starts from the prefab's scale, not the instance's, because ScaleSpeed may have grown or shrunk
// a pooled missile in its last flight. A prefab scale of 2 with inScale 1.5 gives 3 when
// IsScaleByModelSize is set, otherwise 2.
engine::Vector3 PlacementScale(const MissileControl& inPrefab, const MissileControl& inInstance, float inScale) {
  engine::Vector3 scale = inPrefab.transform()->localScale();
  return inInstance.IsScaleByModelSize ? scale * inScale : scale;
}

// A bone: the first active transform under the owner (its own included), in
// hierarchy order, with exactly that name.
engine::Transform* FindBone(engine::Transform* inRoot, std::string_view inName) {
  // An inactive transform ends the search of its whole branch, so a bone below a hidden part is
  // not found.
  if (!inRoot || !inRoot->gameObject()->activeInHierarchy()) return nullptr;
  if (inRoot->gameObject()->name() == inName) return inRoot;
  for (int i = 0; i < inRoot->childCount(); ++i)
    if (engine::Transform* found = FindBone(inRoot->GetChild(i), inName)) return found;
  return nullptr;
}

const BattleStageControl* Battle() { return BattleStageControl::Instance(); }

const CharacterControl* MainPlayer() {
  const BattleStageControl* battle = Battle();
  return battle ? battle->MainPlayerControl.get() : nullptr;
}

}  // namespace

// DamageInfo knows its missile only as a plain Component. These two functions let it read the
// trigger row and the owner; a component of another type, or a missile whose owner is gone, gives
// null or an empty reference.
void MissileControl::InstallDamageInfoReaders() {
  DamageInfo::Missiles.SkillTrigger = [](const engine::Component& inMissile) -> const ::SkillTriggerStaticData* {
    const auto* missile = dynamic_cast<const MissileControl*>(&inMissile);
    return missile ? missile->SkillTriggerStaticData : nullptr;
  };
  DamageInfo::Missiles.Owner = [](const engine::Component& inMissile) -> engine::Ref<engine::Component> {
    const auto* missile = dynamic_cast<const MissileControl*>(&inMissile);
    if (!missile || !missile->m_SourceCharacter) return {};
    return engine::Ref<engine::Component>(missile->m_SourceCharacter.get());
  };
}

// Takes the missile pooled last, or builds a new one when the pool holds none that is still alive.
// Neither way calls Init, so the caller must do that before the missile can move or hit.
MissileControl* MissileControl::CreateMissileControl(MissileControl* inMissilePrefab, engine::Vector3 inPosition,
                                                     engine::Quaternion inRotation, float inScale) {
  if (!inMissilePrefab) return nullptr;
  // The lookup also creates the prefab's pool when there is none. DestoryMissile relies on this
  // entry: without it the missile is destroyed at its end and not kept.
  auto& idle = s_CacheObjectListMap[inMissilePrefab];
  while (!idle.empty()) {
    engine::Ref<MissileControl> taken = idle.back();
    idle.pop_back();
    MissileControl* missile = taken.get();
    // One destroyed with an earlier scene is replaced by a new one.
    if (!missile || missile->IsDestroying()) continue;
    missile->transform()->SetPosition(inPosition);
    missile->transform()->SetRotation(inRotation);
    missile->transform()->SetLocalScale(PlacementScale(*inMissilePrefab, *missile, inScale));
    missile->gameObject()->SetActive(true);
    return missile;
  }
  return InstantiateMissile(inMissilePrefab, inPosition, inRotation, inScale);
}

MissileControl* MissileControl::InstantiateMissile(MissileControl* inMissilePrefab, engine::Vector3 inPosition,
                                                   engine::Quaternion inRotation, float inScale) {
  if (!inMissilePrefab) return nullptr;
  engine::GameObject* copy = FileSystem::InstantiateObject(inMissilePrefab->gameObject(), inPosition, inRotation);
  MissileControl* missile = copy ? copy->GetComponent<MissileControl>() : nullptr;
  if (!missile) {
    if (copy) engine::Destroy(copy);
    return nullptr;
  }
  // The prefab is the pool key, so DestoryMissile can only return missiles that carry it.
  missile->m_Prefab = inMissilePrefab;
  missile->transform()->SetLocalScale(PlacementScale(*inMissilePrefab, *missile, inScale));
  copy->SetActive(true);
  return missile;
}

// Idle missiles are merely forgotten here. Missiles still in flight find no pool when they end and
// are destroyed, unless their prefab has been used again in the meantime.
void MissileControl::ClearAllCache() { s_CacheObjectListMap.clear(); }

// The object name is the key, so a later missile with the same name replaces the earlier one in
// the map. Finish therefore checks that an entry is its own before erasing it.
void MissileControl::OnStartMissile(MissileControl* inMissileControl) {
  if (inMissileControl) s_MissileControlMap[inMissileControl->gameObject()->name()] = inMissileControl;
}

// Ends a missile by name without Finish: no closing skill is fired and the object is destroyed,
// not pooled. The entry is erased first, so the name is free whether or not the missile still
// lives.
void MissileControl::OnMissileEnd(const std::string& inName) {
  auto it = s_MissileControlMap.find(inName);
  if (it == s_MissileControlMap.end()) return;
  MissileControl* missile = it->second.get();
  s_MissileControlMap.erase(it);
  if (missile) engine::Destroy(missile->gameObject());
}

MissileControl* MissileControl::GetMissile(std::string_view inID) {
  auto it = s_MissileControlMap.find(inID);
  return it == s_MissileControlMap.end() ? nullptr : it->second.get();
}

// Resets what the previous flight left behind, as the same object is used many times. The bone
// steps come early because they decide the position from which the sound source is placed, and
// registration by name comes last.
void MissileControl::Init(CharacterControl* inSourceCharacter, CharacterControl* inTargetCharacter,
                          const ::SkillTriggerStaticData* inSkillTriggerStaticData) {
  ChainPlayers.clear();
  SkillTriggerStaticData = inSkillTriggerStaticData;
  m_SourceCharacter = inSourceCharacter;
  m_TargetCharacter = inTargetCharacter;
  CharacterControl* owner = m_SourceCharacter.get();
  gameObject()->set_layer(
      BattleStageControl::GetMissileLayerByCamp(owner ? owner->Camp : CampEnum::NONE));
  // A missile that only carries movement gets a tiny collider, sphere before capsule, in place of
  // the radius set on the prefab.
  if (SkillTriggerStaticData && SkillTriggerStaticData->IsPureMoveMissile()) {
    if (auto* sphere = GetComponent<engine::SphereCollider>())
      sphere->radius = 0.1f;
    else if (auto* capsule = GetComponent<engine::CapsuleCollider>())
      capsule->radius = 0.1f;
  }
  ProcessBindBone();
  ProcessCreateOnBone();
  m_NowEffectCount = 0;
  m_HitPlayer = nullptr;
  m_HitPlayerMap.clear();
  if (DestoryByCastingTime && SkillTriggerStaticData) {
    const SkillStaticData* skill = SkillTriggerStaticData->SkillStaticData();
    if (skill && skill->CAST_TIME > 0.0f) LiveTime = skill->CAST_TIME;
  }
  // All timers start together, so the damage window is measured from Init: a delay of 0.5 and an
  // off time of 2 allow hits from 0.5 s to 2 s. With no off time the window lasts the whole life.
  NowTriggerTime = 0;
  NowLiveTime = LiveTime;
  NowDamageDelayTime = DamageDelayTime;
  NowDamageOffTime = DamageOffTime > 0.0f ? DamageOffTime : LiveTime;
  NowMoveDelayTime = MoveDelayTime;
  // The owner's speed is tied to the missile's here; Finish sets it back to 0, so every bound
  // missile has to end through Finish.
  if (SkillTriggerStaticData && SkillTriggerStaticData->IsBindPlayer() && owner && owner->CharacterData)
    owner->SetMissileBindSpeed(Speed * owner->CharacterData->Attr.ATK_SPEED());
  for (const auto& effect : m_AllEffects) {
    if (!effect) continue;
    effect->gameObject()->SetActive(true);
    effect->m_OwnerMissile = this;
    effect->RestartEffect();
  }
  if (owner) PlayAt(Sound_OnCreate, SoundName_OnCreate, owner->gameObject());
  if (AudioSource) {
    // The sound source is made on the first use and kept for later ones, which only move it and
    // play it again.
    if (!AudioSourceInstance)
      AudioSourceInstance = AudioSourceControl::CreateAudioSource(AudioSource.get(), gameObject());
    if (AudioSourceControl* instance = AudioSourceInstance.get()) {
      instance->transform()->SetPosition(transform()->position());
      instance->transform()->SetRotation(transform()->rotation());
      if (engine::AudioSource* source = instance->AudioSource ? instance->AudioSource.get()
                                                             : instance->GetComponent<engine::AudioSource>())
        source->Play();
    }
  }
  OnStartMissile(this);
}

// Spreads missiles evenly around the aim point on the ground plane: a range of 2 gives x and z
// between -1 and 1, with height untouched.
engine::Vector3 MissileControl::RandomShift() const {
  if (RandomShiftRange <= 0.0f) return engine::Vector3::zero();
  const float x = BattleRandom::RandomFloat(0, RandomShiftRange) - RandomShiftRange / 2;
  const float z = BattleRandom::RandomFloat(0, RandomShiftRange) - RandomShiftRange / 2;
  return {x, 0, z};
}

// An earlier flight may have ended with the animator switched off by ProcessDisableAnimator, so it
// is switched on again along with the fresh root.
void MissileControl::NewFakeRoot() {
  if (FakeRoot) engine::Destroy(FakeRoot.get());
  if (ControlAnimator) ControlAnimator->set_enabled(true);
  FakeRoot = engine::GameObject::Create(gameObject()->name() + "_FakeRoot");
}

// Places the missile on a bone of its owner, or where it stands when there is no owner or bone
// name. With an animator, the offset goes on a separate parent object, which leaves the missile's
// own local transform free for the animation. A bone name that isn't found leaves the missile
// where it was created.
void MissileControl::ProcessBindBone() {
  CharacterControl* owner = m_SourceCharacter.get();
  if (!owner || BindBoneName.empty()) {
    if (!ControlAnimator) return;
    NewFakeRoot();
    FakeRoot->transform()->SetPosition(transform()->position() + transform()->rotation() * ShiftPosition);
    FakeRoot->transform()->SetRotation(transform()->rotation());
    transform()->SetParent(FakeRoot->transform(), true);
    return;
  }
  engine::Transform* bone = FindBone(owner->transform(), BindBoneName);
  if (!bone) return;
  transform()->SetPosition(bone->position());
  transform()->SetRotation(bone->rotation());
  transform()->SetParent(bone, true);
  const engine::Vector3 offset =
      bone->rotation() * ShiftPosition + RandomShift() + engine::Vector3{0, owner->Radius(), 0};
  if (!ControlAnimator) {
    transform()->SetPosition(transform()->position() + offset);
    return;
  }
  NewFakeRoot();
  FakeRoot->transform()->SetParent(bone, true);
  FakeRoot->transform()->SetPosition(bone->position() + offset);
  FakeRoot->transform()->SetRotation(transform()->rotation());
  // The root already carries the bone's position and the offset, so the missile sits at its
  // origin; keeping the old world position would leave it beside the root.
  transform()->SetParent(FakeRoot->transform(), false);
  transform()->SetLocalPosition(engine::Vector3::zero());
}

// Only borrows the bone's place at creation: there is no parenting, so the missile doesn't follow
// the bone afterwards. It runs after ProcessBindBone and overrides its position if both names are
// set.
void MissileControl::ProcessCreateOnBone() {
  CharacterControl* owner = m_SourceCharacter.get();
  if (!owner || CreateOnBoneName.empty()) return;
  engine::Transform* bone = FindBone(owner->transform(), CreateOnBoneName);
  if (!bone) return;
  transform()->SetPosition(bone->position());
  if (IsRefrenceBoneRotation) transform()->SetRotation(bone->rotation() * engine::Quaternion::Euler(RefrenceBoneRotation));
  transform()->SetPosition(transform()->position() + owner->transform()->rotation() * ShiftPosition + RandomShift());
}

void MissileControl::CollectEffects() {
  m_AllEffects.clear();
  for (EffectControl* effect : gameObject()->GetComponentsInChildren<EffectControl>(false)) {
    effect->m_OwnerMissile = this;
    m_AllEffects.emplace_back(effect);
  }
}

void MissileControl::Start() {
  if (Speed == 0.0f) Speed = MiniSpeed;
  if (UpVelocity != 0.0f) {
    InitY = transform()->position().y;
    float h = InitY;
    if (const CharacterControl* owner = m_SourceCharacter.get()) {
      const CharacterControl* anchor = owner->HostCharacter ? owner->HostCharacter.get() : owner;
      h = InitY - anchor->transform()->position().y;
    }
    const float t = LiveTime - MoveDelayTime;
    // Solves h + UpVelocity * t + a * t * t / 2 = 0, so the arc ends at the height of the anchor's
    // feet when life runs out. With h = 1, UpVelocity = 4 and t = 2, a is (-1 - 8) * 2 / 4 = -4.5,
    // and 1 + 8 - 9 = 0. Without an owner the arc ends at world height 0.
    UpAcceleration = t != 0.0f ? (-h - t * UpVelocity) * 2 / (t * t) : 0.0f;
  }
  CollectEffects();
}

void MissileControl::PlayMoveSound() { PlayAt(Sound_OnMove, SoundName_OnMove, gameObject()); }

void MissileControl::FixedUpdate() {
  const engine::CostMeter::Scope cost(BattleCostMeters::Missiles);
  ProcessMissileTransform();
}

// Turns towards the target, moves, drags a bound owner along, then scales, in that order, so the
// step already uses the new heading. The move delay holds back all of it. Without a trigger row or
// an owner the missile can still turn and scale but doesn't travel.
void MissileControl::ProcessMissileTransform() {
  if (NowMoveDelayTime > 0.0f) return;
  if (MoveDelayTime > 0.0f && !IsMoving) {
    IsMoving = true;
    PlayMoveSound();
  }
  const float dt = engine::Time::deltaTime();
  engine::Transform* self = transform();
  if (IsFollowTarget) {
    CharacterControl* target = m_TargetCharacter.get();
    if (target && !target->IsDead()) {
      engine::Vector3 direction = target->transform()->position() - self->position();
      // Flattening the direction keeps the missile level when it may not aim up or down. A zero
      // direction, with the target straight above or at the same spot, has no heading and is
      // skipped.
      if (!IsFollowTargetUseY) direction.y = 0;
      if (direction.sqrMagnitude() > 0.0f)
        self->SetRotation(engine::Quaternion::Slerp(self->rotation(), engine::Quaternion::LookRotation(direction),
                                                    dt * FollowTargetRotationSpeed));
    }
  }
  if (const ::SkillTriggerStaticData* row = SkillTriggerStaticData) {
    CharacterControl* owner = m_SourceCharacter.get();
    if (row->IsBindPlayer()) {
      if (owner) self->SetPosition(owner->transform()->position() + self->rotation() * ShiftPosition);
    } else if (owner) {
      const CharacterAnimatorControl* driver = owner->m_CharacterAnimatorControl.get();
      const CharacterStatusControl* status = owner->CharacterStatusControl.get();
      const bool paused = driver && driver->IsAnimationPause();
      // A paused owner animation halts every travelling missile, but a status that forbids moving
      // halts only one that carries its owner.
      if (!paused && (!status || status->CanMove || !row->IsBindMissile())) {
        float speed = Speed;
        if (row->IsBindMissile() && owner->CharacterData) speed *= owner->CharacterData->Attr.ATK_SPEED();
        self->SetPosition(self->position() + (self->rotation() * engine::Vector3::forward()) * speed * dt);
        ProcessParabola();
      }
    }
    // The missile has already moved, so the owner is now asked to catch up. The shift is taken off
    // to find where the owner should stand, and only the horizontal gap is used, with falling
    // added separately.
    if (row->IsBindMissile() && owner) {
      if (CharacterAnimatorControl* driver = owner->m_CharacterAnimatorControl.get())
        driver->BindMissileTime = Now() + 0.1f;
      const engine::Vector3 d = (self->position() - self->rotation() * ShiftPosition) - owner->transform()->position();
      owner->MoveBody(engine::Vector3{d.x, 0, d.z} + owner->FallAcceleration * dt);
      owner->transform()->SetRotation(self->rotation());
      // A blocked owner keeps the missile with it.
      self->SetPosition(owner->transform()->position() + self->rotation() * ShiftPosition);
    }
  }
  if (ScaleSpeed != 0.0f) {
    const float s = std::abs(ScaleSpeed) * dt;
    const engine::Vector3 step{s, s, s};
    self->SetLocalScale(ScaleSpeed > 0.0f ? self->localScale() + step : self->localScale() - step);
  }
}

void MissileControl::ProcessParabola() {
  if (UpVelocity == 0.0f) return;
  // Flight time counted from the end of the move delay: with a life of 3 and a delay of 1,
  // NowLiveTime is 2 when movement begins, which gives t = 0, and 0 at the end, which gives t = 2.
  const float t = LiveTime - MoveDelayTime - NowLiveTime;
  engine::Vector3 position = transform()->position();
  position.y = InitY + UpVelocity * t + UpAcceleration * t * t / 2;
  transform()->SetPosition(position);
}

// Only records a target; damage waits for Update. It runs for each overlapping collider, so the
// cheap time window is tested before any component is looked up.
void MissileControl::OnTriggerStay(engine::Collider* other) {
  const ::SkillTriggerStaticData* row = SkillTriggerStaticData;
  if (!row || !other || NowDamageDelayTime > 0.0f || NowDamageOffTime <= 0.0f) return;
  CharacterControl* target = nullptr;
  if (auto* proxy = FirstComponent<CharacterControlProxy>(*other->gameObject())) {
    target = proxy->GetComponentInParent<CharacterControl>();
    if (!target) return;
    // Remembers which body part was touched, or none, so that ProcessCharacterHit can pass it on
    // with the hit.
    target->m_HitCharacterControlProxy = proxy;
  } else {
    target = FirstComponent<CharacterControl>(*other->gameObject());
    if (!target) return;
    target->m_HitCharacterControlProxy = nullptr;
  }
  CharacterControl* owner = m_SourceCharacter.get();
  if (!target->Visible() || target->IsDead()) return;
  if (target == owner) return;
  if (target == MainPlayer() && target->IsInvincibility()) return;
  if (owner) {
    const bool sameCamp = target->Camp == owner->Camp;
    // With OnlyHitTheSameCamp off, members of the owner's camp are skipped; with it on, everybody
    // else is. A missile without an owner isn't bound by camps.
    if (sameCamp != OnlyHitTheSameCamp) return;
  }
  if (auto it = m_IgnoreHitPlayerMap.find(target); it != m_IgnoreHitPlayerMap.end() && it->second > Now()) return;
  if (ChainPlayers.contains(target)) return;
  if (target->IsNetNoBeHit()) return;
  if (row->IsContinue()) {
    // Several physics steps or colliders can report the same character before the next Update, and
    // each may be hit just once per pass. A single-hit missile simply keeps the last one reported.
    if (std::find_if(m_HitPlayerMap.begin(), m_HitPlayerMap.end(),
                     [target](const auto& t) { return t.get() == target; }) == m_HitPlayerMap.end())
      m_HitPlayerMap.emplace_back(target);
  } else {
    m_HitPlayer = target;
  }
}

void MissileControl::OnCollisionEnter(const engine::Collision& collision) {
  engine::GameObject* other = collision.gameObject();
  m_HitPlayer = other ? other->GetComponent<CharacterControl>() : nullptr;
}

void MissileControl::Update() {
  const engine::CostMeter::Scope cost(BattleCostMeters::Missiles);
  IsNowUpdateHit = false;
  // A single-hit missile has already been finished inside ProcessHit and may be back in the pool,
  // so going on could finish it a second time.
  if (ProcessHit() && SkillTriggerStaticData && !SkillTriggerStaticData->IsContinue()) return;
  // A hit by a continuing missile can also end it, and a deactivated missile must not count its
  // timers.
  if (!gameObject()->activeInHierarchy()) return;
  const float dt = engine::Time::deltaTime();
  if (!IsChargePause) {
    NowLiveTime -= dt;
    NowDamageDelayTime -= dt;
    NowDamageOffTime -= dt;
    NowMoveDelayTime -= dt;
    NowTriggerTime += dt;
  }
  CharacterControl* owner = m_SourceCharacter.get();
  // The timer restarts from 0 and the excess is dropped: a period of 0.5 with frames of 0.2 s
  // fires at 0.6 and then counts a full period again.
  if (TriggerSkillID_OnTriggerPeriod >= 1 && NowTriggerTime > TriggerPeriod) {
    NowTriggerTime = 0;
    if (owner && owner->CharacterSkillControl)
      owner->CharacterSkillControl->OnSkillTrigger(this, TriggerSkillID_OnTriggerPeriod, nullptr);
  }
  bool ended = NowLiveTime < 0.0f;
  if (!ended && owner && owner->IsDead() && PlayerDeadRecover) ended = true;
  // The missile lives only as long as the skill that made it: no running skill, or a different
  // one, ends it.
  if (!ended && IsDestoryOnSkillEnd && SkillTriggerStaticData && owner) {
    const CharacterSkillControl* skill = owner->CharacterSkillControl.get();
    const SkillStaticData* now = skill ? skill->NowSkillStaticData : nullptr;
    ended = !now || now != SkillTriggerStaticData->SkillStaticData();
  }
  if (ended) Finish(nullptr, true);
}

bool MissileControl::ProcessHit() {
  const ::SkillTriggerStaticData* row = SkillTriggerStaticData;
  if (!row) return false;
  // Hits by a remote player's missile are not worked out on this client; here the missile only
  // flies and runs out.
  if (const CharacterControl* owner = m_SourceCharacter.get(); owner && owner->IsRemotePlayer()) return false;
  if (!ProcessAllCharacterHit()) return false;
  // The target is passed along before DestoryMissile clears m_HitPlayer, so the closing skill
  // still knows who was struck.
  if (!row->IsContinue()) Finish(m_HitPlayer.get(), true);
  if (IsNeedPauseAnimation && HitPauseTime > 0.0f && row->IsCharge() && !IsChargePause)
    StartCoroutine(ProcessChargePause());
  return true;
}

// While the flag is set Update leaves all timers alone, so a pause of 0.2 s makes the missile last
// 0.2 s longer.
engine::Task MissileControl::ProcessChargePause() {
  IsChargePause = true;
  co_yield engine::WaitForSeconds{HitPauseTime};
  IsChargePause = false;
}

// Applies the recorded hits and tells whether there were any. The caller must have checked the
// trigger row, which is used here without a test.
bool MissileControl::ProcessAllCharacterHit() {
  if (!SkillTriggerStaticData->IsContinue()) {
    CharacterControl* target = m_HitPlayer.get();
    if (!target || target->IsDead()) return false;
    ProcessCharacterHit(target);
    OnProcessHitAudio(target);
    return true;
  }
  if (m_HitPlayerMap.empty()) return false;
  const float frequency = SkillTriggerStaticData->FREQUENCY;
  // A hit may end this missile or record more; work on this frame's list.
  std::vector<engine::Ref<CharacterControl>> recorded;
  recorded.swap(m_HitPlayerMap);
  for (const auto& ref : recorded) {
    CharacterControl* target = ref.get();
    if (!target) continue;
    ProcessCharacterHit(target);
    // Sets when this character may be hit again: a frequency of 4 gives 0.25 s, while 0 gives
    // 10000 s, in effect one hit per flight. OnTriggerStay reads the entry.
    m_IgnoreHitPlayerMap[target] = Now() + (frequency != 0.0f ? 1.0f / frequency : 10000.0f);
    OnProcessHitAudio(target);
  }
  return true;
}

void MissileControl::ProcessCharacterHit(CharacterControl* inTarget) {
  // Checked again because the target was recorded during physics and may have died or been
  // switched off since.
  if (!inTarget || !inTarget->gameObject()->activeInHierarchy() || inTarget->IsDead()) return;
  if (::CharacterDamageControl* damage = inTarget->CharacterDamageControl.get())
    damage->OnMissileHit(this, inTarget->m_HitCharacterControlProxy.get());
}

void MissileControl::OnProcessHitAudio(CharacterControl* inPlayer) {
  if (!inPlayer || Now() < LastSoundTime) return;
  if (!HitSoundList.empty()) {
    // The draw is cut down to an index, so with three sounds 2.7 gives 2. The min covers a draw
    // equal to the size, which would index past the end.
    const auto i = std::min(HitSoundList.size() - 1,
                            static_cast<std::size_t>(BattleRandom::RandomFloat(0, static_cast<float>(HitSoundList.size()))));
    if (SoundControl* sound = SoundControl::Instance()) sound->PlaySound(HitSoundList[i], inPlayer->gameObject());
  }
  if (!HitAudioSourceList.empty()) {
    const auto i = std::min(HitAudioSourceList.size() - 1, static_cast<std::size_t>(BattleRandom::RandomFloat(
                                                                0, static_cast<float>(HitAudioSourceList.size()))));
    inPlayer->CharacterSoundControl.Play(HitAudioSourceList[i].get());
  }
  // One gap covers both lists, so a missile striking a whole crowd in one frame plays sound for
  // the first target only.
  LastSoundTime = Now() + kHitSoundGap;
}

// The regular end of a flight. The closing skill is fired while the missile still has its place
// and parents, so it can start from there; passing false for IsNormalProcess leaves that skill
// out.
void MissileControl::Finish(CharacterControl* hitCharacterControl, bool IsNormalProcess) {
  CharacterControl* owner = m_SourceCharacter.get();
  if (SkillTriggerStaticData && SkillTriggerStaticData->IsBindPlayer() && owner) owner->SetMissileBindSpeed(0);
  if (auto it = s_MissileControlMap.find(gameObject()->name());
      it != s_MissileControlMap.end() && it->second.get() == this)
    s_MissileControlMap.erase(it);
  CollectEffects();
  if (IsNormalProcess && TriggerSkillID_OnFinish != 0 && owner && owner->CharacterSkillControl) {
    // A failing skill is logged and goes no further, as otherwise the missile would skip
    // DestoryMissile and stay in the scene.
    try {
      owner->CharacterSkillControl->OnSkillTrigger(this, TriggerSkillID_OnFinish, hitCharacterControl);
    } catch (const std::exception& e) {
      CharacterDamageControl::LogFailure(e);
    }
  }
  IsMoving = false;
  DestoryMissile(this);
}

void MissileControl::DestoryMissile(MissileControl* inMissile) {
  if (!inMissile) return;
  for (const auto& effect : inMissile->m_AllEffects)
    if (effect) effect->StopEffect();
  inMissile->m_HitPlayer = nullptr;
  inMissile->m_HitPlayerMap.clear();
  inMissile->m_IgnoreHitPlayerMap.clear();
  // A stopped ProcessChargePause never reaches its own reset, so the flag is cleared by hand;
  // otherwise the next flight would begin with frozen timers.
  inMissile->StopAllCoroutines();
  inMissile->IsChargePause = false;
  // Detached before FakeRoot is destroyed, since a missile still parented to it would be taken
  // along and the pool would hold a dead object.
  inMissile->transform()->SetParent(nullptr, true);
  inMissile->gameObject()->SetActive(false);
  if (inMissile->FakeRoot) engine::Destroy(inMissile->FakeRoot.get());
  inMissile->FakeRoot = nullptr;
  if (inMissile->OwnEffect) engine::Destroy(inMissile->OwnEffect->gameObject());
  inMissile->OwnEffect = nullptr;
  auto pool = inMissile->m_Prefab ? s_CacheObjectListMap.find(inMissile->m_Prefab.get()) : s_CacheObjectListMap.end();
  if (pool != s_CacheObjectListMap.end())
    pool->second.emplace_back(inMissile);
  else
    engine::Destroy(inMissile->gameObject());
  if (CharacterControl* owner = inMissile->m_SourceCharacter.get())
    if (auto* duplicates = owner->GetComponent<CharacterSkillDuplicateControl>()) duplicates->DestoryMissile(inMissile);
}

// Returns null when the cache has nothing to give. The effect is placed before it restarts, so it
// doesn't begin playing at its previous spot.
EffectControl* MissileControl::GetCacheExplosionEffect(engine::Vector3 inPosition, engine::Quaternion inRotation) {
  EffectControl* effect = EffectControl::TakeFromCache(CacheExplosionEffects);
  if (!effect) return nullptr;
  effect->gameObject()->SetActive(true);
  effect->transform()->SetPosition(inPosition);
  effect->transform()->SetRotation(inRotation);
  effect->RestartEffect();
  return effect;
}

// The damage window moves with the life, so a prolonged missile can also hit for longer. A
// negative time shortens both.
void MissileControl::AddNowLiveTime(float inTime) {
  NowLiveTime += inTime;
  NowDamageOffTime += inTime;
}

// True just for missiles of the main player's allies: the main player's own don't count, and a
// missing owner, battle or main player gives false.
bool MissileControl::IsPlayerSameCamp() const {
  const CharacterControl* owner = m_SourceCharacter.get();
  const CharacterControl* main = MainPlayer();
  return owner && Battle() && main && owner != main && owner->Camp == main->Camp;
}

// Shakes for the main player's own hits and for those of other camps, but not for allies. With no
// main player every owned missile shakes, and in an AI PVP battle the owner doesn't matter.
bool MissileControl::IsNeedHitShake() const {
  if (HitShakeTime <= 0.0f) return false;
  if (IsAIPVP()) return true;
  const CharacterControl* owner = m_SourceCharacter.get();
  if (!owner) return false;
  const CharacterControl* main = MainPlayer();
  if (owner == main) return true;
  return !main || owner->Camp != main->Camp;
}

bool MissileControl::IsNeedFireShake() const {
  if (IsAIPVP()) return true;
  const CharacterControl* owner = m_SourceCharacter.get();
  const CharacterControl* main = MainPlayer();
  // The owner is tested first because two null pointers would compare equal and make an ownerless
  // missile count as the main player's.
  if (owner && owner == main) return true;
  if (!owner) return false;
  return !main || owner->Camp != main->Camp;
}

void MissileControl::OnDisableAnimator() {
  PlayMoveSound();
  if (ControlAnimator) StartCoroutine(ProcessDisableAnimator());
}

// Lets the missile go from its animated start into free flight. It waits for the end of the frame,
// then leaves FakeRoot at its present world place and begins its full life and damage window anew,
// so time spent in the animation isn't taken from the flight.
engine::Task MissileControl::ProcessDisableAnimator() {
  co_yield engine::WaitForEndOfFrame{};
  if (ControlAnimator) ControlAnimator->set_enabled(false);
  transform()->SetParent(nullptr, true);
  NowLiveTime = LiveTime;
  NowDamageOffTime = NowLiveTime;
}
