#pragma once

#include "foundation/core/StaticDataTable.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <string>
#include <vector>

struct ItemStaticData;

namespace Game {

// A row of "StaticData/FBInviteReward": the item earned once a week's
// invitations reach InviteCount. The key is unique; a later row of the same
// count is refused with the table.
struct FBInviteRewardStaticData : StaticDataTable<FBInviteRewardStaticData, int32_t> {
  int32_t InviteCount = 0;
  std::string ItemID;
  int32_t ItemCount = 0;

  static constexpr auto KeyField = &FBInviteRewardStaticData::InviteCount;
  static constexpr StaticDataDuplicateKey DuplicateKeyRule = StaticDataDuplicateKey::Fail;

  // Every row in the table's order.
  static std::vector<FBInviteRewardStaticData> StaticDataList();
  // The reward's item row, looked up on first use; null without one.
  const ::ItemStaticData* ItemStaticData() const;

 private:
  mutable const ::ItemStaticData* m_ItemStaticData = nullptr;
  mutable bool m_ItemLooked = false;
};
BOOST_DESCRIBE_STRUCT(FBInviteRewardStaticData, (), (InviteCount, ItemID, ItemCount))

}  // namespace Game
