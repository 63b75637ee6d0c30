/*
 * Checks the portrait and frame lookups, first on short tables written in the tests and last on
 * the shipped ones. The tables and the default portrait are static and outlive a test, so the
 * fixture clears them before and after each one; a forced load alone would keep an earlier test's
 * default. The final test also reads text files and looks for pictures on disk, so it needs the
 * shipped content folder.
 */
#include "hero/model/HeadFrameStaticData.h"
#include "hero/model/HeadPicStaticData.h"

#include "engine/testing/ShippedContent.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

class HeadTablesTest : public ::testing::Test {
 protected:
  void SetUp() override { Clear(); }
  void TearDown() override { Clear(); }
  static void Clear() {
    HeadPicStaticData::ClearStaticData();
    HeadFrameStaticData::ClearStaticData();
  }

  // Loads with force, so a test can call it again to swap in another set of frames; row pointers
  // from the earlier set must not be used after that.
  static void Frames(const std::string& rows) {
    ASSERT_TRUE(HeadFrameStaticData::InitStaticData("ID,IconName,AchievementCount\n" + rows, true));
  }
  static std::string ID(const HeadFrameStaticData* row) { return row ? row->ID : "none"; }
};

TEST_F(HeadTablesTest, AnUnknownOrEmptyPortraitIsTheFirstRowEverRead) {
  EXPECT_EQ(HeadPicStaticData::GetStaticData("5"), nullptr) << "nothing read yet";
  ASSERT_TRUE(HeadPicStaticData::InitStaticData(
      "ID,IconName,Name,StageCondition,QuestCondition,ItemCondition,RoleCondition,VersionControl,Order\n"
      "5,Pic_5,N5,,,,,,2\n"
      "17,Pic_17,N17,1,7,6001,3,40,1\n"
      "5,Pic_5b,N5b,,,,,,3\n",
      true));
  const HeadPicStaticData* fox = HeadPicStaticData::GetStaticData("17");
  ASSERT_NE(fox, nullptr);
  EXPECT_EQ(fox->IconFullName(), "Icon/Pic_17");
  EXPECT_EQ(fox->StageCondition, "1");
  EXPECT_EQ(fox->QuestCondition, "7");
  EXPECT_EQ(fox->ItemCondition, "6001");
  EXPECT_EQ(fox->RoleCondition, "3");
  EXPECT_EQ(fox->VersionControl, "40");
  EXPECT_EQ(fox->Order, 1);
  // Row 5 comes twice: the map gives the later Pic_5b, the list keeps both, and the default stays
  // the first, Pic_5.
  EXPECT_EQ(HeadPicStaticData::GetStaticData("5")->IconName, "Pic_5b") << "a later row replaces the earlier in the map";
  std::vector<std::string> listed;
  for (const HeadPicStaticData* row : HeadPicStaticData::AllDatas()) listed.push_back(row->IconName);
  EXPECT_EQ(listed, (std::vector<std::string>{"Pic_5", "Pic_17", "Pic_5b"})) << "every row in table order";
  for (const char* unknown : {"", "404"})
    EXPECT_EQ(HeadPicStaticData::GetStaticData(unknown)->IconName, "Pic_5") << "'" << unknown << "'";

  // Without force the call still returns true but stores nothing, so 9 has no row and falls back
  // to the default.
  ASSERT_TRUE(HeadPicStaticData::InitStaticData("ID,IconName\n9,Other\n", false));
  EXPECT_EQ(HeadPicStaticData::GetStaticData("9")->IconName, "Pic_5") << "not forced: the rows stay";
  ASSERT_TRUE(HeadPicStaticData::InitStaticData("ID,IconName\n9,Other\n", true));
  EXPECT_EQ(HeadPicStaticData::GetStaticData("9")->IconName, "Other");
  EXPECT_EQ(HeadPicStaticData::GetStaticData("17")->IconName, "Pic_5") << "a forced reload keeps the default";
  EXPECT_EQ(HeadPicStaticData::AllDatas().size(), 1u);
}

TEST_F(HeadTablesTest, AnEmptyFrameIsFrameOneAndAnUnknownFrameNone) {
  Frames("1,Frame_1,0\n2,Frame_2,5\n");
  EXPECT_EQ(ID(HeadFrameStaticData::GetStaticData("")), "1");
  EXPECT_EQ(HeadFrameStaticData::GetStaticData("")->IconFullName(), "Icon/HeadFrame/Frame_1");
  EXPECT_EQ(ID(HeadFrameStaticData::GetStaticData("2")), "2");
  EXPECT_EQ(ID(HeadFrameStaticData::GetStaticData("404")), "none");
}

TEST_F(HeadTablesTest, AchievementsReachTheLastFrameBeforeTheFirstThatNeedsMore) {
  Frames("1,F1,0\n5,F5,5\n10,F10,10\n");
  struct Case {
    int count;
    const char* frame;
  };
  // Each count picks the last mark it has reached: 4 is below 5 and gives frame 1, 5 meets its
  // mark exactly, and 99 is past the end and stays on the last frame.
  for (const Case& c : {Case{0, "1"}, Case{4, "1"}, Case{5, "5"}, Case{7, "5"}, Case{10, "10"}, Case{99, "10"}})
    EXPECT_EQ(ID(HeadFrameStaticData::GetStaticDataByAchievementCount(c.count)), c.frame) << c.count;
  const HeadFrameStaticData* five = HeadFrameStaticData::GetStaticDataByAchievementCount(7);
  EXPECT_EQ(ID(five->GetNextLvStaticData()), "10");
  EXPECT_EQ(ID(HeadFrameStaticData::GetStaticData("10")->GetNextLvStaticData()), "none") << "the last frame";

  Frames("1,F1,1\n2,F2,2\n");
  EXPECT_EQ(ID(HeadFrameStaticData::GetStaticDataByAchievementCount(0)), "none") << "the first row needs more";

  Frames("1,F1,0\n2,F2,8\n3,F3,3\n");
  // For 5 the walk takes the 0 row and stops at the 8, so row 3, which needs only 3, is not looked
  // at. For 9 it passes the whole table and ends on row 3.
  EXPECT_EQ(ID(HeadFrameStaticData::GetStaticDataByAchievementCount(5)), "1") << "out of order: stops at the 8";
  EXPECT_EQ(ID(HeadFrameStaticData::GetStaticDataByAchievementCount(9)), "3");
}

TEST_F(HeadTablesTest, TheShippedPortraitsAndFramesHaveTheirPicturesTextsAndEveryConditionKind) {
  using engine::testing::ShippedContentFolder;
  using engine::testing::ShippedText;
  ASSERT_TRUE(HeadPicStaticData::InitStaticData(ShippedText("StaticData/HeadPic.txt"), true));
  ASSERT_TRUE(HeadFrameStaticData::InitStaticData(ShippedText("StaticData/HeadFrame.txt"), true));
  const std::string english = ShippedText("StaticData/Text/ENG.txt");
  const std::string chinese = ShippedText("StaticData/Text/CHS.txt");
  auto picture = [](const std::string& path) {
    return std::filesystem::exists(ShippedContentFolder() / (path + ".png"));
  };

  std::set<std::string> kinds;
  for (const HeadPicStaticData* row : HeadPicStaticData::AllDatas()) {
    SCOPED_TRACE(row->ID);
    EXPECT_TRUE(picture(row->IconFullName()));
    // The line break in front and the "@" behind tie the match to a whole key at the start of a
    // line, so a key that is only part of a longer one does not count.
    EXPECT_NE(english.find("\n" + row->Name + "@"), std::string::npos);
    EXPECT_NE(chinese.find("\n" + row->Name + "@"), std::string::npos);
    const std::pair<const char*, const std::string*> conditions[] = {{"stage", &row->StageCondition},
                                                                     {"quest", &row->QuestCondition},
                                                                     {"item", &row->ItemCondition},
                                                                     {"hero", &row->RoleCondition},
                                                                     {"switch", &row->VersionControl}};
    int set = 0;
    for (const auto& [kind, value] : conditions)
      if (!value->empty()) {
        kinds.insert(kind);
        ++set;
      }
    if (set == 0) kinds.insert("none");
  }
  // Over the whole table each kind of condition must occur, and so must a portrait with none, so
  // the sample data has a case for each.
  EXPECT_EQ(kinds, (std::set<std::string>{"none", "stage", "quest", "item", "hero", "switch"}));
  EXPECT_EQ(HeadPicStaticData::GetStaticData("")->ID, "1");
  EXPECT_TRUE(HeadPicStaticData::GetStaticData("5")->StageCondition.empty()) << "the new account's portrait is free";

  ASSERT_NE(HeadFrameStaticData::GetStaticData(""), nullptr) << "the default frame";
  // Starting from -1 lets the first mark be 0, and each later one must be higher: the achievement
  // lookup stops at the first mark above the count, so a row out of order could hide those after
  // it.
  int last = -1;
  for (const HeadFrameStaticData& row : HeadFrameStaticData::s_StaticDataList) {
    EXPECT_TRUE(picture(row.IconFullName())) << row.ID;
    EXPECT_GT(row.AchievementCount, last) << row.ID;
    last = row.AchievementCount;
  }
  EXPECT_EQ(ID(HeadFrameStaticData::GetStaticDataByAchievementCount(0)), "1");
  // Frame 2's mark is thus at most 7, and frame 3's lies from 8 to 10.
  EXPECT_EQ(ID(HeadFrameStaticData::GetStaticDataByAchievementCount(7)), "2");
  EXPECT_EQ(ID(HeadFrameStaticData::GetStaticDataByAchievementCount(10)), "3");
}

}  // namespace
