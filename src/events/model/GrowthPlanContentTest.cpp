// The sample growth plan under content/ parses, names shipped items and has
// the texts of its rows and of the reward windows in both languages.

#include "engine/testing/ShippedContent.h"
#include "events/model/GrowthPlanData.h"
#include "items/model/ItemStaticData.h"
#include "items/model/testing/ItemTablesFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Adds the extension, so callers name a table by its path without ".txt".
std::string Shipped(const std::string& inPath) { return engine::testing::ShippedText(inPath + ".txt"); }

TEST(GrowthPlanContent, RowsNameShippedItemsAndEveryTextIsInBothLanguages) {
  item_testing::ResetItemTables();
  ASSERT_TRUE(GrowthPlanStaticData::InitStaticData(Shipped("StaticData/GrowthPlan"), true));
  ASSERT_TRUE(ItemStaticData::InitStaticData(Shipped("StaticData/ITEM"), true));
  const std::string english = Shipped("StaticData/Text/ENG");
  const std::string chinese = Shipped("StaticData/Text/CHS");
  // A text with a header but no rows loads successfully, and the loop below would then pass
  // without checking anything.
  ASSERT_FALSE(GrowthPlanStaticData::s_GrowthPlanStaticDataList.empty());
  for (const GrowthPlanStaticData& row : GrowthPlanStaticData::s_GrowthPlanStaticDataList) {
    EXPECT_NE(ItemStaticData::GetStaticData(row.RewardItem), nullptr) << row.ID;
    EXPECT_GT(row.Count, 0) << row.ID;
    // The key must fill the space between a line break and '@', so a longer key that merely
    // contains it does not count.
    EXPECT_NE(english.find("\n" + row.Content + "@"), std::string::npos) << row.Content;
    EXPECT_NE(chinese.find("\n" + row.Content + "@"), std::string::npos) << row.Content;
  }
  // No row of the plan names these keys, so they are listed by hand.
  for (const char* key : {"UI_AddGoldGold", "UI_AddGoldReward_B_Money", "UI_GrowthPlanMsg_NotActive", "UI_MsgBox_GetItem",
                          "UI_MsgBox_Msg"}) {
    EXPECT_NE(english.find(std::string("\n") + key + "@"), std::string::npos) << key;
    EXPECT_NE(chinese.find(std::string("\n") + key + "@"), std::string::npos) << key;
  }
  // A forced load of a bare header succeeds with no rows and so empties the list and the map,
  // which are static and would otherwise reach later tests.
  GrowthPlanStaticData::InitStaticData("ID\n", true);
  item_testing::ResetItemTables();
}

}  // namespace
