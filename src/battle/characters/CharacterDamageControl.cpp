/*
 * Resolves what happens to a character when it is struck: damage, statuses, knockback, effects,
 * combo, mission statistics and death. OnMissileHit builds a DamageInfo and fills it step by step,
 * while status ticks, pet hits and outside callers supply simpler ones. These paths meet in the
 * coroutine CoProcessDamage, which changes the HP first and then plays the reactions that depend
 * on the HP left. That coroutine may wait for a missile prefab, so it looks up its characters
 * again afterwards. Knockback is queued in HitForceDataList, which Update ages and GetAllHitForce
 * sums for the movement code.
 */
#include "battle/characters/CharacterDamageControl.h"

#include "app/CustomSetting.h"
#include "app/MiscSetting.h"
#include "battle/characters/CharacterBattleCalculate.h"
#include "battle/characters/CharacterControl.h"
#include "battle/characters/CharacterControlProxy.h"
#include "battle/characters/CharacterStatusControl.h"
#include "battle/characters/CombatantServices.h"
#include "battle/characters/DamageControl.h"
#include "battle/characters/FlashControl.h"
#include "battle/characters/MissileControl.h"
#include "battle/model/BattleRandom.h"
#include "battle/model/BonusSkillInfo.h"
#include "battle/model/BonusSkillStaticData.h"
#include "battle/model/DamageInfo.h"
#include "battle/model/FightCalculator.h"
#include "battle/model/FightCalculatorExtraInfo.h"
#include "battle/model/HitCRTStaticData.h"
#include "battle/model/SkillStaticData.h"
#include "battle/model/SkillTriggerStaticData.h"
#include "battle/model/StageMissionControl.h"
#include "battle/model/StatusData.h"
#include "battle/model/StatusStaticData.h"
#include "battle/hud/BattleHUDControl.h"
#include "battle/hud/BloodControl.h"
#include "battle/hud/ComboHitControl.h"
#include "battle/scene/BattleStageControl.h"
#include "battle/scene/GameCameraControl.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "foundation/effects/EffectServices.h"
#include "foundation/core/MathHelper.h"
#include "foundation/core/TextSource.h"
#include "app/GameControl.h"
#include "sdk/SocialControl.h"
#include "tables/catalogue/PublicVariableStaticData.h"

#include <boost/stacktrace.hpp>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>
#include <stdexcept>

namespace {

float Now() { return engine::Time::time(); }

BattleStageControl* Battle() { return BattleStageControl::Instance(); }

CharacterControl* MainPlayer() {
  BattleStageControl* battle = Battle();
  return battle ? battle->MainPlayerControl.get() : nullptr;
}

CharacterControl* AsCharacter(const engine::Ref<engine::Component>& inRef) {
  // Null both for an empty reference and for a component of another type, so callers need a single
  // test.
  return dynamic_cast<CharacterControl*>(inRef.get());
}

// Under the user's effect settings; asking for no combatant is asking for none in particular.
bool CanShowEffect(const CharacterControl* inTarget) {
  // Without an initialised game, or without settings on it, a default-constructed CustomSetting
  // gives the answer.
  if (GameControl::IsNotInit_ForBot()) return CustomSetting().CanShowEffect(inTarget);
  GameControl* game = GameControl::Instance();
  return game->CustomSetting ? game->CustomSetting->CanShowEffect(inTarget) : CustomSetting().CanShowEffect(inTarget);
}

// The battle camera's turn; none without a camera.
engine::Quaternion CameraRotation() {
  BattleStageControl* battle = Battle();
  const GameCameraControl* camera = battle ? battle->GameCameraControl.get() : nullptr;
  if (!camera) return engine::Quaternion::identity();
  // The rendering camera's own transform is preferred; the control's transform stands in while
  // MainCamera is unset.
  if (const engine::Camera* main = camera->MainCamera.get()) return main->transform()->rotation();
  return camera->transform()->rotation();
}

bool HasPet(const CharacterControl* inCharacter) { return inCharacter && inCharacter->PetControlObject; }

std::string PetNormalAttack(const CharacterControl* inCharacter) {
  return inCharacter && inCharacter->CharacterData ? inCharacter->CharacterData->PetNormalAttackSkillID()
                                                   : std::string();
}

void AddStatus(CharacterControl* inOn, engine::Component* inSource, const std::string& inID,
               const std::string& inSkillID) {
  // An ID without a static row, or a receiver without a status control, adds nothing and raises no
  // error.
  if (!inOn || !inOn->CharacterStatusControl || !StatusStaticData::GetStaticData(inID)) return;
  inOn->CharacterStatusControl->AddStatusNoNetSync(
      std::make_shared<StatusData>(engine::Ref<engine::Component>(inSource), inID, inSkillID));
}

// The bonus skills of inSource that the event's conditions fire, by the
// source's own cooldowns.
std::vector<const StatusStaticData*> RollBonusSkills(CharacterControl& inSource, BonusSkillInfo& ioInfo) {
  // The roll service gets two callbacks, one asking whether a bonus skill is off cooldown and one
  // starting that cooldown, and leaves its hits in ResultStatusList. Without the service or a
  // skill control on the source nothing fires.
  const auto& roll = CombatantServices::Current().RandomBonusSkill;
  CharacterSkillControl* skill = inSource.CharacterSkillControl.get();
  if (!roll || !skill) return {};
  // The callbacks hold a Ref instead of the raw pointer, so a call made after the component is
  // gone answers "ready" or does nothing.
  engine::Ref<CharacterSkillControl> runner(skill);
  roll(
      ioInfo,
      [runner](const std::string& inID) {
        return !runner || runner->GetCooldownTime(CooldownTimeType::BonusSkill, inID) <= 0.0f;
      },
      [runner](const std::string& inID) {
        if (runner) runner->SetSkillCDTime(CooldownTimeType::BonusSkill, inID);
      });
  return ioInfo.ResultStatusList;
}

// One of the three health conditions, by the health left after the hit.
std::string_view HpCondition(int64_t inHPAfter, int64_t inMaxHP, std::string_view in30, std::string_view in50,
                             std::string_view in100) {
  const float after = static_cast<float>(inHPAfter);
  const float max = static_cast<float>(inMaxHP);
  // The bands are tested from the lowest up, and one hit yields at most one condition. With a
  // maximum of 1000, 300 left gives in30, 500 gives in50, 501 to 999 give in100, and full health
  // gives an empty view, which callers must skip.
  if (after <= 0.3f * max) return in30;
  if (after <= 0.5f * max) return in50;
  if (inHPAfter < inMaxHP) return in100;
  return {};
}

}  // namespace

void CharacterDamageControl::LogFailure(const std::exception& inError) {
  std::ostringstream trace;
  // The trace is taken in the handler, after unwinding, so it shows who caught the exception and
  // not where it was thrown.
  trace << boost::stacktrace::stacktrace();
  engine::Log::Error(std::string(inError.what()) + "\n" + trace.str());
}

::CharacterControl* CharacterDamageControl::Owner() {
  // Looked up on first use, so it also works before Init has run. The const overload repeats the
  // lookup because it cannot store the result.
  if (!CharacterControl) CharacterControl = GetComponent<::CharacterControl>();
  return CharacterControl.get();
}

void CharacterDamageControl::Init() {
  JoinKillCharacters.clear();
  // Ends damage, shake and knockback tasks still waiting from before, so that they do not act on
  // the freshly initialised character.
  StopAllCoroutines();
  CharacterControl = GetComponent<::CharacterControl>();
}

const ::CharacterControl* CharacterDamageControl::Owner() const {
  return CharacterControl ? CharacterControl.get() : GetComponent<::CharacterControl>();
}

void CharacterDamageControl::Start() { DamageControl = GetComponent<::DamageControl>(); }

void CharacterDamageControl::Update() {
  if (const ::CharacterControl* self = Owner(); self && self->CharacterData) UpdateAllHitForce();
}

void CharacterDamageControl::OnDestroy() {
  // The pooled effects are objects of their own: they would outlive the body.
  for (const auto& effect : CacheHitEffects)
    if (EffectControl* e = effect.get()) engine::Destroy(e->gameObject());
  for (const auto& [name, effect] : CacheCollectSkillEffectMap)
    if (EffectControl* e = effect.get()) engine::Destroy(e->gameObject());
  CacheHitEffects.clear();
  CacheCollectSkillEffectMap.clear();
}

bool CharacterDamageControl::IsPauseAnimation() const { return Now() <= PauseAnimationOverTime; }

engine::Vector3 CharacterDamageControl::GetShakeValue(engine::Vector3 inFallVector) {
  const ::CharacterControl* self = Owner();
  // The result is either the shake or the fall vector passed in, not their sum, so a shaking body
  // does not fall meanwhile. The main player's character is excluded and gets its fall vector
  // back.
  if (HitShakeTime > Now() && self != MainPlayer()) {
    const MiscSetting& setting = MiscSetting::Instance();
    // Each call made during a shake advances the phase by a frame's time, so a second call in the
    // same frame would speed the shake up.
    NowTime += engine::Time::deltaTime();
    const float a = std::sin(setting.HitShakeFrg * NowTime);
    // Turned by the camera, so that the sideways part of the shake runs across the screen
    // whichever way the camera looks.
    return CameraRotation() * engine::Vector3(setting.HitShakeValue, 2, 0) * a;
  }
  // Clearing the phase lets the next shake start from a sine of 0.
  NowTime = 0;
  return inFallVector;
}

engine::Vector3 CharacterDamageControl::GetAllHitForce(engine::Vector3 inFallVector) {
  engine::Vector3 sum;
  for (auto it = HitForceDataList.rbegin(); it != HitForceDataList.rend(); ++it) sum += it->GetForce();
  // The fall vector passes through GetShakeValue, so queued pushes keep acting during a shake
  // while falling is replaced by it.
  return sum + GetShakeValue(inFallVector);
}

void CharacterDamageControl::UpdateAllHitForce() {
  // Walking backwards keeps the erase harmless to the loop: removing index 1 of 3 moves the old
  // index 2 down, and that one has already been updated this frame.
  for (std::size_t i = HitForceDataList.size(); i-- > 0;) {
    HitForceDataList[i].Update();
    if (HitForceDataList[i].IsOver()) HitForceDataList.erase(HitForceDataList.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void CharacterDamageControl::AddPauseTime(float inTime) {
  for (HitForceData& force : HitForceDataList) force.NowTime += inTime;
}

void CharacterDamageControl::CalculateMissileRepulseDirection(MissileControl* inMissile, DamageInfo& ioDamageInfo) {
  const ::CharacterControl* self = Owner();
  if (!inMissile || !self) return;
  const engine::Vector3 missileAt = inMissile->transform()->position();
  // For an attracting missile HitForce holds a place, not a push: the missile's position with its
  // height dropped. A missile at (3, 2, 5) stores (3, 0, 5).
  if (inMissile->IsAttract) {
    ioDamageInfo.HitForce = engine::Vector3(missileAt.x, 0, missileAt.z);
    return;
  }
  // Height is removed before the length is taken, so a missile overhead neither lifts the body nor
  // counts as farther away.
  engine::Vector3 away = self->transform()->position() - missileAt;
  away.y = 0;
  engine::Vector3 direction =
      inMissile->IsRotationRepulseDirection ? inMissile->transform()->rotation() * engine::Vector3::forward() : away;
  direction.y = 0;
  // By the length of the flattened direction: a push along the missile's
  // facing, at most 1 long, never fades.
  float falloff = 1;
  // With a RepulseForce of 10, a body 4 away is pushed by 2.5. The lower bound of 1 keeps bodies
  // closer than that from being pushed harder than the full 10.
  if (inMissile->IsRepulseFalloff) falloff = 1.0f / MathHelper::NotZero(std::max(1.0f, direction.magnitude()));
  ioDamageInfo.HitForce = direction.normalized() * inMissile->RepulseForce * falloff;
}

void CharacterDamageControl::ProcessHitForce(const std::shared_ptr<DamageInfo>& inDamageInfo) {
  if (inDamageInfo) StartCoroutine(CoProcessHitForce(inDamageInfo));
}

engine::Task CharacterDamageControl::CoProcessHitForce(std::shared_ptr<DamageInfo> inDamageInfo) {
  // The hit is passed as a shared_ptr by value, so the coroutine keeps it alive through the wait
  // below. A zero force queues nothing and starts no pause.
  if (inDamageInfo->HitForce == engine::Vector3::zero()) co_return;
  ::CharacterControl* self = Owner();
  if (!self) co_return;
  if (const auto* missile = dynamic_cast<const MissileControl*>(inDamageInfo->SourceMissile().get());
      missile && missile->IsNeedPauseAnimation) {
    // A pausing missile holds the body first and pushes it afterwards. Walking is cleared,
    // PauseAnimationOverTime makes ProcessBodyMotion apply the shake alone, and the force joins
    // the list once the wait ends. With a pause of 0.1 s the knockback starts about 0.1 s after
    // the hit. The missile is not read again after the wait.
    self->m_MoveDirection = engine::Vector3::zero();
    const float pause = missile->HitPauseTime;
    PauseAnimationOverTime = Now() + pause;
    co_yield engine::WaitForSeconds{pause};
  }
  // The task dies with this component, not with its owner.
  if (!CharacterControl) co_return;
  HitForceDataList.emplace_back(CharacterControl.get(), *inDamageInfo);
}

::FlashControl* CharacterDamageControl::FlashControl() {
  if (!_FlashControl)
    if (::CharacterControl* self = Owner()) _FlashControl = self->GetComponent<::FlashControl>();
  return _FlashControl.get();
}

void CharacterDamageControl::DamageFlash(const DamageInfo& inDamageInfo) {
  // Negative damage alone skips the flash; an immune target's hit carries 0 and still flashes.
  if (inDamageInfo.Damage < 0) return;
  if (::FlashControl* flash = FlashControl()) flash->Flash();
}

void CharacterDamageControl::DamageFreeze() {
  if (::FlashControl* flash = FlashControl()) flash->Freeze();
}

bool CharacterDamageControl::CheckHitShake(const DamageInfo& inDamageInfo) const {
  const auto* missile = dynamic_cast<const MissileControl*>(inDamageInfo.SourceMissile().get());
  if (!missile || !missile->IsNeedHitShake()) return false;
  const ::CharacterControl* main = MainPlayer();
  // The battle's shake is meant for the player's own fights: a missile fired by the main player
  // qualifies whoever it strikes, and otherwise the struck body must be the main player.
  if (main && missile->m_SourceCharacter.get() == main) return true;
  const ::CharacterControl* self = Owner();
  if (!self) return false;
  if (self->GNetCharacter && !self->GNetCharacter->Info.IsMonster && self != main) return false;
  return main && self == main;
}

void CharacterDamageControl::StartShake() { StartCoroutine(CoShake()); }

engine::Task CharacterDamageControl::CoShake() {
  const float start = Now();
  const MiscSetting& setting = MiscSetting::Instance();
  const float wave = setting.HitShakeWave;
  const int32_t steps = setting.HitShakePeriod;
  // A step takes two frames, one out and one back, so a HitShakePeriod of 3 lasts at most six. The
  // time limit is tested after the move back, so stopping early leaves no outward step
  // outstanding.
  for (int32_t i = 0; i < steps; ++i) {
    transform()->Translate(engine::Vector3(wave, 0, wave));
    co_yield engine::WaitForEndOfFrame{};
    transform()->Translate(engine::Vector3(-wave, 0, -wave));
    co_yield engine::WaitForEndOfFrame{};
    if (Now() - start > kBodyShakeTime) co_return;
  }
}

void CharacterDamageControl::AddShowDamageText(const DamageInfo& inDamageInfo) {
  // Values from -1 to 1 show neither a number nor a reaction of the health bar; 2 is the smallest
  // hit that is displayed.
  if (!inDamageInfo.ShowHitValue || std::abs(static_cast<float>(inDamageInfo.Damage)) <= 1.0f) return;
  ::CharacterControl* self = Owner();
  if (!self) return;
  if (BattleStageControl* battle = Battle(); battle && battle->BattleHUDControl)
    battle->BattleHUDControl->OnShowHitValue(inDamageInfo, self);
  if (BloodControl* bar = self->BloodUI.get()) bar->OnHit();
}

bool CharacterDamageControl::CheckHitEffect(MissileControl* inMissile) const {
  if (!inMissile) return false;
  // Two limits apply. This body refuses the same explosion prefab until the time stored for it has
  // passed, and the missile stops at kMaxEffectCount effects over the bodies it strikes.
  if (auto it = m_EffectHitCharacterTimeMap.find(inMissile->ExplosionEffectPrefab.get());
      it != m_EffectHitCharacterTimeMap.end() && it->second > Now())
    return false;
  return inMissile->NowEffectCount() < kMaxEffectCount;
}

void CharacterDamageControl::ProcessOnHitEffect(MissileControl* inMissile, DamageInfo& ioDamageInfo) {
  // The normal explosion prefab is required even for a critical hit, because it is the key of the
  // time map. Critical and normal explosions of one missile therefore share the same gap.
  if (ioDamageInfo.IsMiss || !inMissile || !inMissile->ExplosionEffectPrefab) return;
  ::CharacterControl* self = Owner();
  if (!self || !CanShowEffect(self) || !CanShowEffect(AsCharacter(ioDamageInfo.GetSourceCharacter()))) return;
  EffectControl* prefab = ioDamageInfo.IsCriticalHit && inMissile->CriticalExplosionEffectPrefab
                              ? inMissile->CriticalExplosionEffectPrefab.get()
                              : inMissile->ExplosionEffectPrefab.get();
  if (!CheckHitEffect(inMissile)) {
    // A hit refused its particles is still heard, since the sound is played directly from the
    // prefab.
    if (prefab->Sound) EffectServices::Current().PlayEffectSound(prefab->Sound, gameObject());
    return;
  }
  inMissile->set_NowEffectCount(inMissile->NowEffectCount() + 1);

  // HitForce must be filled in by now, which is why OnMissileHit computes the repulse direction
  // before it calls this method.
  const engine::Vector3 away = -ioDamageInfo.HitForce.normalized();
  const engine::Quaternion rotation = away.x != 0.0f ? engine::Quaternion::LookRotation(engine::Vector3(away.x, 0, away.z))
                                                     : engine::Quaternion::identity();
  const engine::Vector3 missileAt = inMissile->transform()->position();
  engine::Vector3 position = missileAt;
  // Unless the missile or this body asks for the missile's own position, the effect sits over the
  // body at the missile's height, moved along its facing by three quarters of the radius: 1.5 for
  // a radius of 2.
  if (!inMissile->IsHitEffectRefrenceMissile && !IsHitEffectOnMissle) {
    const engine::Vector3 body = self->transform()->position();
    position = engine::Vector3(body.x, missileAt.y, body.z) + rotation * engine::Vector3::forward() * self->Radius() * 0.75f;
  }

  // A cached effect of the missile is reused first; a new one is created when the cache has none
  // to give.
  EffectControl* effect = inMissile->GetCacheExplosionEffect(position, rotation);
  if (!effect) effect = EffectControl::CreateEffectByPrefab(prefab, position, rotation, nullptr);
  if (effect) {
    // One sound per missile and frame, however many bodies it strikes.
    if (inMissile->IsNowUpdateHit) effect->StopAudio();
    else inMissile->IsNowUpdateHit = true;
    effect->SetExplosionCache(inMissile);
    effect->ScaleParticle(self->EffectScale, self->ModelScale);
    m_EffectHitCharacterTimeMap[inMissile->ExplosionEffectPrefab.get()] = Now() + kExplosionEffectGap;
  }

  // The body's own hit effect has a separate key and gap in the same map. It is reached only when
  // the missile's explosion passed its check, because a refusal has already returned.
  EffectControl* hitEffect = self->HitEffect.get();
  if (!hitEffect) return;
  if (auto it = m_EffectHitCharacterTimeMap.find(hitEffect); it != m_EffectHitCharacterTimeMap.end() && it->second > Now())
    return;
  EffectControl::CreateHitEffect(hitEffect, position, rotation, self);
  m_EffectHitCharacterTimeMap[hitEffect] = Now() + kHitEffectGap;
}

void CharacterDamageControl::StopAllCollectEffect() {
  for (const auto& [name, effect] : CacheCollectSkillEffectMap)
    if (EffectControl* e = effect.get()) EffectControl::DestoryEffect(e);
}

// The order of steps matters. Statuses and bonus skills are decided from the formula's damage,
// before the reduction and the battle calculation change it, and the push must be known before the
// effects and the damage task use it. Null is returned when the owner, its data or the missile is
// missing, and when a step throws, which is logged here.
std::shared_ptr<DamageInfo> CharacterDamageControl::OnMissileHit(MissileControl* inMissile,
                                                                 CharacterControlProxy* inProxy) {
  try {
    ::CharacterControl* self = Owner();
    if (!self || !self->CharacterData || !inMissile) return nullptr;
    std::shared_ptr<DamageInfo> info = CalculateMissileDamage(inMissile, inProxy);
    CalculateMissileStatus(*info);
    ProcessBonusSkill_MissileHit(*info);
    ::CharacterControl* attacker = inMissile->m_SourceCharacter.get();
    ::CharacterControl* target = inMissile->m_TargetCharacter.get();
    if (!attacker) info->ShowHitValue = false;
    // Between two characters outside the player's camp, the missile's chosen target takes a
    // hundredth. The division is on integers: 250 becomes 2 and 99 becomes 0.
    if (inMissile->MVsMDamageReduce && attacker && target && attacker->Camp != CampEnum::PLAYER_CAMP &&
        target->Camp != CampEnum::PLAYER_CAMP && self == target)
      info->Damage /= 100;
    if (self == MainPlayer()) {
      const bool held = self->CharacterData->StatusMap.Find(CharacterStatusControl::DamageReduceStatusType) != nullptr;
      // A single heavy hit earns the main player the damage-reducing status. If ReduceStartRate
      // were 0.3, a maximum of 1000 HP would set the limit at 300. A status already held is not
      // added again, and the adding comes before ProcessBattleCalculate handles this same hit.
      const float limit = static_cast<float>(self->CharacterData->Attr.MAX_HP()) *
                          PublicVariableStaticData::ReadFloat("ReduceStartRate");
      if (!held && static_cast<float>(std::abs(info->Damage)) >= limit)
        AddStatus(self, self, std::string(CharacterStatusControl::DamageReduceStatusType), "");
    }
    ProcessBattleCalculate(*info);
    CalculateMissileRepulseDirection(inMissile, *info);
    // The hit is numbered within the hero's running combo; once the hero has
    // a pet, neither the pet's normal attack nor a hit below 2 is.
    ::CharacterControl* main = MainPlayer();
    // The combo itself advances later, in ProcessComboHit, so the number this hit will reach is
    // the present count plus 1.
    const ComboHitControl* combo = ComboHitControl::Instance();
    if (!HasPet(main) || (info->SourceSkillID != PetNormalAttack(main) && info->Damage >= 2))
      info->HitCount = (combo ? combo->NowHitCount() : 0) + 1;
    if (::FSMAIControl* ai = self->FSMAIControl.get(); ai && ai->enabled()) {
      // The flag is up just for this one transfer, so the AI's transitions can react to the hit
      // without seeing it again on a later update.
      self->IsHit = true;
      ai->ProcessTransfer();
      self->IsHit = false;
    }
    if (::DamageControl* pulse = DamageControl.get()) pulse->OnDamage();
    if (inMissile->IsNeedPauseAnimation && attacker) {
      // Attacker and struck body are held for the same time, which keeps their skills in step
      // through the pause.
      if (attacker->CharacterSkillControl) attacker->CharacterSkillControl->StartHitPause(inMissile->HitPauseTime);
      if (self->CharacterSkillControl) self->CharacterSkillControl->StartHitPause(inMissile->HitPauseTime);
    }
    ProcessOnHitEffect(inMissile, *info);
    StartCoroutine(CoProcessDamage(info, true));
    // The room hears of the hit once it is applied here (the task applies a
    // missile's hit before its first wait): the room policy's score of the
    // struck side, and its notice of a death, read the HP it left.
    if (::GNetCharacter* net = self->GNetCharacter.get(); net && net->NetSkillCharacter)
      net->NetSkillCharacter->OnDamage(*info);
    return info;
  } catch (const std::exception& e) {
    LogFailure(e);
    return nullptr;
  }
}

std::shared_ptr<DamageInfo> CharacterDamageControl::CalculateMissileDamage(MissileControl* inMissile,
                                                                           CharacterControlProxy* inProxy) {
  auto info = std::make_shared<DamageInfo>();
  info->SetSourceMissile(engine::Ref<engine::Component>(inMissile));
  info->SourceCharacterControlProxy = engine::Ref<engine::Component>(inProxy);
  if (inProxy) info->ProxyID = inProxy->gameObject()->name();
  ::CharacterControl* self = Owner();
  ::CharacterControl* attacker = inMissile->m_SourceCharacter.get();
  const SkillTriggerStaticData* trigger = inMissile->SkillTriggerStaticData;
  const SkillStaticData* skill = trigger ? trigger->SkillStaticData() : nullptr;
  std::vector<std::string> elements = skill ? skill->TYPEs() : std::vector<std::string>{};
  // A skill marked for it takes the attacker's element in place of its own types: element 3 turns
  // the list into the single entry "3". An element of 0 leaves the skill's types alone.
  if (attacker && skill && skill->IsOverwriteByCharacter && attacker->GetElement() != 0)
    elements = {std::to_string(attacker->GetElement())};
  // Immunity is checked before the trigger, so an immune or invincible body reports a miss even
  // for a trigger that deals no damage. IsMiss later suppresses the hit effects.
  if (self->CharacterData->IsImmunity(elements) || self->IsInvincibility()) {
    info->Damage = 0;
    info->IsMiss = true;
    return info;
  }
  // A trigger without a constant, a rate or a share of maximum HP does 0 damage but is not a miss,
  // so its effects and statuses still go ahead.
  if (!trigger || (trigger->DMG_CONSTANT == 0 && trigger->DMG_RATE <= 0.0f && trigger->DMG_MaxHpRate <= 0.0f)) {
    info->Damage = 0;
    return info;
  }
  // A room character's hit is counted by the client whose missile struck
  // it, which reports it; the room server settles the HP from those reports,
  // so zeroing it here would leave every room character unhurt.
  if (MissileControl::IsAIPVP()) {
    info->Damage = 0;
    info->ShowHitValue = false;
    return info;
  }
  // The throws in this method are caught by OnMissileHit, which logs them and drops the hit before
  // anything has been applied to the body.
  if (!attacker || !attacker->CharacterData) throw std::runtime_error("a missile hit without its attacker's numbers");
  FightCalculatorExtraInfo extra;
  extra.DamageInfo = info.get();
  extra.FightValueDamageRate = 1;
  // A hit on a body part hands that part's own critical and damage extras to the formula.
  if (inProxy) {
    extra.ExtraCriticalRate = inProxy->ExtraCriticalRate;
    extra.ExtraDamageRate = inProxy->ExtraDamageFactor();
  }
  // The formula has logged what it lacks; the hit goes no further.
  if (!FightCalculator::CalculatMissileDamageInfo(self->CharacterData.get(), attacker->CharacterData.get(), trigger,
                                                  &extra))
    throw std::runtime_error(
        fmt::format("the damage formula of trigger {} {} failed", trigger->SKILL_ID, trigger->INDEX));
  if (extra.Logs)
    for (const std::string& line : *extra.Logs) engine::Log::Info(line);
  return info;
}

void CharacterDamageControl::CalculateMissileStatus(DamageInfo& ioDamageInfo) {
  ::CharacterControl* self = Owner();
  const SkillTriggerStaticData* trigger = ioDamageInfo.SkillTriggerStaticData();
  // Networked characters get no statuses from a missile on this path, and neither do invincible
  // ones.
  if (!self || self->IsInvincibility() || !trigger || self->GNetCharacter) return;
  // One roll decides the whole list: with a PROBABILITY of 0.25, a roll of 0.1 adds the trigger's
  // statuses together and a roll of 0.6 adds none of them.
  const float r = BattleRandom::RandomFloat(0, 1);
  if (trigger->PROBABILITY < r) return;
  for (const std::string& id : trigger->StatusList())
    if (!id.empty()) ioDamageInfo.SAddTStatusIDList.push_back(id);
}

void CharacterDamageControl::ProcessBonusSkill_MissileHit(DamageInfo& ioDamageInfo) {
  ::CharacterControl* self = Owner();
  if (!self || self->GNetCharacter || !self->CharacterData) return;
  ::CharacterControl* attacker = AsCharacter(ioDamageInfo.GetSourceCharacter());
  const SkillStaticData* skill = SkillStaticData::GetStaticData(ioDamageInfo.SourceSkillID);
  if (!attacker || !attacker->CharacterData || !skill) return;
  const int64_t max = self->CharacterData->Attr.MAX_HP();
  // The damage has not been applied yet, so the health after the hit is predicted here. Later
  // changes to the damage do not alter the conditions chosen from it.
  const int64_t after = self->CharacterData->NowHP() - ioDamageInfo.Damage;

  // Both sides roll on the same hit with their own condition names. A critical hit that leaves 400
  // of 1000 HP gives the attacker Hit, Critical and OnHP50_Target, and the struck side OnHit,
  // OnCritical and OnHP50_Self.
  BonusSkillInfo::TriggerTypeSet attackerSet{std::string(BonusSkillStaticData::Condition_Hit)};
  if (ioDamageInfo.IsCriticalHit) attackerSet.insert(std::string(BonusSkillStaticData::Condition_Critical));
  if (std::string_view c = HpCondition(after, max, BonusSkillStaticData::Condition_OnHP30_Target,
                                       BonusSkillStaticData::Condition_OnHP50_Target,
                                       BonusSkillStaticData::Condition_OnHP100_Target);
      !c.empty())
    attackerSet.insert(std::string(c));
  BonusSkillInfo attackerInfo = BonusSkillInfo::CreateBySkill(*attacker->CharacterData, *skill, attackerSet);
  // A buff stays with the side that rolled it and other statuses go to the opponent. They are
  // merely collected here; ProcessHitStatus adds them once the HP has changed.
  for (const StatusStaticData* row : RollBonusSkills(*attacker, attackerInfo))
    if (row) (row->IsBuff ? ioDamageInfo.SAddSStatusIDList : ioDamageInfo.SAddTStatusIDList).push_back(row->ID);

  BonusSkillInfo::TriggerTypeSet selfSet{std::string(BonusSkillStaticData::Condition_OnHit)};
  if (ioDamageInfo.IsCriticalHit) selfSet.insert(std::string(BonusSkillStaticData::Condition_OnCritical));
  if (std::string_view c =
          HpCondition(after, max, BonusSkillStaticData::Condition_OnHP30_Self,
                      BonusSkillStaticData::Condition_OnHP50_Self, BonusSkillStaticData::Condition_OnHP100_Self);
      !c.empty())
    selfSet.insert(std::string(c));
  BonusSkillInfo selfInfo = BonusSkillInfo::CreateBySkill(*self->CharacterData, *skill, selfSet);
  for (const StatusStaticData* row : RollBonusSkills(*self, selfInfo))
    if (row) (row->IsBuff ? ioDamageInfo.TAddTStatusIDList : ioDamageInfo.TAddSStatusIDList).push_back(row->ID);
}

void CharacterDamageControl::OnStatusHit(std::shared_ptr<StatusData> inStatusData) {
  try {
    ::CharacterControl* self = Owner();
    // Remote players, networked characters and AIPVP fights take no status damage through this
    // path.
    if (!self || !self->CharacterData || !inStatusData || self->IsRemotePlayer() || MissileControl::IsAIPVP() ||
        self->GNetCharacter)
      return;
    auto* source = dynamic_cast<::CharacterControl*>(inStatusData->SourceCharacter.get());
    if (!source) return;
    auto info = std::make_shared<DamageInfo>();
    info->IsBUFF = inStatusData->IsBUFF();
    info->SetSourceStatus(inStatusData);
    // A formula without a result counts as 0 damage, and the tick still runs through the damage
    // task.
    info->Damage = FightCalculator::CalculatStatusDamage(*self->CharacterData, source->CharacterData.get(),
                                                         *inStatusData)
                       .value_or(0);
    ProcessBonusSkill_HpCondition(*inStatusData, *info);
    StartCoroutine(CoProcessDamage(info, true));
  } catch (const std::exception& e) {
    LogFailure(e);
  }
}

void CharacterDamageControl::ProcessBonusSkill_HpCondition(const StatusData& inStatusData, DamageInfo& ioDamageInfo) {
  // A tick that changes no health crosses no threshold, so there is nothing to roll.
  if (ioDamageInfo.Damage == 0) return;
  ::CharacterControl* self = Owner();
  const StatusStaticData* row = inStatusData.StatusStaticData();
  if (!self || !self->CharacterData || !row) return;
  const int64_t max = self->CharacterData->Attr.MAX_HP();
  // A buff raises the health and other statuses lower it. From 400 of 1000 HP, an amount of 150
  // gives 550 and the OnHP100 condition as a buff, or 250 and the OnHP30 condition otherwise.
  const int64_t after = ioDamageInfo.IsBUFF ? self->CharacterData->NowHP() + ioDamageInfo.Damage
                                            : self->CharacterData->NowHP() - ioDamageInfo.Damage;
  BonusSkillInfo::TriggerTypeSet selfSet;
  if (std::string_view c =
          HpCondition(after, max, BonusSkillStaticData::Condition_OnHP30_Self,
                      BonusSkillStaticData::Condition_OnHP50_Self, BonusSkillStaticData::Condition_OnHP100_Self);
      !c.empty())
    selfSet.insert(std::string(c));
  BonusSkillInfo selfInfo = BonusSkillInfo::CreateByStatus(*self->CharacterData, *row, selfSet);
  for (const StatusStaticData* status : RollBonusSkills(*self, selfInfo))
    if (status)
      (status->IsBuff ? ioDamageInfo.TAddTStatusIDList : ioDamageInfo.TAddSStatusIDList).push_back(status->ID);
  auto* source = dynamic_cast<::CharacterControl*>(inStatusData.SourceCharacter.get());
  // The owner's rolls above stand even when the source has no data; the source's side is then left
  // out.
  if (!source || !source->CharacterData) return;
  BonusSkillInfo::TriggerTypeSet sourceSet;
  if (std::string_view c = HpCondition(after, max, BonusSkillStaticData::Condition_OnHP30_Target,
                                       BonusSkillStaticData::Condition_OnHP50_Target,
                                       BonusSkillStaticData::Condition_OnHP100_Target);
      !c.empty())
    sourceSet.insert(std::string(c));
  BonusSkillInfo sourceInfo = BonusSkillInfo::CreateByStatus(*source->CharacterData, *row, sourceSet);
  for (const StatusStaticData* status : RollBonusSkills(*source, sourceInfo))
    if (status)
      (status->IsBuff ? ioDamageInfo.SAddSStatusIDList : ioDamageInfo.SAddTStatusIDList).push_back(status->ID);
}

void CharacterDamageControl::OnPetHit(::CharacterControl* inAttacker, int32_t inDamage) {
  try {
    ::CharacterControl* self = Owner();
    if (!self || self->IsRemotePlayer()) return;
    auto info = std::make_shared<DamageInfo>();
    info->Damage = inDamage;
    info->SetSourceCharacter(engine::Ref<engine::Component>(inAttacker));
    info->ShowHitValue = true;
    // In a room or an AIPVP fight the pet's hit is emptied but not dropped: it still goes through
    // the damage task for its reactions, without a number and with 0 damage.
    if (MissileControl::IsAIPVP() || self->GNetCharacter) {
      info->Damage = 0;
      info->ShowHitValue = false;
    }
    StartCoroutine(CoProcessDamage(info, true));
  } catch (const std::exception& e) {
    LogFailure(e);
  }
}

void CharacterDamageControl::ProcessBattleCalculate(DamageInfo& ioDamageInfo) {
  if (::CharacterControl* self = Owner()) CharacterBattleCalculate::ProcessBattleCalculate(*self, ioDamageInfo);
}

void CharacterDamageControl::InstallStatusDamage() {
  // The status code reaches this class through these two hooks, so they have to be installed
  // before a status can deal damage. A target without a damage control is passed over.
  CharacterStatusControl::Damage.OnStatusHit = [](::CharacterControl& inTarget,
                                                  const std::shared_ptr<StatusData>& inStatus) {
    if (::CharacterDamageControl* damage = inTarget.CharacterDamageControl.get()) damage->OnStatusHit(inStatus);
  };
  CharacterStatusControl::Damage.ProcessDamage = [](::CharacterControl& inTarget, DamageInfo& inInfo,
                                                    bool inShowText) {
    if (::CharacterDamageControl* damage = inTarget.CharacterDamageControl.get())
      damage->ProcessDamage(std::make_shared<DamageInfo>(inInfo), inShowText);
  };
}

void CharacterDamageControl::ProcessDamage(std::shared_ptr<DamageInfo> inDamageInfo, bool IsShowText) {
  if (inDamageInfo) StartCoroutine(CoProcessDamage(std::move(inDamageInfo), IsShowText));
}

void CharacterDamageControl::DirectDamage(std::shared_ptr<DamageInfo> inDamageInfo, bool IsShowText) {
  // A second pointer keeps the hit readable for the report below, because the parameter is moved
  // into the task.
  std::shared_ptr<DamageInfo> info = inDamageInfo;
  ProcessDamage(std::move(inDamageInfo), IsShowText);
  // A networked owner reports the damage to its room.
  ::CharacterControl* self = Owner();
  ::GNetCharacter* net = self ? self->GNetCharacter.get() : nullptr;
  if (info && net && net->NetSkillCharacter) net->NetSkillCharacter->OnDamage(*info);
}

engine::Task CharacterDamageControl::CoProcessDamage(std::shared_ptr<DamageInfo> inDamageInfo, bool IsShowText) {
  // The reference stays valid across the wait because the coroutine owns the shared_ptr behind it.
  // Callers must pass a hit that is not null.
  DamageInfo& info = *inDamageInfo;
  ::CharacterControl* self = Owner();
  // A body that is already dead or inactive ignores the hit entirely, so a second hit cannot start
  // its death again.
  if (!self || (self->CharacterData && self->IsDead()) || !gameObject()->activeInHierarchy()) co_return;
  engine::Ref<::CharacterControl> selfRef(self);
  if (auto* part = dynamic_cast<CharacterControlProxy*>(info.SourceCharacterControlProxy.get())) part->OnDamage(info);
  DamageFlash(info);
  if (CheckHitShake(info))
    if (auto* missile = dynamic_cast<MissileControl*>(info.SourceMissile().get()); missile && Battle())
      Battle()->StartShake(missile->HitShakeVector, missile->HitShakeFrequency, missile->HitShakeTime);
  ::CharacterControl* attacker = AsCharacter(info.GetSourceCharacter());
  if (info.Damage >= 2 && attacker && attacker->CharacterData && self->CharacterData &&
      info.SkillTriggerStaticData())
    FightCalculator::CalculatePowerValue(*self->CharacterData, *attacker->CharacterData);
  ProcessComboHit(info);
  // A hit known just by its trigger borrows the trigger's missile prefab as its source, so that
  // later steps such as the hit pause have a missile to read. If the answer comes at once, or
  // there is no battle to ask, the loop does not wait a single frame.
  if (!info.SourceMissile() && info.SkillTriggerStaticData()) {
    // The answer may come after this task is gone: it writes to shared state.
    struct Lookup {
      bool pending = true;
      engine::Ref<engine::Component> found;
    };
    auto lookup = std::make_shared<Lookup>();
    const std::string name = info.SkillTriggerStaticData()->MISSILE_NAME;
    if (BattleStageControl* battle = Battle()) {
      battle->GetMissilePrefab("Missile", name, [lookup](IMissileControl* inMissile) {
        lookup->found = engine::Ref<engine::Component>(dynamic_cast<engine::Component*>(inMissile));
        lookup->pending = false;
      });
    } else {
      lookup->pending = false;
    }
    while (lookup->pending) co_yield engine::WaitForEndOfFrame{};
    // The body may have been destroyed during the wait. The owner, attacker and battle are fetched
    // anew below, so that no pointer from before the wait is used.
    if (!selfRef) co_return;
    info.SetSourceMissile(lookup->found);
  }
  self = selfRef.get();
  attacker = AsCharacter(info.GetSourceCharacter());
  BattleStageControl* battle = Battle();
  // The main player loses health only while the battle's IsDamage is set; other characters, or a
  // body without a battle, are not held back by that switch.
  if (self->CharacterData && ((battle && battle->IsDamage) || self != MainPlayer() || !battle)) {
    // Shell is stored before the text is shown, so the display receives a hit that already carries
    // it.
    info.Shell = self->CharacterData->AddHP(info.GetHPDiff(),
                                            info.GetDamageElement(attacker ? attacker->CharacterData.get() : nullptr));
    if (IsShowText) AddShowDamageText(info);
  }
  if (info.VampireValue > 0 && attacker && attacker->CharacterData) attacker->CharacterData->AddHP(info.VampireValue, 0);
  ProcessHitStatus(info);
  // An attacker is listed once, however often it strikes, until Init clears the list.
  if (attacker && std::none_of(JoinKillCharacters.begin(), JoinKillCharacters.end(),
                               [attacker](const auto& c) { return c.get() == attacker; }))
    JoinKillCharacters.emplace_back(attacker);
  // Reward and mission both ask whether the owner is dead, so they must follow the change of HP.
  ProcessReward(attacker);
  ProcessStageMission(info);
  // A buff's tick ends here, without shake, push or stagger.
  if (info.IsBUFF) co_return;
  // GetShakeValue reads this deadline, so a new hit during a shake extends it.
  HitShakeTime = Now() + MiscSetting::Instance().HitShakeTime;
  if (self->IsDead()) {
    // A networked character's death is not started from here.
    if (!self->GNetCharacter) OnDeadAfterDamage();
    co_return;
  }
  if (!self->IsInvincibility() && gameObject()->activeInHierarchy() && !info.IsDoubleHit) ProcessHitForce(inDamageInfo);
  ::CharacterAnimatorControl* driver = self->CharacterAnimatorControl();
  // Status ticks, hits with a negative trigger index and double hits neither launch nor stagger
  // the body.
  if (info.SourceStatus() || info.TriggerIndex < 0 || !driver || self->IsInvincibility() || info.IsDoubleHit)
    co_return;
  // Both strengths add the attacker's attribute to the trigger's value, and either share may be
  // missing. The sums are then measured against the struck body's weight.
  float interrupt = 0;
  float launch = 0;
  auto* missile = dynamic_cast<MissileControl*>(info.SourceMissile().get());
  if (missile && missile->m_SourceCharacter && missile->m_SourceCharacter->CharacterData) {
    interrupt += static_cast<float>(missile->m_SourceCharacter->CharacterData->Attr.AttributeStaticData().IRT_VALUE);
    launch += missile->m_SourceCharacter->CharacterData->Attr.AttributeStaticData().HitFlyValue;
  }
  if (const SkillTriggerStaticData* trigger = info.SkillTriggerStaticData()) {
    interrupt += trigger->IRT_VALUE;
    launch += trigger->FLY_VALUE;
  }
  const float weight = self->CharacterData ? static_cast<float>(self->CharacterData->Attr.WEIGHT()) : 0.0f;
  // Launching is tested first and rules out a stagger. With 30 from the attacker, 40 from the
  // trigger and a weight of 50, the body flies with the surplus of 20; a launch equal to the
  // weight does nothing.
  if (launch > weight) {
    driver->HitFly(launch - weight);
    if (self->CharacterSkillControl) self->CharacterSkillControl->StopUsingSkill();
    ProcessBonusSkillOnHitForce(info);
    co_return;
  }
  bool isIdle = false;
  if (CheckInterrupt(interrupt, weight, isIdle) && info.Damage > 0) {
    // The queued skill is cleared before StopUsingSkill runs, so that none is left waiting when
    // the current one stops.
    if (self->CharacterSkillControl) self->CharacterSkillControl->NextSkillStaticData = nullptr;
    // A positive product means the push runs the way the body faces, as from a blow to the back,
    // and gives 1. Facing (0, 0, 1) with a force of (0, 0, -5) gives -5 and so 0, as does a hit
    // without force.
    const float along = engine::Vector3::Dot(self->transform()->forward(), info.HitForce);
    driver->OnHit(along > 0.0f ? 1 : 0, isIdle);
    if (self->CharacterSkillControl) self->CharacterSkillControl->StopUsingSkill();
  }
}

void CharacterDamageControl::ProcessComboHit(const DamageInfo& inDamageInfo) {
  const auto* missile = dynamic_cast<const MissileControl*>(inDamageInfo.SourceMissile().get());
  ::CharacterControl* main = MainPlayer();
  ComboHitControl* combo = ComboHitControl::Instance();
  // The combo counts hits of at least 2 by the main player's own missiles, and just while its
  // display is active.
  if (!missile || !main || missile->m_SourceCharacter.get() != main || !combo ||
      !combo->gameObject()->activeInHierarchy() || inDamageInfo.Damage < 2)
    return;
  if (HasPet(main) && inDamageInfo.SourceSkillID == PetNormalAttack(main)) return;
  // The step the new count reaches gives its own text and status.
  const HitCRTStaticData* row = HitCRTStaticData::GetStaticData(combo->NowHitCount() + 1);
  if (row && !row->Status_ID.empty()) AddStatus(main, main, row->Status_ID, "");
  // A count without a row of its own still advances the combo, with an empty text.
  combo->ComboHit(row ? TextSource::Get(row->HitText) : std::string());
}

void CharacterDamageControl::ProcessHitStatus(DamageInfo& ioDamageInfo) {
  ::CharacterControl* self = Owner();
  // In the list names the first letter is the side whose skill adds the status and the last is the
  // side that receives it, with T for the struck body and S for the attacker. This list comes
  // first because it needs no attacker; the other three are dropped without one.
  for (const std::string& id : ioDamageInfo.TAddTStatusIDList) AddStatus(self, self, id, ioDamageInfo.SourceSkillID);
  ::CharacterControl* attacker = AsCharacter(ioDamageInfo.GetSourceCharacter());
  if (!attacker) return;
  for (const std::string& id : ioDamageInfo.TAddSStatusIDList)
    AddStatus(attacker, self, id, ioDamageInfo.SourceSkillID);
  // Statuses added by the attacker's side carry no skill ID, unlike those of the struck side,
  // which name the skill that hit.
  for (const std::string& id : ioDamageInfo.SAddSStatusIDList) AddStatus(attacker, attacker, id, "");
  for (const std::string& id : ioDamageInfo.SAddTStatusIDList) AddStatus(self, attacker, id, "");
}

void CharacterDamageControl::ProcessBonusSkillOnHitForce(DamageInfo& ioDamageInfo) {
  ::CharacterControl* self = Owner();
  ::CharacterControl* attacker = AsCharacter(ioDamageInfo.GetSourceCharacter());
  const SkillStaticData* skill = SkillStaticData::GetStaticData(ioDamageInfo.SourceSkillID);
  if (!self || !self->CharacterData || !attacker || !skill) return;
  // Called once a launch has begun, when ProcessHitStatus has already handled this hit's lists.
  // The statuses are therefore added directly, and writing them to the lists just keeps the record
  // of the hit complete.
  const BonusSkillInfo::TriggerTypeSet set{std::string(BonusSkillStaticData::Condition_OnHitFly)};
  BonusSkillInfo info = BonusSkillInfo::CreateBySkill(*self->CharacterData, *skill, set);
  for (const StatusStaticData* row : RollBonusSkills(*self, info)) {
    if (!row) continue;
    if (row->IsBuff) {
      ioDamageInfo.TAddTStatusIDList.push_back(row->ID);
      AddStatus(self, self, row->ID, ioDamageInfo.SourceSkillID);
    } else {
      ioDamageInfo.TAddSStatusIDList.push_back(row->ID);
      AddStatus(attacker, self, row->ID, ioDamageInfo.SourceSkillID);
    }
  }
}

bool CharacterDamageControl::CheckInterrupt(float inInterrupt, float inWeight, bool& outIsIdle) {
  outIsIdle = false;
  ::CharacterControl* self = Owner();
  // A shell, or an AI that plays the hit animation itself, rules out a stagger whatever the
  // strength.
  if (!self || self->IsHitAnimByAI || (self->CharacterData && self->CharacterData->HaveShell())) return false;
  // The strength must exceed the weight: 50 against 50 fails. outIsIdle stays false on this path
  // even if the body happens to be idle.
  if (inInterrupt > inWeight) return true;
  ::CharacterAnimatorControl* driver = self->CharacterAnimatorControl();
  // An idle body staggers from a hit of any strength, and the flag lets OnHit tell this case
  // apart.
  if (driver && driver->IsIdle()) {
    outIsIdle = true;
    return true;
  }
  return false;
}

void CharacterDamageControl::ProcessStageMission(const DamageInfo& inDamageInfo) {
  BattleStageControl* battle = Battle();
  ::CharacterControl* self = Owner();
  ::CharacterControl* main = MainPlayer();
  if (!battle || !battle->StageMissionControl || !self || !main) return;
  ::StageMissionControl& mission = *battle->StageMissionControl;
  // The statistics saturate the whole 64-bit hit themselves.
  const int64_t amount = inDamageInfo.Damage;
  const std::string staticID = self->CharacterData ? self->CharacterData->StaticID : std::string();
  // On the player's side the damage taken is counted for the main player alone, and not for buffs,
  // while a death counts for whoever in that camp died.
  if (self->Camp == main->Camp) {
    if (self == main && !inDamageInfo.IsBUFF) mission.OnBeDamge(amount);
    if (self->IsDead()) mission.OnDead(staticID);
    return;
  }
  // Damage to the other camp is counted whoever dealt it.
  mission.OnDamge(amount);
  if (self->IsDead()) mission.OnKillEnemy(inDamageInfo.SourceSkillID, staticID);
  if (!HasPet(main)) return;
  const bool petAttack = inDamageInfo.SourceSkillID == PetNormalAttack(main);
  const bool petStatus = inDamageInfo.SourceStatus() && main->CharacterData &&
                         inDamageInfo.SourceStatus()->StatusStaticID == main->CharacterData->PetSkillStatusID();
  // The pet's share is counted on top of the general figure: 120 from the pet adds 120 to both. It
  // is recognised by the pet's normal attack or by the status of its skill.
  if (petAttack || petStatus) {
    mission.OnPetDamge(amount);
    if (self->IsDead()) mission.OnPetKillEnemy();
  }
}

void CharacterDamageControl::ProcessReward(::CharacterControl* inAttacker) {
  ::CharacterControl* self = Owner();
  const ::CharacterControl* main = MainPlayer();
  // Without a main player there is no camp to compare, and a dead dropper is passed on regardless
  // of its side.
  if (self && self->IsDead() && self->IsDropItem && (!main || self->Camp != main->Camp)) OnDead(inAttacker);
}

void CharacterDamageControl::OnDead(::CharacterControl* inAttacker) {
  BattleStageControl* battle = Battle();
  ::CharacterControl* self = Owner();
  if (!battle || !inAttacker || !self) return;
  // Kills by the main player or the helper count toward the achievement; those of other attackers
  // are ignored.
  if (inAttacker == battle->MainPlayerControl.get() || inAttacker == battle->HelperControl.get())
    if (GameControl* game = GameControl::Existing();
        game && game->SocialControl)
      game->SocialControl->MonsterKillAchievement(self->IsBoss);
}

void CharacterDamageControl::OnDeadAfterDamage() {
  ::CharacterControl* self = Owner();
  if (!self) return;
  for (::CharacterControl* character : gameObject()->GetComponentsInChildren<::CharacterControl>(false)) {
    // Characters nested under the body die along with it. Their HP is set to 0 directly, without
    // AddHP, before the death process starts, so a part with health left does not enter it alive.
    if (character->CharacterData) character->CharacterData->DirectSetHP(0);
    character->StartDeadProcess();
  }
}
