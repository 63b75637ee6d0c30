/*
 * Fills and reads the records of the AI battle: hero orders, the ladder step and the outcome of
 * its duels. Every lookup here answers a missing entry with a plain value (-1, no drop, no change
 * to the sum).
 */
#include "online/model/AIPVPRecords.h"

#include "battle/model/SkillStaticData.h"
#include "foundation/core/TimeHelper.h"

namespace AIPVP {

AIPVPOrder::AIPVPOrder(int inCount) {
  Order.clear();
  for (int i = 0; i < inCount; ++i) Order.push_back(i);
}

void AIPVPOrder::Copy(const AIPVPOrder& inOther) {
  // Through a copy, so an order can copy itself.
  std::vector<int32_t> entries = inOther.Order;
  Order = std::move(entries);
}

int32_t AIPVPOrder::GetIndex(int inIndex) const {
  if (inIndex < 0 || inIndex >= static_cast<int>(Order.size())) return -1;
  return Order[static_cast<std::size_t>(inIndex)];
}

bool AIPVPOrder::IsSame(const AIPVPOrder& inOther) const { return Order == inOther.Order; }

std::optional<std::string> AIPVPEnemyInfo::GetRewardID() const {
  const std::size_t breaks = Breaks.size();
  // Tiers pay out in order: with 7 breaks and Reward 0 this gives the three-break drop, and the
  // six-break one only once Reward is 1.
  if (Reward == 0 && breaks >= 3) return std::string(AIPVPRankData::ThreeDropID);
  if (Reward == 1 && breaks >= 6) return std::string(AIPVPRankData::SixDropID);
  if (Reward == 2 && breaks >= 9) return std::string(AIPVPRankData::NineDropID);
  return std::nullopt;
}

// Rank is left alone as well.
void AIPVPEnemyInfo::SetInfo(const AIPVPRankData& inData) {
  NowFightValue = inData.NowFightValue;
  Score = inData.Score;
  Reward = inData.Reward;
}

AIPVPRecord::AIPVPRecord() : Time(TimeHelper::NowTime()) {}

const ::SkillStaticData* AISkillDamageInfo::SkillStaticData() const {
  return ::SkillStaticData::GetStaticData(Skill);
}

int AIFightData::IsPlayerWinDiff() const {
  int diff = 0;
  // Player wins at duels 0 and 2 and an enemy win at 1 give 2 - 1 = 1. A duel without an enemy
  // entry can't count as lost.
  for (std::size_t k = 0; k < PlayerInfos.size(); ++k) {
    if (PlayerInfos[k].IsWin)
      ++diff;
    else if (k < EnemyInfos.size() && EnemyInfos[k].IsWin)
      --diff;
  }
  return diff;
}

}  // namespace AIPVP
