#pragma once

#include "foundation/core/StaticDataTable.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <string>
#include <string_view>

// A row of the pet table "StaticData/Pet", keyed by the pet ID. So far it
// holds what the item records read: the pet's fragment item, how many
// fragments a pet reward turns into, and its largest star count; and what
// the reminder dots read: how many fragments summon the pet.
struct PetStaticData : StaticDataTable<PetStaticData, std::string> {
  std::string ID;
  std::string FragmentID;
  int32_t FragmentRoutine = 0;
  // Fragments that summon the pet.
  int32_t FragmentCount = 0;
  int32_t StarLimit = 0;

  static constexpr auto KeyField = &PetStaticData::ID;

  // The row, or null.
  static const PetStaticData* GetPetStaticData(std::string_view inPetID) { return GetStaticData(inPetID); }
};
BOOST_DESCRIBE_STRUCT(PetStaticData, (), (ID, FragmentID, FragmentRoutine, FragmentCount, StarLimit))
