#pragma once

#include "foundation/core/StaticDataTable.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A row of the pet level table "StaticData/PetLevelRefrence": what one pet
// can do at one love level. So far it holds what a hero's battle numbers
// read: the pet's normal attack with its skill rate and flat damage, the
// status of its battle skill and the rate of its attribute vector.
//
// Rows are kept per pet in file order; InitStaticData runs on the
// table-parse thread, lookups on the main thread after loading.
struct PetLevelRefrenceStaticData {
  std::string ID;
  int32_t Level = 1;
  std::string SkillStatus;
  std::string NormalSkillID;
  // Stand in for the skill-level rate and add to the damage of the normal
  // attack.
  float NormalSkillRate = 0.0f;
  int32_t NormalSkillConstant = 0;
  float FightAttributeRate = 0.0f;
  // Base cooldown of the pet skill, in seconds.
  float SkillCD = 0.0f;

  static inline StaticDataMap<std::string, std::vector<PetLevelRefrenceStaticData>> s_LevelStaticDataMap;

  // With IsFouce false and rows already stored, nothing happens. Otherwise
  // the table is refilled. False (logged, table left empty) for a text
  // without a header.
  static bool InitStaticData(std::string_view inDataText, bool IsFouce);
  static void ClearStaticData() { s_LevelStaticDataMap.clear(); }

  // The pet's first row of that level, or null.
  static const PetLevelRefrenceStaticData* GetPetStaticData(std::string_view inPetID, int32_t inLevel);
  // The first row, over all pets in table order, whose skill status is the
  // id; null for an empty id or none.
  static const PetLevelRefrenceStaticData* GetPetStaticDataBySkillID(std::string_view inSkillID);
};
BOOST_DESCRIBE_STRUCT(PetLevelRefrenceStaticData, (), (ID, Level, SkillStatus, NormalSkillID, NormalSkillRate,
                                                     NormalSkillConstant, FightAttributeRate, SkillCD))
