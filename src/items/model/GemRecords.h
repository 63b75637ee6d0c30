#pragma once

#include "foundation/core/InsertionOrderedMap.h"
#include "items/model/ItemData.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The body of "GemHandler.Mosaic": one gem of the stack goes into the piece.
struct GemMosaicRequest {
  std::string EquipUID;
  std::string GemUID;
};
BOOST_DESCRIBE_STRUCT(GemMosaicRequest, (), (EquipUID, GemUID))

// The body of "GemHandler.Remove": the socketed gem (by item id) comes out of
// the piece, paid with the gem's remove cost when UseGold is set.
struct GemRemoveRequest {
  std::string EquipUID;
  std::string GemItemID;
  bool UseGold = false;
};
BOOST_DESCRIBE_STRUCT(GemRemoveRequest, (), (EquipUID, GemItemID, UseGold))

// The reply of "GemHandler.Remove": the piece after the removal and the gems
// given back.
struct GemRemoveResult {
  ItemData NewEquip;
  std::vector<ItemData> ReturnGem;
};
BOOST_DESCRIBE_STRUCT(GemRemoveResult, (), (NewEquip, ReturnGem))

// The body of "GemHandler.Upgrade": gem stack unique id to the gems taken
// from it, five in all for one merge.
struct GemUpgradeRequest {
  InsertionOrderedMap<int32_t> GemUIDs;
};
BOOST_DESCRIBE_STRUCT(GemUpgradeRequest, (), (GemUIDs))

// The reply of "GemHandler.Upgrade": the gem the merge made, the merge event
// the server drew ("StaticData/GemMergeEvent") with what it gave back, the
// account's money after the merge, and the event pet's item when the event
// changed it.
struct GemUpgradeResult {
  ItemData NewGemItem;
  std::string EventID;
  int32_t NowMoney = 0;
  int32_t ReturnMoney = 0;
  std::vector<ItemData> ReturnGems;
  std::optional<ItemData> NewPetItem;
};
BOOST_DESCRIBE_STRUCT(GemUpgradeResult, (), (NewGemItem, EventID, NowMoney, ReturnMoney, ReturnGems, NewPetItem))
