#pragma once

#include <boost/json.hpp>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace roomserver {

// The King battle's scoring, as the room server keeps it: damage dealt to
// the king and damage the king deals become points in proportion to the
// hurt character's whole HP; the points of a hit too small to earn one
// wait in the hitter's account of damage until later hits make it up.
class KingScores {
 public:
  struct Row {
    std::int64_t Score = 0;
    std::int64_t Kill = 0;
    std::int64_t BossKill = 0;
    std::int64_t Dead = 0;
    // Damage not yet turned into points: dealt to the king, and taken
    // from the king.
    std::int64_t KingDamage = 0;
    std::int64_t DamageFromKing = 0;
    std::string HeadPic;
    std::string HeadFrame;
  };
  using Rows = std::map<std::string, Row, std::less<>>;

  struct Rules {
    // Points for damage worth the king's whole HP, and for the king's damage
    // worth a victim's whole HP.
    double DamageToKing = 10000;
    double DamageFromKing = 2500;
    std::int64_t KillBonus = 10;
  };

  // One hit between the king and another player's hero. inDamage is what
  // the hit took; inMaxHP the whole HP of the hero it hit; inPlus the factor
  // on every gain. True when the hit killed the king: every account of
  // damage is cleared and the killer gets the bonus.
  static bool Hit(Rows& ioRows, const Rules& inRules, std::string_view inKing, std::string_view inAttacker,
                  std::string_view inVictim, std::int64_t inDamage, std::int64_t inMaxHP, bool isDeath, double inPlus);

  // The accounts by score, the highest first (ties by account id).
  static std::vector<std::string> Places(const Rows& inRows);
  // The ladder change of a place (0 the first) among inPlayers: the middle
  // gains nothing, each place above it inStep more, each below inStep less.
  static std::int64_t PlaceChange(std::size_t inPlace, std::size_t inPlayers, std::int64_t inStep);
  // {account: {"Score", "Kill", "BossKill", "Dead", "HeadPic", "HeadFrame"}}.
  static boost::json::object Snapshot(const Rows& inRows);
};

}  // namespace roomserver
