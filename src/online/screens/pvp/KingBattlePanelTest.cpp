/*
 * Opens the score board in a room fixture and checks its names, bars, king marks, title, countdown
 * and delayed text batching. Apart from the countdown test, the tests build a score table with
 * Add, hand it to the board and look at what the rows or the text map hold afterwards. Frames are
 * stepped by hand, because the panel arrives through a callback and its coroutines move on only as
 * frames run.
 */
#include "online/screens/pvp/KingBattlePanel.h"

#include "foundation/core/MarkupText.h"
#include "foundation/core/TextSource.h"
#include "online/model/KingFightScoresData.h"
#include "online/rooms/testing/RoomFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using GNET::BattlePolicy::KingFightScoresData;
using GNET::BattlePolicy::KingScoreRecord;

// The shipped board, shown, for this player "U9".
class KingBattlePanelTest : public room_testing::RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    KingBattlePanel::ShowKingBattlePanel([this](KingBattlePanel* inBoard) { board = inBoard; });
    Frames(3);
    // A fatal failure in SetUp makes gtest skip the test body, so the tests can use board without
    // checking it.
    ASSERT_NE(board, nullptr);
  }
  static void Add(KingFightScoresData& ioScores, const std::string& inID, int inScore,
                  KingScoreRecord::EState inState = KingScoreRecord::EState::Connected) {
    KingScoreRecord record;
    record.ScoreID = inID;
    // The name differs from the ID, so a row that showed the ID by mistake would fail.
    record.ScoreData.Name = "N" + inID;
    record.ScoreData.Score = inScore;
    record.State = inState;
    // Stored by ID: adding the same ID again replaces the earlier record.
    ioScores.ScoreMap[inID] = record;
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& row : board->PlayerScoreUIList) names.push_back(row->Name->text);
    return names;
  }
  std::vector<float> Bars() const {
    std::vector<float> bars;
    for (const auto& row : board->PlayerScoreUIList) bars.push_back(row->Slider->value());
    return bars;
  }
  std::vector<bool> Kings() const {
    std::vector<bool> kings;
    for (const auto& row : board->PlayerScoreUIList) kings.push_back(row->TipObject->activeSelf());
    return kings;
  }

  KingBattlePanel* board = nullptr;
};

TEST_F(KingBattlePanelTest, KingRowsRankByScoreMarkTheKingAndFollowThePlayers) {
  EXPECT_FALSE(board->Title->activeSelf());
  EXPECT_FALSE(board->PlayerInfoPrefab->gameObject()->activeSelf());
  KingFightScoresData scores;
  Add(scores, "A", 50);
  Add(scores, "B", 100, KingScoreRecord::EState::DisConnect);
  Add(scores, "U9", 25);
  // Another name with markup in it: the row must show it escaped, while the colour tags around it
  // stay real.
  scores.ScoreMap["U9"].ScoreData.Name = "<b>me";
  board->ShowKingScoreData(scores, true);
  const std::string left = TextSource::Get(KingBattlePanel::DisConnectTextKey);
  EXPECT_EQ(Names(), (std::vector<std::string>{"NB" + left, "NA",
                                               "<color=#F9B4AC>" + MarkupText::Plain("<b>me") + "</color>"}));
  // The highest score is 100, so 100, 50 and 25 become 1, 0.5 and 0.25.
  EXPECT_EQ(Bars(), (std::vector<float>{1.0f, 0.5f, 0.25f}));
  EXPECT_EQ(Kings(), (std::vector<bool>{false, false, false})) << "no king yet";
  EXPECT_TRUE(board->Title->activeSelf());
  EXPECT_EQ(board->ScoreRecords.at(0).ScoreID, "B");

  // With B erased, A leads with 50 against 25, so the king mark is expected on the first row.
  scores.NowKingScoreID = "A";
  scores.ScoreMap.erase("B");
  board->ShowKingScoreData(scores, true);
  EXPECT_EQ(board->PlayerScoreUIList.size(), 2u) << "the leaver's row goes";
  EXPECT_EQ(Kings(), (std::vector<bool>{true, false}));

  for (auto& [id, record] : scores.ScoreMap) record.ScoreData.Score = 0;
  board->ShowFightScoreData(scores, true);
  EXPECT_EQ(Bars(), (std::vector<float>{0.0f, 0.0f})) << "no leader: every bar empty";
}

TEST_F(KingBattlePanelTest, HPRowsAreTenThousandthsInTheTablesOrderAndKeepExtraRows) {
  KingFightScoresData scores;
  Add(scores, "A", 10000, KingScoreRecord::EState::Connecting);
  Add(scores, "B", 2500);
  Add(scores, "C", 0);
  board->ShowHPData(scores);
  EXPECT_EQ(Bars(), (std::vector<float>{1.0f, 0.25f, 0.0f}));
  EXPECT_EQ(Names().at(0), "NA" + TextSource::Get(KingBattlePanel::ConnectingTextKey));
  scores.ScoreMap.erase("C");
  board->ShowPVEScoreData(scores);
  // The HP path does not trim: C's row object remains although only two records are left.
  EXPECT_EQ(board->PlayerScoreUIList.size(), 3u);
  EXPECT_EQ(board->ScoreRecords.size(), 2u);
  EXPECT_TRUE(board->NetBattleMessagePanel->gameObject()->activeSelf()) << "co-op shows the quick messages";
}

TEST_F(KingBattlePanelTest, TheCountDownShowsEachSecondThenHides) {
  EXPECT_FALSE(board->CountDownPanel->activeSelf());
  board->StartCountDown(5);
  std::vector<std::string> shown;
  // Sixty frames of 0.1 seconds make six seconds, enough for the five of the countdown and the
  // hiding after it.
  for (int frame = 0; frame < 60; ++frame) {
    // Only a changed text is stored, so the many frames that show one number add a single entry.
    if (board->CountDownPanel->activeSelf() && (shown.empty() || shown.back() != board->CountDown->text))
      shown.push_back(board->CountDown->text);
    rt().RunFrames(1, 0.1f);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"5", "4", "3", "2", "1"}));
  EXPECT_FALSE(board->CountDownPanel->activeSelf());

  // Cleared first, so an empty text afterwards proves that a countdown from 0 wrote no number.
  board->CountDown->text = "";
  board->StartCountDown(0);
  EXPECT_FALSE(board->CountDownPanel->activeSelf());
  EXPECT_EQ(board->CountDown->text, "");
}

TEST_F(KingBattlePanelTest, TheBatchedTextsAreCopiedTwoFramesAfterAChange) {
  ASSERT_TRUE(board->TextDrawCallControl);
  KingFightScoresData scores;
  Add(scores, "A", 1);
  board->ShowHPData(scores);
  // Read straight after the fill, while the reset is still waiting for its frames.
  const std::size_t before = board->TextDrawCallControl->OldNewTextMap.size();
  rt().RunFrames(1, 0.02f);
  // One frame passes at most the first of the two waits, so the map must not have grown yet.
  EXPECT_EQ(board->TextDrawCallControl->OldNewTextMap.size(), before);
  rt().RunFrames(2, 0.02f);
  EXPECT_GT(board->TextDrawCallControl->OldNewTextMap.size(), before) << "the new row's name is batched";
}

}  // namespace
