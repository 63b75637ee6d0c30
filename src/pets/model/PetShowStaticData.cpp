/*
 * Turns a pet's presentation keys into localized text and picks its voice.
 */
#include "pets/model/PetShowStaticData.h"

#include "foundation/core/MathHelper.h"
#include "tables/LocalizationText.h"

std::string PetShowStaticData::PetName() const { return LocalizationText::Get(Names); }

std::string PetShowStaticData::Title() const { return LocalizationText::Get(PetTitle); }

const std::string& PetShowStaticData::Voice() const {
  // Every draw other than 0 and 1 takes the third voice.
  switch (MathHelper::RandomInt(0, 3)) {
    case 0: return VoiceUI1;
    case 1: return VoiceUI2;
    default: return VoiceUI3;
  }
}
