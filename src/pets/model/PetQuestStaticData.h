#pragma once

#include "foundation/core/StaticDataTable.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A row of "StaticData/PetQuest", keyed by ID: one dispatch quest, its rank,
// conditions, duration, drops and the account levels it is offered to.
// Lists in one cell are joined by "-".
//
// A load does nothing unless forced or the table is empty; it rebuilds both
// indexes. InitStaticData runs on the table-parse thread, lookups on the
// main thread after loading.
struct PetQuestStaticData : StaticDataTable<PetQuestStaticData, std::string> {
  enum class ePetQuestType : int32_t { Filling = 0, EveryDay = 1, Activity = 2 };

  static constexpr std::string_view IconPath = "Icon/";

  std::string ID;
  // Quests not out on dispatch are shown larger first.
  int32_t SortValue = 0;
  int32_t Type = 0;
  float Weight = 1.0f;
  std::string Group;
  // Star rank.
  int32_t Level = 0;
  // PetQuestCondition IDs joined by "-".
  std::string Conditions;
  int32_t NeedPetCount = 1;
  int32_t Limit_Low = 0;
  int32_t Limit_High = 999;
  std::string Title;
  std::string Info;
  std::string Icon;
  int32_t CostMins = 0;
  int32_t CDHours = 0;
  std::string Drop_Normal;
  std::string Drop_Big;
  int32_t PetFeel_Normal = 0;
  int32_t PetFeel_Big = 0;
  std::string VersionControl;

  static constexpr auto KeyField = &PetQuestStaticData::ID;

  // Group to its rows in table order; no Activity rows, no empty group.
  static inline StaticDataMap<std::string, std::vector<const PetQuestStaticData*>> s_GroupStaticDataMap;
  static void OnStaticDataCleared() { s_GroupStaticDataMap.clear(); }
  static void OnStaticDataLoaded();

  static const PetQuestStaticData* GetPetQuestStaticData(std::string_view inID) { return GetStaticData(inID); }
  // The rows of each group named in the "-" list, in the order named; a
  // group named twice comes twice, empty pieces and unknown groups are
  // passed over.
  static std::vector<const PetQuestStaticData*> GetPetQuestStaticDataList(std::string_view inGroup);
  // Every Activity row in table order.
  static std::vector<const PetQuestStaticData*> GetAllActivityQuest();

  bool IsActivity() const { return Type == static_cast<int32_t>(ePetQuestType::Activity); }
  std::string QuestName() const;
  std::string IconFullName() const { return std::string(IconPath) + Icon; }
  // Conditions split at "-", empty pieces kept (an empty cell gives one).
  std::vector<std::string> ConditionList() const;
};
BOOST_DESCRIBE_STRUCT(PetQuestStaticData, (),
                      (ID, SortValue, Type, Weight, Group, Level, Conditions, NeedPetCount, Limit_Low, Limit_High,
                       Title, Info, Icon, CostMins, CDHours, Drop_Normal, Drop_Big, PetFeel_Normal, PetFeel_Big,
                       VersionControl))

// A row of "StaticData/PetQuestAbility", keyed by PetID: the conditions a
// pet fulfils by itself, the quest groups owning it brings to the board and
// the group of its base success rate.
struct PetQuestAbilityStaticData : StaticDataTable<PetQuestAbilityStaticData, std::string> {
  std::string PetID;
  std::string Ability;
  std::string QuestGroup;
  std::string ComplateRateRefrence;

  static constexpr auto KeyField = &PetQuestAbilityStaticData::PetID;

  // Ability split at "-".
  std::vector<std::string> AbilityList() const;
};
BOOST_DESCRIBE_STRUCT(PetQuestAbilityStaticData, (), (PetID, Ability, QuestGroup, ComplateRateRefrence))

// A row of "StaticData/PetQuestCondition", keyed by ConditionID: a
// condition that raises a dispatch's success estimate.
struct PetQuestConditionStaticData : StaticDataTable<PetQuestConditionStaticData, std::string> {
  enum class ePetQuestConditionType : int32_t {
    NeedLight = 1,
    NeedDark = 2,
    NeedWind = 3,
    NeedFire = 4,
    NeedIce = 5,
    NeedThunder = 6,
    NeedPhysical = 7,
    PetUnique = 10,
    PetFeeLevel = 11,
    PetFeeLevel_Single = 12,
  };

  std::string ConditionID;
  float ComplateRate = 0.0f;
  int32_t Type = 0;
  // A pet ID written as a number, or the least total of love levels.
  float Value = 0.0f;
  // The least love level of that pet.
  float Value2 = 0.0f;
  std::string Info;

  static constexpr auto KeyField = &PetQuestConditionStaticData::ConditionID;
};
BOOST_DESCRIBE_STRUCT(PetQuestConditionStaticData, (), (ConditionID, ComplateRate, Type, Value, Value2, Info))

// A row of "StaticData/PetQuestRateRefrence": the base success rate one
// dispatched pet of a group adds at one love level. Rows kept per group.
struct PetQuestRateRefrenceStaticData {
  std::string ID;
  int32_t Level = 0;
  float ComplateRate = 0.0f;

  static inline StaticDataMap<std::string, std::vector<PetQuestRateRefrenceStaticData>> s_GroupStaticDataMap;

  static bool InitStaticData(std::string_view inDataText, bool IsFouce);
  static void ClearStaticData() { s_GroupStaticDataMap.clear(); }

  // The group's first row of that level, or null.
  static const PetQuestRateRefrenceStaticData* GetStaticData(std::string_view inID, int32_t inLevel);
};
BOOST_DESCRIBE_STRUCT(PetQuestRateRefrenceStaticData, (), (ID, Level, ComplateRate))
