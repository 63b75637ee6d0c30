// The launching side of the skill runner: triggers, missile placement, the
// fan, chains, fire shakes, ground-warning positions and effect events.

#include "app/CustomSetting.h"
#include "app/GameControl.h"
#include "battle/characters/CharacterControl.h"
#include "battle/characters/CharacterSkillControl.h"
#include "battle/characters/CharacterSkillDuplicateControl.h"
#include "battle/characters/CheckConditionControl.h"
#include "battle/characters/MissileControl.h"
#include "battle/model/BattleRandom.h"
#include "battle/model/SkillEffectTriggerStaticData.h"
#include "battle/model/SkillStaticData.h"
#include "battle/model/SkillTriggerStaticData.h"
#include "battle/scene/BattleStageControl.h"
#include "battle/scene/GameCameraControl.h"
#include "engine/core/Log.h"
#include "foundation/effects/PrefabCacheControl.h"

#include <limits>

namespace {

// Answers with the missile template of the name, or none; an empty name
// answers at once. The cache keeps the path inside the content root.
void RequestMissilePrefab(const std::string& inName, std::function<void(MissileControl*)> inCallback) {
  PrefabCacheControl* cache = inName.empty() ? nullptr : PrefabCacheControl::Instance();
  if (!cache) {
    inCallback(nullptr);
    return;
  }
  // The answer may come later than the request, so callers capture Refs, names and indices and
  // look everything up again inside the callback. A template of another missile type fails the
  // cast and is reported as none.
  cache->GetMissilePrefab("Missile", inName, [callback = std::move(inCallback)](IMissileControl* inMissile) {
    callback(dynamic_cast<MissileControl*>(inMissile));
  });
}

engine::Quaternion Yaw(float inDegrees) { return engine::Quaternion::AngleAxis(inDegrees, engine::Vector3::up()); }

// Asks the player's settings whether the owner's effects are shown. Without a running game, or
// before it has settings, a default-made CustomSetting decides.
bool ShowOwnEffect(const CharacterControl* inOwner) {
  GameControl* game = GameControl::IsNotInit_ForBot() ? nullptr : GameControl::Instance();
  if (game && game->CustomSetting) return game->CustomSetting->CanShowEffect(inOwner);
  return ::CustomSetting().CanShowEffect(inOwner);
}

}  // namespace

::CharacterSkillDuplicateControl* CharacterSkillControl::CharacterSkillDuplicateControl() {
  // Looks before adding, so repeated calls share one component.
  auto* control = GetComponent<::CharacterSkillDuplicateControl>();
  return control ? control : gameObject()->AddComponent<::CharacterSkillDuplicateControl>();
}

// The way in for clip events and for the dying skill. An index without a row does nothing, so a
// clip may carry events that its skill doesn't use. The row is passed to the virtual overload, so
// a subclass can replace the launch alone.
void CharacterSkillControl::OnSkillTrigger(int32_t inTriggerIndex) {
  ::CharacterControl* owner = Owner();
  if (!NowSkillStaticData) return;
  if (owner && owner->CharacterStatusControl && !owner->CharacterStatusControl->CanUseSkill) return;
  if (const SkillTriggerStaticData* row = NowSkillStaticData->GetTriggerStaticData(inTriggerIndex))
    OnSkillTrigger(*row);
}

void CharacterSkillControl::OnSkillTrigger(const SkillTriggerStaticData& inTrigger) {
  if (!CheckConditionControl::CanUseSkill()) return;
  ::CharacterControl* owner = Owner();
  // Without an owner a boss-only row is refused as well, since nothing shows that the caster is a
  // boss.
  if (inTrigger.IsOnlyBoss && !(owner && owner->IsBoss)) return;
  // Copied because the reference to the row may no longer hold when the template arrives; ID and
  // index are enough to find the row again.
  const std::string skillID = inTrigger.SKILL_ID;
  const int32_t index = inTrigger.INDEX;
  RequestMissilePrefab(inTrigger.MISSILE_NAME, [self = engine::Ref<CharacterSkillControl>(this), skillID, index,
                                                name = inTrigger.MISSILE_NAME](MissileControl* inPrefab) {
    if (!inPrefab) {
      engine::Log::Error("Missile not found! " + name);
      return;
    }
    CharacterSkillControl* skill = self.get();
    // The row is looked up again: a table reload may have replaced it.
    const SkillTriggerStaticData* row = SkillTriggerStaticData::GetStaticData(skillID, index);
    if (!skill || !row || !skill->Owner()) return;
    // Read when the template is there, so the missiles follow the way the owner faces then, not at
    // the clip event.
    const engine::Quaternion rotation = skill->Owner()->transform()->rotation();
    MissileControl* centre = skill->CreateMissile(*row, inPrefab, rotation, nullptr);
    // Only the centre missile shakes the camera, so a wide fan shakes it no more than a single
    // missile does.
    skill->ProcessFireShake(centre);
    // No centre is passed, so the side missiles keep the height at which CreateMissile placed
    // them.
    skill->CreateFan(*row, inPrefab, rotation, nullptr, nullptr);
  });
}

// MISSILE_COUNT includes the centre missile, which the caller has already made; a count of 1 or
// less adds none.
void CharacterSkillControl::CreateFan(const SkillTriggerStaticData& inTrigger, MissileControl* inPrefab,
                                      engine::Quaternion inRotation, engine::Transform* inTransform,
                                      const MissileControl* inCentre) {
  const int32_t count = inTrigger.MISSILE_COUNT;
  const float angle = static_cast<float>(inTrigger.ANGLE);
  auto side = [&](float yaw) {
    MissileControl* missile = CreateMissile(inTrigger, inPrefab, inRotation * Yaw(yaw), inTransform);
    if (missile && inCentre) {
      // Only the height is taken from the centre, which may have been set down on the ground after
      // its creation; the side missile's own x and z stay.
      engine::Vector3 position = missile->transform()->position();
      position.y = inCentre->transform()->position().y;
      missile->transform()->SetPosition(position);
    }
  };
  // Makes pairs to the right and left, with k taking 1, 3, 5 and so on as the factor of the angle.
  // A count of 5 with ANGLE 10 gives +10, -10, +30 and -30 degrees; with a count of 4 the last one
  // is left out.
  for (int32_t k = 1; k < count; k += 2) {
    side(static_cast<float>(k) * angle);
    if (k + 1 < count) side(-static_cast<float>(k) * angle);
  }
}

void CharacterSkillControl::OnSkillTrigger(MissileControl* inTriggerMissile, int32_t inTriggerIndex,
                                           ::CharacterControl* inTrigger) {
  if (!inTriggerMissile || !inTriggerMissile->SkillTriggerStaticData) return;
  // The row comes from the missile's own skill, not from NowSkillStaticData: the missile may still
  // be flying when its caster is idle or uses another skill.
  const SkillStaticData* skill = inTriggerMissile->SkillTriggerStaticData->SkillStaticData();
  const SkillTriggerStaticData* row = skill ? skill->GetTriggerStaticData(inTriggerIndex) : nullptr;
  if (!row) return;
  ::CharacterControl* retarget = nullptr;
  if (inTriggerMissile->IsChainNearTarget) {
    if (!inTrigger) return;
    // Entered before the search, or the combatant just struck, being the closest, would be chosen
    // again.
    inTriggerMissile->ChainPlayers.insert(inTrigger);
    const ::CharacterControl* owner = Owner();
    retarget = GetNearEnemy(inTriggerMissile->transform()->position(), owner ? owner->Camp : CampEnum::NONE,
                            inTriggerMissile->ChainPlayers);
    // The chain ends here once no attackable combatant is left that it hasn't struck.
    if (!retarget) return;
  }
  const std::string skillID = row->SKILL_ID;
  const int32_t index = row->INDEX;
  RequestMissilePrefab(row->MISSILE_NAME, [self = engine::Ref<CharacterSkillControl>(this),
                                           trigger = engine::Ref<MissileControl>(inTriggerMissile),
                                           target = engine::Ref<::CharacterControl>(retarget), skillID, index,
                                           name = row->MISSILE_NAME](MissileControl* inPrefab) {
    if (!inPrefab) {
      engine::Log::Error("Missile not found! " + name);
      return;
    }
    CharacterSkillControl* control = self.get();
    MissileControl* from = trigger.get();
    const SkillTriggerStaticData* launch = SkillTriggerStaticData::GetStaticData(skillID, index);
    // The trigger missile may be gone by the time the template arrives. Its transform gives the
    // place and rotation of the launch, so nothing is launched without it.
    if (!control || !from || !launch) return;
    const engine::Quaternion rotation = from->transform()->rotation();
    MissileControl* centre = control->CreateMissile(*launch, inPrefab, rotation, from->transform());
    if (!centre) return;
    if (from->IsTriggerMissileOnGround) {
      engine::Vector3 position = centre->transform()->position();
      // Outside battle the lobby's character would give the height; this
      // client has no lobby scene yet, so the missile keeps its own.
      if (const BattleStageControl* battle = BattleStageControl::Instance(); battle && battle->MainPlayerControl)
        position.y = battle->MainPlayerControl->transform()->position().y;
      centre->transform()->SetPosition(position);
      // Keeps the heading and drops the tilt, so a missile on the ground lies level.
      centre->transform()->SetRotation(Yaw(rotation.eulerAngles().y));
    }
    control->ProcessFireShake(centre);
    // Must follow the ground step, whose rotation would otherwise undo the turn towards the new
    // target. It must also follow CreateMissile, whose Init was given the target of the request.
    control->PrcoessRetargetTriggerMissile(from, centre, target.get());
    // The fan spreads around the trigger missile's rotation as read above, not around the centre's
    // new heading.
    control->CreateFan(*launch, inPrefab, rotation, from->transform(), centre);
  });
}

::CharacterControl* CharacterSkillControl::GetNearEnemy(engine::Vector3 inPosition, CampEnum inSourceCamp,
                                                        const std::set<const ::CharacterControl*>& inChainPlayers) {
  const BattleStageControl* battle = BattleStageControl::Instance();
  if (!battle) return nullptr;
  ::CharacterControl* nearest = nullptr;
  // Starts at the largest float so that the first candidate wins. Squared distances order the same
  // as real ones and spare the root; with equal distances the one met first in the map stays.
  float best = std::numeric_limits<float>::max();
  for (const auto& [name, ref] : battle->CharacterMap) {
    ::CharacterControl* character = ref.get();
    if (!character || !character->CanBeAttackTarget(inSourceCamp) || inChainPlayers.contains(character)) continue;
    const float distance = (character->transform()->position() - inPosition).sqrMagnitude();
    if (distance < best) {
      best = distance;
      nearest = character;
    }
  }
  return nearest;
}

void CharacterSkillControl::PrcoessRetargetTriggerMissile(MissileControl* inTriggerMissile,
                                                          MissileControl* inNewMissile,
                                                          ::CharacterControl* inNewTarget) {
  if (!inTriggerMissile || !inNewMissile || !inTriggerMissile->IsChainNearTarget || !inNewTarget) return;
  // The new missile takes over everyone struck so far, so a chain from A to B to C can't go back
  // to A.
  inNewMissile->ChainPlayers.insert(inTriggerMissile->ChainPlayers.begin(), inTriggerMissile->ChainPlayers.end());
  inNewMissile->m_TargetCharacter = inNewTarget;
  engine::Vector3 direction = inNewTarget->transform()->position() - inNewMissile->transform()->position();
  direction.y = 0;
  // With the target straight above or below, the flat direction is zero and gives no heading, so
  // the missile keeps its rotation.
  if (direction.sqrMagnitude() > 0.0f) inNewMissile->transform()->SetRotation(engine::Quaternion::LookRotation(direction));
}

MissileControl* CharacterSkillControl::CreateMissile(const SkillTriggerStaticData& inTrigger, MissileControl* inPrefab,
                                                     engine::Quaternion inRotation, engine::Transform* inTransform) {
  ::CharacterControl* owner = Owner();
  if (!inPrefab || !owner) return nullptr;
  // A combatant's first delayed launch may come with no request recorded:
  // it then has no target, and a cast identity of its own.
  const UseSkillInfo* request = NowUseSkillInfo.get();
  ::CharacterControl* requestTarget =
      request ? dynamic_cast<::CharacterControl*>(request->TargetCharacterControl.get()) : nullptr;
  // The template's offset is in the caster's frame: it is turned with the launch rotation and then
  // scaled with the body. The random part is added after both, so it stays along the world axes
  // and is not scaled.
  engine::Vector3 shift = inRotation * inPrefab->ShiftPosition;
  if (inPrefab->IsScaleByModelSize) shift = shift * TargetScale;
  if (const float r = inPrefab->RandomShiftRange; r > 0.0f) {
    const float u1 = BattleRandom::RandomFloat(0, r);
    const float u2 = BattleRandom::RandomFloat(0, r);
    // Moves the range to lie around zero: with r = 2 each draw is from 0 to 2, and the offset from
    // -1 to 1 on x and on z. The height is left alone.
    shift = shift + engine::Vector3{u1 - r / 2, 0, u2 - r / 2};
  }
  ::CharacterControl* anchor = owner->HostCharacter ? owner->HostCharacter.get() : owner;
  // A missile launched by another one starts where that one is. Otherwise it starts at the host,
  // if the owner has one; the owner remains the combatant passed to Init.
  engine::Vector3 launch = inTransform ? inTransform->position() : anchor->transform()->position();
  // A missile made at the target's place is never lifted, with a target or
  // without one.
  if (inPrefab->IsAtTargetPosition) {
    if (requestTarget) launch = requestTarget->transform()->position();
  } else if (inPrefab->IniRadiusHeight) {
    shift = shift + engine::Vector3::up() * anchor->Radius();
  }
  MissileControl* missile = MissileControl::CreateMissileControl(inPrefab, launch + shift, inRotation, TargetScale);
  if (!missile) return nullptr;
  if (missile->EffectPrefab && ShowOwnEffect(owner)) {
    // Above MiniSpeed the camp decides whether the effect may be ignored; at or below it the
    // effect always may.
    const bool canIgnore = missile->Speed > MissileControl::MiniSpeed ? missile->IsPlayerSameCamp() : true;
    if (EffectControl* effect = EffectControl::CreateEffectByPrefab(
            missile->EffectPrefab.get(), missile->transform()->position(), missile->transform()->rotation(), canIgnore,
            nullptr)) {
      // Attached with its world placement kept, so the effect stays where it was made and then
      // travels with the missile.
      effect->transform()->SetParent(missile->transform(), true);
      effect->ScaleParticle(owner->ParticleScale(), owner->ModelScale);
      missile->OwnEffect = effect;
    }
  }
  ::CharacterControl* target = requestTarget;
  // Only the main player falls back on the selected target; for other casters a request without a
  // combatant leaves the missile without a target.
  if (!target && owner->IsMainPlayer()) target = GameCameraControl::GetNowSelect();
  missile->Init(owner, target, &inTrigger);
  if (inTrigger.IsBindPlayer()) missile->transform()->SetParent(inTransform, true);
  if (!missile->ColliderPreview)
    if (engine::Transform* preview = missile->transform()->Find("Preview")) missile->ColliderPreview = preview->gameObject();
  // Shown only by the developer switch while developing.
  if (missile->ColliderPreview) missile->ColliderPreview->SetActive(false);
  // Missiles of one request pass the same Ticks, which ties their duplicates to one cast. Without
  // a request, a new UseSkillInfo supplies the number.
  if (!missile->DuplicateType.empty())
    CharacterSkillDuplicateControl()->CreateMissile(missile, request ? request->Ticks : UseSkillInfo("", {}).Ticks);
  return missile;
}

// Accepts a missing missile, so the clip-event path can hand over the result of CreateMissile
// unchecked. A period of zero or less means no shake.
void CharacterSkillControl::ProcessFireShake(MissileControl* inMissile) {
  BattleStageControl* battle = BattleStageControl::Instance();
  if (!battle || !inMissile || inMissile->FireShakePeriod <= 0.0f || !inMissile->IsNeedFireShake()) return;
  battle->StartShake(inMissile->FireShakeVector, inMissile->FireShakeFrequency, inMissile->FireShakePeriod);
}

void CharacterSkillControl::CreateMissileWarnningTips(const UseSkillInfo& inUseSkillInfo) {
  // Cleared before anything else, so that no position of the previous skill is left, even when the
  // new one has no warnings.
  MissilePosMap.clear();
  if (!NowSkillStaticData) return;
  // Held as a Ref because the target may be gone when a template arrives; the position is then
  // worked out from the owner.
  engine::Ref<::CharacterControl> target(dynamic_cast<::CharacterControl*>(inUseSkillInfo.TargetCharacterControl.get()));
  for (const SkillTriggerStaticData* trigger : NowSkillStaticData->GetTriggerStaticDataList()) {
    if (!trigger || trigger->WARNINGEFFECT.empty()) continue;
    const int32_t index = trigger->INDEX;
    RequestMissilePrefab(trigger->MISSILE_NAME, [self = engine::Ref<CharacterSkillControl>(this), index,
                                                 target](MissileControl* inPrefab) {
      CharacterSkillControl* skill = self.get();
      ::CharacterControl* owner = skill ? skill->Owner() : nullptr;
      if (!inPrefab || !owner) return;
      const engine::Quaternion rotation = owner->GetAttackFaceTo();
      engine::Vector3 shift = rotation * inPrefab->ShiftPosition;
      if (inPrefab->IsScaleByModelSize) shift = shift * skill->TargetScale;
      if (const float r = inPrefab->RandomShiftRange; r > 0.0f) {
        const float u1 = BattleRandom::RandomFloat(0, r);
        const float u2 = BattleRandom::RandomFloat(0, r / 2);
        shift = shift + engine::Vector3{u1 - r / 2, 0, u2};
      }
      engine::Vector3 base = owner->transform()->position();
      if (inPrefab->IsAtTargetPosition && target) base = target->transform()->position();
      // Filled in as each template arrives, so an index can be absent for a while after the start.
      // The point is raised by the owner's radius whichever base was used.
      skill->MissilePosMap[index] = base + shift + engine::Vector3::up() * owner->Radius();
    });
  }
}

engine::GameObject* CharacterSkillControl::EffectTriggerEventByPrefab(EffectControl* inPrefab, bool inIsBind) {
  ::CharacterControl* owner = Owner();
  if (!owner || !CheckConditionControl::CanUseSkill()) return nullptr;
  return EffectControl::ProcessEffectByPrefab(inPrefab, owner->gameObject(), inIsBind);
}

void CharacterSkillControl::EffectTriggerEvent(const std::string& inEffectName, bool inIsBind) {
  ::CharacterControl* owner = Owner();
  if (!owner || !CheckConditionControl::CanUseSkill()) return;
  EffectControl::ProcessEffect(inEffectName, owner->gameObject(), inIsBind, nullptr);
}

void CharacterSkillControl::EffectTriggerEvent(int32_t inEffectIndex, bool inIsBind) {
  ::CharacterControl* owner = Owner();
  // The index only has a meaning together with the running skill's ID, so without a running skill
  // there is no effect; the overload by name needs none.
  if (!owner || !CheckConditionControl::CanUseSkill() || !NowSkillStaticData) return;
  if (const SkillEffectTriggerStaticData* row =
          SkillEffectTriggerStaticData::GetStaticData(NowSkillStaticData->ID, inEffectIndex))
    EffectControl::ProcessEffect(row->Effect, owner->gameObject(), inIsBind, nullptr);
}

void CharacterSkillControl::DeadSkillTriggerEvent(int32_t inDeadSkill) {
  // Made current only so that the trigger lookup finds its row. With an ID that has no row this is
  // null, nothing fires, and the body still goes.
  NowSkillStaticData = SkillStaticData::GetStaticData(std::to_string(inDeadSkill));
  OnSkillTrigger(0);
  // Clearing it doesn't cancel a launch that still waits for its template, because that one
  // carries the skill ID and index itself.
  NowSkillStaticData = nullptr;
  gameObject()->SetActive(false);
}
