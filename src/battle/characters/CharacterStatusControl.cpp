/*
 * Applies, ticks and ends the statuses a combatant holds and keeps what follows from them in step:
 * movement and skill flags, speed, scale, effects and model. A new status passes the checks in
 * AddStatusNoNetSync, then DirectAddStatus stores it in the CharacterData's StatusMap, which is
 * looked up by STACK_TYPE. Update ticks the held statuses and hands ended ones to RemoveStatus.
 * Both paths finish in ResetCharacter, which recomputes the flags from the map. Callbacks and
 * bonus skills can add statuses midway, so loops that go on after a change walk a copy.
 */
#include "battle/characters/CharacterStatusControl.h"

#include "battle/characters/CharacterControl.h"
#include "app/CustomSetting.h"
#include "app/GameControl.h"
#include "battle/characters/FlashControl.h"
#include "battle/hud/BattleHUDControl.h"
#include "battle/model/BattleCharacterAccess.h"
#include "battle/model/BonusSkillInfo.h"
#include "battle/model/BonusSkillStaticData.h"
#include "battle/model/FightCalculator.h"
#include "battle/model/StageMissionControl.h"
#include "battle/model/StatusStaticData.h"
#include "battle/scene/BattleStageControl.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "foundation/core/DataTable.h"
#include "foundation/effects/EffectControl.h"
#include "hero/model/AttributeStaticData.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The init test comes first because the instance is dereferenced below without a null check.
// Without a game or its settings, a default-constructed CustomSetting decides.
bool CanShowEffect(const CharacterControl* inTarget) {
  if (GameControl::IsNotInit_ForBot()) return CustomSetting().CanShowEffect(inTarget);
  GameControl* game = GameControl::Instance();
  return game->CustomSetting ? game->CustomSetting->CanShowEffect(inTarget) : CustomSetting().CanShowEffect(inTarget);
}

// Immunities are kept as text, so the row's number is compared in decimal form: a type of 3 is
// resisted when the list holds "3".
bool ResistsAnimationLimit(const CharacterData& inData, const StatusStaticData& inRow) {
  const std::vector<std::string> resisted =
      BattleCharacterAccess::Attributes(inData).ImmunityStatusAnimationLimitTypes();
  return std::find(resisted.begin(), resisted.end(), std::to_string(inRow.AnimationLimitType)) != resisted.end();
}

::AnimationLimitType LimitOf(const StatusStaticData& inRow) {
  return static_cast<::AnimationLimitType>(inRow.AnimationLimitType);
}

}  // namespace

void CharacterStatusControl::Awake() {
  if (!CharacterControl) CharacterControl = GetComponent<::CharacterControl>();
}

::CharacterControl* CharacterStatusControl::Owner() const {
  // The field filled in Awake wins. Without it the component is looked up and cached in m_Owner,
  // so calls that arrive before Awake still get an owner; a failed lookup is tried again on the
  // next call.
  if (CharacterControl) return CharacterControl.get();
  if (!m_Owner) m_Owner = GetComponent<::CharacterControl>();
  return m_Owner.get();
}

void CharacterStatusControl::Update() {
  ::CharacterControl* owner = Owner();
  // A dead owner's statuses neither tick nor expire here. Their trigger countdowns stand still
  // meanwhile, but EndTime is a point on the clock and keeps coming closer.
  if (!owner || !owner->CharacterData || owner->IsDead()) return;
  UpdateAllStatus();
}

void CharacterStatusControl::DestroyShownEffect(engine::GameObject* inEffect) {
  if (!inEffect) return;
  if (EffectControl* effect = inEffect->GetComponent<EffectControl>())
    EffectControl::DestoryEffect(effect);
  else
    engine::Destroy(inEffect);
}

// Clears the shown effects and the flags; the entries in StatusMap are not touched here.
void CharacterStatusControl::Init() {
  StopAllCoroutines();
  for (auto& [type, effect] : EffectMap) DestroyShownEffect(effect.get());
  for (auto& [type, effect] : m_FairyEffectMap) DestroyShownEffect(effect.get());
  EffectMap.clear();
  m_FairyEffectMap.clear();
  CanMove = true;
  CanUseSkill = true;
}

// True means the status passed the checks here and was handed on. It does not prove that the
// status is held, since DirectAddStatus has early returns of its own.
bool CharacterStatusControl::AddStatusNoNetSync(std::shared_ptr<StatusData> inStatusData) {
  if (!inStatusData) return false;
  const StatusStaticData* row = inStatusData->StatusStaticData();
  if (!row) {
    engine::Log::Error("not exist  Status ID :" + inStatusData->StatusStaticID);
    return false;
  }
  ::CharacterControl* owner = Owner();
  if (!owner || !owner->CharacterData) return false;
  // Invincibility turns away debuffs but still lets buffs through.
  if (owner->IsInvincibility() && !row->IsBuff) return false;
  // The source is stored as a general component. If it is gone or is not a character the cast
  // gives null, and the calculation runs with null source data.
  const auto* source = dynamic_cast<const ::CharacterControl*>(inStatusData->SourceCharacter.get());
  const ::CharacterData* sourceData = source ? source->CharacterData.get() : nullptr;
  if (!FightCalculator::CalculatStatus(*owner->CharacterData, sourceData, *inStatusData)) return false;
  // Up to here EndTime is a duration; from here on it is a point on the engine clock, so 5 seconds
  // added at time 100 becomes 105. Passing the same StatusData in again would shift it a second
  // time, so a repeated add needs a fresh object.
  inStatusData->EndTime = engine::Time::time() + inStatusData->EndTime;
  if (BattleStageControl* battle = BattleStageControl::Instance())
    if (const ::CharacterControl* main = battle->MainPlayerControl.get(); main && battle->StageMissionControl)
      battle->StageMissionControl->OnDebuff(row->ID, owner->Camp != main->Camp);
  DirectAddStatus(std::move(inStatusData));
  return true;
}

bool CharacterStatusControl::AddStatusWithNetSync(std::shared_ptr<StatusData> inStatusData) {
  // Keeps the status reachable after the pointer is moved into the local add. Sending comes after
  // that add succeeds, when EndTime has already become a clock time.
  std::shared_ptr<StatusData> kept = inStatusData;
  if (!AddStatusNoNetSync(std::move(inStatusData))) return false;
  if (::CharacterControl* owner = Owner(); owner && owner->GNetCharacter && owner->GNetCharacter->NetStatusCharacter)
    owner->GNetCharacter->NetStatusCharacter->OnAddStatus(*kept);
  return true;
}

// Expects EndTime as a clock time, not a duration. The order matters: the status is stored first,
// because the effect steps below look it up in StatusMap.
void CharacterStatusControl::DirectAddStatus(std::shared_ptr<StatusData> inStatusData) {
  BattleStageControl* battle = BattleStageControl::Instance();
  ::CharacterControl* owner = Owner();
  if (!battle || !owner || !owner->CharacterData || !inStatusData) return;
  // Relayed statuses come from other devices: nothing without a row, and
  // nothing that has already ended on our clock.
  const StatusStaticData* row = inStatusData->StatusStaticData();
  if (!row) {
    engine::Log::Error("not exist  Status ID :" + inStatusData->StatusStaticID);
    return;
  }
  // A non-finite EndTime has to be refused: IsStatusEnd asks whether the time has reached it,
  // which stays false for NaN and positive infinity, so such a status would never time out.
  if (!std::isfinite(inStatusData->EndTime) || inStatusData->EndTime < engine::Time::time()) return;

  const int64_t hpBefore = owner->CharacterData->NowHP();
  owner->CharacterData->AddStatus(inStatusData, [this](const std::string& id, int32_t count) {
    OnSelfStatusRemove(id, count);
  });
  const std::shared_ptr<StatusData> held = inStatusData;
  const int64_t hpAfter = owner->CharacterData->NowHP();
  // Health is read on both sides of AddStatus, so the number shown is the real change. It is
  // before minus after, which makes healing negative: 900 to 1000 gives -100. A change of 1 or
  // less shows nothing.
  if (row->HealHPRate != 0 && std::llabs(hpBefore - hpAfter) > 1 && battle->BattleHUDControl) {
    DamageInfo info;
    info.ShowHitValue = true;
    info.IsBUFF = row->IsBuff;
    info.Damage = hpBefore - hpAfter;
    battle->BattleHUDControl->OnShowHitValue(info, owner);
  }
  // Effects are keyed by STACK_TYPE, so this takes down the look of an earlier status in the same
  // group, not just one belonging to this instance.
  RemoveEffect(*held);
  // Can re-enter DirectAddStatus with further statuses. If one of them replaces this status in its
  // group, the IsHeld test in ProcessStatusEffect discards the effect requested below.
  ProcessBonusSkill(held);
  // Type 0 carries no limit that could be resisted, so its effect is shown regardless. A nonzero
  // type that is resisted, or has no case in the switch, gets no effect although the status itself
  // stays held.
  if (ProcessAddStatusAnimation(*row) || row->AnimationLimitType == 0) ProcessStatusEffect(held);
  ProcessChangePart(*row);
  ProcessChangeCharacter(*row);
  if (const std::string text = row->ShowTextString(); !text.empty() && battle->BattleHUDControl)
    battle->BattleHUDControl->OnShowHitText(text, owner);
  ResetCharacter();
}

// Returns whether the limit took hold, which DirectAddStatus uses to decide on the effect. The
// owner and its data must exist; the caller has checked both.
bool CharacterStatusControl::ProcessAddStatusAnimation(const StatusStaticData& inRow) {
  ::CharacterControl* owner = Owner();
  if (ResistsAnimationLimit(*owner->CharacterData, inRow)) return false;
  // The engine's animator moves bodies by code only, so there is no root
  // motion to switch off for a status that forbids moving.
  switch (LimitOf(inRow)) {
    case ::AnimationLimitType::Daze:
      if (::CharacterAnimatorControl* animator = owner->CharacterAnimatorControl()) animator->Dizzy(true, true);
      return true;
    case ::AnimationLimitType::Freeze:
      // The damage side's freeze is the flash control's frozen look.
      if (FlashControl* flash = GetComponent<FlashControl>()) flash->Freeze();
      return true;
    case ::AnimationLimitType::PowerBody:
      if (FlashControl* flash = GetComponent<FlashControl>()) flash->PowerBody();
      return true;
    // Nothing changes on the body for a curse, but true is still needed for its effect to be
    // shown.
    case ::AnimationLimitType::Curse:
      return true;
    default:
      return false;
  }
}

void CharacterStatusControl::ProcessRemoveStatusAnimation(const StatusStaticData& inRow) {
  ::CharacterControl* owner = Owner();
  switch (LimitOf(inRow)) {
    case ::AnimationLimitType::Daze:
      if (::CharacterAnimatorControl* animator = owner->CharacterAnimatorControl()) animator->Dizzy(false, true);
      break;
    case ::AnimationLimitType::Freeze:
    case ::AnimationLimitType::PowerBody:
      // Both looks were put on through the FlashControl, and one render reset takes either off.
      owner->ResetRender();
      break;
    default:
      break;
  }
}

// Compares the instance, not the id. When a newer StatusData takes over the same STACK_TYPE, the
// older one stops being held even if both name the same row.
bool CharacterStatusControl::IsHeld(const StatusData& inStatus) const {
  const ::CharacterControl* owner = Owner();
  const StatusStaticData* row = inStatus.StatusStaticData();
  if (!owner || !owner->CharacterData || !row) return false;
  const std::shared_ptr<StatusData>* held = owner->CharacterData->StatusMap.Find(row->STACK_TYPE);
  return held && held->get() == &inStatus;
}

void CharacterStatusControl::ProcessStatusEffect(const std::shared_ptr<StatusData>& inStatus) {
  ::CharacterControl* owner = Owner();
  const StatusStaticData* row = inStatus->StatusStaticData();
  if (!row || !owner->CharacterData || !owner->CharacterData->StatusMap.Contains(row->STACK_TYPE)) return;
  if (!CanShowEffect(owner)) return;
  const std::vector<std::string> pieces = row->FX_STATUS_List();
  std::string name = row->FX_STATUS;
  // StackCount counts from 1: with three pieces, a count of 2 picks index 1. A count of 0 or 4 is
  // out of range and leaves the whole FX_STATUS string as the name.
  if (inStatus->StackCount >= 1 && inStatus->StackCount <= static_cast<int32_t>(pieces.size()))
    name = pieces[static_cast<std::size_t>(inStatus->StackCount - 1)];

  const std::string group = row->STACK_TYPE;
  // The effect is delivered through a callback that must cope with this component, the owner or
  // the status having gone by then. Hence the refs, and a weak pointer that does not keep an ended
  // status alive.
  engine::Ref<CharacterStatusControl> self(this);
  engine::Ref<::CharacterControl> holder(owner);
  std::weak_ptr<StatusData> status = inStatus;
  auto arrive = [self, holder, status, group](engine::GameObject* effect, bool isPet) {
    if (!effect) return;
    CharacterStatusControl* control = self.get();
    const std::shared_ptr<StatusData> live = status.lock();
    // An effect whose status is no longer held is destroyed on arrival. Stored in the map, it
    // would have no status left whose removal takes it down.
    if (!control || !holder || !live || !control->IsHeld(*live)) {
      if (control)
        control->DestroyShownEffect(effect);
      else
        engine::Destroy(effect);
      return;
    }
    auto& map = isPet ? control->m_FairyEffectMap : control->EffectMap;
    // The old entry leaves the map before its object is destroyed. The comparison covers the same
    // object being delivered again, which must not be destroyed just before it is stored.
    if (auto found = map.find(group); found != map.end()) {
      engine::GameObject* old = found->second.get();
      map.erase(found);
      if (old != effect) control->DestroyShownEffect(old);
    }
    map[group] = effect;
    if (EffectControl* scaled = effect->GetComponent<EffectControl>())
      scaled->ScaleParticle(holder->ParticleScale(), holder->ModelScale);
  };
  EffectControl::ProcessEffect(name, owner->gameObject(), true,
                               [arrive](engine::GameObject* effect) { arrive(effect, false); });
  // The pet's effect runs through the same callback but lands in m_FairyEffectMap, so owner and
  // pet can each show one under the same group key.
  if (PetFollowControl* pet = owner->PetControlObject.get(); pet && !row->FairyEffect.empty())
    EffectControl::ProcessEffect(row->FairyEffect, pet->gameObject(), true,
                                 [arrive](engine::GameObject* effect) { arrive(effect, true); });
}

void CharacterStatusControl::RemoveEffect(const StatusData& inStatus) {
  const StatusStaticData* row = inStatus.StatusStaticData();
  if (!row) return;
  for (auto* map : {&EffectMap, &m_FairyEffectMap}) {
    if (auto found = map->find(row->STACK_TYPE); found != map->end()) {
      // The pointer is taken out first because erasing invalidates the iterator.
      engine::GameObject* effect = found->second.get();
      map->erase(found);
      DestroyShownEffect(effect);
    }
  }
}

void CharacterStatusControl::ProcessChangePart(const StatusStaticData& inRow) {
  if (inRow.IsNeedChangePart()) Owner()->ChangeMaterialsBySetting();
}

// Turning into another model and back belongs to the model change; the
// status only names the row.
void CharacterStatusControl::ProcessChangeCharacter(const StatusStaticData& inRow) {
  if (inRow.ChangeCharacterID.empty() || !CharacterStaticData::GetStaticData(inRow.ChangeCharacterID)) return;
  if (ChangeModel) {
    ::CharacterControl* owner = Owner();
    ChangeModel(*owner, CharacterStaticData::GetStaticData(inRow.ChangeCharacterID));
  }
}

void CharacterStatusControl::ProcessRemoveChangeCharacter(const StatusStaticData& inRow) {
  if (inRow.ChangeCharacterID.empty() || !CharacterStaticData::GetStaticData(inRow.ChangeCharacterID)) return;
  ::CharacterControl* owner = Owner();
  // Goes back to the model row of the owner's own data, whatever row the status had named. The
  // test above keeps statuses that never named a valid model from causing a change here.
  if (ChangeModel && owner->CharacterData)
    ChangeModel(*owner, owner->CharacterData->CharacterStaticData());
}

void CharacterStatusControl::ProcessBonusSkill(const std::shared_ptr<StatusData>& inStatus) {
  ::CharacterControl* owner = Owner();
  const StatusStaticData* row = inStatus->StatusStaticData();
  if (!row || !owner->CharacterData) return;
  // Every status raises the general condition; dizzy, freeze and curse add one of their own, so a
  // daze status can trigger bonuses listening for either.
  BonusSkillInfo::TriggerTypeSet types{std::string(BonusSkillStaticData::Condition_OnStatus)};
  switch (LimitOf(*row)) {
    case ::AnimationLimitType::Daze:
      types.emplace(BonusSkillStaticData::Condition_OnState_Dizzy);
      break;
    case ::AnimationLimitType::Freeze:
      types.emplace(BonusSkillStaticData::Condition_OnState_Freeze);
      break;
    case ::AnimationLimitType::Curse:
      types.emplace(BonusSkillStaticData::Condition_OnCurse);
      break;
    default:
      break;
  }
  BonusSkillInfo info = BonusSkillInfo::CreateByStatus(*owner->CharacterData, *row, types);
  ::CharacterSkillControl* skills = owner->CharacterSkillControl.get();
  // The messages are for the bonus-skill debug display, which comes with the
  // developer tools.
  FightCalculator::RandomBonusSkill(
      info,
      [skills](const std::string& id) {
        // Without a skill control there is no cooldown to ask, so the bonus counts as ready, and
        // the second callback records none.
        return !skills || skills->GetCooldownTime(CooldownTimeType::BonusSkill, id) <= 0;
      },
      [skills](const BonusSkillStaticData& bonus) {
        if (skills) skills->SetSkillCDTime(CooldownTimeType::BonusSkill, bonus.ID);
      });

  // Held as a ref and read again on each pass, because adding one result may destroy the source
  // before the next is handled.
  engine::Ref<::CharacterControl> source(dynamic_cast<::CharacterControl*>(inStatus->SourceCharacter.get()));
  const std::vector<const StatusStaticData*> results = info.ResultStatusList;
  for (const StatusStaticData* result : results) {
    if (!result) continue;
    // Buffs go to the owner, the rest back to whoever inflicted the status: if A dazes B, a debuff
    // from B's bonus lands on A with B as its source. With no such character it is dropped. Added
    // statuses pass through this method in their turn.
    if (result->IsBuff) {
      AddStatusNoNetSync(std::make_shared<StatusData>(engine::Ref<engine::Component>(owner), result->ID, ""));
    } else if (::CharacterControl* counter = source.get(); counter && counter->CharacterStatusControl) {
      counter->CharacterStatusControl->AddStatusNoNetSync(
          std::make_shared<StatusData>(engine::Ref<engine::Component>(owner), result->ID, ""));
    }
  }
}

void CharacterStatusControl::RemoveStatus(std::string_view inID) {
  ::CharacterControl* owner = Owner();
  if (!owner || !owner->CharacterData) return;
  for (const auto& [type, status] : owner->CharacterData->StatusMap) {
    const StatusStaticData* row = status->StatusStaticData();
    if (row && row->ID == inID) {
      // The loop variable refers into the map, which the removal may change, so a copy of the
      // pointer is taken. Returning straight afterwards avoids stepping an iterator that may no
      // longer be valid.
      const std::shared_ptr<StatusData> held = status;
      RemoveStatus(*held);
      return;
    }
  }
}

void CharacterStatusControl::RemoveStatus(const StatusData& theStatusData) {
  ::CharacterControl* owner = Owner();
  if (!owner || !owner->CharacterData) return;
  const StatusStaticData* row = theStatusData.StatusStaticData();
  // The end callback may add statuses and so change the map; keep the
  // instance alive through it.
  std::shared_ptr<StatusData> keep;
  if (row)
    if (const std::shared_ptr<StatusData>* held = owner->CharacterData->StatusMap.Find(row->STACK_TYPE)) keep = *held;
  owner->CharacterData->RemoveStatus(theStatusData, [this](const std::string& id, int32_t count) {
    OnSelfStatusRemove(id, count);
  });
  // Without a row there is no STACK_TYPE to find effects or a remaining status by, so refreshing
  // the flags is all that can be done.
  if (!row) {
    ResetCharacter();
    return;
  }
  RemoveEffect(theStatusData);
  // The group may still have an entry, for instance one the end callback has just added. Its
  // effect is then shown again, and the animation limit and model are left as they are; they are
  // undone once the group is empty.
  if (const std::shared_ptr<StatusData>* left = owner->CharacterData->StatusMap.Find(row->STACK_TYPE)) {
    ProcessStatusEffect(*left);
  } else {
    ProcessRemoveStatusAnimation(*row);
    ProcessRemoveChangeCharacter(*row);
  }
  ResetCharacter();
}

void CharacterStatusControl::OnSelfStatusRemove(const std::string& inRemoveID, int32_t inCount) {
  ::CharacterControl* owner = Owner();
  // A combatant with a GNetCharacter does not start its end statuses here.
  if (!owner || owner->GNetCharacter) return;
  const StatusStaticData* row = StatusStaticData::GetStaticData(inRemoveID);
  if (!row || row->OnEndStatusList().empty()) return;
  const std::vector<std::string> ids = row->OnEndStatusList();
  // The whole list is added once per removed count: a count of 2 with the ids a and b adds a, b,
  // a, b. The owner is the source of them all.
  for (int32_t i = 0; i < inCount; ++i)
    for (const std::string& id : ids)
      AddStatusNoNetSync(std::make_shared<StatusData>(engine::Ref<engine::Component>(owner), id, ""));
}

namespace {

// The copied shared pointers keep the statuses alive and the caller's loop valid while removals
// and end callbacks change the map.
std::vector<std::shared_ptr<StatusData>> HeldCopy(const CharacterData& inData) {
  std::vector<std::shared_ptr<StatusData>> copy;
  for (const auto& [type, status] : inData.StatusMap) copy.push_back(status);
  return copy;
}

}  // namespace

void CharacterStatusControl::RemoveAllBadStatus() {
  ::CharacterControl* owner = Owner();
  if (!owner || !owner->CharacterData) return;
  for (const auto& status : HeldCopy(*owner->CharacterData))
    if (const StatusStaticData* row = status->StatusStaticData(); row && !row->IsBuff) RemoveStatus(*status);
}

void CharacterStatusControl::RemoveAllStatus() {
  ::CharacterControl* owner = Owner();
  if (!owner || !owner->CharacterData) return;
  // Statuses that end callbacks add during this loop are not in the copy, so they can still be
  // held afterwards.
  for (const auto& status : HeldCopy(*owner->CharacterData)) RemoveStatus(*status);
}

void CharacterStatusControl::OnSkill() {
  ::CharacterControl* owner = Owner();
  if (!owner || !owner->CharacterData) return;
  // Collected first and removed in a second pass, since RemoveStatus changes the map being walked
  // here.
  std::vector<std::shared_ptr<StatusData>> ending;
  for (const auto& [type, status] : owner->CharacterData->StatusMap)
    if (const StatusStaticData* row = status->StatusStaticData(); row && row->IsRemoveOnSkill) ending.push_back(status);
  for (const auto& status : ending) RemoveStatus(*status);
}

bool CharacterStatusControl::ContainStatusID(std::string_view inID) const {
  const ::CharacterControl* owner = Owner();
  if (!owner || !owner->CharacterData) return false;
  for (const auto& [type, status] : owner->CharacterData->StatusMap)
    if (const StatusStaticData* row = status->StatusStaticData(); row && row->ID == inID) return true;
  return false;
}

// Asks for the STACK_TYPE key, so any status of that group counts, whereas ContainStatusID needs
// the exact row id.
bool CharacterStatusControl::ContainStatus(std::string_view inTYPE) const {
  const ::CharacterControl* owner = Owner();
  return owner && owner->CharacterData && owner->CharacterData->StatusMap.Contains(inTYPE);
}

void CharacterStatusControl::ProcessPowerValue(const StatusData& inStatus) {
  ::CharacterControl* owner = Owner();
  const StatusStaticData* row = inStatus.StatusStaticData();
  if (owner && owner->CharacterData && row) owner->CharacterData->AddPowerSkillValue(row->PowerValue);
}

// Starts from full freedom and lets any held status take it away. With two statuses that forbid
// moving, ending one leaves CanMove false because the other is found again. AlwaysCanUseSkill
// lifts the ban on skills but not the one on moving.
void CharacterStatusControl::ResetCharacter() {
  CanMove = true;
  CanUseSkill = true;
  IsPauseAnimator = false;
  ::CharacterControl* owner = Owner();
  if (!owner || !owner->CharacterData) return;
  for (const auto& [type, status] : owner->CharacterData->StatusMap) {
    const StatusStaticData* row = status->StatusStaticData();
    if (!row) continue;
    if (!row->CanMove()) CanMove = false;
    if (!row->CanUseSkill() && !owner->AlwaysCanUseSkill) CanUseSkill = false;
    if (row->IsPauseAnimation()) IsPauseAnimator = true;
  }
  owner->ResetSpeed();
  owner->SetBodyScale(owner->CharacterData->Attr.Scale());
}

void CharacterStatusControl::UpdateAllStatus() {
  ::CharacterControl* owner = Owner();
  if (!owner || !owner->CharacterData || owner->CharacterData->StatusMap.empty()) return;
  for (const auto& status : HeldCopy(*owner->CharacterData)) {
    // An earlier status's tick or end may have taken this one away.
    if (!IsHeld(*status)) continue;
    UpdateStatus(status);
    // Ticking comes before the end test, so a trigger due in the status's last frame still fires.
    // IsHeld is asked again because that tick may itself have removed the status.
    if (IsHeld(*status) && IsStatusEnd(*status)) RemoveStatus(*status);
  }
}

bool CharacterStatusControl::IsStatusEnd(const StatusData& inStatus) const {
  // A shell lasts while either pool is left: HPShell 0 with HitCountShell 2 goes on, and both
  // below 1 end it before its time.
  if (inStatus.IsShell() && inStatus.HPShell < 1 && inStatus.HitCountShell < 1) return true;
  return engine::Time::time() >= inStatus.EndTime;
}

void CharacterStatusControl::UpdateStatus(const std::shared_ptr<StatusData>& inStatus) {
  const StatusStaticData* row = inStatus->StatusStaticData();
  if (!row) return;
  // Counts down by frame time and is set afresh rather than topped up, so a long frame gives one
  // trigger and the overshoot is not carried over.
  inStatus->NowTriggerTime -= engine::Time::deltaTime();
  if (inStatus->NowTriggerTime > 0) return;
  // A row without a trigger time waits longer than its PERIOD: with PERIOD 5 the next trigger is 6
  // seconds away.
  inStatus->NowTriggerTime = row->TRIGGER_TIME > 0 ? row->TRIGGER_TIME : row->PERIOD + 1;
  ::CharacterControl* owner = Owner();
  // Damage and the trigger effect need a rate or a constant. The special function and the aura
  // below run on each trigger, with or without damage.
  if (row->DMG_RATE != 0 || std::abs(row->DMG_CONSTANT) > 0) {
    if (Damage.OnStatusHit) Damage.OnStatusHit(*owner, inStatus);
    engine::Ref<::CharacterControl> holder(owner);
    EffectControl::ProcessEffect(row->FX_TRIGGER, owner->gameObject(), true, [holder](engine::GameObject* effect) {
      if (!effect || !holder) return;
      if (EffectControl* scaled = effect->GetComponent<EffectControl>())
        scaled->ScaleParticle(holder->ParticleScale(), holder->ModelScale);
    });
  }
  ProcessSpecialFunction(*inStatus);
  ProcessAura(*inStatus);
}

void CharacterStatusControl::ProcessSpecialFunction(const StatusData& inStatus) {
  const StatusStaticData* row = inStatus.StatusStaticData();
  const engine::Component* source = inStatus.SourceCharacter.get();
  // The push needs a living source to give it a direction, and a value that parses; otherwise
  // nothing happens.
  if (!row || row->SpecialFunction != "1" || !source) return;
  float value = 0;
  if (!DataTable::TryParseFloat(row->SpecialFunctionValue, value)) return;
  ::CharacterControl* owner = Owner();
  engine::Vector3 direction = owner->transform()->position() - source->transform()->position();
  // Dropping the height keeps the push level. An offset of (3, 5, 4) from the source becomes (3,
  // 0, 4), normalized (0.6, 0, 0.8), and a value of 10 gives the force (6, 0, 8). A negative value
  // pulls towards the source.
  direction.y = 0;
  DamageInfo info;
  // Zero damage, so the call carries the force alone.
  info.Damage = 0;
  info.HitForce = direction.normalized() * value;
  if (Damage.ProcessDamage) Damage.ProcessDamage(*owner, info, true);
}

void CharacterStatusControl::ProcessAura(const StatusData& inStatus) {
  BattleStageControl* battle = BattleStageControl::Instance();
  ::CharacterControl* owner = Owner();
  const StatusStaticData* row = inStatus.StatusStaticData();
  if (!battle || !owner || owner->GNetCharacter || !row || !row->IsAura) return;
  // Squared once to match the squared distance below: a range of 4 is compared as 16. That
  // distance includes height.
  const float range = row->AuraWorkRange * row->AuraWorkRange;
  std::vector<engine::Ref<::CharacterControl>> targets;
  // Targets are copied as refs because adding a status may change the CharacterMap or destroy a
  // character; each ref is checked again when its turn comes.
  for (const auto& [name, character] : battle->CharacterMap) targets.push_back(character);
  for (const auto& handle : targets) {
    ::CharacterControl* target = handle.get();
    if (!target || !target->gameObject()->activeInHierarchy() || !target->enabled() || target->IsDead()) continue;
    for (const std::string& id : row->GetAuraWorkStatus()) {
      const StatusStaticData* given = StatusStaticData::GetStaticData(id);
      if (!given) continue;
      // Buffs reach the aura holder's own camp and debuffs the other camps. The holder shares its
      // own camp, so its buffs can reach itself as well.
      if (given->IsBuff != (target->Camp == owner->Camp)) continue;
      if (!target->Visible()) continue;
      if ((target->transform()->position() - owner->transform()->position()).sqrMagnitude() > range) continue;
      if (target->CharacterStatusControl)
        target->CharacterStatusControl->AddStatusNoNetSync(
            std::make_shared<StatusData>(engine::Ref<engine::Component>(owner), id, ""));
    }
  }
}
