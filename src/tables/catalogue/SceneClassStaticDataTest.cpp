/*
 * Tests the area, chapter and star-ladder tables by loading small comma-separated texts and
 * querying the rows back. The tables are static and shared by the whole process, so the fixture
 * empties them around each test and a test sees just the rows it loads itself. Lists are fetched
 * under a switch text made by Switches and reduced by Keys to their ids, so that one comparison
 * covers both which rows are shown and their order.
 */
#include "tables/catalogue/SceneAreaStaticData.h"
#include "tables/catalogue/SceneClassStaticData.h"

#include "foundation/core/BaseBitData.h"

#include <gtest/gtest.h>

namespace {

using eType = SceneStaticData::eType;

// Eight zero bytes are laid down before any bit is set, so an empty list still gives a text
// meaning "nothing is on". The tests rely on this being different from the empty text, which shows
// no rows.
std::string Switches(std::initializer_list<int> on) {
  BaseBitData bits;
  bits.Bytes.assign(8, 0);
  for (int id : on) bits.SetIndex(id);
  return bits.GetBitString();
}

// The member pointer picks the text column to compare, so the same helper serves area rows and
// chapter rows.
template <class Row>
std::vector<std::string> Keys(const std::vector<const Row*>& rows, std::string Row::*key) {
  std::vector<std::string> out;
  for (const Row* row : rows) out.push_back(row->*key);
  return out;
}

// Clearing before the test guards against rows left by other tests in the process; clearing
// afterwards keeps these rows from reaching them.
class SceneClassStaticDataTest : public ::testing::Test {
 protected:
  void SetUp() override { Clear(); }
  void TearDown() override { Clear(); }
  static void Clear() {
    SceneAreaStaticData::s_StaticDataMap.clear();
    SceneClassStaticData::s_StaticDataMap.clear();
    SceneClassStarRewardStaticData::s_StaticDataMap.clear();
  }
};

TEST_F(SceneClassStaticDataTest, AreasAndChaptersWithoutSwitchesShowOnlyWithASwitchText) {
  ASSERT_TRUE(SceneAreaStaticData::InitStaticData("AreaID,TitleKey,VersionControls\n0,UI_Main,\nside,UI_Side,40\n", true));
  ASSERT_TRUE(SceneClassStaticData::InitStaticData(
      "ClassID,AreaID,VersionControls\n0,,\n1,,\n2,,40\n3,side,\n", true));

  // An empty switch text hides even the rows that ask for no switch.
  EXPECT_TRUE(SceneAreaStaticData::GetStaticDataList("").empty());
  EXPECT_TRUE(SceneClassStaticData::GetStaticDataList("", "").empty());
  EXPECT_EQ(Keys(SceneAreaStaticData::GetStaticDataList(Switches({})), &SceneAreaStaticData::AreaID),
            std::vector<std::string>{""})
      << "the main story's area has the empty id";
  EXPECT_EQ(Keys(SceneAreaStaticData::GetStaticDataList(Switches({40})), &SceneAreaStaticData::AreaID),
            (std::vector<std::string>{"", "side"}));
  // Chapter "0" comes back with an empty id, chapter "2" is held back by switch 40, and chapter
  // "3" belongs to another area.
  EXPECT_EQ(Keys(SceneClassStaticData::GetStaticDataList("", Switches({})), &SceneClassStaticData::ClassID),
            (std::vector<std::string>{"", "1"}));
  EXPECT_EQ(Keys(SceneClassStaticData::GetStaticDataList("", Switches({40})), &SceneClassStaticData::ClassID),
            (std::vector<std::string>{"", "1", "2"}));
  EXPECT_EQ(Keys(SceneClassStaticData::GetStaticDataList("side", Switches({})), &SceneClassStaticData::ClassID),
            std::vector<std::string>{"3"});
}

TEST_F(SceneClassStaticDataTest, ChaptersAreFoundByIdAndGiveTheirStageTypes) {
  ASSERT_TRUE(SceneClassStaticData::InitStaticData("ClassID,AreaID,TitleKey\n0,,UI_Prologue\n1,,UI_One\n7,side,UI_Side\n1,,UI_Again\n", true));
  ASSERT_TRUE(SceneClassStaticData::GetStaticData("0"));
  EXPECT_EQ(SceneClassStaticData::GetStaticData("0")->TitleKey, "UI_Prologue") << "\"0\" finds the chapter without an id";
  // Id "1" occurs twice in the text, and the later row wins.
  EXPECT_EQ(SceneClassStaticData::GetStaticData("1")->TitleKey, "UI_Again");
  EXPECT_EQ(SceneClassStaticData::GetStaticData("9"), nullptr);

  // Chapter "1" has an empty AreaID and so counts as main story; chapter "7" names an area and
  // gets the side-story types.
  const SceneClassStaticData* main = SceneClassStaticData::GetStaticData("1");
  const SceneClassStaticData* side = SceneClassStaticData::GetStaticData("7");
  EXPECT_EQ(main->SceneNormalType(), eType::Normal);
  EXPECT_EQ(main->SceneEliteType(), eType::Elite);
  EXPECT_EQ(side->SceneNormalType(), eType::SideStoryNormal);
  EXPECT_EQ(side->SceneEliteType(), eType::SideStoryElite);
  EXPECT_EQ(main->Title(), "UI_Again") << "the key, no texts loaded";
}

TEST_F(SceneClassStaticDataTest, StarLaddersAreFoundByChapterAndTypeWithStoryAsNormal) {
  ASSERT_TRUE(SceneClassStarRewardStaticData::InitStaticData(
      "ClassID,Type,Step1_Star,Step2_Star,Step3_Star\n3,0,6,12,18\n3,2,5,10,15\n3,2,7,14,21\n4,,9\n", true));
  const SceneClassStarRewardStaticData* normal = SceneClassStarRewardStaticData::GetStaticData("3", eType::Normal);
  ASSERT_TRUE(normal);
  EXPECT_EQ(normal->Step1_Star, 6);
  EXPECT_EQ(normal->EType(), eType::Normal) << "a 0 type cell is a normal ladder";
  // Comparing pointers shows that Story reaches the very same ladder, not an equal copy.
  EXPECT_EQ(SceneClassStarRewardStaticData::GetStaticData("3", eType::Story), normal);
  EXPECT_EQ(SceneClassStarRewardStaticData::GetStaticData("3", eType::Elite)->Step3_Star, 21) << "the later row";
  EXPECT_EQ(SceneClassStarRewardStaticData::GetStaticData("4", eType::Normal)->Step1_Star, 9);
  EXPECT_EQ(SceneClassStarRewardStaticData::GetStaticData("3", eType::SideStoryNormal), nullptr);
  EXPECT_EQ(SceneClassStarRewardStaticData::GetStaticData("5", eType::Normal), nullptr);
  // The size counts chapters, not ladders: "3" and "4" are there, and the failed lookup of "5" has
  // not added a third.
  EXPECT_EQ(SceneClassStarRewardStaticData::s_StaticDataMap.size(), 2u) << "a miss creates nothing";

  // The unforced load still returns true although its text is not taken over.
  ASSERT_TRUE(SceneClassStarRewardStaticData::InitStaticData("ClassID,Type\n8,1\n", false));
  EXPECT_NE(SceneClassStarRewardStaticData::GetStaticData("3", eType::Normal), nullptr) << "unforced: kept";
}

}  // namespace
