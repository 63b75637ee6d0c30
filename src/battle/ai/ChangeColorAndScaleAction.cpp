/*
 * Starts a ChangeColorAndScale pulse, waits ContinueTime and ends it, as a task on the runner's
 * CoroutineManager. OnChangeState does the clean-up when that task is cut short, and its Running
 * test leaves an already ended pulse alone.
 */
#include "battle/ai/ChangeColorAndScaleAction.h"

#include "battle/ai/FSMAIControl.h"
#include "battle/characters/CharacterControl.h"

void ChangeColorAndScaleAction::StartAction(FSMAIControl& inAI) {
  inAI.CoroutineManager->StartCoroutine(Process(inAI));
}

void ChangeColorAndScaleAction::OnChangeState(FSMAIControl& inAI, AIState* inNewState) {
  FSMAction::OnChangeState(inAI, inNewState);
  // The task that would have ended the pulse is dropped with the state.
  CharacterControl* self = inAI.OperateCharacter.get();
  ChangeColorAndScale* pulse = self ? self->GetComponent<ChangeColorAndScale>() : nullptr;
  if (pulse && pulse->Running) pulse->End();
}

CoroutineTask ChangeColorAndScaleAction::Process(FSMAIControl& inAI) {
  CharacterControl* self = inAI.OperateCharacter.get();
  if (!self || self->IsDead()) {
    co_yield nullptr;
    inAI.EndAction();
    co_return;
  }
  ChangeColorAndScale* component = self->GetComponent<ChangeColorAndScale>();
  if (!component) component = self->gameObject()->AddComponent<ChangeColorAndScale>();
  component->Begin(Mode, ToColor, ColorSpeed, ToScale, ScaleSpeed);
  // Held as a Ref and tested after the wait, since the component may be destroyed while the task
  // sleeps.
  const engine::Ref<ChangeColorAndScale> pulse = component;
  co_yield WaitForTime(ContinueTime);
  if (pulse) pulse->End();
  co_yield nullptr;
  inAI.EndAction();
}
