#pragma once

#include <boost/describe.hpp>

#include <cstdint>
#include <string>

struct PetClassRefrenceStaticData;
struct PetStaticData;

// The pet part of a pet item, as the server sends it: the pet and its class.
// Its rows are looked up on each read, so a table reload never leaves it
// pointing at freed rows.
struct PetData {
  std::string PetID;
  int32_t Class = 0;

  // The pet row, or null.
  const ::PetStaticData* PetStaticData() const;
  // The row of the pet's current class, or null.
  const ::PetClassRefrenceStaticData* PetClassRefrenceStaticData() const;
};
BOOST_DESCRIBE_STRUCT(PetData, (), (PetID, Class))
