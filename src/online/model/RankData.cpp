#include "online/model/RankData.h"

#include <algorithm>

void RankData::SetInfo(const AccountSubInfo& inInfo) {
  Name = inInfo.Name;
  Icon = inInfo.HeadPic;
  Frame = inInfo.HeadFrame;
  SecendValue = inInfo.GName;
}

void RankData::SetInfo(const AccountInfo& inInfo) {
  Name = inInfo.Name;
  Icon = inInfo.HeadPic;
  Frame = inInfo.HeadFrame;
  SecendValue = inInfo.GName;
  _id = inInfo.ID();
}

void RankData::Set1V1Info(const PVP1V1Score& inScore) {
  SetInfo(static_cast<const AccountSubInfo&>(inScore));
  Value = inScore.Score;
  RoleIDs = inScore.RoleIDs;
}

namespace {

// The own entry is a copy of PlayerData: it is told apart from the others by
// being that record in every field.
bool IsOwn(const RankData& inEntry, const RankData& inOwn) {
  return inEntry._id == inOwn._id && inEntry.Name == inOwn.Name && inEntry.Rank == inOwn.Rank &&
         inEntry.Value == inOwn.Value && inEntry.Icon == inOwn.Icon && inEntry.Frame == inOwn.Frame &&
         inEntry.SecendValue == inOwn.SecendValue && inEntry.RoleIDs == inOwn.RoleIDs;
}

}  // namespace

void RankDataList::ReRankAll() {
  // The own entries keep the server's place, so remember which they are
  // before sorting moves them.
  std::vector<bool> own(Ranks.size(), false);
  std::vector<std::size_t> order(Ranks.size());
  for (std::size_t i = 0; i < Ranks.size(); ++i) {
    order[i] = i;
    own[i] = HasPlayerData() && IsOwn(Ranks[i], PlayerData);
  }
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return Ranks[a].Value > Ranks[b].Value; });
  std::vector<RankData> sorted;
  std::vector<bool> sortedOwn;
  sorted.reserve(order.size());
  for (std::size_t i : order) {
    sorted.push_back(std::move(Ranks[i]));
    sortedOwn.push_back(own[i]);
  }
  int32_t groupRank = 0;
  for (std::size_t p = 0; p < sorted.size(); ++p) {
    RankData& entry = sorted[p];
    const bool startsGroup = p == 0 || sorted[p - 1].Value != entry.Value;
    if (sortedOwn[p]) {
      if (startsGroup) groupRank = entry.Rank;
      continue;
    }
    if (startsGroup) groupRank = static_cast<int32_t>(p + 1);
    entry.Rank = groupRank;
  }
  Ranks = std::move(sorted);
}
