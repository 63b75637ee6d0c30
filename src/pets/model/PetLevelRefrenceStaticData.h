#pragma once

#include "foundation/core/StaticDataTable.h"
#include "hero/model/AttributeStaticData.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A row of the pet level table "StaticData/PetLevelRefrence": what one pet
// can do at one love level: its battle skill's status, cooldown and text,
// its normal attack with its skill rate and flat damage, and the level's own
// vector and the rate of the pet's attribute vector.
//
// Rows are kept per pet in table order. A load does nothing unless forced
// or the table is empty. InitStaticData runs on the table-parse thread,
// lookups on the main thread after loading.
struct PetLevelRefrenceStaticData {
  std::string ID;
  int32_t Level = 1;
  std::string SkillStatus;
  // Base cooldown of the pet skill, in seconds.
  float SkillCD = 0.0f;
  // The skill text's key and the number put into it.
  std::string SkillDescription;
  float Variable = 0.0f;
  std::string NormalSkillID;
  // Stand in for the skill-level rate and add to the damage of the normal
  // attack.
  float NormalSkillRate = 1.0f;
  int32_t NormalSkillConstant = 0;
  std::string NormalSkillInfo;
  // The Attribute row of the level's own vector, and the rate of the pet's
  // attribute vector at this level.
  std::string FightAttribute;
  float FightAttributeRate = 0.0f;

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

  // A new vector: FightAttribute's Attribute row at FightAttributeRate.
  ::AttributeStaticData FightAttributeStaticData() const;
};
BOOST_DESCRIBE_STRUCT(PetLevelRefrenceStaticData, (),
                      (ID, Level, SkillStatus, SkillCD, SkillDescription, Variable, NormalSkillID, NormalSkillRate,
                       NormalSkillConstant, NormalSkillInfo, FightAttribute, FightAttributeRate))
