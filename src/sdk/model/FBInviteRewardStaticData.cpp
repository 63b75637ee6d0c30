/*
 * Hands out copies of the parsed reward rows and finds a row's item on demand.
 */
#include "sdk/model/FBInviteRewardStaticData.h"

#include "items/model/ItemStaticData.h"

namespace Game {

std::vector<FBInviteRewardStaticData> FBInviteRewardStaticData::StaticDataList() {
  std::vector<FBInviteRewardStaticData> rows;
  for (const auto& entry : s_StaticDataMap) rows.push_back(entry.second);
  return rows;
}

const ::ItemStaticData* FBInviteRewardStaticData::ItemStaticData() const {
  // The flag also remembers a failed lookup, so an unknown ItemID is searched only once per row
  // object.
  if (!m_ItemLooked) {
    m_ItemStaticData = ::ItemStaticData::GetStaticData(ItemID);
    m_ItemLooked = true;
  }
  return m_ItemStaticData;
}

}  // namespace Game
