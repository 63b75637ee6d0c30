/*
 * Stores what the lobby asks of the pet view in plain fields and draws nothing; both tasks finish
 * without waiting on anything.
 */
#include "pets/PetLive2DControl.h"

#include "pets/model/PetBehaviorStaticData.h"

engine::Task PetLive2DControl::LoadLive2D(std::string inPetID, std::function<void(const std::string&)> inShown) {
  LoadedPetID = inPetID;
  if (inShown) inShown(inPetID);
  co_return;
}

void PetLive2DControl::SetIdleMotion(const std::string& inBody, const std::string& inFace, bool inPlay) {
  if (!inBody.empty()) IdleMotion = inBody;
  if (!inFace.empty()) IdleFaceMotion = inFace;
  // A false inPlay leaves an idle that is already playing as it is.
  if (inPlay) IsIdlePlaying = true;
}

engine::Task PetLive2DControl::ShowPetDialog(std::string inText, float inSeconds) {
  Dialogs.push_back({std::move(inText), inSeconds});
  co_return;
}

// The paid reset's confirmation comes with the pets' own screens.
void PetLive2DControl::OnResetPetTouchHead() { ++ResetAsks; }

void PetLive2DControl::OnPlayPetChronopher(const PetBehaviorStaticData& inRow, float) {
  // A request to an inactive or disabled view is dropped, not kept for later.
  if (isActiveAndEnabled()) PlayedBehaviours.push_back(inRow.BehaviorFile);
}
