/*
 * Builds the pet's battle vector from its class row's vector and its level row's rate; both come
 * from the held-key getters, and without either one nothing is calculated.
 */
#include "pets/model/PetData.h"

#include "hero/model/AttributeData.h"
#include "pets/model/PetClassRefrenceStaticData.h"
#include "pets/model/PetLevelRefrenceStaticData.h"

#include <utility>

AttributeStaticData PetData::AttributeStaticData() const {
  AttributeData sum;
  const ::PetLevelRefrenceStaticData* level = PetLevelRefrenceStaticData();
  const ::PetClassRefrenceStaticData* petClass = PetClassRefrenceStaticData();
  if (level && petClass) sum.CalculateAttr(petClass->UnAwakeAttributeStaticData(), level->FightAttributeRate);
  return std::move(sum.AttributeStaticData());
}
