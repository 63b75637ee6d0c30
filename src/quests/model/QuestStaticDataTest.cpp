/*
 * Tests the quest table from three sides: rows built by hand, small tables of made-up quests, and
 * the table that ships with the game. Made-up rows go through LoadQuests, which puts the shipped
 * column line in front of them, so the parser meets the same layout as in the game. Loaded rows
 * live in one static map, and the fixture empties it after each test. Completion is read through
 * QuestData, which finds its row by StaticID, so the table has to be loaded first.
 */
#include "quests/model/QuestData.h"
#include "quests/model/QuestRules.h"
#include "quests/model/QuestStaticData.h"
#include "quests/model/QuestType.h"

#include "engine/testing/ShippedContent.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <string>

namespace {

// The columns the quest table ships with; each test adds its rows.
constexpr std::string_view kHeader =
    "ID,MainType,TypeString,SortValue,Type,Value,Value2,GuideCondition_Stage,Condition,PreTasks,Title,Info,Days,Icon,"
    "Drop,VersionControl\n";

// Rows must follow the 16 columns of the header and end in a line break. A failed ASSERT here
// marks the test as failed but returns from this helper only, so the calling test goes on with
// whatever was loaded.
void LoadQuests(std::string_view inRows) {
  ASSERT_TRUE(QuestStaticData::InitStaticData(std::string(kHeader) + std::string(inRows), true));
}

class QuestTableTest : public ::testing::Test {
 protected:
  void TearDown() override { QuestStaticData::ClearStaticData(); }
};

// The row stays out of the static map; CheckVersion needs nothing but the row's own text and the
// bits passed in.
QuestStaticData RowWithSwitches(std::string inVersionControl) {
  QuestStaticData row;
  row.VersionControl = std::move(inVersionControl);
  return row;
}

TEST_F(QuestTableTest, ARowIsActiveOnlyWhenEveryNumberedSwitchIsOn) {
  struct Case {
    std::string versionControl;
    std::string bits;
    bool active;
  };
  // "iA==" holds bits 3 and 7; "CA==" bit 3 alone.
  const Case cases[] = {
      {"3-7", "iA==", true},  {"3-7", "CA==", false}, {"3-7", "", false},  {"3-x", "iA==", false},
      {"3-x", "/////w==", false}, {"", "", true},     {"", "iA==", true},   {"3--7", "iA==", true},
      {"-", "", true},
  };
  for (const Case& c : cases) {
    // A new row for each case, because the split pieces are cached in the row and would outlive a
    // change of its text.
    const QuestStaticData row = RowWithSwitches(c.versionControl);
    EXPECT_EQ(row.CheckVersion(c.bits), c.active) << '"' << c.versionControl << "\" with \"" << c.bits << '"';
    EXPECT_EQ(row.CheckVersion(c.bits), c.active) << "the cached pieces give the same answer";
  }
}

TEST_F(QuestTableTest, CompletionFollowsTheTypeRulesThenTheCondition) {
  // The types are 32 Stage_Count, 1 GetMoney, 56 GuildBoss_Rank, 64 EquipSet and 31 StageProgress.
  // In rows 1 and 5 the Value 1201 is a key and not a target, which is why row 5 is not complete
  // at 1201 although its condition is ">=".
  LoadQuests(
      "1,0,,0,32,1201,5,,>=,0,,,0,,,\n"
      "2,0,,0,1,10,0,,<=,0,,,1,,,\n"
      "3,0,,0,56,5,0,,<=,0,,,0,,,\n"
      "4,0,,0,64,0,0,,==,0,,,0,,,\n"
      "5,0,,0,31,1201,0,,>=,0,,,0,,,\n"
      "6,0,,0,1,10,0,,!=,0,,,0,,,\n"
      "7,0,,0,1,10,0,,==,0,,,0,,,\n");
  struct Case {
    int32_t staticID;
    int32_t value;
    bool complete;
  };
  const Case cases[] = {
      {1, 5, true},  {1, 4, false},  {1, 6, true},     // keyed: Value2 is the target
      {2, 0, true},  {2, 10, true},  {2, 11, false},   // count "<="
      {3, 0, false}, {3, 3, true},   {3, 6, false},    // a rank of 0 is no rank
      {4, 6, true},  {4, 5, false},                    // equipment sets: above 5, whatever the condition
      {5, 1, true},  {5, 0, false},  {5, 1201, false}, // stage progress: exactly 1
      {6, 10, false}, {6, 0, false},                   // an unknown condition never completes
      {7, 10, true}, {7, 11, false},
      {99, 1000, false},                               // no row
  };
  for (const Case& c : cases) {
    QuestData quest;
    quest.StaticID = c.staticID;
    quest.Value = c.value;
    EXPECT_EQ(quest.IsComplated(), c.complete) << "quest " << c.staticID << " at " << c.value;
    // A quest that has paid out cannot be received again, even while its value still meets the
    // target.
    quest.Rewarded = true;
    EXPECT_FALSE(quest.IsCanReceieve());
    quest.Rewarded = false;
    EXPECT_EQ(quest.IsCanReceieve(), c.complete);
  }
}

TEST_F(QuestTableTest, LookupsCountAchievementsAndFindChains) {
  // Nine lines but eight quests, since ID 2 comes twice. The second line keeps pre-task 1, so the
  // chain from 1 to 2 survives the replacement.
  LoadQuests(
      "1,0,,0,86,10,0,,>=,0,T1,,0,Hero,,\n"
      "2,0,,0,86,20,0,,>=,1,,,0,,,\n"
      "3,1,,0,31,101,0,,>=,0,,,-1,,,\n"
      "4,2,,0,75,5,0,,>=,0,,,0,,,C1\n"
      "5,0,,0,75,5,0,,>=,4,,,0,,,9\n"
      "6,0,,0,46,5,0,,>=,7,,,0,,,\n"
      "7,0,,0,46,4,0,,>=,0,,,0,,,\n"
      "8,0,,0,86,30,0,,>=,2,,,1,,,\n"
      "2,0,,0,86,25,0,,>=,1,,,0,,,\n");
  EXPECT_EQ(QuestStaticData::GetQuestStaticData(2)->Value, 25) << "a later row replaces an earlier one";
  EXPECT_EQ(QuestStaticData::GetQuestStaticData(42), nullptr);
  EXPECT_EQ(QuestStaticData::StaticDataMap().size(), 8u);
  EXPECT_EQ(QuestStaticData::GetQuestStaticData(1)->IconFullName(), "Icon/Quest/Hero");
  EXPECT_EQ(QuestStaticData::GetQuestStaticData(1)->Condition, ">=");

  // Rows 4 ("C1" is no number) and 5 (switch 9 off) are inactive; row 3
  // (Days -1) is an achievement for the manager's count, not for this one.
  EXPECT_EQ(QuestStaticData::GetAllQuests("").size(), 6u);
  // Counts rows 1, 2, 6 and 7; row 8 has Days 1 and is a daily quest.
  EXPECT_EQ(QuestStaticData::GetAllAchievementCount(""), 4);
  EXPECT_EQ(QuestStaticData::GetAllQuestsByType(75).size(), 2u) << "no version test";
  ASSERT_EQ(QuestStaticData::GetAllCarnivalQuest("C1").size(), 1u);
  EXPECT_TRUE(QuestStaticData::GetAllCarnivalQuest("C").empty());

  EXPECT_TRUE(QuestStaticData::GetQuestStaticData(2)->IsNeedInheritPreTask()) << "a saved achievement chain";
  EXPECT_FALSE(QuestStaticData::GetQuestStaticData(1)->IsNeedInheritPreTask()) << "no pre-task";
  EXPECT_FALSE(QuestStaticData::GetQuestStaticData(5)->IsNeedInheritPreTask()) << "client-evaluated";
  EXPECT_FALSE(QuestStaticData::GetQuestStaticData(6)->IsNeedInheritPreTask()) << "damage rates never inherit";
  EXPECT_FALSE(QuestStaticData::GetQuestStaticData(8)->IsNeedInheritPreTask()) << "a daily quest";
}

TEST(QuestTypes, TheClassesOfTheTypes) {
  int clientTypes = 0;
  int nonAccumulating = 0;
  // Runs to the highest number of the enum, 102. The retired numbers answer "?" and are skipped,
  // so the totals cover real members only. A type added above 102 needs a higher limit here, and a
  // new client-evaluated type changes the 37.
  for (int type = 0; type <= 102; ++type) {
    if (QuestTypeName(static_cast<QuestType>(type)) == "?") continue;
    if (!QuestRules::IsNeedSave(type)) ++clientTypes;
    QuestStaticData row;
    row.Type = type;
    if (row.IsNonAccumulateQuest()) ++nonAccumulating;
  }
  EXPECT_EQ(clientTypes, 37);
  EXPECT_EQ(nonAccumulating, 9);
  EXPECT_EQ(QuestTypeName(QuestType::EveryDayQuestCount), "EveryDayQuestCount");
  for (int retired : {49, 53, 72, 92}) EXPECT_EQ(QuestTypeName(static_cast<QuestType>(retired)), "?");
  EXPECT_TRUE(QuestRules::IsNeedSave(39)) << "friends gifted are reported";
  EXPECT_FALSE(QuestRules::IsNeedSave(64));
}

// Holds the shipped table against the files it refers to, so a quest with a missing text, icon or
// drop fails here with its ID.
TEST_F(QuestTableTest, TheShippedQuestsHaveTheirTextsIconsDropsAndChains) {
  ASSERT_TRUE(QuestStaticData::InitStaticData(engine::testing::ShippedText("StaticData/Quest.txt"), true));
  const std::string english = engine::testing::ShippedText("StaticData/Text/ENG.txt");
  const std::string chinese = engine::testing::ShippedText("StaticData/Text/CHS.txt");
  const std::string drops = engine::testing::ShippedText("StaticData/DropMain.txt");
  bool daily = false, story = false, gated = false, chained = false, dailyCount = false;
  for (const auto& [id, row] : QuestStaticData::StaticDataMap()) {
    for (const std::string& key : {row.Title, row.Info, row.TypeString}) {
      // The line break in front and the "@" behind make the search match a whole key at the start
      // of a line, not a part of a longer one.
      EXPECT_NE(english.find("\n" + key + "@"), std::string::npos) << id << ": " << key;
      EXPECT_NE(chinese.find("\n" + key + "@"), std::string::npos) << id << ": " << key;
    }
    EXPECT_TRUE(std::filesystem::exists(engine::testing::ShippedContentFolder() / (row.IconFullName() + ".png"))) << id;
    EXPECT_NE(drops.find("\n" + row.Drop + ",Item,"), std::string::npos) << id << " pays drop " << row.Drop;
    EXPECT_NE(QuestTypeName(static_cast<QuestType>(row.Type)), "?") << id;
    if (row.PreTasks) {
      // ASSERT ends the test at the first broken link, while the EXPECT checks around it go on to
      // the other quests.
      ASSERT_NE(row.GetPreTaskStaticData(), nullptr) << id;
      // Set only by a pre-task on a client-evaluated type.
      chained |= !QuestRules::IsNeedSave(row.Type);
    }
    daily |= row.Days > 0;
    story |= row.MainType == static_cast<int32_t>(QuestStaticData::MainQuestType::Drama);
    gated |= !row.VersionControl.empty();
    dailyCount |= row.Type == static_cast<int32_t>(QuestType::EveryDayQuestCount);
  }
  // Each flag proves that the shipped table holds at least one quest of that kind.
  EXPECT_TRUE(daily && story && gated && chained && dailyCount);
  EXPECT_GT(QuestStaticData::GetAllAchievementCount(""), 0);
}

}  // namespace
