#pragma once

#include "foundation/core/StaticDataTable.h"
#include "pets/model/PetTableLoad.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <string_view>

// A row of "StaticData/PetAttack", keyed by Level: a pet attack's period,
// rate and flat damage at one level. Loaded and offered for lookups.
//
// A load does nothing unless forced or the table is empty; a repeated Level
// is logged and the later row replaces the earlier in its place.
struct PetAttackStaticData : StaticDataTable<PetAttackStaticData, int32_t> {
  int32_t Level = 0;
  float Period = 0.0f;
  float AtkRate = 0.0f;
  int32_t AtkConstant = 0;

  static constexpr auto KeyField = &PetAttackStaticData::Level;
  static bool InitStaticData(std::string_view inDataText, bool IsFouce) {
    return LoadPetTableLoggingRepeats<PetAttackStaticData>(inDataText, IsFouce);
  }
};
BOOST_DESCRIBE_STRUCT(PetAttackStaticData, (), (Level, Period, AtkRate, AtkConstant))
