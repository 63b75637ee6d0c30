#pragma once

#include "foundation/core/StaticDataTable.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <string>
#include <vector>

struct ItemStaticData;

namespace Game {

// A row of "StaticData/GameFriendInviteReward": the item earned once
// InviteCount players have entered the account's friend code. The row of 0
// is the reward for entering someone else's code, which comes with the
// entry itself. The key is unique; a later row of the same count is
// refused with the table.
//
// Filled on the table-parse thread; read on the main thread after the load.
struct GFInviteRewardStaticData : StaticDataTable<GFInviteRewardStaticData, int32_t> {
  int32_t InviteCount = 0;
  std::string ItemID;
  int32_t ItemCount = 0;

  static constexpr auto KeyField = &GFInviteRewardStaticData::InviteCount;
  static constexpr StaticDataDuplicateKey DuplicateKeyRule = StaticDataDuplicateKey::Fail;

  // Every row in key order.
  static std::vector<GFInviteRewardStaticData> StaticDataList();
  // The reward's item row, looked up until found; null without one.
  const ::ItemStaticData* ItemStaticData() const;

 private:
  mutable const ::ItemStaticData* _ItemStaticData = nullptr;
};
BOOST_DESCRIBE_STRUCT(GFInviteRewardStaticData, (), (InviteCount, ItemID, ItemCount))

}  // namespace Game
