#pragma once

#include "foundation/core/StaticDataTable.h"
#include "pets/model/PetTableLoad.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <string>
#include <string_view>

// A row of "StaticData/PetShow", keyed by the pet ID: how a pet is
// presented, its names, pictures, models (the showroom model, its lobby
// effect, its battle cut-in), its captions and its voices. The model and
// effect names are resource names under fixed folders ("Pet/", "Effect/",
// "UI/Pet/CutInUI/", "Sound/").
//
// A load does nothing unless forced or the table is empty. A repeated ID is
// logged and the later row replaces the earlier in its place.
struct PetShowStaticData : StaticDataTable<PetShowStaticData, std::string> {
  std::string ID;
  // Localization keys of the pet's name and title.
  std::string Names;
  std::string PetTitle;
  // A CharacterElement value; the pet list sorts by it.
  int32_t Element = 0;
  // The battle model and the awakened one (also the showroom's), under "Pet/".
  std::string ModelNames;
  std::string ModelNames_Awake;
  std::string LobbyEffect;
  std::string IconNames;
  std::string RarityImage;
  std::string Live2DPartNames;
  std::string DisableImage;
  std::string TwoDImageNames;
  std::string UIShowSound;
  // Localization keys of the captions of the pet's abilities.
  std::string BattleSkillTitle;
  std::string BattleBuffTitle;
  std::string NormalSkillTitle;
  std::string HouseKeepTitle;
  std::string HousekeepingInfo;
  std::string EffectUI;
  std::string VoiceUI1;
  std::string VoiceUI2;
  std::string VoiceUI3;

  static constexpr auto KeyField = &PetShowStaticData::ID;
  static bool InitStaticData(std::string_view inDataText, bool IsFouce) {
    return LoadPetTableLoggingRepeats<PetShowStaticData>(inDataText, IsFouce);
  }

  // The row, or null.
  static const PetShowStaticData* GetPetStaticData(std::string_view inPetID) { return GetStaticData(inPetID); }
  std::string PetName() const;
  std::string Title() const;
  // One of the three voice lines, drawn at random (may be empty).
  const std::string& Voice() const;
};
BOOST_DESCRIBE_STRUCT(PetShowStaticData, (),
                      (ID, Names, PetTitle, Element, ModelNames, ModelNames_Awake, LobbyEffect, IconNames, RarityImage,
                       Live2DPartNames, DisableImage, TwoDImageNames, UIShowSound, BattleSkillTitle, BattleBuffTitle,
                       NormalSkillTitle, HouseKeepTitle, HousekeepingInfo, EffectUI, VoiceUI1, VoiceUI2, VoiceUI3))
