#pragma once

#include "hero/model/AttributeStaticData.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <string>

struct LevelEventStaticData;
struct PetClassRefrenceStaticData;
struct PetLevelRefrenceStaticData;
struct PetStaticData;

// The pet part of a pet item, as the server sends it: the pet, its class,
// love level and awakening, and what a hero's battle numbers read of it; the
// rest arrives with the pets. Its rows are looked up on each read, so a table
// reload never leaves it pointing at freed rows.
struct PetData {
  std::string PetID;
  bool Awakened = false;
  int32_t Class = 0;
  // The love level.
  int32_t FeelLevel = 1;
  // Affection points over all levels.
  float Feeling = 0;

  // The pet row, or null.
  const ::PetStaticData* PetStaticData() const;
  // The row of the pet's current class, or null.
  const ::PetClassRefrenceStaticData* PetClassRefrenceStaticData() const;
  // The row of the pet's love level, or null.
  const ::PetLevelRefrenceStaticData* PetLevelRefrenceStaticData() const;
  // The love-level cap: the class row's MaxLv, lowered to the account level
  // row's PetLvRestrict when one is given; 0 without the class row.
  int32_t MaxLevel(const LevelEventStaticData* inAccountLevel) const;
  // At or above the cap; also without the class row.
  bool IsMaxLevel(const LevelEventStaticData* inAccountLevel) const;
  // A new vector of the pet's battle attributes: its class's un-awakened
  // vector at its love level's FightAttributeRate; empty without its level or
  // class row.
  ::AttributeStaticData AttributeStaticData() const;
  // The feeling band 0 to 4 by the constants "PetFeelingProduct0" to "4"
  // (each times 100): 4 from Product4, 3 from Product3, 2 from Product1, 1
  // above Product0, else 0.
  int32_t FeelProductIndex() const;
};
BOOST_DESCRIBE_STRUCT(PetData, (), (PetID, Awakened, Class, FeelLevel, Feeling))
