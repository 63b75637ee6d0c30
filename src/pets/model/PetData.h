#pragma once

#include <boost/describe.hpp>

#include <cstdint>
#include <string>

// The pet part of a pet item, as the server sends it. So far its pet and
// class; the rest arrives with the pets.
struct PetData {
  std::string PetID;
  int32_t Class = 0;
};
BOOST_DESCRIBE_STRUCT(PetData, (), (PetID, Class))
