/*
 * Runs the action as a coroutine of the runner: it looks up the status row, may wait for a cast to
 * end, then gives or removes the status. Every way out calls EndAction, so the runner can go on.
 */
#include "battle/ai/AddBuffFSMAction.h"

#include "battle/ai/FSMAIControl.h"
#include "battle/characters/CharacterControl.h"
#include "battle/model/StatusStaticData.h"
#include "engine/core/Log.h"

#include <memory>

namespace {

bool IsCasting(const CharacterControl* inCharacter) {
  return inCharacter && inCharacter->CharacterSkillControl &&
         inCharacter->CharacterSkillControl->NowSkillStaticData != nullptr;
}

}  // namespace

void AddBuffFSMAction::StartAction(FSMAIControl& inAI) { inAI.CoroutineManager->StartCoroutine(Process(inAI)); }

CoroutineTask AddBuffFSMAction::Process(FSMAIControl& inAI) {
  const StatusStaticData* row = StatusStaticData::GetStaticData(StatusID);
  if (!row) {
    engine::Log::Error("Buff not found! ID: " + StatusID);
    inAI.EndAction();
    co_return;
  }
  // The target is read anew on each pass, so a change to one that is not casting, or to none, also
  // ends the wait.
  if (IsCheckSkillUsing)
    while (IsCasting(inAI.Target())) co_yield WaitForTime(0);

  // Read after the wait, since either character may have changed or died meanwhile.
  CharacterControl* target = inAI.Target();
  CharacterControl* self = inAI.OperateCharacter.get();
  if (!target || !target->CharacterStatusControl || !self || self->IsDead()) {
    inAI.EndAction();
    co_return;
  }
  if (IsRemove)
    target->CharacterStatusControl->RemoveStatus(row->ID);
  else
    target->CharacterStatusControl->AddStatusWithNetSync(
        std::make_shared<StatusData>(engine::Ref<engine::Component>(self), row->ID, std::string()));
  co_yield WaitForTime(0);
  inAI.EndAction();
}
