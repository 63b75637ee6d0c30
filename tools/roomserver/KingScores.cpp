/*
 * Scores a battle in which one player is the king: Hit books each blow on the accounts of damage
 * in the rows and Earn turns them into points. Places and Snapshot read the same rows for ranking
 * and display, and PlaceChange turns a place into a ladder change. No state lives here: the caller
 * owns the rows and must have made one for both sides of a hit, as Hit never adds any.
 */
#include "KingScores.h"

#include <algorithm>

namespace roomserver {

namespace {

// Adds the hit to the account of damage and pays the points it is worth.
void Earn(std::int64_t& ioAccount, std::int64_t& ioScore, std::int64_t inDamage, std::int64_t inMaxHP, double inWhole,
          double inPlus) {
  if (inMaxHP <= 0 || inDamage <= 0) return;
  ioAccount += inDamage;
  const auto points = static_cast<std::int64_t>(static_cast<double>(ioAccount) / static_cast<double>(inMaxHP) * inWhole);
  if (points <= 0) return;
  ioScore += static_cast<std::int64_t>(static_cast<double>(points) * inPlus);
  // Only the damage the paid points stand for leaves the account: with 5 waiting of 10000 HP at
  // 2500, 1.25 points pay 1, worth 1 * 10000 / 2500 = 4, and 1 stays. inPlus is left out, so a
  // doubled gain uses up no more damage.
  const auto worth = static_cast<std::int64_t>(static_cast<double>(points * inMaxHP) / inWhole);
  ioAccount = worth >= ioAccount ? 0 : ioAccount - worth;
}

}  // namespace

bool KingScores::Hit(Rows& ioRows, const Rules& inRules, std::string_view inKing, std::string_view inAttacker,
                     std::string_view inVictim, std::int64_t inDamage, std::int64_t inMaxHP, bool isDeath,
                     double inPlus) {
  // Accounts are compared, not heroes, so a player's own heroes earn nothing from each other.
  if (inKing.empty() || inAttacker == inVictim) return false;
  auto attacker = ioRows.find(inAttacker);
  auto victim = ioRows.find(inVictim);
  if (attacker == ioRows.end() || victim == ioRows.end()) return false;
  if (inAttacker == inKing) {
    Earn(victim->second.DamageFromKing, attacker->second.Score, inDamage, inMaxHP, inRules.DamageFromKing, inPlus);
    if (isDeath) {
      ++attacker->second.Kill;
      ++victim->second.Dead;
    }
    return false;
  }
  if (inVictim != inKing) return false;
  Earn(attacker->second.KingDamage, attacker->second.Score, inDamage, inMaxHP, inRules.DamageToKing, inPlus);
  if (!isDeath) return false;
  ++attacker->second.BossKill;
  ++victim->second.Dead;
  for (auto& [id, row] : ioRows) row.KingDamage = row.DamageFromKing = 0;
  attacker->second.Score += static_cast<std::int64_t>(static_cast<double>(inRules.KillBonus) * inPlus);
  return true;
}

std::vector<std::string> KingScores::Places(const Rows& inRows) {
  std::vector<std::string> places;
  for (const auto& [id, row] : inRows) places.push_back(id);
  std::stable_sort(places.begin(), places.end(), [&inRows](const std::string& a, const std::string& b) {
    return inRows.find(a)->second.Score > inRows.find(b)->second.Score;
  });
  return places;
}

std::int64_t KingScores::PlaceChange(std::size_t inPlace, std::size_t inPlayers, std::int64_t inStep) {
  if (inPlace >= inPlayers) return 0;
  // Twice the distance from the middle place, so that two players part by
  // one step each way.
  const auto distance = static_cast<std::int64_t>(inPlayers) - 1 - 2 * static_cast<std::int64_t>(inPlace);
  // Four players at step 20 have distances 3, 1, -1, -3, which give 30, 10, -10, -30.
  return distance * inStep / 2;
}

boost::json::object KingScores::Snapshot(const Rows& inRows) {
  boost::json::object scores;
  for (const auto& [id, row] : inRows)
    scores[id] = boost::json::object{{"Score", row.Score},     {"Kill", row.Kill},       {"BossKill", row.BossKill},
                                     {"Dead", row.Dead},       {"HeadPic", row.HeadPic}, {"HeadFrame", row.HeadFrame}};
  return scores;
}

}  // namespace roomserver
