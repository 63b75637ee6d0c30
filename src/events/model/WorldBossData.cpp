/*
 * Answers questions about the client's copy of the boss and its ranking: the time left, the join
 * reward, one player's rank and reward band, and the leaderboard rows. Rank and band both start
 * from GetPlayerWorldBossDamage, a linear search by account id, and treat an entry without damage
 * as unranked. The bands come from the static reward table, matched by the boss's scene.
 */
#include "events/model/WorldBossData.h"

#include "events/model/GuildBossRewardStaticData.h"
#include "foundation/core/TimeHelper.h"
#include "online/model/KingRankData.h"
#include "tables/catalogue/SceneStaticData.h"

#include <algorithm>
#include <chrono>
#include <cstdint>

WorldBossInfo::WorldBossInfo(const ::SceneStaticData& inScene) : Scene(inScene.ID) {}

float WorldBossInfo::NowLeaveTime() const {
  const DateTime dayEnd = TimeHelper::NowTime0000() + std::chrono::hours(24);
  const DateTime::Ticks left = dayEnd - TimeHelper::NowTime();
  // The hours component of the span: a full 24 hours reads as 0.
  const int64_t wholeHours = std::chrono::duration_cast<std::chrono::hours>(left).count() % 24;
  // At 14:30 the span is 9 h 30 min, so wholeHours is 9 and the result 0.375. The cast comes
  // before the division, which in integers would give 0.
  return static_cast<float>(wholeHours) / 24.0f;
}

const SceneStaticData* WorldBossInfo::SceneStaticData() const { return ::SceneStaticData::GetStaticData(Scene); }

// A dead boss that arrived without an EndTime keeps the 1990 default, so the answer is then no.
bool WorldBossInfo::CheckCanGetJoinReward() const { return !IsDead || TimeHelper::NowTime() < EndTime; }

const PlayerWorldBossDamage* WorldBossData::GetPlayerWorldBossDamage(std::string_view inAID) const {
  auto it = std::find_if(Damages.begin(), Damages.end(),
                         [&](const PlayerWorldBossDamage& entry) { return entry.AID == inAID; });
  // The pointer leads into Damages and holds only until that list is changed or replaced.
  return it == Damages.end() ? nullptr : &*it;
}

int32_t WorldBossData::GetRank(std::string_view inAID) const {
  const PlayerWorldBossDamage* entry = GetPlayerWorldBossDamage(inAID);
  return entry && entry->Damage > 0 ? entry->Rank : -1;
}

int32_t WorldBossData::GetPlayerWorldBossLevel(std::string_view inAID) const {
  const PlayerWorldBossDamage* entry = GetPlayerWorldBossDamage(inAID);
  if (!entry || entry->Damage <= 0) return 0;
  std::vector<const GuildBossRewardStaticData*> rows;
  for (const GuildBossRewardStaticData& row : GuildBossRewardStaticData::s_StaticDataList)
    if (row.Scene == Info.Scene) rows.push_back(&row);
  // Descending order puts the largest bound at index 0, which becomes band 1. The stable sort
  // keeps rows of equal Rank in table order, so their band numbers do not vary.
  std::stable_sort(rows.begin(), rows.end(), [](const GuildBossRewardStaticData* a, const GuildBossRewardStaticData* b) {
    return a->Rank > b->Rank;
  });
  // The first row that accepts the rank wins: if rows 0 and 1 refuse it and row 2 accepts, the
  // band is 3.
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (rows[i]->CheckInRank(entry->Rank)) return static_cast<int32_t>(i + 1);
  return 0;
}

std::vector<KingRankData> WorldBossData::GetRankDatas() const {
  std::vector<KingRankData> rows;
  rows.reserve(Damages.size());
  for (const PlayerWorldBossDamage& entry : Damages) {
    KingRankData& row = rows.emplace_back();
    row.Name = entry.Name;
    row.HeadPic = entry.HeadPic;
    row.HeadFrame = entry.HeadFrame;
    row.Rank = entry.Rank;
    row.Guild = entry.GuildName;
    // Clamping before the narrowing makes a damage of 3,000,000,000 read 2,147,483,647 instead of
    // wrapping to a negative score.
    row.Score = static_cast<int32_t>(std::clamp<int64_t>(entry.Damage, INT32_MIN, INT32_MAX));
    row.RoleIDs = entry.RoleIDs;
  }
  return rows;
}
