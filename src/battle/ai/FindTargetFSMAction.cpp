/*
 * Picks a target among the battle's registered characters and hands it to the runner. ProcessFind
 * drives the search as a coroutine: each attempt calls FindPlayer with the distance band and, if
 * that finds nobody, once more without it, then ends the action or waits and retries. FindPlayer
 * filters and chooses, leaving the geometry to CheckCondition. Both are static and take their
 * settings as a finder object, so a search can also run without touching the runner's target.
 */
#include "battle/ai/FindTargetFSMAction.h"

#include "battle/ai/AIRandom.h"
#include "battle/ai/FSMAIControl.h"
#include "battle/characters/CharacterControl.h"
#include "battle/scene/BattleStageControl.h"
#include "battle/scene/GameCameraControl.h"
#include "engine/runtime/Time.h"

#include <limits>
#include <vector>

namespace {

bool Active(const CharacterControl& c) { return c.gameObject() && c.gameObject()->activeInHierarchy(); }

// A character without data rates 0. A zero maximum becomes a tiny one so that the division stays
// finite.
float HPRate(const CharacterControl& c) {
  if (!c.CharacterData) return 0;
  float max = static_cast<float>(c.CharacterData->Attr.MAX_HP());
  if (max == 0) max = 0.0001f;
  return static_cast<float>(c.CharacterData->NowHP()) / max;
}

}  // namespace

// A null on either side fails. Both ends of the band belong to it: 0 to 100 accepts a distance of
// exactly 100.
bool FindTargetFSMAction::CheckCondition(const CharacterControl* inSource, const CharacterControl* inTarget,
                                         const FindTargetFSMAction& inFinder, bool inCheckDistance) {
  if (!inSource || !inTarget) return false;
  const engine::Vector3 from = inSource->transform()->position();
  const engine::Vector3 to = inTarget->transform()->position();
  if (inCheckDistance) {
    const float distance = engine::Vector3::Distance(from, to);
    if (distance < inFinder.MinDistance || distance > inFinder.MaxDistance) return false;
  }
  if (inFinder.Angle > 0) {
    engine::Vector3 direction = to - from;
    // The candidate's height is dropped, so only its bearing counts. The angle has no sign: a
    // limit of 45 allows 45 degrees to either side.
    direction.y = 0;
    const engine::Quaternion look = engine::Quaternion::LookRotation(direction);
    if (engine::Quaternion::Angle(look, inSource->transform()->rotation()) > inFinder.Angle) return false;
  }
  return true;
}

CharacterControl* FindTargetFSMAction::FindPlayer(FSMAIControl& inAI, const FindTargetFSMAction& inFinder,
                                                  bool inCheckDistance) {
  CharacterControl* self = inAI.OperateCharacter.get();
  BattleStageControl* battle = BattleStageControl::Instance();
  if (inFinder.FindCondition == EFindCondition::Player) {
    // The main player is tested for geometry only; the camp, visibility and life filters of the
    // loop below are not applied.
    CharacterControl* player = battle ? battle->MainPlayerControl.get() : nullptr;
    return player && CheckCondition(self, player, inFinder, inCheckDistance) ? player : nullptr;
  }
  if (inFinder.FindCondition == EFindCondition::Self) return self;
  if (!battle) return nullptr;

  CharacterControl* best = nullptr;
  float bestValue = std::numeric_limits<float>::max();
  std::vector<CharacterControl*> all;
  for (const auto& [name, ref] : battle->CharacterMap) {
    CharacterControl* c = ref.get();
    if (!c || c == self) continue;
    if ((c->IsHidden || !c->Visible()) && !inFinder.FindInvisible) continue;
    if (!c->ColliderVisible() || c->IsDead() || !Active(*c)) continue;
    if (self && (inFinder.IsSameCamp ? c->Camp != self->Camp : c->Camp == self->Camp)) continue;
    if (c->IsMonster && inFinder.NoMonster) continue;
    // Rejects everyone when self is null. Without inCheckDistance the angle limit still holds.
    if (!CheckCondition(self, c, inFinder, inCheckDistance)) continue;
    switch (inFinder.FindCondition) {
      case EFindCondition::Nearest: {
        const engine::Vector3 origin = self ? self->transform()->position() : engine::Vector3::zero();
        const float d = (c->transform()->position() - origin).sqrMagnitude();
        // Squared distances sort the same way without a root. The strict comparison keeps the
        // earlier map entry on a tie.
        if (!best || d < bestValue) best = c, bestValue = d;
        break;
      }
      case EFindCondition::LowestHP: {
        const float rate = HPRate(*c);
        if (!best || rate < bestValue) best = c, bestValue = rate;
        break;
      }
      case EFindCondition::ByName: {
        // Matches the object's name, not the map key, and the first hit in map order wins. Active
        // has already ruled out a null object.
        const std::string& objectName = c->gameObject()->name();
        if (inFinder.FuzzyMatch ? objectName.find(inFinder.MatchName) != std::string::npos
                                : objectName == inFinder.MatchName)
          return c;
        break;
      }
      case EFindCondition::Random:
        all.push_back(c);
        break;
      default:
        break;
    }
  }
  if (inFinder.FindCondition == EFindCondition::Random)
    return all.empty() ? nullptr : all[static_cast<std::size_t>(AIRandom::Index(static_cast<int>(all.size())))];
  return best;
}

void FindTargetFSMAction::StartAction(FSMAIControl& inAI) { inAI.CoroutineManager->StartCoroutine(ProcessFind(inAI)); }

CoroutineTask FindTargetFSMAction::ProcessFind(FSMAIControl& inAI) {
  float elapsed = 0;
  while (elapsed <= Timeout) {
    co_yield WaitForTime(0);
    CharacterControl* found = FindPlayer(inAI, *this, true);
    if (!found) found = FindPlayer(inAI, *this, false);
    // A failed attempt passes null here. What decides below is the target the runner reports, not
    // found.
    inAI.set_Target(found);
    CharacterControl* target = inAI.Target();
    if (target || !NotNULL) {
      CharacterControl* self = inAI.OperateCharacter.get();
      BattleStageControl* battle = BattleStageControl::Instance();
      // Moves the camera's focus only when the searching character is the main player.
      if (target && self && battle && battle->MainPlayerControl.get() == self)
        if (::GameCameraControl* camera = battle->GameCameraControl.get()) camera->set_FocusTarget(target);
      inAI.EndAction();
      co_return;
    }
    // The budget counts frame durations, not the time waited.
    elapsed += engine::Time::deltaTime();
    // This wait is not charged to elapsed: with Timeout 2 and 1/30 s frames about 60 attempts fit,
    // so a vain search can last 18 s or more.
    co_yield WaitForTime(0.3f);
  }
  inAI.EndAction();
}
