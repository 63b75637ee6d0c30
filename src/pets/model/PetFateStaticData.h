#pragma once

#include "foundation/core/StaticDataTable.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A row of the pet fate table "StaticData/PetFate", keyed by FateID: a
// combination of owned pets that is active while the owner pet and every
// partner meeting the terms are owned; it gives a bonus row and may add a
// status to the owner's battle skill. Also kept per owner pet in table
// order.
//
// A load does nothing unless forced or the table is empty. InitStaticData
// runs on the table-parse thread, lookups on the main thread after loading.
struct PetFateStaticData : StaticDataTable<PetFateStaticData, std::string> {
  std::string FateID;
  // Localization keys of the fate's name and description.
  std::string FateName;
  std::string FateInfo;
  // The owner pet.
  std::string PetID;
  // Partner pet ids joined by "-".
  std::string PartnerID;
  // The least class of each partner, and whether each must be awakened.
  int32_t Class = 0;
  bool Awakening = false;
  // The PetFateSkill row the fate gives.
  std::string FateSkill;
  // The STATUS the fate adds when the pet casts its skill; empty: none.
  std::string SkillStatus;

  static constexpr auto KeyField = &PetFateStaticData::FateID;

  // Owner pet to its rows, in table order.
  static inline StaticDataMap<std::string, std::vector<PetFateStaticData>> s_FateListMap;
  static void OnStaticDataCleared() { s_FateListMap.clear(); }
  static void OnStaticDataLoaded();

  static const PetFateStaticData* GetPetFateStaticData(std::string_view inFateID) { return GetStaticData(inFateID); }
  // The owner pet's rows, or null when it owns no fate.
  static const std::vector<PetFateStaticData>* GetPetFateStaticDataListByPetID(std::string_view inPetID);

  // PartnerID split on "-", empty pieces kept.
  std::vector<std::string> PartnerIDs() const;
};
BOOST_DESCRIBE_STRUCT(PetFateStaticData, (),
                      (FateID, FateName, FateInfo, PetID, PartnerID, Class, Awakening, FateSkill, SkillStatus))

// A row of "StaticData/PetFateSkill", keyed by ID: the account-wide bonus
// an active fate gives. The same type carries the sum of several rows.
struct PetFateSkillStaticData : StaticDataTable<PetFateSkillStaticData, std::string> {
  std::string ID;
  int32_t ResetTouch = 0;
  int32_t ActivityCount = 0;
  int32_t BuyEnergyCount = 0;
  int32_t EnergyMax = 0;
  float StageGoldRate = 0.0f;
  // Fractions taken off the money cost of equipment and rune upgrades.
  float UpgradeEquipMoney = 0.0f;
  float UpgradeRuneMoney = 0.0f;
  int32_t EveryDayQuestCount = 0;
  float DispatchTime = 0.0f;
  std::string DispatchExtraDrop;
  int32_t DispatchReward = 0;
  float DispatchRate = 0.0f;
  float DispatchRate_Dark = 0.0f;
  float DispatchRate_Light = 0.0f;
  float DispatchRate_Wind = 0.0f;
  float DispatchRate_Fire = 0.0f;
  float DispatchRate_Ice = 0.0f;
  float DispatchRate_Thunder = 0.0f;
  float DispatchRate_Physical = 0.0f;

  static constexpr auto KeyField = &PetFateSkillStaticData::ID;

  static const PetFateSkillStaticData* GetPetFateSkillData(std::string_view inID) { return GetStaticData(inID); }
};
BOOST_DESCRIBE_STRUCT(PetFateSkillStaticData, (),
                      (ID, ResetTouch, ActivityCount, BuyEnergyCount, EnergyMax, StageGoldRate, UpgradeEquipMoney,
                       UpgradeRuneMoney, EveryDayQuestCount, DispatchTime, DispatchExtraDrop, DispatchReward,
                       DispatchRate, DispatchRate_Dark, DispatchRate_Light, DispatchRate_Wind, DispatchRate_Fire,
                       DispatchRate_Ice, DispatchRate_Thunder, DispatchRate_Physical))

// A new row with no ID: every number summed, DispatchExtraDrop joined as
// a's text, "-", b's text. A missing operand (the pointer form's null)
// counts as a row of defaults.
PetFateSkillStaticData operator+(const PetFateSkillStaticData& a, const PetFateSkillStaticData& b);
PetFateSkillStaticData SumPetFateSkill(const PetFateSkillStaticData* a, const PetFateSkillStaticData* b);
