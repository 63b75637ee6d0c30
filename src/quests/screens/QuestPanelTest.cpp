/*
 * Checks the quest screen as a whole: which tab holds a quest and in what order, the receive-all
 * cover and the dots, the query limit, the countdown and the guard on repeated claims. The tests
 * put quests straight into the manager, open the panel through the fixture and then read its
 * public fields and the requests sent. Most changes to a quest need a Refresh before the panel
 * shows them.
 */
#include "quests/testing/QuestScreenFixture.h"

#include "foundation/core/DateTime.h"
#include "net/ConnectionUI.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using quest_testing::QuestScreenTest;
using Tab = QuestPanel::QuestType;

// Daily 1 and 2, achievement 3 and 4, story 5, a negative-days row 6 and a
// carnival row 7; each done at a value of 3.
constexpr const char* kRows =
    "1,0,T,10,34,3,0,,>=,0,Q1,I1,1,Quest_Daily,,\n"
    "2,0,T,50,34,3,0,,>=,0,Q2,I2,1,,,\n"
    "3,0,T,10,34,3,0,,>=,0,Q3,I3,0,,,\n"
    "4,0,T,20,34,3,0,,>=,0,Q4,I4,0,,,\n"
    "5,1,T,10,34,3,0,,>=,0,Q5,I5,0,,,\n"
    "6,0,T,10,34,3,0,,>=,0,Q6,I6,-1,,,\n"
    "7,2,T,10,34,3,0,,>=,0,Q7,I7,1,,,\n";

// Reduces the shown list to its ids in display order, so that one comparison checks both content
// and order.
std::vector<int> Shown(const QuestPanel& inPanel) {
  std::vector<int> ids;
  for (const QuestData& quest : inPanel.ShowQuestDatas) ids.push_back(quest.StaticID);
  return ids;
}

TEST_F(QuestScreenTest, TabsHoldTheirUnrewardedQuestsClaimableFirstThenBySortValue) {
  Table(kRows);
  const struct {
    QuestData quest;
    // An empty value means no tab: here the rewarded quest, the negative-days row 6, the carnival
    // row 7 and id 99, which has no row.
    std::optional<Tab> tab;
  } cases[] = {
      {Quest(1, 0), Tab::EveryDay},  {Quest(1, 3, true), std::nullopt}, {Quest(3, 0), Tab::Normal},
      {Quest(5, 0), Tab::MainDrama}, {Quest(6, 0), std::nullopt},       {Quest(7, 0), std::nullopt},
      {Quest(99, 0), std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(QuestPanel::TabOf(c.quest), c.tab) << c.quest.StaticID;

  manager().Quests = {Quest(1, 0), Quest(2, 0), Quest(3, 3), Quest(4, 0), Quest(5, 0)};
  QuestPanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->NowType, Tab::MainDrama) << "the first opening shows the story tab";
  // Goes through the toggle and its handler, as a tap would, instead of calling SelectTab.
  panel->QuestButton->SetIsOn(true);
  EXPECT_EQ(panel->NowType, Tab::EveryDay);
  // Neither is complete, so sort value 50 puts quest 2 ahead of quest 1 with 10.
  EXPECT_EQ(Shown(*panel), (std::vector<int>{2, 1}));
  // Changes the manager's quest, since the panel's list holds copies that the next Refresh
  // replaces.
  for (QuestData& quest : manager().Quests)
    if (quest.StaticID == 1) quest.Value = 3;
  panel->Refresh();
  EXPECT_EQ(Shown(*panel), (std::vector<int>{1, 2})) << "a claimable quest goes first";
  EXPECT_TRUE(panel->ResetTime->gameObject()->activeSelf());
  EXPECT_FALSE(panel->AchievementCount->gameObject()->activeSelf());
  panel->AchievementButton->SetIsOn(true);
  // Quest 3 is complete at 3 and leads, although its sort value of 10 is below quest 4's 20.
  EXPECT_EQ(Shown(*panel), (std::vector<int>{3, 4}));
  EXPECT_FALSE(panel->DramaButton->isOn());
  EXPECT_FALSE(panel->QuestButton->isOn());
  panel->gameObject()->SetActive(false);
  EXPECT_EQ(Open(), panel);
  EXPECT_EQ(panel->NowType, Tab::Normal) << "a later opening keeps the last tab";
}

TEST_F(QuestScreenTest, TheReceiveAllCoverAndTheDotsFollowClaimableQuestsOfAnyTab) {
  Table(kRows);
  // Quest 99 has a value of 9 but no table row, so it must neither lift the cover nor light a dot.
  manager().Quests = {Quest(1, 0), Quest(5, 0), Quest(99, 9)};
  QuestPanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->ReceiveAllButtonMask->activeSelf()) << "nothing to claim; a quest without a row counts for none";
  EXPECT_FALSE(panel->Remind_Quest->activeSelf());
  for (QuestData& quest : manager().Quests)
    if (quest.StaticID == 1) quest.Value = 3;
  // The story tab stays open, which shows that the cover and the dots look beyond the shown list.
  panel->Refresh();
  EXPECT_EQ(panel->NowType, Tab::MainDrama);
  EXPECT_FALSE(panel->ReceiveAllButtonMask->activeSelf()) << "a daily quest lifts it on the story tab";
  EXPECT_TRUE(panel->Remind_Quest->activeSelf());
  EXPECT_FALSE(panel->Remind_Drama->activeSelf());
  EXPECT_FALSE(panel->Remind_Achievement->activeSelf());
}

TEST_F(QuestScreenTest, TwoOpeningsWithinFortySecondsSendOneQuery) {
  Table(kRows);
  QuestPanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(Queries(), 1);
  panel->gameObject()->SetActive(false);
  Open();
  // The second opening falls inside the limit and only redraws, so the count stays at 1.
  EXPECT_EQ(Queries(), 1);
  // Runs half a second past the limit in frames, as the limit is measured in game time.
  Frames(static_cast<int>(40.5f / lobby_testing::kFrame));
  Open();
  EXPECT_EQ(Queries(), 2);
}

// The cases lie on both sides of midnight. At midnight itself a full 24 hours remain, which reads
// 00:00:00, and a second later 23:59:59.
TEST_F(QuestScreenTest, TheCountdownRunsToTheNextMidnightWithoutDays) {
  const struct {
    DateTime now;
    const char* text;
  } cases[] = {
      {DateTime(2024, 3, 10, 23, 59, 30), "00:00:30"},
      {DateTime(2024, 3, 11, 0, 0, 0), "00:00:00"},
      {DateTime(2024, 3, 11, 0, 0, 1), "23:59:59"},
      {DateTime(2024, 3, 11, 12, 30, 15), "11:29:45"},
  };
  for (const auto& c : cases) EXPECT_EQ(QuestPanel::GetResetTimeCountdown(c.now), c.text);
}

TEST_F(QuestScreenTest, ASecondReceiveAllWhileOneIsOutSendsNothing) {
  Table(kRows);
  manager().Quests = {Quest(1, 3)};
  QuestPanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  const std::string route(QuestManager::ComplateAllQuestRoute);
  // As while a first tap's request is out.
  panel->IsWaitting = true;
  panel->ReceiveAll();
  // The flag alone must stop the call, before any request leaves.
  EXPECT_TRUE(http->Routes(route).empty());
  panel->IsWaitting = false;
  http->errors[route] = "refused";
  panel->ReceiveAll();
  // One request in total: the blocked call added none. The refusal has been handled by the time
  // ReceiveAll returns, so the flag and the connection display can be checked right away.
  EXPECT_EQ(http->Routes(route).size(), 1u);
  EXPECT_FALSE(panel->IsWaitting) << "a failed claim lets the next one go at once";
  EXPECT_FALSE(ConnectionUI::IsShow());
}

}  // namespace
