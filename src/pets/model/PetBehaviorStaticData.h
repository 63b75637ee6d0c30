#pragma once

#include "foundation/core/StaticDataTable.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <string>
#include <string_view>

// A pet behaviour row: the motions and voice a pet plays at an hour of the
// day or at a feeling band. The behaviour table itself comes with the pets'
// own screens; until its rows are loaded every look-up answers none.
struct PetBehaviorStaticData : StaticDataTable<PetBehaviorStaticData, std::string> {
  // Hour h of the day is Time_0000 + h.
  enum class EBehaviorType : int32_t {
    Time_0000 = 2,
    Time_2300 = 25,
    Feeling_5 = 31,
    Feeling_4 = 32,
    Feeling_3 = 33,
    Feeling_2 = 34,
    Feeling_1 = 35,
  };

  std::string ID;
  std::string PetID;
  int32_t BehaviorType = 0;
  std::string BehaviorFile;
  std::string FaceFile;
  std::string VoiceFile;

  static constexpr auto KeyField = &PetBehaviorStaticData::ID;

  // A random row of that pet and type, or null.
  static const PetBehaviorStaticData* GetRandomStaticData(std::string_view inPetID, int32_t inType);
};
BOOST_DESCRIBE_STRUCT(PetBehaviorStaticData, (), (ID, PetID, BehaviorType, BehaviorFile, FaceFile, VoiceFile))
