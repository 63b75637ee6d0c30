#pragma once

#include "hero/model/CharacterStaticData.h"

#include <boost/describe.hpp>

#include <string>

// One hero or helper of the team as the fight log reports it.
struct EasyCharacterInfo {
  std::string Name;
  // The character id.
  std::string ID;
  int Class = 0;
  int Lv = 0;
  int FightValue = 0;
  std::string PetID;
  int PetClass = 0;
  int PetLv = 0;

  const ::CharacterStaticData* CharacterStaticData() const { return ::CharacterStaticData::GetStaticData(ID); }
};
BOOST_DESCRIBE_STRUCT(EasyCharacterInfo, (), (Name, ID, Class, Lv, FightValue, PetID, PetClass, PetLv))
