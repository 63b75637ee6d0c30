/*
 * Checks the loading of the tutorial table, first on small inline tables and then on the shipped
 * one. The inline tests pin down grouping, trigger lists, ignored rows and the forced reload. The
 * shipped test follows real tutorials from one to the next and looks up their texts in the English
 * table.
 */
#include "quests/model/TeachingStaticData.h"

#include "engine/testing/ShippedContent.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace {

using ::testing::ElementsAre;

class TeachingTableTest : public ::testing::Test {
 protected:
  // The containers are static and outlive the fixture. Without this, rows of one test would still
  // be loaded in the next.
  void TearDown() override { TeachingStaticData::ClearStaticData(); }
};

TEST_F(TeachingTableTest, RowsGroupByTutorialAndFillTheTriggerLists) {
  ASSERT_TRUE(TeachingStaticData::InitStaticData(
      "ID,ShowType,Info2,TriggerType,Condition_Role,Condition_Item\n"
      "9,1,a,1,R1-R2,\n"
      "4,0,b,3,,-\n"
      "9,0,c,2,,\n"
      "0,0,z,1,,\n"
      "4,2,d,3,,\n"
      "9,3,e,1,,\n"
      "5,0,f,0,,\n",
      true));
  std::vector<std::string> steps;
  for (const TeachingStaticData& row : TeachingStaticData::GetStaticDataList(9)) steps.push_back(row.Info2);
  EXPECT_THAT(steps, ElementsAre("a", "c", "e")) << "rows of one tutorial need not be adjacent";
  // Index 2 is the row "9,3,e": the steps keep file order, and its ShowType 3 reads as Prefab.
  EXPECT_EQ(TeachingStaticData::GetStaticDataList(9)[2].ShowType, TeachingStaticData::eType::Prefab);
  EXPECT_THAT(TeachingStaticData::ContinueOnLobbyList(), ElementsAre(9));
  EXPECT_THAT(TeachingStaticData::GetStaticDataList_IsBattle(), ElementsAre(9));
  EXPECT_THAT(TeachingStaticData::GetStaticDataList_BackToStage(), ElementsAre(4));
  EXPECT_TRUE(TeachingStaticData::IsShowOnLobby(9));
  EXPECT_FALSE(TeachingStaticData::IsShowOnLobby(4));
  EXPECT_THAT(TeachingStaticData::GetIDs(), ElementsAre(4, 5, 9)) << "a row of ID 0 is ignored";
  EXPECT_EQ(TeachingStaticData::FinalTeachingID(), 5) << "the last row's id, not the largest";
  EXPECT_TRUE(TeachingStaticData::GetStaticDataList(77).empty());

  const TeachingStaticData& first = TeachingStaticData::GetStaticDataList(9)[0];
  EXPECT_THAT(first.Condition_RoleList(), ElementsAre("R1", "R2"));
  // The first row of tutorial 4 has "-" as its item cell. Splitting gives the two empty pieces
  // around the dash, not an empty list.
  EXPECT_THAT(TeachingStaticData::GetStaticDataList(4)[0].Condition_ItemList(), ElementsAre("", ""));

  // Not forced: the loaded table stays.
  ASSERT_TRUE(TeachingStaticData::InitStaticData("ID,TriggerType\n1,1\n", false));
  // Still 5, the last row of the first table; had the one-row text been loaded, it would be 1.
  EXPECT_EQ(TeachingStaticData::FinalTeachingID(), 5);
  ASSERT_TRUE(TeachingStaticData::InitStaticData("ID,TriggerType\n1,1\n", true));
  EXPECT_THAT(TeachingStaticData::ContinueOnLobbyList(), ElementsAre(1));
  EXPECT_TRUE(TeachingStaticData::GetStaticDataList_BackToStage().empty());
}

TEST_F(TeachingTableTest, AnEmptyTextLoadsNothing) {
  EXPECT_FALSE(TeachingStaticData::InitStaticData("", true));
  EXPECT_EQ(TeachingStaticData::FinalTeachingID(), 0);
}

// Walks the chain both ways from the first lobby tutorial. Its last step names a follow-up whose
// first step requires the lobby tutorial, and its own first step requires a battle tutorial that
// pauses time.
TEST_F(TeachingTableTest, TheShippedTutorialsChainAndOfferThemselves) {
  ASSERT_TRUE(TeachingStaticData::InitStaticData(engine::testing::ShippedText("StaticData/Teaching.txt"), true));
  ASSERT_FALSE(TeachingStaticData::ContinueOnLobbyList().empty()) << "a lobby tutorial";
  const int lobby = TeachingStaticData::ContinueOnLobbyList().front();
  const std::vector<TeachingStaticData> steps = TeachingStaticData::GetStaticDataList(lobby);
  ASSERT_FALSE(steps.empty());
  const int followUp = steps.back().ContinueTeachID;
  EXPECT_FALSE(TeachingStaticData::GetStaticDataList(followUp).empty()) << "the follow-up exists";
  EXPECT_EQ(TeachingStaticData::GetStaticDataList(followUp).front().Condition_TeachID, lobby);
  const int battle = steps.front().Condition_TeachID;
  ASSERT_FALSE(TeachingStaticData::GetStaticDataList(battle).empty()) << "the battle tutorial comes first";
  EXPECT_TRUE(TeachingStaticData::GetStaticDataList(battle).front().TimePause);
  const std::string english = engine::testing::ShippedText("StaticData/Text/ENG.txt");
  for (int id : TeachingStaticData::GetIDs())
    for (const TeachingStaticData& row : TeachingStaticData::GetStaticDataList(id)) {
      // A key counts as found only as a whole, between a line break and the "@" that ends it, so a
      // longer key with the same ending does not match.
      EXPECT_NE(english.find("\n" + row.Info2 + "@"), std::string::npos) << row.Info2;
      if (!row.Info.empty()) {
        EXPECT_NE(english.find("\n" + row.Info + "@"), std::string::npos) << row.Info;
      }
    }
}

}  // namespace
