/*
 * Keeps the score rows of a room battle and turns hits into points by the King rules.
 * ProcessKingDamaged takes each hit, sorts it by whether the king dealt or took it, and passes it
 * to ConvertDamage, which carries damage too small for a whole point in the rows' accumulators. A
 * king's death clears those accumulators and pays the killer a bonus. Snapshots carry the
 * ScoreData of the rows in and out.
 */
#include "online/model/KingFightScoresData.h"

#include "battle/model/DamageInfo.h"
#include "foundation/core/MathHelper.h"
#include "hero/model/CharacterData.h"
#include "hero/model/CharacterEvent.h"
#include "hero/model/CharacterStaticData.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>
#include <vector>

namespace GNET::BattlePolicy {

namespace {

// Scores are 32-bit on the wire; a sum past that stops at the end.
int32_t Saturated(int64_t inValue) {
  return static_cast<int32_t>(std::clamp<int64_t>(inValue, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

// Casting a float outside the int64_t range is undefined, so NaN and infinity become 0 and the
// rest is held to 9.0e18, just under the type's limit of about 9.22e18.
int64_t Truncated(float inValue) {
  if (!std::isfinite(inValue)) return 0;
  constexpr float kLimit = 9.0e18f;
  return static_cast<int64_t>(std::clamp(inValue, -kLimit, kLimit));
}

}  // namespace

void KingFightScoresData::AddPlayer(const NetPlayerInfo& inPlayer) {
  // Returning players keep score and State; OnPlayerConnect is what marks them connected again.
  if (ScoreMap.contains(inPlayer.ID())) return;
  ScoreMap.emplace(inPlayer.ID(), KingScoreRecord(inPlayer));
}

// Null for an unknown id. The pointer survives later additions, since a std::map does not move its
// entries.
KingScoreRecord* KingFightScoresData::Find(const std::string& inScoreID) {
  auto it = ScoreMap.find(inScoreID);
  return it == ScoreMap.end() ? nullptr : &it->second;
}

const KingScoreRecord* KingFightScoresData::Find(const std::string& inScoreID) const {
  auto it = ScoreMap.find(inScoreID);
  return it == ScoreMap.end() ? nullptr : &it->second;
}

void KingFightScoresData::OnPlayerConnect(const std::string& inScoreID) {
  if (KingScoreRecord* row = Find(inScoreID)) row->State = KingScoreRecord::EState::Connected;
}

void KingFightScoresData::RemovePlayer(const std::string& inScoreID) {
  if (KingScoreRecord* row = Find(inScoreID)) row->State = KingScoreRecord::EState::DisConnect;
}

void KingFightScoresData::SetScore(const std::string& inScoreID, int32_t inScore) {
  if (KingScoreRecord* row = Find(inScoreID)) row->ScoreData.Score = inScore;
}

void KingFightScoresData::AddScore(const std::string& inScoreID, const DamageInfo& inDamage) {
  // Adds the raw damage, without ScorePlus. The sum is made in 64 bits so that it can be clamped
  // before it would overflow.
  if (KingScoreRecord* row = Find(inScoreID))
    row->ScoreData.Score = Saturated(static_cast<int64_t>(row->ScoreData.Score) + inDamage.Damage);
}

KingScoreSyncData KingFightScoresData::CreateKingScoreSyncData() const {
  KingScoreSyncData data;
  for (const auto& [id, row] : ScoreMap) row.ScoreData.CopyTo(data.ScoreMap[id]);
  return data;
}

void KingFightScoresData::SetKingScoreSyncData(const KingScoreSyncData& inData) {
  // Walks the own rows, so a snapshot can't create one. State and the damage accumulators lie
  // outside ScoreData and stay local.
  for (auto& [id, row] : ScoreMap) {
    auto it = inData.ScoreMap.find(id);
    if (it != inData.ScoreMap.end()) it->second.CopyTo(row.ScoreData);
  }
}

float KingFightScoresData::GetDamageRate(const std::string& inScoreID) const {
  const KingScoreRecord* own = Find(inScoreID);
  if (!own) return 0;
  float sum = 0;
  // Rows of disconnected players count too. Scores of 300 and 100 give the first player 0.75.
  for (const auto& [id, row] : ScoreMap) sum += static_cast<float>(row.ScoreData.Score);
  if (sum == 0) return 0;
  return static_cast<float>(own->ScoreData.Score) / sum;
}

std::vector<std::string_view> KingFightScoresData::KingBuffCandidates(int inFightValue) {
  std::vector<std::string_view> candidates(KingBuffIDs.begin(), KingBuffIDs.end());
  // Each threshold missed drops the last id: 2500 is below 4000 and 3000, which leaves three. Two
  // always remain, so the list is never empty.
  for (const int below : {4000, 3000, 2000})
    if (inFightValue < below) candidates.pop_back();
  return candidates;
}

std::string KingFightScoresData::GetRandomKingBuffID(const CharacterData& inKing, const RandomSource& inRandom) {
  const std::vector<std::string_view> candidates = KingBuffCandidates(inKing.FightValue());
  const int count = static_cast<int>(candidates.size());
  int index = inRandom ? inRandom(count) : MathHelper::RandomInt(0, count, false);
  // Holds a caller's source to a valid index even if it returns a number out of range.
  index = std::clamp(index, 0, count - 1);
  // The empty candidate means the hero type's own buff; the result is empty when the type has no
  // row or event.
  if (!candidates[static_cast<std::size_t>(index)].empty()) return std::string(candidates[static_cast<std::size_t>(index)]);
  const ::CharacterStaticData* row = inKing.CharacterStaticData();
  const CharacterEvent* event = row ? CharacterEvent::GetStaticData(row->TYPE) : nullptr;
  return event ? event->KingStatus : std::string();
}

void KingFightScoresData::ConvertDamage(int64_t& ioAccumulator, int64_t inDamage, int64_t inMaxHP, float inFullScore,
                                        KingScoreRecord& ioScorer) const {
  ioAccumulator += inDamage;
  // No points can be worked out against a character without HP; the damage
  // waits in the accumulator.
  if (inMaxHP <= 0) return;
  // With 30000 max HP and a full score of 10000, 10 accumulated damage is 3.33, so 3 points. They
  // are worth 9 damage, and 1 stays for the next hit.
  const int64_t points =
      Truncated(static_cast<float>(ioAccumulator) / static_cast<float>(inMaxHP) * inFullScore);
  if (points <= 0) return;
  // ScorePlus scales only the score, not the damage taken off below, so a bonus doesn't use up
  // damage faster.
  ioScorer.ScoreData.Score = Saturated(ioScorer.ScoreData.Score + Truncated(static_cast<float>(points) * ScorePlus));
  const float worth = static_cast<float>(points * inMaxHP) / inFullScore;
  // Float rounding can put the worth slightly above the damage held; the accumulator must not go
  // negative.
  if (worth > static_cast<float>(ioAccumulator))
    ioAccumulator = 0;
  else
    ioAccumulator -= Truncated(worth);
}

void KingFightScoresData::OnKingDamaged(const CharacterData& inKing, const DamageInfo& inDamage,
                                        KingScoreRecord& ioAttacker) {
  // Each attacker's row holds its own unconverted damage to the king.
  ConvertDamage(ioAttacker.KingDamage, inDamage.Damage, inKing.Attr.MAX_HP(), KingDamageScore, ioAttacker);
}

void KingFightScoresData::OnDamageFormKing(const CharacterData& inVictim, KingScoreRecord& ioVictim,
                                           KingScoreRecord& ioKing, const DamageInfo& inDamage) {
  // The remainder is kept in the victim's row, because it is measured against that victim's max
  // HP, while the points go to the king.
  ConvertDamage(ioVictim.DamageFormKing, inDamage.Damage, inVictim.Attr.MAX_HP(), DamageFromKingScore, ioKing);
}

// Both players need a row and there must be a king, or nothing is booked. NowHP is read as it
// stands, so the hit must already be taken off the victim's HP for a kill to count. NowKingScoreID
// is not changed here, even when the king dies.
bool KingFightScoresData::ProcessKingDamaged(const std::string& inAttackerID, const CharacterData& /*inAttacker*/,
                                             const std::string& inVictimID, const CharacterData& inVictim,
                                             const DamageInfo& inDamage) {
  KingScoreRecord* attacker = Find(inAttackerID);
  KingScoreRecord* victim = Find(inVictimID);
  if (!attacker || !victim || NowKingScoreID.empty()) return false;
  if (inAttackerID == NowKingScoreID) {
    OnDamageFormKing(inVictim, *victim, *attacker, inDamage);
    if (inVictim.NowHP() <= 0) {
      ++attacker->ScoreData.Kill;
      ++victim->ScoreData.Dead;
    }
  }
  if (inVictimID == NowKingScoreID) {
    OnKingDamaged(inVictim, inDamage, *attacker);
    if (inVictim.NowHP() <= 0) {
      ++attacker->ScoreData.BossKill;
      ++victim->ScoreData.Dead;
      // Comes after OnKingDamaged, so the last hit still earns its points before the accumulators
      // are cleared.
      AddScoresWhenKingDead(inAttackerID);
      return true;
    }
  }
  return false;
}

void KingFightScoresData::AddScoresWhenKingDead(const std::string& inKillerID) {
  // Leftover damage was measured against the dead king and must not count towards the next one.
  // With ScorePlus at 1.5 the killer's bonus of 10 becomes 15.
  for (auto& [id, row] : ScoreMap) {
    row.KingDamage = 0;
    row.DamageFormKing = 0;
  }
  if (KingScoreRecord* killer = Find(inKillerID))
    killer->ScoreData.Score =
        Saturated(killer->ScoreData.Score + Truncated(ScorePlus * static_cast<float>(GetKillKingBonusScore())));
}

}  // namespace GNET::BattlePolicy
