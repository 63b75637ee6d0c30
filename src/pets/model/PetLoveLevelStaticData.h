#pragma once

#include "foundation/core/StaticDataTable.h"
#include "pets/model/PetTableLoad.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <string_view>
#include <string>

struct ItemStaticData;

// A row of "StaticData/PetLoveLevel" (the Global edition's is
// "StaticData_Global/PetLoveLevel"), keyed by LoveLevel: LoveValue is the
// total affection at which a pet leaves the level, so within level L a pet
// runs from the LoveValue of L - 1 (0 without that row) to that of L.
//
// A load does nothing unless forced or the table is empty. A repeated level
// is logged and the later row replaces the earlier in its place.
struct PetLoveLevelStaticData : StaticDataTable<PetLoveLevelStaticData, int32_t> {
  int32_t LoveLevel = 0;
  int32_t LoveValue = 0;
  std::string ItemID;
  int32_t ItemNumber = 0;

  static constexpr auto KeyField = &PetLoveLevelStaticData::LoveLevel;
  static bool InitStaticData(std::string_view inDataText, bool IsFouce) {
    return LoadPetTableLoggingRepeats<PetLoveLevelStaticData>(inDataText, IsFouce);
  }

  // The item row of ItemID, or null.
  const ::ItemStaticData* ItemStaticData() const;
};
BOOST_DESCRIBE_STRUCT(PetLoveLevelStaticData, (), (LoveLevel, LoveValue, ItemID, ItemNumber))
