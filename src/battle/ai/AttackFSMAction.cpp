/*
 * Casts one skill from a coroutine that moves through fixed stages: check the target, find the
 * skill, turn, retry the cast, wait it out. Each way out of ProcessAttack calls EndAction exactly
 * once, which the runner needs to go on to its next action. Since the character may vanish during
 * a wait, it is read again from the runner afterwards. The direction is worked out once before the
 * turn and kept for the retries, while the target handed to the cast is read anew for each try.
 */
#include "battle/ai/AttackFSMAction.h"

#include "battle/ai/FSMAIControl.h"
#include "battle/characters/CharacterAnimatorControl.h"
#include "battle/characters/CharacterControl.h"
#include "battle/characters/CharacterSkillControl.h"
#include "battle/model/SkillStaticData.h"
#include "battle/model/UseSkillInfo.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/Log.h"
#include "engine/runtime/Time.h"
#include "hero/model/CharacterData.h"
#include "hero/model/CharacterStaticData.h"

#include <string>

namespace {

// An empty std::function throws when called, so the switch is tested for being installed first.
bool Tracing() { return AttackFSMAction::ShowAIAttack && AttackFSMAction::ShowAIAttack(); }

}  // namespace

const SkillStaticData* AttackFSMAction::GetSkill(FSMAIControl& inAI, int inIndex, bool inIsNormalSkill) {
  const CharacterControl* character = inAI.OperateCharacter.get();
  std::string id;
  // A negative index skips the lists, as the conversion to an unsigned position would turn it into
  // a huge one.
  if (character && character->CharacterData && inIndex >= 0) {
    const ::CharacterData& data = *character->CharacterData;
    const auto index = static_cast<std::size_t>(inIndex);
    const CharacterStaticData* row = data.CharacterStaticData();
    // A position beyond the normal list falls through to the same position in the hot keys: index
    // 3 with two normal skills takes the fourth hot key.
    if (inIsNormalSkill && index < data.NormalSkillList().size())
      id = data.NormalSkillList()[index];
    else if (index < data.SkillHotKeyList().size())
      id = data.SkillHotKeyList()[index];
    else if (row && index < row->SkillList().size())
      id = row->SkillList()[index];
  }
  // An id that names no row does not end the search; the index itself is still tried as an id.
  if (!id.empty())
    if (const SkillStaticData* skill = SkillStaticData::GetStaticData(id)) return skill;
  return SkillStaticData::GetStaticData(std::to_string(inIndex));
}

bool AttackFSMAction::Attack(CharacterControl& inCaster, CharacterControl* inTarget, engine::Vector3 inDirection,
                             const SkillStaticData& inSkill) const {
  if (!inCaster.CharacterSkillControl) return false;
  const UseSkillInfo info(inSkill.ID, inDirection, engine::Ref<engine::Component>(inTarget));
  return inCaster.CharacterSkillControl->UseSkill(info, false, IsForceUseSkill);
}

void AttackFSMAction::StartAction(FSMAIControl& inAI) {
  inAI.CoroutineManager->StartCoroutine(ProcessAttack(inAI));
}

CoroutineTask AttackFSMAction::ProcessAttack(FSMAIControl& inAI) {
  // Comes before the trace and the skill lookup, so an attack without a valid target leaves no
  // trace lines.
  if (NeedTarget) {
    const CharacterControl* target = inAI.Target();
    if (!target || target->IsDead() || !target->Visible()) {
      inAI.EndAction();
      co_return;
    }
  }
  CharacterControl* character = inAI.OperateCharacter.get();
  if (!character) {
    inAI.EndAction();
    co_return;
  }
  // Read once, so the opening and closing lines of a trace appear together even if the switch
  // changes.
  const bool trace = Tracing();
  if (trace) {
    const CharacterStaticData* row = character->CharacterData ? character->CharacterData->CharacterStaticData() : nullptr;
    engine::Log::Info("========== AI Attack ==========");
    engine::Log::Info(row ? row->NAME : std::string());
  }
  const SkillStaticData* skill = GetSkill(inAI, SkillIndex, IsNormalSkill);
  if (trace) {
    if (!skill) {
      engine::Log::Info("技能找不到!!");
      engine::Log::Info("Skill Index: " + std::to_string(SkillIndex));
    }
    engine::Log::Info("========== End ==========");
  }
  if (!skill) {
    inAI.EndAction();
    co_return;
  }

  const engine::Quaternion turn = engine::Quaternion::AngleAxis(AttackRotation, engine::Vector3::up());
  engine::Vector3 direction = character->transform()->forward();
  if (IsFaceToTarget) {
    if (const CharacterControl* target = inAI.Target()) {
      // A target 3 ahead and 4 up gives (0, 0.8, 0.6), which becomes (0, 0, 0.6) once flattened:
      // the heading is right but the length is below 1.
      direction = (target->transform()->position() - character->transform()->position()).normalized();
      // Flattened after the normalising, and not normalised again.
      direction.y = 0;
    }
    direction = turn * direction;
    co_yield inAI.CoroutineManager->StartCoroutine(MonsterRotation(inAI, direction));
    character = inAI.OperateCharacter.get();
    if (!character) {
      inAI.EndAction();
      co_return;
    }
  } else {
    // Without facing the target, the rotation is applied to the current forward direction and the
    // character is not turned beforehand.
    direction = turn * direction;
  }

  // Stops a walk left over from an earlier action before the cast is tried.
  character->Move(engine::Vector3::zero());
  float elapsed = 0;
  while (!Attack(*character, inAI.Target(), direction, *skill)) {
    co_yield WaitForTime(0.1f);
    // Frame time, not the time waited: a refused cast is retried far longer
    // than TimeOut of real time.
    elapsed += engine::Time::deltaTime();
    character = inAI.OperateCharacter.get();
    // A missing target ends the retries after the first refusal, even when NeedTarget is off; a
    // cast accepted at once needs none.
    if (elapsed > TimeOut || !inAI.Target() || !character) {
      inAI.EndAction();
      co_return;
    }
  }

  if (ForceUsingTime > 0) {
    std::shared_ptr<engine::AnimationClip> clip;
    if (::CharacterAnimatorControl* animation = character->CharacterAnimatorControl())
      clip = animation->GetClip(skill->ANIMATON_FIRE, false);
    // A share of 0.5 on a 1 s clip waits 0.5 s; without a clip the same value is taken as 0.5 s.
    // The skill itself is not stopped here.
    co_yield WaitForTime(clip ? clip->length * ForceUsingTime : ForceUsingTime);
    inAI.EndAction();
    co_return;
  }

  co_yield WaitForTime(skill->USING_TIME);
  co_yield WaitForTime(skill->CAST_TIME);
  // The wait for the skill's end gets a fresh TimeOut, not what the retries left over.
  elapsed = 0;
  while (true) {
    character = inAI.OperateCharacter.get();
    if (!character || !character->CharacterSkillControl || !character->CharacterSkillControl->IsSkillUsing()) break;
    co_yield WaitForTime(0);
    elapsed += engine::Time::deltaTime();
    if (elapsed > TimeOut) break;
  }
  inAI.EndAction();
}
