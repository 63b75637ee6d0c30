#pragma once

#include "foundation/core/StaticDataTable.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A row of the recipe table "StaticData/ItemExchange", keyed by ID: one make
// turns SourceCount of SourceItem into TargetCount of TargetItem for
// CostMoney. Rows without an ID are skipped; a later row of an ID replaces
// the earlier one in its place.
//
// With IsFouce false a second load keeps the rows of the first.
// InitStaticData runs on the table-parse thread, lookups on the main thread.
struct ItemExchangeStaticData : StaticDataTable<ItemExchangeStaticData, std::string> {
  // The recipe kinds. The four equipment kinds carry the numbers of the
  // equipment parts they make.
  enum class eType : int32_t {
    None = 0,
    EquipMaterial = 1,
    SkillMaterial = 2,
    EquipCloth = 3,
    EquipGlaves = 4,
    EquipShoes = 5,
    EquipWeapon = 6,
    Role = 7,
  };
  BOOST_DESCRIBE_NESTED_ENUM(eType, None, EquipMaterial, SkillMaterial, EquipCloth, EquipGlaves, EquipShoes,
                             EquipWeapon, Role)

  std::string ID;
  int32_t Type = 0;
  // Larger values are listed first.
  int32_t SortValue = 0;
  std::string SourceItem;
  int32_t SourceCount = 0;
  std::string TargetItem;
  int32_t TargetCount = 0;
  int32_t CostMoney = 0;
  // The account level the row asks; below it the row shows a lock.
  int32_t LevelLimit = 0;
  // The feature bit (a decimal number) that must be on for the row to be
  // offered; empty: always offered.
  std::string Version;

  static constexpr auto KeyField = &ItemExchangeStaticData::ID;

  static bool InitStaticData(std::string_view inDataText, bool IsFouce);

  bool IsType(eType inType) const { return Type == static_cast<int32_t>(inType); }

  // The offered rows of the kind under the feature bits (Base64), larger
  // SortValue first and table order among equals. A Version that is not a
  // decimal number names no bit: its row is not offered.
  static std::vector<const ItemExchangeStaticData*> GetStaticDataList(eType inType, std::string_view inVersionInfo);
};
BOOST_DESCRIBE_STRUCT(ItemExchangeStaticData, (),
                      (ID, Type, SortValue, SourceItem, SourceCount, TargetItem, TargetCount, CostMoney, LevelLimit,
                       Version))
