#pragma once

#include "foundation/core/DateTime.h"
#include "tables/LanguageStringList.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <string>
#include <string_view>

struct CharacterStaticData;
struct NewStoreStaticData;
struct PetLevelRefrenceStaticData;
struct PetShowStaticData;
struct PetStaticData;

// One of the server's summon definitions, from the account copy: a summon of
// one kind with its single and ten purchases, its time window and what the
// summon window previews.
struct NewStoreSummonData {
  // The summon kinds, compared by name with Type.
  enum class eType : int32_t { Normal = 0, Friend = 1, Limit1 = 2, Limit2 = 3, Limit3 = 4, Limit4 = 5 };
  BOOST_DESCRIBE_NESTED_ENUM(eType, Normal, Friend, Limit1, Limit2, Limit3, Limit4)
  enum class eShowType : int32_t { Role = 0, Equip = 1, Pet = 2 };
  BOOST_DESCRIBE_NESTED_ENUM(eShowType, Role, Equip, Pet)

  std::string _id;
  // A kind's name; "Normal" when the server sends none.
  std::string Type = "Normal";
  // Both ends belong to the window; absent ends are the minimum date.
  DateTime StartTime;
  DateTime EndTime;
  // An eShowType value.
  int32_t ShowType = 0;
  std::string ShowID;
  // The NewStore rows of the single and of the ten summon.
  std::string OneStoreID;
  std::string TenStoreID;
  LanguageStringList TenStoreTipList;
  bool ShowBonusPlus = false;

  // The member name of a kind ("Normal", "Friend", "Limit1" ...).
  static std::string TypeName(eType inType);

  eShowType EShowType() const { return static_cast<eShowType>(ShowType); }
  // StartTime <= now <= EndTime on the game clock.
  bool IsInTime() const;
  // A summon of that kind, in its window.
  bool IsShow(eType inType) const;
  const NewStoreStaticData* OneStoreStaticData() const;
  const NewStoreStaticData* TenStoreStaticData() const;
  // The previewed hero or pet by ShowID; null when none.
  const ::CharacterStaticData* CharacterStaticData() const;
  const ::PetStaticData* PetStaticData() const;
  const ::PetShowStaticData* PetShowStaticData() const;
  // The pet's level-1 row.
  const ::PetLevelRefrenceStaticData* PetLevelRefrenceStaticData() const;
};
BOOST_DESCRIBE_STRUCT(NewStoreSummonData, (),
                      (_id, Type, StartTime, EndTime, ShowType, ShowID, OneStoreID, TenStoreID, TenStoreTipList,
                       ShowBonusPlus))
