#pragma once

#include <string>
#include <vector>

// The account's active pet fates: the combinations of owned pets that grant
// account-wide bonuses. So far it holds the owned pets the fates are worked
// out from; the fate rows arrive with the pets, and until then no fate is
// active.
struct PetFateData {
  // The pet ids of the owned pet items, in pet-table order.
  std::vector<std::string> OwnedPetIDs;
};
