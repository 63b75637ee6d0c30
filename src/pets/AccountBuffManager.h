#pragma once

#include <cstdint>
#include <string>

class AccountManager;
struct PetFateData;

// The account-wide buffs of one login: each value is one column of the sum
// of the bonus rows of every active fate, read anew on each call. Owned by
// the account root it is made with. Main thread only.
class AccountBuffManager {
 public:
  explicit AccountBuffManager(::AccountManager* inAccountManager);

  ::AccountManager* AccountManager = nullptr;

  // The fates' extra paid refills of petting tries plus PetResetTimes.
  static int32_t PetTouchHeadResetTimes(const PetFateData& inPetFateData);
  // The bonus to the account's energy cap.
  static int32_t PetAddMaxHP(const PetFateData& inPetFateData);
  // Fractions taken off the money costs of equipment and rune upgrades.
  static float UpgradeEquipMoneyReduce(const PetFateData& inPetFateData);
  static float UpgradeRuneMoneyReduce(const PetFateData& inPetFateData);
  static float DispatchTimeReduce(const PetFateData& inPetFateData);
  static std::string DispatchExtraDrop(const PetFateData& inPetFateData);
  static int32_t DispatchReward(const PetFateData& inPetFateData);
  static float DispatchRate(const PetFateData& inPetFateData);
  static float DispatchRate_Dark(const PetFateData& inPetFateData);
  static float DispatchRate_Light(const PetFateData& inPetFateData);
  static float DispatchRate_Wind(const PetFateData& inPetFateData);
  static float DispatchRate_Fire(const PetFateData& inPetFateData);
  static float DispatchRate_Ice(const PetFateData& inPetFateData);
  // The thunder column (the name keeps its old spelling for its callers).
  static float DispatchRate_Tunder(const PetFateData& inPetFateData);
};
