/*
 * Shows the localized text for MessageID as a floating message and ends at once, without a
 * coroutine.
 */
#include "battle/ai/ShowMessageAction.h"

#include "battle/ai/FSMAIControl.h"
#include "foundation/ui/FloatingUpMessage.h"
#include "tables/LocalizationText.h"

void ShowMessageAction::StartAction(FSMAIControl& inAI) {
  FloatingUpMessage::ShowMessage(LocalizationText::Get(MessageID), true, 0);
  inAI.EndAction();
}
