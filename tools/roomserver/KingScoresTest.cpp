#include "KingScores.h"

#include <gtest/gtest.h>

namespace {

using roomserver::KingScores;

struct Hit {
  const char* attacker;
  const char* victim;
  std::int64_t damage;
  std::int64_t maxHP;
  bool death;
};
struct Case {
  const char* name;
  std::vector<Hit> hits;
  double plus;
  // Scores of K (the king), A and B after the hits, and the hit that
  // killed the king (-1: none).
  std::int64_t king, a, b;
  int kingDownAt;
};

class KingScoring : public ::testing::TestWithParam<Case> {};

TEST_P(KingScoring, DamageBecomesPointsByTheHurtHeroesWholeHP) {
  const Case& c = GetParam();
  KingScores::Rows rows{{"K", {}}, {"A", {}}, {"B", {}}};
  int down = -1;
  for (std::size_t i = 0; i < c.hits.size(); ++i) {
    const Hit& hit = c.hits[i];
    if (KingScores::Hit(rows, {}, "K", hit.attacker, hit.victim, hit.damage, hit.maxHP, hit.death, c.plus))
      down = static_cast<int>(i);
  }
  EXPECT_EQ(rows["K"].Score, c.king);
  EXPECT_EQ(rows["A"].Score, c.a);
  EXPECT_EQ(rows["B"].Score, c.b);
  EXPECT_EQ(down, c.kingDownAt);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KingScoring,
    ::testing::Values(
        // 3 of 10000 at 2500 a whole HP is under a point: it waits; 2 more
        // make 1.25, one point paid, 1 left over.
        Case{"SmallHitsWait", {{"K", "A", 3, 10000, false}, {"K", "A", 2, 10000, false}}, 1, 1, 0, 0, -1},
        // The 1 left over and 3 more make the next point.
        Case{"LeftOverCounts", {{"K", "A", 3, 10000, false}, {"K", "A", 2, 10000, false}, {"K", "A", 3, 10000, false}}, 1, 2, 0, 0, -1},
        // 50 of the king's 1000 at 10000 a whole HP.
        Case{"HittingTheKing", {{"A", "K", 50, 1000, false}}, 1, 0, 500, 0, -1},
        Case{"TheLastMinuteDoubles", {{"A", "K", 50, 1000, false}}, 2, 0, 1000, 0, -1},
        // The killer gets the bonus and every account of damage is cleared:
        // B's 0.9 point of waiting damage is lost.
        Case{"KillingTheKing",
             {{"B", "K", 9, 100000, false}, {"A", "K", 1000, 1000, true}, {"B", "K", 1, 100000, false}},
             1, 0, 10010, 0, 1},
        // Hits between two who are not the king, and on oneself, count
        // nothing.
        Case{"NotTheKingsFight", {{"A", "B", 500, 1000, true}, {"A", "A", 500, 1000, false}}, 1, 0, 0, 0, -1},
        Case{"AnUnknownAccount", {{"X", "K", 500, 1000, true}}, 1, 0, 0, 0, -1}),
    [](const ::testing::TestParamInfo<Case>& inInfo) { return std::string(inInfo.param.name); });

TEST(KingScoresTest, KillsDeathsAndPlacesFollowTheFight) {
  KingScores::Rows rows{{"K", {}}, {"A", {}}, {"B", {}}};
  KingScores::Hit(rows, {}, "K", "K", "A", 100, 100, true, 1);
  EXPECT_EQ(rows["K"].Kill, 1);
  EXPECT_EQ(rows["A"].Dead, 1);
  EXPECT_EQ(rows["K"].Score, 2500);
  KingScores::Hit(rows, {}, "K", "B", "K", 100, 100, true, 1);
  EXPECT_EQ(rows["B"].BossKill, 1);
  EXPECT_EQ(rows["K"].Dead, 1);
  EXPECT_EQ(rows["B"].Score, 10010);
  EXPECT_EQ(KingScores::Places(rows), (std::vector<std::string>{"B", "K", "A"}));

  const boost::json::object snapshot = KingScores::Snapshot(rows);
  ASSERT_TRUE(snapshot.contains("B"));
  EXPECT_EQ(snapshot.at("B").at("Score").as_int64(), 10010);
  EXPECT_EQ(snapshot.at("K").at("Kill").as_int64(), 1);
  EXPECT_EQ(snapshot.at("A").at("Dead").as_int64(), 1);
}

TEST(KingScoresTest, ThePlacesGainFromTheTopAndLoseAtTheBottom) {
  struct Row {
    std::size_t players;
    std::vector<std::int64_t> changes;
  };
  for (const Row& row : {Row{1, {0}}, Row{2, {10, -10}}, Row{3, {20, 0, -20}}, Row{4, {30, 10, -10, -30}}}) {
    std::vector<std::int64_t> changes;
    for (std::size_t place = 0; place < row.players; ++place)
      changes.push_back(KingScores::PlaceChange(place, row.players, 20));
    EXPECT_EQ(changes, row.changes) << row.players << " players";
  }
  EXPECT_EQ(KingScores::PlaceChange(4, 4, 20), 0) << "a place outside the room";
}

}  // namespace
