#pragma once

#include "foundation/core/InsertionOrderedMap.h"
#include "hero/model/AttributeStaticData.h"

#include <boost/describe.hpp>
#include <boost/json/value.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct ItemData;

// The rune slots of one hero as the battle numbers carry them: slot part
// "1" to "6" to the unique id of the rune item in that slot. A new record
// holds the six slots, each empty; nothing fills them, since the runes a hero
// wears are found by the EquipRoleID of their items, so every rune passed in
// counts. The record travels with the battle numbers to the room peers.
struct RoleRuneData {
  InsertionOrderedMap<std::string> RuneDataMap{{"1", ""}, {"2", ""}, {"3", ""}, {"4", ""}, {"5", ""}, {"6", ""}};

  // The unique id is one of the slots' values.
  bool IsEquiping(std::string_view inUID) const;
  // Rune set id to the number of runes of that set among the items not in
  // a slot, sets in order of first appearance. Items without a rune part,
  // empty runes and runes without a rune row are not counted.
  InsertionOrderedMap<int32_t> GetSetCount(const std::vector<ItemData>& inRuneItems) const;
  // A new vector: the rune vectors, at rate 1, of the items in a slot.
  ::AttributeStaticData AttributeData(const std::vector<ItemData>& inItems) const;

  // A peer's record, as it came in the room's JSON, made safe to read: the
  // slot map holds the six slots "1" to "6" in order, each with the text the
  // peer gave or "" for anything else; other slots are dropped. Any value
  // that is not an object becomes a fresh record's form.
  static void SanitizeJson(boost::json::value& ioRecord);
};
BOOST_DESCRIBE_STRUCT(RoleRuneData, (), (RuneDataMap))
