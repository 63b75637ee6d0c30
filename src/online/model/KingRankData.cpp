/*
 * Maps a King score to its level and picks the buff in force from a list that rotates with the
 * days since a start date.
 */
#include "online/model/KingRankData.h"

#include "foundation/core/TextSource.h"

#include <algorithm>
#include <chrono>

int32_t KingScore::GetScoreLevel(int32_t inScore) {
  // Counts the thresholds at or below the score, so they must ascend; a score equal to a threshold
  // has reached it.
  auto above = std::upper_bound(sLevelScores.begin(), sLevelScores.end(), inScore);
  return static_cast<int32_t>(above - sLevelScores.begin());
}

std::string KingBuffSetting::DescriptionText() const { return TextSource::Get(Description); }

KingBuffSetting KingSetting::NowBuffSetting() const {
  if (Buffs.empty()) return KingBuffSetting{};
  const auto elapsed = TimeHelper::NowTime() - StartDateTime;
  // Whole days, truncated toward zero as the fractional day count is.
  const int64_t days = std::chrono::duration_cast<std::chrono::hours>(elapsed).count() / 24;
  const int64_t period = Day == 0 ? 1 : Day;
  const int64_t count = static_cast<int64_t>(Buffs.size());
  int64_t index = (days / period) % count;
  // A start in the future can give a negative remainder: with 3 buffs, -2 becomes 1.
  if (index < 0) index += count;
  return Buffs[static_cast<std::size_t>(index)];
}

KingSetting KingSetting::CreateDefaultSetting() {
  KingSetting setting;
  setting.Buffs.emplace_back();
  return setting;
}
