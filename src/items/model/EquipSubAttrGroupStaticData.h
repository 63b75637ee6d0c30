#pragma once

#include "foundation/core/InsertionOrderedMap.h"
#include "foundation/core/StaticDataTable.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// A row of "StaticData/EquipSubAttrGroup": one sub attribute a piece can
// roll, keyed by ID (the key a piece's SubAttrMap stores), with the group it
// belongs to, the attribute row the rolled value multiplies and the range
// the value is rolled in.
struct EquipSubAttrGroupStaticData : StaticDataTable<EquipSubAttrGroupStaticData, std::string> {
  // A roll: group id, how many sub attributes, row ids not to roll.
  using Roll = std::function<InsertionOrderedMap<float>(std::string_view inGroupID, int32_t inCount,
                                                        const std::vector<std::string>& inAvoidIDs)>;

  std::string ID;
  std::string GroupID;
  std::string AttributeID;
  float MinValue = 0.0f;
  float MaxValue = 0.0f;

  static constexpr auto KeyField = &EquipSubAttrGroupStaticData::ID;

  // A fresh roll of sub attributes (row id -> value): up to inCount distinct
  // rows of the group, none of the avoided ones, each picked at random with
  // a value drawn from its range. The server rolls the real ones; the client
  // rolls only previews. Tests put their own roll in place with ScriptRoll.
  static InsertionOrderedMap<float> CreateEquipSubAttrValueDataByGroup(std::string_view inGroupID, int32_t inCount,
                                                                      const std::vector<std::string>& inAvoidIDs);
  // An empty roll puts back the random one.
  static void ScriptRoll(Roll inRoll);

 private:
  static inline Roll s_Roll;
};
BOOST_DESCRIBE_STRUCT(EquipSubAttrGroupStaticData, (), (ID, GroupID, AttributeID, MinValue, MaxValue))
