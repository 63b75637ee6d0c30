/*
 * Answers the yes-or-no questions that a graph's transfers ask about characters, waves, breakable
 * objects, skills and timers. Several Check methods first pick one character through LookedAt, or
 * walk the other camps through AnyEnemy, and then apply a test of their own. Nothing is remembered
 * in the conditions, because runners share them: use-once names live on the character and start
 * times in the runner. Those are written in OnTransfer, so a check that holds in a group that
 * fails uses nothing up.
 */
#include "battle/ai/FSMConditions.h"

#include "app/GameControl.h"
#include "battle/ai/AIUtility.h"
#include "battle/ai/AttackFSMAction.h"
#include "battle/ai/FSMAIControl.h"
#include "battle/characters/CharacterControl.h"
#include "battle/model/SkillStaticData.h"
#include "battle/scene/BattleStageControl.h"
#include "battle/scene/HelpersControl.h"
#include "engine/runtime/Time.h"
#include "hero/model/RoleData.h"
#include "startup/model/AccountData.h"

#include <algorithm>
#include <functional>
#include <string_view>
#include <vector>

namespace {

BattleStageControl* Battle() { return BattleStageControl::Instance(); }

// The one character of a single-character mode; AnyEnemy is walked instead.
CharacterControl* LookedAt(FSMAIControl& inAI, ECheckTargetType inType, const std::string& inMatchName,
                           bool inFuzzyMatch) {
  switch (inType) {
    case ECheckTargetType::CurrentTarget:
      // Not a plain read: with AutoTarget on, the runner may choose a new target here.
      return inAI.Target();
    case ECheckTargetType::Player:
      return Battle() ? Battle()->MainPlayerControl.get() : nullptr;
    case ECheckTargetType::ByName:
      return AIUtility::GetCharacterByName(inMatchName, true, inFuzzyMatch);
    case ECheckTargetType::Self:
      return inAI.OperateCharacter.get();
    default:
      return nullptr;
  }
}

// The first registered character of another camp than the runner's for
// which the test holds.
bool AnyEnemy(FSMAIControl& inAI, const std::function<bool(const CharacterControl&)>& inTest) {
  // Without a battle or a character of its own the answer is false. Callers that invert the result
  // therefore get true in that case.
  BattleStageControl* battle = Battle();
  const CharacterControl* self = inAI.OperateCharacter.get();
  if (!battle || !self) return false;
  for (const auto& [name, ref] : battle->CharacterMap) {
    const CharacterControl* c = ref.get();
    // Dead characters are not filtered out here; a test that cares has to ask for itself.
    if (c && c->Camp != self->Camp && inTest(*c)) return true;
  }
  return false;
}

bool Gone(const CharacterControl& c) { return c.IsDead() || !c.gameObject() || !c.gameObject()->activeInHierarchy(); }

// Both bounds are inclusive and height counts, as the distance is taken between the full
// positions. A missing character is never in range.
bool InRange(const CharacterControl* inSource, const CharacterControl* inTarget, float inMin, float inMax) {
  if (!inSource || !inTarget) return false;
  const float d = engine::Vector3::Distance(inSource->transform()->position(), inTarget->transform()->position());
  return d >= inMin && d <= inMax;
}

// The main player, then the allied helpers.
std::vector<CharacterControl*> PlayerSide() {
  // Only characters that exist are added, so callers may use the entries without a null check.
  std::vector<CharacterControl*> side;
  BattleStageControl* battle = Battle();
  if (!battle) return side;
  if (CharacterControl* main = battle->MainPlayerControl.get()) side.push_back(main);
  if (const HelpersControl* helpers = battle->HelpersControl.get())
    for (const auto& helper : helpers->Helpers)
      if (CharacterControl* c = helper.get()) side.push_back(c);
  return side;
}

}  // namespace

bool TargetDistanceCondition::Check(FSMAIControl& inAI) {
  const CharacterControl* self = inAI.OperateCharacter.get();
  // The modes not listed, Self among them, end in the walk over the enemies, which also skips dead
  // ones.
  switch (CheckTargetType) {
    case ECheckTargetType::ByName:
    case ECheckTargetType::Player:
    case ECheckTargetType::CurrentTarget:
      return InRange(self, LookedAt(inAI, CheckTargetType, MatchName, FuzzyMatch), MinDistance, MaxDistance);
    default:
      return AnyEnemy(inAI, [&](const CharacterControl& c) {
        return !c.IsDead() && InRange(self, &c, MinDistance, MaxDistance);
      });
  }
}

bool HPCondition::CheckHP(const CharacterControl* inCharacter) const {
  if (!inCharacter || !inCharacter->CharacterData) return false;
  float max = static_cast<float>(inCharacter->CharacterData->Attr.MAX_HP());
  // Keeps the division below defined when the maximum is 0. Normally 25 of 100 HP gives 0.25,
  // which lies within bounds of 0 and 0.3.
  if (max == 0) max = 0.0001f;
  const float rate = static_cast<float>(inCharacter->CharacterData->NowHP()) / max;
  return MinHPRate <= rate && rate <= MaxHPRate;
}

bool HPCondition::Check(FSMAIControl& inAI) {
  // An enemy still registered at 0 HP has the rate 0 and matches when MinHPRate is 0.
  if (CheckTargetType == ECheckTargetType::AnyEnemy)
    return AnyEnemy(inAI, [&](const CharacterControl& c) { return CheckHP(&c); });
  return CheckHP(LookedAt(inAI, CheckTargetType, MatchName, FuzzyMatch));
}

bool CheckRoleCondition::CheckRole(const CharacterControl* inCharacter) const {
  if (!inCharacter || !inCharacter->CharacterData) return false;
  const std::string& id = inCharacter->CharacterData->StaticID;
  // Walks the IDs joined by "_" without copying. For "12_7" the first piece is "12" and the rest
  // becomes "7"; no further "_" is found then, so "7" is the last one compared. Whole pieces are
  // compared, so the ID "1" does not match "12".
  std::string_view rest = RoleIDs;
  while (true) {
    const std::size_t cut = rest.find('_');
    if (rest.substr(0, cut) == id) return true;
    if (cut == std::string_view::npos) return false;
    rest.remove_prefix(cut + 1);
  }
}

bool CheckRoleCondition::Check(FSMAIControl& inAI) {
  if (CheckTargetType == ECheckTargetType::AnyEnemy) {
    const bool found = AnyEnemy(inAI, [&](const CharacterControl& c) { return CheckRole(&c); });
    // The inversion comes after the walk: with CheckExist off this means that no enemy has the
    // role, not that some enemy lacks it.
    return CheckExist ? found : !found;
  }
  const bool role = CheckRole(LookedAt(inAI, CheckTargetType, MatchName, FuzzyMatch));
  // A missing character counts as not having the role, so with CheckExist off the answer is true.
  return CheckExist ? role : !role;
}

bool CheckBufCondition::HoldsStatus(const CharacterControl& inCharacter) const {
  if (!inCharacter.CharacterData) return false;
  const auto& statuses = inCharacter.CharacterData->StatusMap;
  // Without a BufID the status type decides; with one, the type is ignored and the static ID of
  // each held status is compared.
  if (BufID.empty()) return statuses.Contains(BufType);
  return std::any_of(statuses.begin(), statuses.end(),
                     [&](const auto& entry) { return entry.second->StatusStaticID == BufID; });
}

bool CheckBufCondition::CheckBuff(const CharacterControl* inCharacter) const {
  // A missing character gives false whatever CheckExist says, unlike in CheckRoleCondition.
  if (!inCharacter) return false;
  const bool holds = HoldsStatus(*inCharacter);
  return CheckExist ? holds : !holds;
}

bool CheckBufCondition::Check(FSMAIControl& inAI) {
  if (CheckTargetType == ECheckTargetType::AnyEnemy) {
    // Uses HoldsStatus and not CheckBuff, which would apply CheckExist to each enemy and then once
    // more to the result.
    const bool found = AnyEnemy(inAI, [&](const CharacterControl& c) { return HoldsStatus(c); });
    return CheckExist ? found : !found;
  }
  return CheckBuff(LookedAt(inAI, CheckTargetType, MatchName, FuzzyMatch));
}

bool BreakObjectCondition::Check(FSMAIControl& /*inAI*/) {
  BattleStageControl* battle = Battle();
  if (!battle) return false;
  // An exact name is looked up directly. An unknown name or an object that has gone gives false
  // for either value of IsBreak.
  if (!FuzzyMatch) {
    auto it = battle->BreakObjectMap().find(MatchName);
    const BreakObjectControl* object = it == battle->BreakObjectMap().end() ? nullptr : it->second.get();
    if (!object) return false;
    return IsBreak ? object->Blood < 1 : object->Blood >= 1;
  }
  // The first key containing MatchName decides alone, even when its object has gone; later matches
  // are not looked at.
  for (const auto& [key, ref] : battle->BreakObjectMap()) {
    if (key.find(MatchName) == std::string::npos) continue;
    const BreakObjectControl* object = ref.get();
    if (!object) return false;
    return IsBreak ? object->Blood < 1 : object->Blood > 0;
  }
  return false;
}

bool CheckAllPlayerRolesCondition::Check(FSMAIControl& /*inAI*/) {
  GameControl* game = GameControl::Instance();
  AccountData* account = game ? game->AccountData() : nullptr;
  if (!account) return false;
  for (const CharacterControl* c : PlayerSide()) {
    if (!c->CharacterData) continue;
    const RoleData* role = account->GetRoleDataByID(c->CharacterData->StaticID);
    // The character on the field supplies only the ID; the class comes from the account's role
    // data and has to be at least RoleClass.
    if (role && role->Class >= RoleClass && role->StaticID == RoleID) return true;
  }
  return false;
}

bool CheckAllPetCondition::Check(FSMAIControl& /*inAI*/) {
  for (const CharacterControl* c : PlayerSide()) {
    if (!c->CharacterData || !c->CharacterData->EquipingPet) continue;
    const ItemData& pet = *c->CharacterData->EquipingPet;
    // The same pet has to satisfy both tests; a matching pet of too low a class does not stop the
    // search among the others.
    if (pet.PetID() == PetID && pet.PetData && pet.PetData->Class >= PetClass) return true;
  }
  return false;
}

bool CharacterDeadCondition::Check(FSMAIControl& inAI) {
  const CharacterControl* character = nullptr;
  if (CheckNowTarget)
    character = inAI.Target();
  else if (!MatchName.empty())
    character = AIUtility::GetCharacterByName(MatchName, false, FuzzyMatch);
  // Nobody to look at counts as dead: the answer is true when asking for a dead character and
  // false when asking for a living one. This also covers CheckNowTarget off with no MatchName.
  if (!character) return IsDead;
  return IsDead ? Gone(*character) : !Gone(*character);
}

bool UseOnceCondition::Check(FSMAIControl& inAI) {
  if (CheckUseName.empty()) return false;
  const CharacterControl* character = inAI.OperateCharacter.get();
  if (!character) return false;
  // The list belongs to the character, so a name stays used when the runner restarts its graph.
  const auto& used = character->FSMAIUseOnceFlag;
  return std::find(used.begin(), used.end(), CheckUseName) == used.end();
}

void UseOnceCondition::OnTransfer(FSMAIControl& inAI) {
  FSMCondition::OnTransfer(inAI);
  CharacterControl* character = inAI.OperateCharacter.get();
  if (!character || CheckUseName.empty()) return;
  auto& used = character->FSMAIUseOnceFlag;
  // Tested again before adding, so two conditions with the same name in one firing group leave a
  // single entry.
  if (std::find(used.begin(), used.end(), CheckUseName) == used.end()) used.push_back(CheckUseName);
}

bool StatePeriodFSMCondition::Check(FSMAIControl& inAI) {
  const float start = IsStateTime ? inAI.StateStartTime : inAI.StartTime;
  // A start at 10 s with a Period of 3 holds from 13 s on, that moment included.
  return engine::Time::time() >= start + Period;
}

void StatePeriodFSMCondition::OnTransfer(FSMAIControl& inAI) {
  FSMCondition::OnTransfer(inAI);
  // The time being reset belongs to the runner, so other conditions measuring from the same start
  // begin anew as well.
  if (!ResetTime) return;
  (IsStateTime ? inAI.StateStartTime : inAI.StartTime) = engine::Time::time();
}

bool CanFindCondition::Check(FSMAIControl& inAI) {
  // A temporary finder that only carries the search settings; being local, it leaves nothing
  // behind in the shared condition.
  FindTargetFSMAction finder;
  finder.Angle = Angle;
  finder.FindCondition = FindCondition;
  finder.MinDistance = MinDistance;
  finder.MaxDistance = MaxDistance;
  finder.FindInvisible = FindInvisible;
  finder.IsSameCamp = IsSameCamp;
  finder.FuzzyMatch = FuzzyMatch;
  finder.MatchName = MatchName;
  return FindTargetFSMAction::FindPlayer(inAI, finder, true) != nullptr;
}

bool WaveOnFSMCondition::Check(FSMAIControl& /*inAI*/) {
  BattleStageControl* battle = Battle();
  if (!battle) return false;
  auto it = battle->WaveMap().find(WaveName);
  const WaveControl* wave = it == battle->WaveMap().end() ? nullptr : it->second.get();
  // An unknown wave gives false in both modes, so it does not count as switched off.
  if (!wave) return false;
  if (CheckOn) return wave->WaveEnable;
  // With MiniMonsterCount 2, an enabled wave holds once two or fewer are alive; a disabled wave
  // holds at any count.
  return !wave->WaveEnable || wave->GetLiveCount() <= MiniMonsterCount;
}

bool PartBrokenCondition::Check(FSMAIControl& inAI) {
  if (PartMatchName.empty()) return false;
  CharacterControl* character = inAI.OperateCharacter.get();
  if (!character) return false;
  // The first part of that name gives the answer, and having no such part counts as not broken.
  for (const CharacterControlProxy* part : character->gameObject()->GetComponentsInChildren<CharacterControlProxy>(false))
    if (part->gameObject()->name() == PartMatchName) return part->IsBroken();
  return false;
}

bool CheckSkillCoolDownCondition::Check(FSMAIControl& inAI) {
  const SkillStaticData* skill = AttackFSMAction::GetSkill(inAI, SkillIndex, IsNormalSkill);
  const CharacterControl* character = inAI.OperateCharacter.get();
  if (!skill || !character || !character->CharacterSkillControl) return false;
  // Ready means that no cooldown is left; a skill that cannot be resolved is reported as not
  // ready.
  return character->CharacterSkillControl->GetCooldownTime(CooldownTimeType::Skill, skill->ID) <= 0;
}

bool OnHitCondition::Check(FSMAIControl& inAI) {
  CharacterControl* character = inAI.OperateCharacter.get();
  if (!character) return false;
  // The check has a side effect: any kind of hit stops the daze, even when the answer is false
  // because the other kind was asked for. A condition that is skipped in the evaluation does not
  // do this.
  if (character->IsHit || character->IsHitFlyOrDown)
    if (::CharacterAnimatorControl* animation = character->CharacterAnimatorControl()) animation->DazeStop();
  return IsHitFlyOrDown ? character->IsHitFlyOrDown : character->IsHit;
}

bool TargetUseSkillCondition::Check(FSMAIControl& inAI) {
  const CharacterControl* target = inAI.Target();
  // Having no target gives false even with CheckIsUsing off, so "not casting" requires somebody to
  // look at.
  if (!target) return false;
  const bool casting = target->CharacterSkillControl && target->CharacterSkillControl->NowSkillStaticData;
  return casting == CheckIsUsing;
}

// Target() may find a new enemy while being asked, so with AutoTarget on, "no target" holds only
// when none could be found.
bool IsTargetAnyoneCondition::Check(FSMAIControl& inAI) { return (inAI.Target() != nullptr) == CheckHaveTarget; }

// NowAction is also set for an action that has been chosen but not started, so the wait between
// two actions does not count as over.
bool ActionOverCondition::Check(FSMAIControl& inAI) { return inAI.NowAction == nullptr; }
