#include "pets/model/PetData.h"

#include "pets/model/PetClassRefrenceStaticData.h"
#include "pets/model/PetStaticData.h"
#include "tables/catalogue/PublicVariableStaticData.h"

const PetStaticData* PetData::PetStaticData() const { return ::PetStaticData::GetPetStaticData(PetID); }

const PetClassRefrenceStaticData* PetData::PetClassRefrenceStaticData() const {
  return ::PetClassRefrenceStaticData::GetStaticData(PetID, Class);
}

int32_t PetData::FeelProductIndex() const {
  if (Feeling >= PublicVariableStaticData::PetFeelingProduct4() * 100) return 4;
  if (Feeling >= PublicVariableStaticData::PetFeelingProduct3() * 100) return 3;
  if (Feeling >= PublicVariableStaticData::PetFeelingProduct1() * 100) return 2;
  if (Feeling > PublicVariableStaticData::PetFeelingProduct0() * 100) return 1;
  return 0;
}
