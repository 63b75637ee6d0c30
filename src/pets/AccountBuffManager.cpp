/*
 * Reads single bonus values out of the ability total that the given fate data supplies. The
 * methods are static and work only from their argument, not from the stored account pointer. Apart
 * from the petting count, they return the field unchanged, so applying it is left to the caller.
 */
#include "pets/AccountBuffManager.h"

#include "pets/model/PetFateData.h"
#include "tables/catalogue/PublicVariableStaticData.h"

AccountBuffManager::AccountBuffManager(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}

// Adds the table's base count to the fates' bonus: a bonus of 2 on a base of 3 gives 5, and a
// bonus of 0 leaves the base.
int32_t AccountBuffManager::PetTouchHeadResetTimes(const PetFateData& inPetFateData) {
  return inPetFateData.GetAllAbiltiy().ResetTouch + PublicVariableStaticData::PetResetTimes();
}

int32_t AccountBuffManager::PetAddMaxHP(const PetFateData& inPetFateData) {
  return inPetFateData.GetAllAbiltiy().EnergyMax;
}

// Returns the bare fraction without limiting it or working out a price.
float AccountBuffManager::UpgradeEquipMoneyReduce(const PetFateData& inPetFateData) {
  return inPetFateData.GetAllAbiltiy().UpgradeEquipMoney;
}

float AccountBuffManager::UpgradeRuneMoneyReduce(const PetFateData& inPetFateData) {
  return inPetFateData.GetAllAbiltiy().UpgradeRuneMoney;
}

float AccountBuffManager::DispatchTimeReduce(const PetFateData& inPetFateData) {
  return inPetFateData.GetAllAbiltiy().DispatchTime;
}

// Returned by value, so the caller's string does not depend on the total it was read from.
std::string AccountBuffManager::DispatchExtraDrop(const PetFateData& inPetFateData) {
  return inPetFateData.GetAllAbiltiy().DispatchExtraDrop;
}

int32_t AccountBuffManager::DispatchReward(const PetFateData& inPetFateData) {
  return inPetFateData.GetAllAbiltiy().DispatchReward;
}

// The general rate alone: the element rates below are separate fields and are not added in here.
float AccountBuffManager::DispatchRate(const PetFateData& inPetFateData) {
  return inPetFateData.GetAllAbiltiy().DispatchRate;
}

float AccountBuffManager::DispatchRate_Dark(const PetFateData& inPetFateData) {
  return inPetFateData.GetAllAbiltiy().DispatchRate_Dark;
}

float AccountBuffManager::DispatchRate_Light(const PetFateData& inPetFateData) {
  return inPetFateData.GetAllAbiltiy().DispatchRate_Light;
}

float AccountBuffManager::DispatchRate_Wind(const PetFateData& inPetFateData) {
  return inPetFateData.GetAllAbiltiy().DispatchRate_Wind;
}

float AccountBuffManager::DispatchRate_Fire(const PetFateData& inPetFateData) {
  return inPetFateData.GetAllAbiltiy().DispatchRate_Fire;
}

float AccountBuffManager::DispatchRate_Ice(const PetFateData& inPetFateData) {
  return inPetFateData.GetAllAbiltiy().DispatchRate_Ice;
}

float AccountBuffManager::DispatchRate_Tunder(const PetFateData& inPetFateData) {
  return inPetFateData.GetAllAbiltiy().DispatchRate_Thunder;
}
