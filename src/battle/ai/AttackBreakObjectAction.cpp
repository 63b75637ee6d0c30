/*
 * Drives a character through a search, a walk and a cast against a breakable object, as a chain of
 * coroutines. Process runs the two sub-tasks one after the other and is the one place that ends
 * the action, so a sub-task may simply return when it has to give up. Each wait lets the scene
 * change, so the character is fetched again from the runner after it and the object is held
 * through a Ref.
 */
#include "battle/ai/AttackBreakObjectAction.h"

#include "battle/ai/AIRandom.h"
#include "battle/ai/FSMAIControl.h"
#include "battle/characters/CharacterControl.h"
#include "battle/model/SkillStaticData.h"
#include "battle/model/UseSkillInfo.h"
#include "battle/scene/BattleStageControl.h"
#include "battle/scene/BreakObjectControl.h"
#include "engine/runtime/Time.h"

namespace {

// Test for picking a target: an object at Blood 0 may still be in the scene but is not chosen.
bool Standing(const BreakObjectControl* inObject) {
  return inObject && !inObject->IsDestroying() && inObject->Blood >= 1;
}

// Looser test for an object already picked: losing its last Blood on the way does not call off the
// walk or the cast.
bool Exists(const engine::Ref<BreakObjectControl>& inObject) { return inObject && !inObject->IsDestroying(); }

}  // namespace

BreakObjectControl* AttackBreakObjectAction::GetBreakObj() const {
  BattleStageControl* battle = BattleStageControl::Instance();
  if (!battle) return nullptr;
  auto& objects = battle->BreakObjectMap();
  // The fuzzy search takes the first standing object whose name contains the text, so fallen ones
  // are passed over; the exact search looks at a single entry.
  if (FindFuzzyMatch) {
    for (const auto& [name, ref] : objects)
      if (name.find(FindMatchName) != std::string::npos && Standing(ref.get())) return ref.get();
    return nullptr;
  }
  auto it = objects.find(FindMatchName);
  return it != objects.end() && Standing(it->second.get()) ? it->second.get() : nullptr;
}

void AttackBreakObjectAction::StartAction(FSMAIControl& inAI) { inAI.CoroutineManager->StartCoroutine(Process(inAI)); }

CoroutineTask AttackBreakObjectAction::Process(FSMAIControl& inAI) {
  float spent = 0;
  engine::Ref<BreakObjectControl> object = GetBreakObj();
  // Looks again each frame, so an object registered or restored late is still found within the
  // budget.
  while (!object && spent <= Timeout) {
    spent += engine::Time::deltaTime();
    co_yield WaitForTime(0);
    object = GetBreakObj();
  }
  // The time is passed by value, so the walk does not advance spent and the attack starts from the
  // search time alone.
  if (object && spent <= Timeout) co_yield inAI.CoroutineManager->StartCoroutine(TrackBreakObj(inAI, object, spent));
  if (Exists(object) && spent <= Timeout)
    co_yield inAI.CoroutineManager->StartCoroutine(AttackBreakObj(inAI, object, spent));
  inAI.EndAction();
}

CoroutineTask AttackBreakObjectAction::TrackBreakObj(FSMAIControl& inAI, engine::Ref<BreakObjectControl> inObject,
                                                     float inTime) {
  // Drawn once per walk: a sideways offset from -2 to 2 in whole steps, where 0 means no sidestep.
  const engine::Vector3 sidestep{static_cast<float>(AIRandom::Index(5) - 2), 0, 0};
  engine::Vector3 last = engine::Vector3::zero();
  while (inTime <= Timeout && Exists(inObject)) {
    CharacterControl* self = inAI.OperateCharacter.get();
    if (!self) co_return;
    engine::Vector3 direction = inObject->transform()->position() - self->transform()->position();
    // Waits one frame and then goes on with the direction already worked out, so the object is not
    // read again after the wait.
    if (!self->CanMove()) {
      co_yield WaitForTime(0);
      self = inAI.OperateCharacter.get();
      if (!self) co_return;
    }
    // Squared lengths are compared: with the default 5, an object 3 away gives 9 < 25 and the walk
    // ends before a step.
    if (direction.sqrMagnitude() < TrackDistance * TrackDistance) break;
    direction = direction.normalized();
    const engine::Vector3 position = self->transform()->position();
    // Little headway since the last step: probably stuck against something.
    if (!self->IsBoss && (position - last).sqrMagnitude() <= 0.15f)
      direction = direction + self->transform()->rotation() * sidestep;
    self->Move(direction);
    inTime += 0.25f;
    last = position;
    co_yield WaitForTime(0.25f);
  }
  // A direction is given once per 0.25 s step and holds in between, so a zero one is needed to
  // halt.
  if (CharacterControl* self = inAI.OperateCharacter.get()) self->Move(engine::Vector3::zero());
}

CoroutineTask AttackBreakObjectAction::AttackBreakObj(FSMAIControl& inAI, engine::Ref<BreakObjectControl> inObject,
                                                      float inTime) {
  CharacterControl* self = inAI.OperateCharacter.get();
  if (!self || !Exists(inObject)) co_return;
  // The index written in decimal is the fallback id when the list is switched off or has no such
  // position.
  std::string id = std::to_string(SkillIndex);
  if (IsCharacterSkillList && SkillIndex >= 0 && self->CharacterData)
    if (const CharacterStaticData* row = self->CharacterData->CharacterStaticData())
      if (static_cast<std::size_t>(SkillIndex) < row->SkillList().size())
        id = row->SkillList()[static_cast<std::size_t>(SkillIndex)];
  const SkillStaticData* skill = SkillStaticData::GetStaticData(id);
  if (!skill) co_return;

  engine::Vector3 direction = (inObject->transform()->position() - self->transform()->position()).normalized();
  direction.y = 0;
  co_yield inAI.CoroutineManager->StartCoroutine(MonsterRotation(inAI, direction));

  while (true) {
    self = inAI.OperateCharacter.get();
    if (!self) co_return;
    if (Attack(*self, direction, *skill)) break;
    co_yield WaitForTime(0.3f);
    // With a Timeout of 0.85 and no time spent before, the third refusal reaches 0.9 and gives up;
    // 0.95 allows a fourth try.
    inTime += 0.3f;
    if (inTime > Timeout) co_return;
  }
  // This wait is not charged to the budget; the polling below is, at 0.1 s a round.
  co_yield WaitForTime(skill->USING_TIME + skill->CAST_TIME);
  while (true) {
    self = inAI.OperateCharacter.get();
    if (!self || !self->CharacterSkillControl || !self->CharacterSkillControl->IsSkillUsing()) co_return;
    co_yield WaitForTime(0.1f);
    inTime += 0.1f;
    if (inTime > Timeout) co_return;
  }
}

bool AttackBreakObjectAction::Attack(CharacterControl& inCaster, engine::Vector3 inDirection,
                                     const SkillStaticData& inSkill) {
  if (!inCaster.CharacterSkillControl) return false;
  return inCaster.CharacterSkillControl->UseSkill(UseSkillInfo(inSkill.ID, inDirection), false);
}
