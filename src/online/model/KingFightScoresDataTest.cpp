/*
 * Tests the score table of a King fight: how hits become points, how kills and deaths are counted,
 * and how rows fare with disconnects, unknown ids and incoming snapshots. The fixture loads small
 * static tables, adds three players and names one of them king; the hit cases then pass a hit to
 * ProcessKingDamaged and read the rows back with Find. Which side is the king decides what a hit
 * means, so the ids passed have to agree with NowKingScoreID. The last case covers a separate
 * record, the PVE result, and how one merges into another.
 */
#include "online/model/KingFightScoresData.h"

#include "battle/model/DamageInfo.h"
#include "foundation/core/JsonSerializer.h"
#include "hero/model/AttributeStaticData.h"
#include "hero/model/CharacterData.h"
#include "hero/model/CharacterEvent.h"
#include "hero/model/CharacterStaticData.h"
#include "online/model/PVEResult.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using GNET::BattlePolicy::KingFightScoresData;
using GNET::BattlePolicy::KingScoreRecord;
using GNET::BattlePolicy::KingScoreSyncData;
using ::testing::ElementsAre;
namespace json = boost::json;

GNET::NetPlayerInfo Player(const std::string& inID, const std::string& inName = "") {
  GNET::NetPlayerInfo player;
  player.AID = inID;
  player.Name = inName.empty() ? "N" + inID : inName;
  player.HeadPic = "H" + inID;
  return player;
}

DamageInfo Hit(int64_t inAmount) {
  DamageInfo damage;
  damage.Damage = inAmount;
  return damage;
}

// Three players, "K" the king; fighters of 10000 and 1000 maximum HP.
class KingFightScoresDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Both tables are process-wide, and the ATTRIBUTE_ID cells of the second name rows of the
    // first. The maximum HP given here sets the rate at which damage turns into points.
    ASSERT_TRUE(AttributeStaticData::InitStaticData("ID,MAX_HP\nA_BIG,10000\nA_SMALL,1000\n", true));
    ASSERT_TRUE(CharacterStaticData::InitStaticData(
        "ID,NAME,MODEL_NAME,TYPE,ATTRIBUTE_ID,IsPlayer\nBIG,N,P_Hero,3,A_BIG,1\nSMALL,N,P_Hero,3,A_SMALL,1\n", true));
    for (const char* id : {"K", "A", "B"}) scores.AddPlayer(Player(id));
    scores.NowKingScoreID = "K";
  }
  void TearDown() override {
    // CharacterEvent is loaded by a single test but cleared after each one, so its row cannot leak
    // into another.
    AttributeStaticData::ClearStaticData();
    CharacterStaticData::ClearStaticData();
    CharacterEvent::ClearStaticData();
  }
  // At full HP.
  static CharacterData Fighter(std::string_view inID) {
    CharacterData data;
    data.Init(inID);
    data.DirectSetHP(data.Attr.MAX_HP());
    return data;
  }

  KingFightScoresData scores;
};

TEST_F(KingFightScoresDataTest, DamageBecomesWholePointsAndTheRestWaitsInTheAccumulator) {
  // The king hits a victim of 10000 HP: 2500 points for the whole of it.
  CharacterData king = Fighter("SMALL");
  CharacterData victim = Fighter("BIG");
  // 2500 points over 10000 HP is one point per 4 damage. The first 3 pay nothing and wait in the
  // victim's row, not the king's; 2 more make 5, which pays one point and leaves 1.
  EXPECT_FALSE(scores.ProcessKingDamaged("K", king, "A", victim, Hit(3)));
  EXPECT_EQ(scores.Find("K")->ScoreData.Score, 0);
  EXPECT_EQ(scores.Find("A")->DamageFormKing, 3);
  scores.ProcessKingDamaged("K", king, "A", victim, Hit(2));
  EXPECT_EQ(scores.Find("K")->ScoreData.Score, 1);
  EXPECT_EQ(scores.Find("A")->DamageFormKing, 1);

  // A player hits a king of 1000 HP: 10000 points for the whole of it.
  CharacterData smallKing = Fighter("SMALL");
  // 10000 points over 1000 HP is 10 per damage, so 50 gives 500 with no rest. False means that the
  // king did not die.
  EXPECT_FALSE(scores.ProcessKingDamaged("B", victim, "K", smallKing, Hit(50)));
  EXPECT_EQ(scores.Find("B")->ScoreData.Score, 500);
  EXPECT_EQ(scores.Find("B")->KingDamage, 0);
}

TEST_F(KingFightScoresDataTest, ThePointGainFollowsScorePlus) {
  scores.ScorePlus = 2;
  CharacterData king = Fighter("SMALL");
  scores.ProcessKingDamaged("A", Fighter("BIG"), "K", king, Hit(50));
  EXPECT_EQ(scores.Find("A")->ScoreData.Score, 1000);
}

TEST_F(KingFightScoresDataTest, KillingTheKingCountsAndClearsEveryAccumulator) {
  CharacterData king = Fighter("BIG");
  CharacterData attacker = Fighter("BIG");
  // Leaves 3 damage pending in the row of B, who has no part in the kill, so the loop at the end
  // shows that the clearing reaches bystanders too.
  scores.ProcessKingDamaged("K", king, "B", attacker, Hit(3));
  ASSERT_EQ(scores.Find("B")->DamageFormKing, 3);
  // The death is read from the king's HP, so it is set to 0 before the hit is reported; a hit of 1
  // would not drain 10000.
  king.DirectSetHP(0);
  EXPECT_TRUE(scores.ProcessKingDamaged("A", attacker, "K", king, Hit(1)));
  const KingScoreRecord& killer = *scores.Find("A");
  EXPECT_EQ(killer.ScoreData.BossKill, 1);
  EXPECT_EQ(scores.Find("K")->ScoreData.Dead, 1);
  // One damage out of 10000 HP earns one point, and the kill bonus comes on top.
  EXPECT_EQ(killer.ScoreData.Score, 1 + KingFightScoresData::GetKillKingBonusScore());
  for (const auto& [id, row] : scores.ScoreMap) {
    EXPECT_EQ(row.KingDamage, 0) << id;
    EXPECT_EQ(row.DamageFormKing, 0) << id;
  }
}

TEST_F(KingFightScoresDataTest, AVictimTheKingKillsIsCounted) {
  CharacterData victim = Fighter("SMALL");
  victim.DirectSetHP(0);
  // The return value tells of the king's death, so a kill by the king still answers false and
  // shows in the counters.
  EXPECT_FALSE(scores.ProcessKingDamaged("K", Fighter("BIG"), "A", victim, Hit(1000)));
  EXPECT_EQ(scores.Find("K")->ScoreData.Kill, 1);
  EXPECT_EQ(scores.Find("A")->ScoreData.Dead, 1);
}

TEST_F(KingFightScoresDataTest, AHitBetweenTwoOthersScoresNothing) {
  EXPECT_FALSE(scores.ProcessKingDamaged("A", Fighter("BIG"), "B", Fighter("BIG"), Hit(5000)));
  EXPECT_EQ(scores.Find("A")->ScoreData.Score, 0);
  EXPECT_EQ(scores.Find("B")->DamageFormKing, 0);
}

TEST(KingBuffCandidates, AWeakerKingDrawsFromFewerBuffs) {
  using V = std::vector<std::string_view>;
  // 4000 and 3999 stand on either side of an edge: the last candidate goes and the order of the
  // rest stays.
  EXPECT_EQ(KingFightScoresData::KingBuffCandidates(4000), (V{"", "996", "997", "995", "994"}));
  EXPECT_EQ(KingFightScoresData::KingBuffCandidates(3999), (V{"", "996", "997", "995"}));
  EXPECT_EQ(KingFightScoresData::KingBuffCandidates(2999), (V{"", "996", "997"}));
  EXPECT_EQ(KingFightScoresData::KingBuffCandidates(1999), (V{"", "996"}));
}

TEST_F(KingFightScoresDataTest, TheEmptyDrawIsTheHeroTypesOwnKingBuff) {
  ASSERT_TRUE(CharacterEvent::InitStaticData("Type,KingStatus\n3,8001\n", true));
  const CharacterData king = Fighter("BIG");
  std::vector<int> counts;
  // The caller supplies the draw: it gets a count and returns an index. Index 0 is the empty
  // candidate, which resolves through type 3, the TYPE of BIG, to 8001; index 1 gives 996
  // directly.
  auto first = [&counts](int inCount) {
    counts.push_back(inCount);
    return 0;
  };
  EXPECT_EQ(KingFightScoresData::GetRandomKingBuffID(king, first), "8001");
  auto second = [](int) { return 1; };
  EXPECT_EQ(KingFightScoresData::GetRandomKingBuffID(king, second), "996");
  EXPECT_EQ(counts.size(), 1u);
}

TEST_F(KingFightScoresDataTest, RowsStayWhenPlayersLeaveAndUnknownIdsChangeNothing) {
  scores.AddPlayer(Player("A", "someone else"));
  EXPECT_EQ(scores.Find("A")->ScoreData.Name, "NA") << "a known player keeps the row";
  EXPECT_EQ(scores.Find("A")->ScoreData.HeadPic, "HA");
  EXPECT_EQ(scores.Find("A")->State, KingScoreRecord::EState::Connecting);
  scores.OnPlayerConnect("A");
  scores.SetScore("A", 40);
  scores.RemovePlayer("A");
  EXPECT_EQ(scores.Find("A")->State, KingScoreRecord::EState::DisConnect);
  EXPECT_EQ(scores.Find("A")->ScoreData.Score, 40);

  // X has no row, and none of these calls may create one, so the fixture's three rows remain.
  scores.OnPlayerConnect("X");
  scores.SetScore("X", 5);
  scores.AddScore("X", Hit(5));
  scores.RemovePlayer("X");
  EXPECT_EQ(scores.ScoreMap.size(), 3u);
}

TEST_F(KingFightScoresDataTest, AddScoreKeepsDamagePast32Bits) {
  // 3000000000 is above INT32_MAX (2147483647), so the score is held at that limit.
  scores.AddScore("A", Hit(3'000'000'000));
  EXPECT_EQ(scores.Find("A")->ScoreData.Score, INT32_MAX) << "no wrap to a negative score";
  scores.SetScore("B", 7);
  scores.AddScore("B", Hit(5));
  EXPECT_EQ(scores.Find("B")->ScoreData.Score, 12);
}

TEST_F(KingFightScoresDataTest, TheDamageRateIsTheShareOfAllScores) {
  // A total of 0 must not be divided by. Later 30 out of 30 + 10 is 0.75.
  EXPECT_EQ(scores.GetDamageRate("A"), 0) << "all scores 0";
  scores.SetScore("A", 30);
  scores.SetScore("B", 10);
  EXPECT_FLOAT_EQ(scores.GetDamageRate("A"), 0.75f);
  EXPECT_EQ(scores.GetDamageRate("X"), 0);
}

TEST_F(KingFightScoresDataTest, SnapshotsTravelDoublyNestedAndLeaveMissingRowsAlone) {
  scores.SetScore("A", 11);
  scores.SetScore("B", 22);
  scores.Find("B")->ScoreData.Kill = 2;
  const json::object wire = JsonSerializer::s_JsonSerializer.SerializeToJson(scores.CreateKingScoreSyncData());
  const json::object* entries = wire.at("ScoreMap").if_object();
  ASSERT_NE(entries, nullptr);
  EXPECT_EQ(entries->at("B").at("Kill"), 2);
  EXPECT_EQ(entries->at("A").at("HeadPic"), "HA");

  // A room message holds the record under its own "ScoreMap".
  const json::value message = json::parse(
      R"({"ScoreMap": {"ScoreMap": {"A": {"Score": 90, "Dead": 1}, "Z": {"Score": 5}}}})");
  // at() takes off the message's outer key, leaving the record with its own inner ScoreMap.
  JsonResult<KingScoreSyncData> read =
      JsonSerializer::s_JsonSerializer.Deserialize<KingScoreSyncData>(message.at("ScoreMap"));
  ASSERT_TRUE(read) << read.error().ToString();
  EXPECT_EQ(read->GetScore("A"), 90);
  EXPECT_EQ(read->GetScore("B"), -1);
  // Only ids known to both sides are updated: A takes 90, B must not take the -1 of a missing
  // entry, and Z gets no row.
  scores.SetKingScoreSyncData(*read);
  EXPECT_EQ(scores.Find("A")->ScoreData.Score, 90);
  EXPECT_EQ(scores.Find("A")->ScoreData.Dead, 1);
  EXPECT_EQ(scores.Find("B")->ScoreData.Score, 22) << "a player the snapshot lacks keeps the score";
  EXPECT_EQ(scores.Find("Z"), nullptr);
}

TEST(PVEResultRecord, TheResultKeepsTheAbyssRecordAndMayComeWithoutAStageResult) {
  // 6000000000 does not fit in 32 bits, and the numeric 1 has to read as true.
  JsonResult<PVEResult> read = PVEResult::Read(
      json::parse(R"({"Win": 1, "BossDamage": 6000000000, "Abyss": {"Layer": 4}, "PlayerCount": 2})").as_object());
  ASSERT_TRUE(read) << read.error().ToString();
  EXPECT_TRUE(read->Win);
  EXPECT_EQ(read->BossDamage, 6'000'000'000);
  ASSERT_TRUE(read->Abyss);
  EXPECT_EQ(read->Abyss->at("Layer"), 4);
  EXPECT_FALSE(read->Result);

  PVEResult kept;
  kept.Result = SceneResultData{};
  kept.WorldBoss = json::object{{"Scene", "S"}};
  // The new result has no stage result and no world-boss state, and merging it must not erase the
  // ones set here.
  kept.SetPVEResult(*read);
  EXPECT_TRUE(kept.Win);
  EXPECT_EQ(kept.PlayerCount, 2);
  EXPECT_TRUE(kept.Abyss);
  EXPECT_TRUE(kept.Result) << "the stage result stays";
  EXPECT_TRUE(kept.WorldBoss) << "the world-boss state stays";
}

}  // namespace
