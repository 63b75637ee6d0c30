/*
 * Decides whether a summon kind is on offer now and finds the static rows a definition's IDs point
 * to. IsShow joins a name comparison through TypeName with the window check of IsInTime. The
 * lookups go to the tables on every call and store nothing in the definition.
 */
#include "store/model/NewStoreSummonData.h"

#include "foundation/core/TimeHelper.h"
#include "hero/model/CharacterStaticData.h"
#include "pets/model/PetLevelRefrenceStaticData.h"
#include "pets/model/PetShowStaticData.h"
#include "pets/model/PetStaticData.h"
#include "store/model/NewStoreStaticData.h"

#include <boost/describe/enum_to_string.hpp>

// A value outside the described members, such as 9 cast to eType, gives the empty default.
std::string NewStoreSummonData::TypeName(eType inType) { return boost::describe::enum_to_string(inType, ""); }

bool NewStoreSummonData::IsInTime() const {
  const DateTime now = TimeHelper::NowTime();
  return StartTime <= now && now <= EndTime;
}

// The names are compared exactly, so a Type of "limit1" matches no kind.
bool NewStoreSummonData::IsShow(eType inType) const { return Type == TypeName(inType) && IsInTime(); }

const NewStoreStaticData* NewStoreSummonData::OneStoreStaticData() const {
  return NewStoreStaticData::GetStaticData(OneStoreID);
}

const NewStoreStaticData* NewStoreSummonData::TenStoreStaticData() const {
  return NewStoreStaticData::GetStaticData(TenStoreID);
}

const ::CharacterStaticData* NewStoreSummonData::CharacterStaticData() const {
  return ::CharacterStaticData::GetStaticData(ShowID);
}

const ::PetStaticData* NewStoreSummonData::PetStaticData() const { return ::PetStaticData::GetPetStaticData(ShowID); }

const ::PetShowStaticData* NewStoreSummonData::PetShowStaticData() const {
  return ::PetShowStaticData::GetPetStaticData(ShowID);
}

const ::PetLevelRefrenceStaticData* NewStoreSummonData::PetLevelRefrenceStaticData() const {
  return ::PetLevelRefrenceStaticData::GetPetStaticData(ShowID, 1);
}
