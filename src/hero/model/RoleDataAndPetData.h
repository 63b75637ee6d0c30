#pragma once

#include "hero/model/RoleData.h"
#include "items/model/ItemData.h"

#include <optional>

// A hero with the pet item that goes with it (helper heroes brought into a
// stage).
struct RoleDataAndPetData {
  ::RoleData RoleData;
  // The pet item; absent without a pet.
  std::optional<ItemData> PetData;
};
