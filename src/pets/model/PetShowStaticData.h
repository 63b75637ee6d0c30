#pragma once

#include "foundation/core/StaticDataTable.h"

#include <boost/describe.hpp>

#include <string>
#include <string_view>

// A row of "StaticData/PetShow": how a pet is presented outside battle, the
// showroom model, its lobby effect, its battle cut-in and the cut-in's voice
// lines. The names are resource names under fixed folders ("Pet/", "Effect/",
// "UI/Pet/CutInUI/", "Sound/").
struct PetShowStaticData : StaticDataTable<PetShowStaticData, std::string> {
  std::string ID;
  // The battle model and the awakened one (also the showroom's), under "Pet/".
  std::string ModelNames;
  std::string ModelNames_Awake;
  std::string LobbyEffect;
  std::string EffectUI;
  std::string VoiceUI1;
  std::string VoiceUI2;
  std::string VoiceUI3;

  static constexpr auto KeyField = &PetShowStaticData::ID;

  // The row, or null.
  static const PetShowStaticData* GetPetStaticData(std::string_view inPetID) { return GetStaticData(inPetID); }
  // One of the three voice lines, drawn at random (may be empty).
  const std::string& Voice() const;
};
BOOST_DESCRIBE_STRUCT(PetShowStaticData, (), (ID, ModelNames, ModelNames_Awake, LobbyEffect, EffectUI, VoiceUI1, VoiceUI2, VoiceUI3))
