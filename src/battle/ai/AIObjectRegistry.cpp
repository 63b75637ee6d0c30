/*
 * Holds the two tables through which a type name in a graph file becomes an action or a condition.
 * RegisterTypes fills them, the find methods hand out a reader, and calling the reader creates a
 * default object and lays the given fields over it, so fields left out keep their defaults. An
 * unknown type gives a null reader pointer, while a bad field gives a null object and an error
 * text. The tables start out empty, so registration has to come before the first lookup.
 */
#include "battle/ai/AIObjectRegistry.h"

#include "battle/ai/AddBuffFSMAction.h"
#include "battle/ai/AddObjectAction.h"
#include "battle/ai/AngerChangeAction.h"
#include "battle/ai/AttackBreakObjectAction.h"
#include "battle/ai/AttackFSMAction.h"
#include "battle/ai/ChangeColorAndScaleAction.h"
#include "battle/ai/ChangePositionAction.h"
#include "battle/ai/DazeFSMAction.h"
#include "battle/ai/DeadAction.h"
#include "battle/ai/EnterAction.h"
#include "battle/ai/FSMConditions.h"
#include "battle/ai/FindTargetFSMAction.h"
#include "battle/ai/GoNextTriggerPos.h"
#include "battle/ai/KeepDistanceFSMAction.h"
#include "battle/ai/PetSkillFSMAction.h"
#include "battle/ai/PingPongWalkAction.h"
#include "battle/ai/PlayerUseSkillAction.h"
#include "battle/ai/PowerUpAction.h"
#include "battle/ai/PowerUpSkillFSMAction.h"
#include "battle/ai/SharedAIConditions.h"
#include "battle/ai/ShowMessageAction.h"
#include "battle/ai/TrackTargetFSMAction.h"
#include "battle/ai/UseDashSkill.h"
#include "battle/ai/VisibleFSMAction.h"
#include "battle/ai/WaveOffFSMAction.h"
#include "battle/ai/WaveOnFSMAction.h"

// The map is created on the first call, so it exists however early a type is registered.
// std::less<> lets the lookup compare a string_view directly, without building a std::string.
std::map<std::string, AIObjectRegistry::Reader<FSMAction>, std::less<>>& AIObjectRegistry::Actions() {
  static std::map<std::string, Reader<FSMAction>, std::less<>> actions;
  return actions;
}

// Kept apart from the actions, so FindAction does not find a condition's name.
std::map<std::string, AIObjectRegistry::Reader<FSMCondition>, std::less<>>& AIObjectRegistry::Conditions() {
  static std::map<std::string, Reader<FSMCondition>, std::less<>> conditions;
  return conditions;
}

// Gives a pointer into the map, or null for an unknown name. Map entries do not move when others
// are added, so the pointer stays valid as more types are registered; registering the same name
// again replaces the reader behind it.
const AIObjectRegistry::Reader<FSMAction>* AIObjectRegistry::FindAction(std::string_view inType) {
  auto it = Actions().find(inType);
  return it == Actions().end() ? nullptr : &it->second;
}

const AIObjectRegistry::Reader<FSMCondition>* AIObjectRegistry::FindCondition(std::string_view inType) {
  auto it = Conditions().find(inType);
  return it == Conditions().end() ? nullptr : &it->second;
}

// Only the first call has an effect, so entries added or replaced after it survive later calls.
void AIObjectRegistry::RegisterTypes() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  // The string is what graph files write as "type". Renaming a class leaves those files readable,
  // but changing its string makes them name an unknown type. The order of the calls does not
  // matter, since each writes its own key.
  RegisterAction<FindTargetFSMAction>("FindTargetFSMAction");
  RegisterAction<ClearGlobalFlagAction>("ClearGlobalFlagAction");
  RegisterAction<TrackTargetFSMAction>("TrackTargetFSMAction");
  RegisterAction<KeepDistanceFSMAction>("KeepDistanceFSMAction");
  RegisterAction<PingPongWalkAction>("PingPongWalkAction");
  RegisterAction<GoNextTriggerPos>("GoNextTriggerPos");
  RegisterAction<ChangePositionAction>("ChangePositionAction");
  RegisterAction<AddObjectAction>("AddObjectAction");
  RegisterAction<AddBuffFSMAction>("AddBuffFSMAction");
  RegisterAction<WaveOnFSMAction>("WaveOnFSMAction");
  RegisterAction<WaveOffFSMAction>("WaveOffFSMAction");
  RegisterAction<AttackBreakObjectAction>("AttackBreakObjectAction");
  RegisterAction<AttackFSMAction>("AttackFSMAction");
  RegisterAction<UseDashSkill>("UseDashSkill");
  RegisterAction<PlayerUseSkillAction>("PlayerUseSkillAction");
  RegisterAction<PowerUpSkillFSMAction>("PowerUpSkillFSMAction");
  RegisterAction<PetSkillFSMAction>("PetSkillFSMAction");
  RegisterAction<PowerUpAction>("PowerUpAction");
  RegisterAction<AngerChangeAction>("AngerChangeAction");
  RegisterAction<ChangeColorAndScaleAction>("ChangeColorAndScaleAction");
  RegisterAction<VisibleFSMAction>("VisibleFSMAction");
  RegisterAction<DazeFSMAction>("DazeFSMAction");
  RegisterAction<DeadAction>("DeadAction");
  RegisterAction<EnterAction>("EnterAction");
  RegisterAction<ShowMessageAction>("ShowMessageAction");

  // A new condition needs a line here as well as its header, or graphs that name it find no
  // reader.
  RegisterCondition<GlobalFlagCondition>("GlobalFlagCondition");
  RegisterCondition<AttackGroupCondition>("AttackGroupCondition");
  RegisterCondition<RandomFSMCondition>("RandomFSMCondition");
  RegisterCondition<TargetDistanceCondition>("TargetDistanceCondition");
  RegisterCondition<HPCondition>("HPCondition");
  RegisterCondition<CheckRoleCondition>("CheckRoleCondition");
  RegisterCondition<CheckBufCondition>("CheckBufCondition");
  RegisterCondition<BreakObjectCondition>("BreakObjectCondition");
  RegisterCondition<CheckAllPlayerRolesCondition>("CheckAllPlayerRolesCondition");
  RegisterCondition<CheckAllPetCondition>("CheckAllPetCondition");
  RegisterCondition<CharacterDeadCondition>("CharacterDeadCondition");
  RegisterCondition<UseOnceCondition>("UseOnceCondition");
  RegisterCondition<StatePeriodFSMCondition>("StatePeriodFSMCondition");
  RegisterCondition<CanFindCondition>("CanFindCondition");
  RegisterCondition<WaveOnFSMCondition>("WaveOnFSMCondition");
  RegisterCondition<PartBrokenCondition>("PartBrokenCondition");
  RegisterCondition<CheckSkillCoolDownCondition>("CheckSkillCoolDownCondition");
  RegisterCondition<OnHitCondition>("OnHitCondition");
  RegisterCondition<TargetUseSkillCondition>("TargetUseSkillCondition");
  RegisterCondition<IsTargetAnyoneCondition>("IsTargetAnyoneCondition");
  RegisterCondition<ActionOverCondition>("ActionOverCondition");
}
