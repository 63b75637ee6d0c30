// The sample activity table under content/ has a row of every kind the game
// opens, dates that parse, its stages' activities and its texts.

#include "engine/testing/ShippedContent.h"
#include "events/model/ActivityStaticData.h"
#include "tables/catalogue/SceneStaticData.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Takes the path without its ".txt" ending, for tables and text files alike.
std::string Shipped(const std::string& inPath) { return engine::testing::ShippedText(inPath + ".txt"); }

// Clears both tables before loading as well as after the test, so each test starts from the sample
// rows alone, whatever ran before it.
class ActivityContent : public ::testing::Test {
 protected:
  void SetUp() override {
    ActivityStaticData::ResetForTests();
    SceneStaticData::ResetForTests();
    ASSERT_TRUE(ActivityStaticData::InitStaticData(Shipped("StaticData/Activity"), true));
    ASSERT_TRUE(SceneStaticData::InitStaticData(Shipped("StaticData/SCENE"), true));
  }
  void TearDown() override {
    ActivityStaticData::ResetForTests();
    SceneStaticData::ResetForTests();
  }
};

TEST_F(ActivityContent, EveryKindHasARowAndTheSingleRowModesAreSet) {
  for (std::string_view type :
       {ActivityStaticData::ElementType, ActivityStaticData::NetPVEType, ActivityStaticData::NetPVPType,
        ActivityStaticData::HolidayType, ActivityStaticData::GuildBossType, ActivityStaticData::WorldBossType,
        ActivityStaticData::AIPVPType, ActivityStaticData::PVP1V1Type, ActivityStaticData::UnlimitedTowerType,
        ActivityStaticData::ActivityUnlimitedTowerType, ActivityStaticData::ExpeditionType,
        ActivityStaticData::GuildActivityQuestType, ActivityStaticData::GuildWarType, ActivityStaticData::AbyssType})
    EXPECT_FALSE(ActivityStaticData::GetStaticDatasByType(type).empty()) << "'" << type << "'";
  // The list holds the addresses of the static fields, so each is read in place after the table
  // has loaded.
  for (const auto* typed :
       {&ActivityStaticData::PVPActivityStaticData, &ActivityStaticData::PVP1V1ActivityStaticData,
        &ActivityStaticData::ExpeditionActivityStaticData, &ActivityStaticData::GuildBossActivityStaticData,
        &ActivityStaticData::UnlimitedTowerActivityStaticData,
        &ActivityStaticData::ActivityUnlimitedTowerActivityStaticData,
        &ActivityStaticData::GuildQuestActivityStaticData, &ActivityStaticData::AbyssActivityStaticData})
    EXPECT_NE(*typed, nullptr);
  EXPECT_FALSE(ActivityStaticData::GetAutoStoreUITypeList("AA==").empty()) << "a shop on the store hub";
}

TEST_F(ActivityContent, DatesParseAndStagesNameCoopRows) {
  for (const auto& [id, row] : ActivityStaticData::s_StaticDataMap) {
    if (!row.EndTime.empty()) {
      // An end date has to parse to 2091 or later. A row without an end time is skipped, as it has
      // no date to parse.
      EXPECT_GT(row.EndDate().Year(), 2090) << id;
    }
    if (!row.StoreEndTime.empty()) {
      EXPECT_GT(row.StoreEndDate().Year(), 2090) << id;
    }
  }
  for (const auto& [id, stage] : SceneStaticData::s_StaticDataMap) {
    // A stage may name no activity; one that does has to find its row in the activity table.
    if (stage.Activity.empty()) continue;
    const ActivityStaticData* activity = stage.ActivityStaticData();
    ASSERT_NE(activity, nullptr) << id;
    if (stage.Type() == SceneStaticData::eType::CoopBattle) {
      EXPECT_TRUE(stage.IsPVE()) << id;
    }
  }
}

TEST_F(ActivityContent, NamesRewardsAndShopsHaveTextsInBothLanguages) {
  const std::string english = Shipped("StaticData/Text/ENG");
  const std::string chinese = Shipped("StaticData/Text/CHS");
  for (const auto& [id, row] : ActivityStaticData::s_StaticDataMap) {
    // Each of the three keys may be empty, and then no text is looked for.
    for (const std::string* key : {&row.Name, &row.RewardInfo, &row.ShopName}) {
      if (key->empty()) continue;
      // Searching from the preceding line break to the "@" matches the whole key: "UI_Time" is not
      // found in "UI_Time2@". A key on the very first line of the file, with no break before it,
      // would not be found.
      EXPECT_NE(english.find("\n" + *key + "@"), std::string::npos) << *key;
      EXPECT_NE(chinese.find("\n" + *key + "@"), std::string::npos) << *key;
    }
  }
  EXPECT_NE(english.find("\nUI_Time2@"), std::string::npos);
  EXPECT_NE(chinese.find("\nUI_Time2@"), std::string::npos);
}

}  // namespace
