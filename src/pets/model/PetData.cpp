#include "pets/model/PetData.h"

#include "pets/model/PetClassRefrenceStaticData.h"
#include "pets/model/PetStaticData.h"
#include "startup/model/LevelEventStaticData.h"
#include "tables/catalogue/PublicVariableStaticData.h"

#include <algorithm>

const PetStaticData* PetData::PetStaticData() const { return ::PetStaticData::GetPetStaticData(PetID); }

const PetClassRefrenceStaticData* PetData::PetClassRefrenceStaticData() const {
  return ::PetClassRefrenceStaticData::GetStaticData(PetID, Class);
}

int32_t PetData::MaxLevel(const LevelEventStaticData* inAccountLevel) const {
  const ::PetClassRefrenceStaticData* row = PetClassRefrenceStaticData();
  if (!row) return 0;
  return inAccountLevel ? std::min(row->MaxLv, inAccountLevel->PetLvRestrict) : row->MaxLv;
}

bool PetData::IsMaxLevel(const LevelEventStaticData* inAccountLevel) const {
  if (!PetClassRefrenceStaticData()) return true;
  return FeelLevel >= MaxLevel(inAccountLevel);
}

int32_t PetData::FeelProductIndex() const {
  if (Feeling >= PublicVariableStaticData::PetFeelingProduct4() * 100) return 4;
  if (Feeling >= PublicVariableStaticData::PetFeelingProduct3() * 100) return 3;
  if (Feeling >= PublicVariableStaticData::PetFeelingProduct1() * 100) return 2;
  if (Feeling > PublicVariableStaticData::PetFeelingProduct0() * 100) return 1;
  return 0;
}
