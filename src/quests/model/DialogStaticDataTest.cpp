/*
 * Checks how table text becomes shows, how list cells are split and matched, and that the shipped
 * dialogue table holds a complete tutorial show. Most cases build a small comma-separated table
 * through Load and compare the row ids of the resulting shows; the last test reads the real file
 * instead. The shows live in a static map, so the fixture empties it around every case it runs.
 */
#include "quests/model/DialogStaticData.h"

#include "engine/testing/ShippedContent.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

class DialogTable : public ::testing::Test {
 protected:
  // A map left filled by another test would make an unforced load return early.
  void SetUp() override { DialogStaticData::ShowDataMap.clear(); }
  void TearDown() override { DialogStaticData::ShowDataMap.clear(); }

  // Row ids count from 1, so {"A", ""} gives the rows "1,A,Line," and "2,,Line,", both with an
  // empty ShowType.
  static bool Load(const std::vector<std::string>& inShowIDs, bool inForce = true) {
    std::string text = "ID,ShowID,Dialog,ShowType\n";
    for (size_t i = 0; i < inShowIDs.size(); ++i) text += std::to_string(i + 1) + "," + inShowIDs[i] + ",Line,\n";
    return DialogStaticData::InitStaticData(text, inForce);
  }
  // The show must not be null; ids come back in line order.
  static std::vector<std::string> RowIDs(const ShowData* inShow) {
    std::vector<std::string> ids;
    for (const auto& row : inShow->DialogueDatas) ids.push_back(row->ID);
    return ids;
  }
};

TEST_F(DialogTable, ConsecutiveRowsFormShowsAndAnEmptyIdContinues) {
  // Row 2 has no id and row 3 repeats A, so both continue the show opened by row 1.
  ASSERT_TRUE(Load({"A", "", "A", "B"}));
  ASSERT_NE(DialogStaticData::GetShowData("A"), nullptr);
  EXPECT_THAT(RowIDs(DialogStaticData::GetShowData("A")), ::testing::ElementsAre("1", "2", "3"));
  EXPECT_THAT(RowIDs(DialogStaticData::GetShowData("B")), ::testing::ElementsAre("4"));
  EXPECT_EQ(DialogStaticData::GetShowData("C"), nullptr);
}

TEST_F(DialogTable, AReappearingIdReplacesTheEarlierShow) {
  // B closes the first A, so row 3 opens a new A and row 1 goes with the old one.
  ASSERT_TRUE(Load({"A", "B", "A"}));
  EXPECT_THAT(RowIDs(DialogStaticData::GetShowData("A")), ::testing::ElementsAre("3"));
}

TEST_F(DialogTable, AFirstRowWithoutIdMakesTheEmptyShow) {
  // No show is open at row 1, so it opens one under the empty id and row 2 joins it.
  ASSERT_TRUE(Load({"", "", "A"}));
  ASSERT_NE(DialogStaticData::GetShowData(""), nullptr);
  EXPECT_THAT(RowIDs(DialogStaticData::GetShowData("")), ::testing::ElementsAre("1", "2"));
}

TEST_F(DialogTable, OnlyAForcedLoadReplacesTheMap) {
  ASSERT_TRUE(Load({"A"}));
  // The unforced load still returns true: a filled map counts as success and the text is not
  // parsed.
  ASSERT_TRUE(Load({"B"}, false));
  EXPECT_NE(DialogStaticData::GetShowData("A"), nullptr);
  EXPECT_EQ(DialogStaticData::GetShowData("B"), nullptr);
  ASSERT_TRUE(Load({"B"}, true));
  EXPECT_EQ(DialogStaticData::GetShowData("A"), nullptr);
  EXPECT_NE(DialogStaticData::GetShowData("B"), nullptr);
}

TEST_F(DialogTable, ShowTypesMatchWholeWordsOnly) {
  struct Case {
    std::string cell;
    std::string word;
    bool contains;
  };
  // A longer word, another letter case and an empty cell must all miss.
  for (const Case& c : std::vector<Case>{{"ShakeDialog-Black", "Black", true},
                                         {"BlackTitle", "Black", false},
                                         {"black", "Black", false},
                                         {"", "Black", false}}) {
    DialogStaticData row;
    row.ShowType = c.cell;
    EXPECT_EQ(row.ContainsType(c.word), c.contains) << c.cell << " / " << c.word;
  }
}

TEST_F(DialogTable, SplitListsKeepEmptyPieces) {
  EXPECT_THAT(DialogStaticData::SplitList("a--b"), ::testing::ElementsAre("a", "", "b"));
  EXPECT_THAT(DialogStaticData::SplitList(""), ::testing::ElementsAre(""));
  EXPECT_THAT(DialogStaticData::SplitList("a-"), ::testing::ElementsAre("a", ""));
  DialogStaticData row;
  // Set before the first Role2Effects call, since the split list is cached from then on.
  row.Role2Effect = "Fx1--Fx2";
  EXPECT_THAT(row.Role2Effects(), ::testing::ElementsAre("Fx1", "", "Fx2"));
}

TEST_F(DialogTable, TextWithoutHeaderFailsAndLeavesNoShow) {
  // A show is loaded first so that the empty map below proves the failed load cleared it.
  ASSERT_TRUE(Load({"A"}));
  EXPECT_FALSE(DialogStaticData::InitStaticData("", true));
  EXPECT_TRUE(DialogStaticData::ShowDataMap.empty());
}

TEST(ShippedDialog, TheTutorialShowHasSpeakersABlackLineMusicAVoiceAndAStop) {
  DialogStaticData::ShowDataMap.clear();
  // An unreadable file yields empty text, which the load assertion below reports as a failure.
  std::ifstream file(engine::testing::ShippedContentFolder() / "StaticData" / "Dialog.txt");
  std::stringstream text;
  text << file.rdbuf();
  ASSERT_TRUE(DialogStaticData::InitStaticData(text.str(), true));
  const ShowData* show = DialogStaticData::GetShowData("Tutorial_Begin");
  ASSERT_NE(show, nullptr);
  ASSERT_GE(show->DialogueDatas.size(), 3u);
  const auto& lines = show->DialogueDatas;
  // The black type must be on the opening line; the other traits may sit on any line of the show.
  EXPECT_TRUE(lines[0]->ContainsType(DialogStaticData::Black_ShowType));
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const auto& l) { return l->CantSkip; }));
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const auto& l) { return !l->Music.empty(); }));
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const auto& l) { return !l->Sound.empty(); }));
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const auto& l) { return !l->Speaker.empty(); }));
  DialogStaticData::ShowDataMap.clear();
}

}  // namespace
