#pragma once

#include "foundation/core/DateTime.h"
#include "foundation/core/InsertionOrderedMap.h"
#include "foundation/core/TimeHelper.h"
#include "items/model/ItemData.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <string>
#include <vector>

// The wire records of the pet routes.

// "PetHandler.AddPetExp": the pet fed and each material's unique id to the
// count fed.
struct PetAddExpRequest {
  std::string PetUID;
  InsertionOrderedMap<int32_t> ExpMaterialMap;
};
BOOST_DESCRIBE_STRUCT(PetAddExpRequest, (), (PetUID, ExpMaterialMap))

// "PetHandler.TouchHead": the tries left, the time the next one regrows
// from, and what the petting granted.
struct NetTouchHeadData {
  int32_t TouchHead = 0;
  DateTime LastUpdateTime = TimeHelper::NowTime();
  std::vector<ItemData> Rewards;
};
BOOST_DESCRIBE_STRUCT(NetTouchHeadData, (), (TouchHead, LastUpdateTime, Rewards))

// The class-up and awakening answer: the money left, the pet as it now is
// and what the server spent (unique id -> count).
struct PetUpgradeResult {
  int32_t NowMoney = 0;
  ItemData NewPetItem;
  InsertionOrderedMap<int32_t> CostItems;
};
BOOST_DESCRIBE_STRUCT(PetUpgradeResult, (), (NowMoney, NewPetItem, CostItems))

// The server's logs of pet upgrades and awakenings; the client sends none.
struct PetUpgradeLog {
  std::string PetStaticID;
  std::string PetUID;
  int32_t PetClass = 0;
  int32_t PetLevel = 0;
  int32_t PetAddExp = 0;
};
BOOST_DESCRIBE_STRUCT(PetUpgradeLog, (), (PetStaticID, PetUID, PetClass, PetLevel, PetAddExp))

struct PetAwakeninglog {
  std::string PetStaticID;
  std::string PetUID;
};
BOOST_DESCRIBE_STRUCT(PetAwakeninglog, (), (PetStaticID, PetUID))
