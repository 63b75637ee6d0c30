// The shipped rank-reward and King score tables fill every kind's list, and
// every band's text is there in both languages.

#include "engine/testing/ShippedContent.h"
#include "online/model/KingPVPRewardStaticData.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Row = KingPVPRewardStaticData;

TEST(KingContent, EveryRewardKindHasRowsWithTextsAndTheScoreBandsLoad) {
  // The checks below need the loaded rows, so a failed load ends the test here.
  ASSERT_TRUE(Row::InitStaticData(engine::testing::ShippedText("StaticData/KingPVPReward.txt"), true));
  ASSERT_TRUE(KingScoreStaticData::InitStaticData(engine::testing::ShippedText("StaticData/KingScore.txt"), true));
  const std::string english = engine::testing::ShippedText("StaticData/Text/ENG.txt");
  const std::string chinese = engine::testing::ShippedText("StaticData/Text/CHS.txt");
  // One load of the reward table has to fill all seven lists.
  for (const auto* list : {&Row::s_SingleStaticDataList, &Row::s_WeekStaticDataList, &Row::s_AIPVPStaticDataList,
                           &Row::s_PVP1V1StaticDataList, &Row::s_AbyssStaticDataList, &Row::s_Single1V1StaticDataList,
                           &Row::s_SingleWorldBossStaticDataList}) {
    EXPECT_FALSE(list->empty());
    for (const Row& row : *list) {
      EXPECT_FALSE(row.DropID.empty()) << row.Type << " " << row.Rank;
      // The newline and the @ pin the whole key at a line start: without them a key ending in 1
      // would also be found inside one ending in 10. A key on the very first line of the text is
      // not matched.
      EXPECT_NE(english.find("\n" + row.RankDisplay + "@"), std::string::npos) << row.RankDisplay;
      EXPECT_NE(chinese.find("\n" + row.RankDisplay + "@"), std::string::npos) << row.RankDisplay;
    }
  }
  EXPECT_NE(Row::GetSingleStaticData(1, 3000), nullptr) << "the King window's own band";
  EXPECT_NE(Row::GetSingleWorldBossStaticData(3000), nullptr);
  EXPECT_FALSE(KingScoreStaticData::s_StaticDataList.empty());
  // The tables are static, so they are emptied to keep these rows out of other tests in the same
  // process.
  Row::ClearStaticData();
  KingScoreStaticData::ClearStaticData();
}

}  // namespace
