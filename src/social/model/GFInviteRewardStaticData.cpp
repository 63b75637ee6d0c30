/*
 * Copies the table's rows out in key order and looks a reward's item up on demand.
 */
#include "social/model/GFInviteRewardStaticData.h"

#include "items/model/ItemStaticData.h"

namespace Game {

std::vector<GFInviteRewardStaticData> GFInviteRewardStaticData::StaticDataList() {
  std::vector<GFInviteRewardStaticData> rows;
  for (const auto& entry : s_StaticDataMap) rows.push_back(entry.second);
  return rows;
}

const ::ItemStaticData* GFInviteRewardStaticData::ItemStaticData() const {
  // Null doubles as "not looked up yet", so a miss is asked again.
  if (!_ItemStaticData) _ItemStaticData = ::ItemStaticData::GetStaticData(ItemID);
  return _ItemStaticData;
}

}  // namespace Game
