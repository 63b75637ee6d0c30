/*
 * Loads the sample item, drop, quest and carnival tables and follows the links between them for
 * versions 260 and 261. Each carnival row must lead to a quest of the same version and of the
 * carnival type, and each reward tier must lead through its drop to at least one item to show. The
 * tables are static, so the test clears them when it ends.
 */
#include "engine/testing/ShippedContent.h"
#include "events/model/CarnivalData.h"
#include "items/model/DropMainStaticData.h"
#include "items/model/DropManagerStaticData.h"
#include "items/model/ItemStaticData.h"
#include "items/model/testing/ItemTablesFixture.h"
#include "quests/model/QuestStaticData.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::testing::ShippedText;

TEST(CarnivalContent, EveryShippedCarnivalRowNamesACarnivalQuestOfItsVersionAndEveryTierShowsAnItem) {
  item_testing::ResetItemTables();
  ASSERT_TRUE(ItemStaticData::InitStaticData(ShippedText("StaticData/ITEM.txt"), true));
  ASSERT_TRUE(DropMainStaticData::InitStaticData(ShippedText("StaticData/DropMain.txt"), true));
  ASSERT_TRUE(DropManagerStaticData::InitStaticData(ShippedText("StaticData/DropManager.txt"), true));
  ASSERT_TRUE(QuestStaticData::InitStaticData(ShippedText("StaticData/Quest.txt"), true));
  ASSERT_TRUE(CarnivalQuestStaticData::InitStaticData(ShippedText("StaticData/CarnivalQuest.txt"), true));
  ASSERT_TRUE(CarnivalRewardStaticData::InitStaticData(ShippedText("StaticData/CarnivalReward.txt"), true));

  for (const char* version : {"260", "261"}) {
    SCOPED_TRACE(version);
    const auto& rows = CarnivalQuestStaticData::s_StaticDataMap[version];
    // A version without rows stops the test here; the loop below would otherwise pass with nothing
    // checked.
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(CarnivalQuestStaticData::GetAllQuestStaticData(version).size(), rows.size());
    for (const CarnivalQuestStaticData& row : rows) {
      const QuestStaticData* quest = row.QuestStaticData();
      // Fatal, because the next lines read through the pointer.
      ASSERT_TRUE(quest) << row.QuestID;
      EXPECT_EQ(quest->VersionControl, version);
      EXPECT_EQ(quest->MainType, static_cast<int32_t>(QuestStaticData::MainQuestType::Carnival));
      EXPECT_TRUE(row.Day >= 1 && row.Day <= 5 && row.Tab >= 1 && row.Tab <= 4) << row.QuestID;
    }
    const auto& tiers = CarnivalRewardStaticData::s_StaticDataMap[version];
    ASSERT_FALSE(tiers.empty());
    for (std::size_t i = 0; i < tiers.size(); ++i) {
      if (i > 0) {
        // The counts have to rise strictly from tier to tier: 10, 20, 30 passes, while 10, 20, 20
        // fails at the third.
        EXPECT_LT(tiers[i - 1].ComplateCount, tiers[i].ComplateCount);
      }
      EXPECT_FALSE(DropManagerStaticData::GetShowItemDrops(tiers[i].Drop, "").empty()) << tiers[i].Drop;
    }
  }
  CarnivalQuestStaticData::ClearStaticData();
  CarnivalRewardStaticData::ClearStaticData();
  QuestStaticData::ClearStaticData();
  item_testing::ResetItemTables();
}

}  // namespace
