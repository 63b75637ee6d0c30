/*
 * Runs the message part inside the score board with hand-stepped game time and reads back what
 * each bubble shows. SetUp replaces the two hooks to the board: the rows come from a vector the
 * tests can reorder, and redraw requests are only counted. A received message therefore stays
 * unseen until a periodic draw or a direct DisplayMessage call. The last test drops both hooks to
 * try the board's own.
 */
#include "online/screens/rooms/NetBattleMessagePanel.h"

#include "foundation/core/TextSource.h"
#include "online/model/KingFightScoresData.h"
#include "online/rooms/testing/RoomFixture.h"
#include "online/screens/pvp/KingBattlePanel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The score board from the game's template, outside a room (no
// synchroniser), its rows held by the test: this player "U9", then "U2" and
// "U3". The catalogue: a text to attack, a text for help, a picture.
class NetBattleMessageTest : public room_testing::RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    KingBattlePanel::GetKingBattlePanel([this](KingBattlePanel* inBoard) { board = inBoard; });
    // The callback above fills the board, so it is checked only after some frames have run.
    Frames(3);
    ASSERT_NE(board, nullptr);
    part = board->NetBattleMessagePanel.get();
    ASSERT_NE(part, nullptr);
    ASSERT_EQ(part->MessageTypeList.size(), 3u);
    ASSERT_EQ(part->MessageList.size(), 4u);
    part->RowIDs = [this] { return rows; };
    part->RefreshBoardTexts = [this] { ++boardRedraws; };
  }
  // Seconds of game time, in frames of a tenth.
  void Play(float inSeconds) {
    // Adding a half rounds to the nearest frame, so a product just under a whole number loses
    // none: 1.2 seconds give 12 frames.
    for (int i = 0; i < static_cast<int>(inSeconds * 10 + 0.5f); ++i) rt().RunFrames(1, 0.1f);
  }
  // What each bubble shows: "" hidden, the text, or "picture".
  std::vector<std::string> Bubbles() const {
    std::vector<std::string> out;
    for (const MessageUI& bubble : part->MessageUIList) {
      // The bubble object is asked first, as its text and picture keep their own active state
      // while it is hidden. A "?" means a visible bubble with neither part on.
      if (!bubble.UIObject->activeSelf())
        out.emplace_back();
      else if (bubble.Message->gameObject()->activeSelf())
        out.push_back(bubble.Message->text);
      else
        out.emplace_back(bubble.Icon->gameObject()->activeSelf() ? "picture" : "?");
    }
    return out;
  }

  KingBattlePanel* board = nullptr;
  NetBattleMessagePanel* part = nullptr;
  std::vector<std::string> rows{"U9", "U2", "U3"};
  int boardRedraws = 0;
  const std::string attack = TextSource::Get("UI_BattleMsg_Go");
  const std::string help = TextSource::Get("UI_BattleMsg_Help");
};

TEST_F(NetBattleMessageTest, OwnMessagesShowAtOnceWithoutARoomAndAreThrottled) {
  EXPECT_EQ(Bubbles(), (std::vector<std::string>{"", "", "", ""}));
  part->OnOpenMessageSelect();
  EXPECT_TRUE(part->MessageSelect->activeSelf());
  part->OnSendMessage(0);
  EXPECT_FALSE(part->MessageSelect->activeSelf());
  EXPECT_EQ(Bubbles(), (std::vector<std::string>{attack, "", "", ""}));
  // One request came from opening the selection and one from the send.
  EXPECT_EQ(boardRedraws, 2);
  Play(1.0f);
  part->OnSendMessage(2);
  EXPECT_EQ(part->NetIDMessageDataMap.at("U9").MessageIndex, 0) << "within 2.1 s of the last";
  // Together with the second before, 2.2 s have passed since the first send, just over the 2.1 s
  // gap.
  Play(1.2f);
  part->OnSendMessage(2);
  EXPECT_EQ(Bubbles(), (std::vector<std::string>{"picture", "", "", ""}));
}

TEST_F(NetBattleMessageTest, ASecondMessageReplacesTheFirstForAFullTwoSeconds) {
  part->OnMessage("U2", 0);
  EXPECT_EQ(Bubbles()[1], "") << "shown from the next periodic redraw";
  Play(1.0f);
  EXPECT_EQ(Bubbles()[1], attack);
  Play(0.5f);
  part->OnMessage("U2", 1);
  part->OnMessage("U2", 3);
  part->OnMessage("U2", -1);
  EXPECT_EQ(part->NetIDMessageDataMap.at("U2").MessageIndex, 1) << "indexes outside the catalogue are dropped";
  // Counted from the first message, the second came at 1.5 s and lasts until 3.5 s. This check
  // falls at 3.4 s, well after the first would have ended at 2.0 s.
  Play(1.9f);
  EXPECT_EQ(Bubbles()[1], help) << "past the first message's end";
  // This reaches 4.6 s, more than a redraw period past the end at 3.5 s, so a periodic draw has
  // hidden the bubble.
  Play(1.2f);
  EXPECT_EQ(Bubbles()[1], "");
}

TEST_F(NetBattleMessageTest, BubblesFollowTheirPlayersRowsAndPlayersWithoutARowAreNeverShown) {
  part->OnMessage("U3", 0);
  part->OnMessage("U7", 1);
  part->DisplayMessage();
  EXPECT_EQ(Bubbles(), (std::vector<std::string>{"", "", attack, ""}));
  EXPECT_TRUE(part->NetIDMessageDataMap.contains("U7"));
  // U3 moves from the third row to the first, and the message already stored must move with it.
  rows = {"U3", "U9", "U2"};
  part->DisplayMessage();
  EXPECT_EQ(Bubbles(), (std::vector<std::string>{attack, "", "", ""}));
}

// Left to the board, the bubbles take the board's own rows: those of the
// score table it last showed, in its order.
TEST_F(NetBattleMessageTest, TheBoardGivesItsRowsToTheBubblesWhenItShowsItsTable) {
  part->RowIDs = nullptr;
  part->RefreshBoardTexts = nullptr;
  GNET::BattlePolicy::KingFightScoresData scores;
  for (const char* id : {"A1", "B2", "C3"}) {
    GNET::BattlePolicy::KingScoreRecord record;
    record.ScoreID = id;
    scores.ScoreMap.emplace(id, record);
  }
  // With both hooks unset no bubble could show, so the checks below pass only if the board has set
  // them again.
  board->ShowPVEScoreData(scores);
  part->OnMessage("C3", 1);
  EXPECT_EQ(Bubbles(), (std::vector<std::string>{"", "", help, ""})) << "the board redraws on a message";
  scores.ScoreMap.erase("A1");
  board->ShowPVEScoreData(scores);
  // Without A1 the player C3 moves up to the second row. No game time has passed, so the message
  // is still current.
  part->DisplayMessage();
  EXPECT_EQ(Bubbles(), (std::vector<std::string>{"", help, "", ""}));
}

}  // namespace
