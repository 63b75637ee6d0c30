#pragma once

#include "pets/model/PetFateData.h"

#include <memory>
#include <span>
#include <string_view>

class AccountManager;
struct AccountData;
struct ItemData;

// The pet fates of one login: the cached active fates of the player's own
// pets. Owned by the account root it is made with. Main thread only.
class PetFateManager {
 public:
  static constexpr std::string_view PetAddMaxEnergyKey = "PetAddMaxEnergy";

  explicit PetFateManager(::AccountManager* inAccountManager);

  ::AccountManager* AccountManager = nullptr;

  // A new record of the fates of the pets among the items, which may be
  // another player's.
  static PetFateData RefreshPetFate(std::span<const ItemData* const> inItems) {
    return PetFateData::RefreshPetFate(inItems);
  }

  // The active fates of the player's pets, worked out from every owned pet
  // when none are cached yet or isUpdate is set; otherwise the cached record.
  const PetFateData& GetPetFateData(bool isUpdate);

 private:
  std::unique_ptr<PetFateData> _PetFateData;
};
