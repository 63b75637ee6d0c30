/*
 * Runs a state graph one action at a time, while a polling task checks whether a transfer should
 * move it to another state. StartAI enters the default state; from there ChangeState and EndAction
 * both go through ChangeAction, which drops the running tasks and starts a new ProcessState.
 * Actions put their tasks on the same CoroutineManager, which Update advances, and call EndAction
 * to move the graph on. Errors from tasks reach OnAIError, which logs them and ends the action.
 */
#include "battle/ai/FSMAIControl.h"

#include "battle/ai/AIRandom.h"
#include "battle/ai/FindTargetFSMAction.h"
#include "battle/characters/CharacterControl.h"
#include "battle/scene/BattleCostMeters.h"
#include "battle/scene/BattleStageControl.h"
#include "engine/core/Log.h"
#include "engine/runtime/Time.h"
#include "foundation/core/ExceptionHelper.h"

#include <fmt/format.h>

#include <algorithm>

FSMAIControl::FSMAIControl() {
  CoroutineManager->ErrorCallback = [this](std::exception_ptr error) { OnAIError(error); };
}

FSMAIControl::FSMAIControl(const FSMAIControl& other) : Behaviour(other), AIContainer(other.AIContainer) {
  // The callback captures this, so the copy installs its own. Only the base and AIContainer are
  // copied; the run state starts afresh.
  CoroutineManager->ErrorCallback = [this](std::exception_ptr error) { OnAIError(error); };
}

FSMAIControl::~FSMAIControl() = default;

void FSMAIControl::EnsureFinder() {
  // Made on first use, because Target may be read before Start has run.
  if (!FindTargetFSMAction) FindTargetFSMAction = std::make_unique<::FindTargetFSMAction>();
}

void FSMAIControl::Start() { EnsureFinder(); }

void FSMAIControl::OnDestroy() { CoroutineManager->StopAllCoroutine(); }

bool FSMAIControl::StartAI() {
  StartTime = engine::Time::time();
  if (::CharacterControl* character = GetComponentInChildren<::CharacterControl>(true)) OperateCharacter = character;
  if (::CharacterControl* character = OperateCharacter.get()) character->FSMAIControl = this;
  const std::string name = gameObject() ? gameObject()->name() : std::string();
  if (!AIContainer) {
    engine::Log::Errorf("[FSMAIControl] {} has no state graph to run", name);
    return false;
  }
  if (!AIContainer->DefaultState) {
    engine::Log::Errorf("[FSMAIControl] the graph {} of {} names no default state", AIContainer->Name, name);
    return false;
  }
  ChangeState(AIContainer->DefaultState);
  return true;
}

void FSMAIControl::ChangeState(AIState* inState) {
  StateStartTime = engine::Time::time();
  // The old action is told while NowState is still the old state. EndAction clears NowAction
  // before it tries a transfer, so an action that finished normally gets no call here and must
  // clean up by itself.
  if (NowAction) NowAction->OnChangeState(*this, inState);
  NowState = inState;
  ChangeAction(inState && !inState->Actions.empty() ? inState->Actions.front() : nullptr);
}

void FSMAIControl::ChangeAction(FSMAction* inAction) {
  StopAllCoroutines();
  NowAction = inAction;
  CoroutineManager->StopAllCoroutine();
  CoroutineManager->StartCoroutine(ProcessState());
}

CoroutineTask FSMAIControl::ProcessState() {
  // This wait separates choosing an action from starting it, so actions that end at once do not
  // nest inside each other's EndAction.
  co_yield WaitForTime(0);
  if (NowAction && enabled()) NowAction->StartAction(*this);
  while (true) {
    // Read anew each time: the task may outlive a state only by a step.
    co_yield WaitForTime(NowState ? NowState->PollingTime : 0.4f);
    // Once this task returns, polling resumes only when ChangeAction starts a new one.
    if (!enabled()) co_return;
    ProcessTransfer();
  }
}

void FSMAIControl::EndAction() {
  if (::CharacterControl* character = OperateCharacter.get()) character->Move(engine::Vector3::zero());
  NowAction = NowState ? NowState->GetNextAction(NowAction) : nullptr;
  if (NowAction) {
    ChangeAction(NowAction);
    return;
  }
  // The last action is done: transfers are tried first, and if none fires the state starts over
  // from its first action.
  if (ProcessTransfer()) return;
  NowAction = NowState && !NowState->Actions.empty() ? NowState->Actions.front() : nullptr;
  ChangeAction(NowAction);
}

bool FSMAIControl::ProcessTransfer() {
  if (AIContainer && CheckTransfer(AIContainer->AnyState)) return true;
  return CheckTransfer(NowState);
}

bool FSMAIControl::CheckTransfer(AIState* inState) {
  if (!inState) return false;
  // One draw serves the whole check: PreCheck may raise the value, and a total of 30 is then
  // replaced by a random number from 0 to 30.
  CheckRandValue = 0;
  for (AIStateTransfer* transfer : inState->Transfers)
    for (FSMCondition* condition : transfer->Conditions) condition->PreCheck(*this);
  CheckRandValue = CheckRandValue > 0 ? AIRandom::Range(0, CheckRandValue) : 0;
  if (IsSortedSet.insert(inState).second) {
    // Stable: equal priorities keep the authored order, so runners sorting
    // the shared list one after another agree on it.
    std::stable_sort(inState->Transfers.begin(), inState->Transfers.end(),
                     [](const AIStateTransfer* a, const AIStateTransfer* b) { return a->Priority > b->Priority; });
  }
  for (AIStateTransfer* transfer : inState->Transfers) {
    if (transfer->Target == NowState) continue;
    int group = -1;
    bool result = false;
    bool fired = false;
    // Neighbouring conditions with the same Group must all pass, and one passing group is enough.
    // With groups 0, 0, 1 and results true, false, true, group 0 fails and group 1 fires the
    // transfer. A failed group's remaining conditions are not checked, and a transfer with no
    // conditions does not fire.
    for (FSMCondition* condition : transfer->Conditions) {
      const int g = condition->Group;
      if (g == group && !result) continue;
      if (g != group && group != -1 && result) {
        fired = true;
        break;
      }
      result = condition->Check(*this);
      group = g;
    }
    if (!fired && !result) continue;
    // A transfer without a target is refused when its graph loads.
    if (!transfer->Target) continue;
    // Done before ChangeState, so OnTransfer still sees the old NowState; only the group that
    // passed is told.
    NotifyConditions(*transfer, group);
    ChangeState(transfer->Target);
    return true;
  }
  return false;
}

void FSMAIControl::NotifyConditions(AIStateTransfer& inTransfer, int inGroup) {
  for (FSMCondition* condition : inTransfer.Conditions)
    if (condition->Group == inGroup) condition->OnTransfer(*this);
}

CharacterControl* FSMAIControl::Target() {
  if (!AIContainer || !AIContainer->AutoTarget) return _Target.get();
  ::CharacterControl* target = _Target.get();
  // With AutoTarget the stored target is kept while its collider is visible and it is alive, even
  // if another player is nearer; otherwise a new search runs.
  if (target && target->ColliderVisible() && !target->IsDead()) return target;
  EnsureFinder();
  FindTargetFSMAction->FindInvisible = false;
  FindTargetFSMAction->FindCondition = EFindCondition::Nearest;
  FindTargetFSMAction->MaxDistance = 10000;
  FindTargetFSMAction->MinDistance = 0;
  FindTargetFSMAction->NoMonster = true;
  _Target = ::FindTargetFSMAction::FindPlayer(*this, *FindTargetFSMAction, false);
  return _Target.get();
}

void FSMAIControl::set_Target(CharacterControl* inTarget) { _Target = inTarget; }

CharacterControl* FSMAIControl::Target_NoAuto() const { return _Target.get(); }

void FSMAIControl::OnAIError(std::exception_ptr inError) {
  std::string text = ExceptionHelper::GetNestExceptionStack(inError);
  if (text.empty()) text = engine::ExceptionText(inError);
  engine::Log::Errorf("[FSMAIControl] {}{}", text, gameObject() ? fmt::format(" (on {})", gameObject()->name()) : "");
  EndAction();
}

void FSMAIControl::Update() {
  const engine::CostMeter::Scope cost(BattleCostMeters::Graphs);
  const BattleStageControl* battle = BattleStageControl::Instance();
  // Without a battle, or once it has ended, tasks stand still and no heartbeat goes out.
  if (!battle || battle->IsEndGame) return;
  CoroutineManager->Update();
  SendHeartBeat();
}

void FSMAIControl::SendHeartBeat() {
  const float now = engine::Time::time();
  if (now < LastUpdateAIHackTime) return;
  ::CharacterControl* character = OperateCharacter.get();
  if (!character) return;
  ::GNetCharacter* net = character->GNetCharacter.get();
  if (!net || !net->NetSkillCharacter) return;
  const ::CharacterSkillControl* skill = character->CharacterSkillControl.get();
  const ::CharacterAnimatorControl* animation = character->CharacterAnimatorControl();
  if (character->enabled() && skill && skill->enabled() && animation && animation->enabled())
    net->NetSkillCharacter->CmdAIHeartBeat();
  // Set even when a disabled component kept the command back, so after a try at 12.3 the next
  // comes at 13.3 or later. The returns for a missing character or network object leave it
  // unchanged, so those are tried again on the next Update.
  LastUpdateAIHackTime = now + 1;
}

void FSMAIControl::ClearStaticData() {
  GlobalFlagList.clear();
  AttackGroupCDTimeMap.clear();
}

std::string FSMAIControl::GlobalFlagListString() {
  std::string text = "[";
  for (std::size_t i = 0; i < GlobalFlagList.size(); ++i) {
    if (i) text += ",";
    text += fmt::format("\"{}\"", GlobalFlagList[i]);
  }
  return text + "]";
}

bool FSMAIControl::ContainGlobalFlag(std::string_view inFlag) {
  return std::find(GlobalFlagList.begin(), GlobalFlagList.end(), inFlag) != GlobalFlagList.end();
}

void FSMAIControl::AddGlobalFlag(const std::string& inFlag) {
  // Keeps each flag once, so that RemoveGlobalFlag can erase one entry and be done.
  if (!ContainGlobalFlag(inFlag)) GlobalFlagList.push_back(inFlag);
}

void FSMAIControl::RemoveGlobalFlag(std::string_view inFlag) {
  auto it = std::find(GlobalFlagList.begin(), GlobalFlagList.end(), inFlag);
  if (it != GlobalFlagList.end()) GlobalFlagList.erase(it);
}
