/*
 * Shows a pet's large picture in the popup and, on the click, hands the story stage to the stage
 * controller. ShowLobby sets both ids before Refresh, because Refresh picks the picture by the pet
 * id and OnClick reads both later.
 */
#include "pets/screens/PetFeelLevelUp.h"

#include "battle/stage/LoadLevelInfo.h"
#include "battle/stage/StageControl.h"
#include "foundation/core/EngineHelper.h"
#include "pets/model/PetShowStaticData.h"
#include "pets/model/PetStaticData.h"
#include "pets/screens/PetIconControl.h"

#include <memory>

void PetFeelLevelUp::ShowLobby(const std::string& inPetID, const std::string& inSceneID) {
  ShowPanel([inPetID, inSceneID](PetFeelLevelUp* popup) {
    if (!popup) return;
    popup->PetStaticID = inPetID;
    popup->PetStorySceneID = inSceneID;
    popup->Refresh(true);
  });
}

void PetFeelLevelUp::Refresh(bool isLobby) {
  IsLobby = isLobby;
  const PetShowStaticData* show = PetShowStaticData::GetPetStaticData(PetStaticID);
  if (!show) return;
  // Hidden until a sprite arrives, so a failed load does not leave the previous pet's picture up.
  EngineHelper::SetActivity(PetImage.get(), false);
  PetIconControl::GetBigImage(show->TwoDImageNames,
                              [image = PetImage](std::shared_ptr<engine::Sprite> sprite) {
                                if (!sprite || !image) return;
                                image->sprite = std::move(sprite);
                                image->gameObject()->SetActive(true);
                              });
}

void PetFeelLevelUp::OnClick() {
  // A pet without a table row leaves the stage controller untouched, but the popup still closes.
  if (PetStaticData::GetPetStaticData(PetStaticID)) {
    if (StageControl* stage = StageControl::Current()) {
      stage->CurrentLevelInfo = std::make_shared<LoadLevelInfo>(PetStorySceneID, true);
      stage->SetOpenUIFunction("PetStory-" + PetStorySceneID);
    }
  }
  gameObject()->SetActive(false);
}
