#pragma once

#include "hero/model/CharacterStaticData.h"

#include <boost/describe.hpp>

#include <string>

// One owned hero, as the account copy carries it. So far its character-table
// id; the rest of the hero record arrives with the hero service.
struct RoleData {
  std::string StaticID;

  // Its character-table row, or null.
  const ::CharacterStaticData* CharacterStaticData() const {
    return ::CharacterStaticData::GetStaticData(StaticID);
  }
};
BOOST_DESCRIBE_STRUCT(RoleData, (), (StaticID))
