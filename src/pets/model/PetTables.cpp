#include "pets/model/PetTables.h"

#include "pets/model/PetClassRefrenceStaticData.h"
#include "pets/model/PetShowStaticData.h"
#include "pets/model/PetStaticData.h"
#include "tables/StaticDataControl.h"

void PetTables::Register() {
  StaticDataControl::RegisterParser("StaticData/Pet", &PetStaticData::InitStaticData);
  StaticDataControl::RegisterParser("StaticData/PetClassRefrence", &PetClassRefrenceStaticData::InitStaticData);
  StaticDataControl::RegisterParser("StaticData/PetShow", &PetShowStaticData::InitStaticData);
}
