#pragma once

#include "online/model/KingScoreRecord.h"
#include "online/model/KingScoreSyncData.h"
#include "online/model/NetPlayerInfo.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class CharacterData;
class DamageInfo;

namespace GNET::BattlePolicy {

// The score table of one room battle: a row per room player, keyed by the
// account id, which stays once made (a player who leaves is marked
// disconnected and keeps the score). The board and the result windows read
// the rows. It also holds the King battle's scoring rules: the room applies
// them and sends snapshots, so no client flow calls them.
//
// Owned by the room's battle policy. Main thread only.
class KingFightScoresData {
 public:
  // A new king's status ids; the empty text stands for the hero type's own
  // king buff. Weaker kings draw from fewer of them.
  static constexpr std::array<std::string_view, 5> KingBuffIDs = {"", "996", "997", "995", "994"};
  // Points for damage worth the king's whole maximum HP, and for the king's
  // damage worth a victim's whole maximum HP.
  static constexpr float KingDamageScore = 10000;
  static constexpr float DamageFromKingScore = 2500;

  // A number from 0 to inCount - 1.
  using RandomSource = std::function<int(int inCount)>;

  std::map<std::string, KingScoreRecord> ScoreMap;
  // Empty while there is no king.
  std::string NowKingScoreID;
  float ScorePlus = 1;

  template <typename Map>
  void Init(const Map& inPlayers) {
    for (const auto& [id, player] : inPlayers) AddPlayer(player);
  }
  // A player who has a row keeps it.
  void AddPlayer(const NetPlayerInfo& inPlayer);
  void OnPlayerConnect(const std::string& inScoreID);
  // The row stays, marked disconnected.
  void RemovePlayer(const std::string& inScoreID);
  // The three change nothing for an id without a row.
  void SetScore(const std::string& inScoreID, int32_t inScore);
  void AddScore(const std::string& inScoreID, const DamageInfo& inDamage);
  KingScoreRecord* Find(const std::string& inScoreID);
  const KingScoreRecord* Find(const std::string& inScoreID) const;

  KingScoreSyncData CreateKingScoreSyncData() const;
  // Rows missing from the snapshot keep their values; entries without a row
  // are ignored.
  void SetKingScoreSyncData(const KingScoreSyncData& inData);
  // The player's share of all the rows' scores; 0 without a row or while
  // the sum is 0.
  float GetDamageRate(const std::string& inScoreID) const;

  static int GetKillKingBonusScore() { return 10; }
  // The buffs a king of that fight value can get: all five from 4000, four
  // from 3000, three from 2000, the first two below.
  static std::vector<std::string_view> KingBuffCandidates(int inFightValue);
  // The buff a new king gets, by its fight value; the random source picks
  // among the candidates (the shared generator when none is given).
  static std::string GetRandomKingBuffID(const CharacterData& inKing, const RandomSource& inRandom = {});
  // Books one hit between two players; true when it killed the king.
  bool ProcessKingDamaged(const std::string& inAttackerID, const CharacterData& inAttacker,
                          const std::string& inVictimID, const CharacterData& inVictim, const DamageInfo& inDamage);
  void OnKingDamaged(const CharacterData& inKing, const DamageInfo& inDamage, KingScoreRecord& ioAttacker);
  void OnDamageFormKing(const CharacterData& inVictim, KingScoreRecord& ioVictim, KingScoreRecord& ioKing,
                        const DamageInfo& inDamage);
  void AddScoresWhenKingDead(const std::string& inKillerID);

 private:
  // Damage to points: the accumulator takes the hit, whole points of K per
  // inMaxHP go to the scorer, and the damage they are worth leaves the
  // accumulator.
  void ConvertDamage(int64_t& ioAccumulator, int64_t inDamage, int64_t inMaxHP, float inFullScore,
                     KingScoreRecord& ioScorer) const;
};

}  // namespace GNET::BattlePolicy
