#include "pets/model/PetData.h"

#include "pets/model/PetClassRefrenceStaticData.h"
#include "pets/model/PetStaticData.h"

const PetStaticData* PetData::PetStaticData() const { return ::PetStaticData::GetPetStaticData(PetID); }

const PetClassRefrenceStaticData* PetData::PetClassRefrenceStaticData() const {
  return ::PetClassRefrenceStaticData::GetStaticData(PetID, Class);
}
