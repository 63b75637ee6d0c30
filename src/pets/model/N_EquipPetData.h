#pragma once

#include <boost/describe.hpp>

#include <map>
#include <string>

// A pairing of pets with heroes: hero id to the pet item's UID, an empty UID
// taking the hero's pet off.
struct N_EquipPetData {
  std::map<std::string, std::string> EquipMap;
};
BOOST_DESCRIBE_STRUCT(N_EquipPetData, (), (EquipMap))
