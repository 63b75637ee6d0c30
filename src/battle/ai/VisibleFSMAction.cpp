#include "battle/ai/VisibleFSMAction.h"

#include "battle/ai/FSMAIControl.h"
#include "battle/characters/CharacterControl.h"
#include "battle/scene/BattleStageControl.h"
#include "battle/scene/GameCameraControl.h"

void VisibleFSMAction::StartAction(FSMAIControl& inAI) { inAI.CoroutineManager->StartCoroutine(Process(inAI)); }

CoroutineTask VisibleFSMAction::Process(FSMAIControl& inAI) {
  if (CharacterControl* self = inAI.OperateCharacter.get()) {
    self->set_Visible(IsShow);
    BattleStageControl* battle = BattleStageControl::Instance();
    ::GameCameraControl* camera = battle ? battle->GameCameraControl.get() : nullptr;
    if (!self->Visible() && camera && camera->FocusTarget() == self) camera->set_FocusTarget(nullptr);
  }
  inAI.EndAction();
  co_return;
}
