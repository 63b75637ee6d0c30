#include "pets/model/PetTables.h"

#include "pets/model/PetBehaviorStaticData.h"
#include "pets/model/PetClassRefrenceStaticData.h"
#include "pets/model/PetFateStaticData.h"
#include "pets/model/PetLevelRefrenceStaticData.h"
#include "pets/model/PetLoveLevelStaticData.h"
#include "pets/model/PetShowStaticData.h"
#include "pets/model/PetStaticData.h"
#include "tables/StaticDataControl.h"

#include <string>

void PetTables::Register() {
  StaticDataControl::RegisterParser("StaticData/Pet", &PetStaticData::InitStaticData);
  StaticDataControl::RegisterParser("StaticData/PetLevelRefrence", &PetLevelRefrenceStaticData::InitStaticData);
  StaticDataControl::RegisterParser("StaticData/PetClassRefrence", &PetClassRefrenceStaticData::InitStaticData);
  StaticDataControl::RegisterParser("StaticData/PetShow", &PetShowStaticData::InitStaticData);
  StaticDataControl::RegisterParser("StaticData/PetBehavior", &PetBehaviorStaticData::InitStaticData);
  StaticDataControl::RegisterParser("StaticData/PetFate", &PetFateStaticData::InitStaticData);
  for (const char* folder : {"StaticData/", "StaticData_Global/"})
    StaticDataControl::RegisterParser(std::string(folder) + "PetLoveLevel", &PetLoveLevelStaticData::InitStaticData);
}
