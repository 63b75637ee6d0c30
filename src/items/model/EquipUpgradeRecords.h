#pragma once

#include "foundation/core/InsertionOrderedMap.h"
#include "items/model/ItemData.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <string>

// The body of both equipment upgrades, "EquipHandler.AddExp" and
// "EquipHandler.ClassUp": the piece and the material units given for it
// (unique id to count).
struct EquipUpgradeRequest {
  std::string ItemUID;
  InsertionOrderedMap<int32_t> SupportItemUIDs;
};
BOOST_DESCRIBE_STRUCT(EquipUpgradeRequest, (), (ItemUID, SupportItemUIDs))

// The reply of both: the piece as the server now holds it and the account's
// money after the upgrade.
struct EquipUpgradeResult {
  ItemData NewItemData;
  int32_t NowMoney = 0;
};
BOOST_DESCRIBE_STRUCT(EquipUpgradeResult, (), (NewItemData, NowMoney))

// One entry of an equipment upgrade log.
struct EquipUpgradeLog {
  std::string UpgradeItemID;
  std::string UpgradeItemUID;
  int32_t EquipClass = 0;
  int32_t EquipLevel = 0;
  int32_t SupportExp = 0;
};
BOOST_DESCRIBE_STRUCT(EquipUpgradeLog, (), (UpgradeItemID, UpgradeItemUID, EquipClass, EquipLevel, SupportExp))
