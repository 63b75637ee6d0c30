#include "app/ContentReferences.h"

#include "engine/testing/LogCapture.h"
#include "items/model/DropGroupStaticData.h"
#include "items/model/DropMainStaticData.h"
#include "items/model/ItemStaticData.h"
#include "tables/catalogue/SceneClassStaticData.h"
#include "tables/catalogue/SceneStaticData.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

class ContentReferencesTest : public ::testing::Test {
 protected:
  void SetUp() override { Clear(); }
  void TearDown() override { Clear(); }
  static void Clear() {
    ContentReferences::ResetForTests();
    SceneStaticData::ResetForTests();
    SceneClassStaticData::s_StaticDataMap.clear();
    SceneClassStarRewardStaticData::s_StaticDataMap.clear();
    DropMainStaticData::ClearStaticData();
    DropGroupStaticData::ClearStaticData();
    ItemStaticData::ClearStaticData();
  }
};

// Stage 101 opens 102, which the bundle lacks, and 103, which it has; 103
// sits in chapter 9 and drops D9, neither shipped (the tower floor 4003's
// ClassID is no chapter); drop D1 names item X and
// the group G7, group G1 item Y; the chapter's star step names drop D8. Each
// missing row is named once, by its table and id, however often it is named.
TEST_F(ContentReferencesTest, EachRowNamedButMissingIsLoggedOnceByItsTableAndID) {
  ASSERT_TRUE(SceneStaticData::InitStaticData("ID,SceneType,ClassID,NextID,DropID,FirstPassDropID\n"
                                              "101,1,1,102-103,D1,D9\n"
                                              "103,2,9,102,D9,0\n"
                                              "4003,12,3,,,\n",
                                              true));
  ASSERT_TRUE(SceneClassStaticData::InitStaticData("ClassID,AreaID\n1,\n", true));
  ASSERT_TRUE(SceneClassStarRewardStaticData::InitStaticData("ClassID,Type,Step1_Star,Step1_DropIDs\n1,1,3,D1-D8\n", true));
  ASSERT_TRUE(DropMainStaticData::InitStaticData("ID,DropType,DropRefrence,Rate,Min,Max\nD1,Item,X,1,1,1\n"
                                                 "D1,Drop,G1-G7,1,1,1\nD1,Item,A,1,1,1\n",
                                                 true));
  ASSERT_TRUE(DropGroupStaticData::InitStaticData("GROUP,ITEM\nG1,Y\nG1,A\n", true));
  ASSERT_TRUE(ItemStaticData::InitStaticData("ID,TYPE\nA,1\n", true));

  engine::testing::LogCapture log;
  EXPECT_THAT(ContentReferences::ReportMissingRows(),
              ::testing::UnorderedElementsAre("StaticData/SCENE 102", "StaticData/SceneClass 9", "StaticData/DropMain D9",
                                              "StaticData/DropMain D8", "StaticData/ITEM X", "StaticData/DropGroup G7",
                                              "StaticData/ITEM Y"));
  EXPECT_EQ(log.Count("[StaticData] StaticData/SCENE has no row '102'"), 1);
  EXPECT_TRUE(log.Contains("[StaticData] StaticData/ITEM has no row 'X' (drop D1 names it)"));

  // A later load finds them again, and says nothing it said before.
  engine::testing::LogCapture again;
  EXPECT_EQ(ContentReferences::ReportMissingRows().size(), 7u);
  EXPECT_FALSE(again.Contains("has no row"));
}

}  // namespace
