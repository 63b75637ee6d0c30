/*
 * Binds the path of each pet table to the static parser of its row type in the shared table
 * registry. Nothing is parsed here: only function pointers are handed over, so registration has to
 * come before the load that uses them.
 */
#include "pets/model/PetTables.h"

#include "pets/model/PetAttackStaticData.h"
#include "pets/model/PetBehaviorStaticData.h"
#include "pets/model/PetClassRefrenceStaticData.h"
#include "pets/model/PetFateStaticData.h"
#include "pets/model/PetFavoriteStaticData.h"
#include "pets/model/PetLevelRefrenceStaticData.h"
#include "pets/model/PetLoveLevelStaticData.h"
#include "pets/model/PetQuestStaticData.h"
#include "pets/model/PetShowStaticData.h"
#include "pets/model/PetStaticData.h"
#include "tables/StaticDataControl.h"

#include <string>

void PetTables::Register() {
  // The string is the key the parser is registered under, so a changed spelling, "Refrence"
  // included, would make a different entry.
  StaticDataControl::RegisterParser("StaticData/Pet", &PetStaticData::InitStaticData);
  StaticDataControl::RegisterParser("StaticData/PetLevelRefrence", &PetLevelRefrenceStaticData::InitStaticData);
  StaticDataControl::RegisterParser("StaticData/PetClassRefrence", &PetClassRefrenceStaticData::InitStaticData);
  StaticDataControl::RegisterParser("StaticData/PetShow", &PetShowStaticData::InitStaticData);
  StaticDataControl::RegisterParser("StaticData/PetFavorite", &PetFavoriteStaticData::InitStaticData);
  StaticDataControl::RegisterParser("StaticData/PetBehavior", &PetBehaviorStaticData::InitStaticData);
  StaticDataControl::RegisterParser("StaticData/PetAttack", &PetAttackStaticData::InitStaticData);
  StaticDataControl::RegisterParser("StaticData/PetQuestAbility", &PetQuestAbilityStaticData::InitStaticData);
  StaticDataControl::RegisterParser("StaticData/PetQuestCondition", &PetQuestConditionStaticData::InitStaticData);
  StaticDataControl::RegisterParser("StaticData/PetQuest", &PetQuestStaticData::InitStaticData);
  StaticDataControl::RegisterParser("StaticData/PetQuestRateRefrence",
                                    &PetQuestRateRefrenceStaticData::InitStaticData);
  StaticDataControl::RegisterParser("StaticData/PetFate", &PetFateStaticData::InitStaticData);
  StaticDataControl::RegisterParser("StaticData/PetFateSkill", &PetFateSkillStaticData::InitStaticData);
  // Both "StaticData/PetLoveLevel" and "StaticData_Global/PetLoveLevel" lead to one parser and one
  // row type. The folder is made a std::string first because two character pointers cannot be
  // joined with +.
  for (const char* folder : {"StaticData/", "StaticData_Global/"})
    StaticDataControl::RegisterParser(std::string(folder) + "PetLoveLevel", &PetLoveLevelStaticData::InitStaticData);
}
