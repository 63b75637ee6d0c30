/*
 * Checks a quest row's progress text and bar, its reward text, when its go button shows and where
 * that button leads. The progress cases call the static method on rows built in memory, while the
 * other tests run on the quest screen fixture with table lines and quests of their own. Where a
 * tap leads is read from the captured log.
 */
#include "quests/testing/QuestScreenFixture.h"

#include "engine/assets/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/testing/LogCapture.h"
#include "foundation/ui/MessageBoxControl.h"
#include "quests/model/QuestType.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>

namespace {

using quest_testing::QuestScreenTest;

QuestStaticData RowOf(QuestType inType, int inValue, int inValue2) {
  QuestStaticData row;
  row.Type = static_cast<int32_t>(inType);
  row.Value = inValue;
  row.Value2 = inValue2;
  return row;
}

// The target depends on the quest type. StageCount_All counts to Value, as in 4/10, unless Value2
// is set and takes its place, as in 4/5 with a bar of 0.8. The rank types are either done or not:
// with a limit of 5, rank 3 gives 1/1, while 6 is past the limit and 0 counts as no rank, so both
// give 0/1.
TEST(QuestItemProgress, TextAndBarByQuestType) {
  const struct {
    QuestStaticData row;
    int value;
    const char* text;
    float bar;
  } cases[] = {
      {RowOf(QuestType::StageProgress, 0, 0), 0, "0/1", 0},
      {RowOf(QuestType::StageProgress, 0, 0), 1, "1/1", 1},
      {RowOf(QuestType::EquipSet, 0, 0), 3, "3/6", 0.5f},
      {RowOf(QuestType::StageCount_All, 10, 0), 4, "4/10", 0.4f},
      {RowOf(QuestType::StageCount_All, 10, 5), 4, "4/5", 0.8f},
      {RowOf(QuestType::PVP_Rank, 5, 0), 0, "0/1", 0},
      {RowOf(QuestType::PVP_Rank, 5, 0), 3, "1/1", 1},
      {RowOf(QuestType::PVP_Rank, 5, 0), 6, "0/1", 0},
      {RowOf(QuestType::WorldBoss_Rank, 0, 10), 3, "1/1", 1},
  };
  for (const auto& c : cases) {
    const auto [text, bar] = QuestItem::Progress(c.row, c.value);
    EXPECT_EQ(text, c.text) << c.row.Type << " at " << c.value;
    EXPECT_FLOAT_EQ(bar, c.bar) << c.row.Type << " at " << c.value;
  }
}

class QuestRow : public QuestScreenTest {
 protected:
  QuestItem* Row() {
    engine::GameObject* go = engine::Resources::LoadTemplate("UI/Quest/QuestItem");
    engine::GameObject* row = engine::Instantiate(*go, mainCanvas->gameObject()->transform(), false);
    row->SetActive(true);
    return row->GetComponent<QuestItem>();
  }
};

TEST_F(QuestRow, RewardTextNamesEachPairWithItsCount) {
  EXPECT_EQ(QuestItem::RewardText({{"3001", 3}}), "Potionx3 ");
  // Id 404 appears as itself instead of under a name, and the blank after the last pair stays.
  EXPECT_EQ(QuestItem::RewardText({{"3001", 3}, {"404", 1}}), "Potionx3 404x1 ");
}

TEST_F(QuestRow, TheGoButtonShowsOnDailyAndStoryRowsButNotForTheQuestCount) {
  Table("1,0,T,10,34,3,0,,>=,0,Q1,I1,1,Quest_Daily,,\n"
        "2,0,T,10,97,3,0,,>=,0,Q2,I2,1,,,\n"
        "3,0,T,10,34,3,0,,>=,0,Q3,I3,0,,,\n");
  QuestPanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  QuestItem* row = Row();
  const struct {
    QuestPanel::QuestType tab;
    int quest;
    bool go;
  } cases[] = {
      {QuestPanel::QuestType::EveryDay, 1, true},
      {QuestPanel::QuestType::MainDrama, 1, true},
      {QuestPanel::QuestType::EveryDay, 2, false},
      {QuestPanel::QuestType::Normal, 3, false},
  };
  for (const auto& c : cases) {
    // The button goes by the panel's current tab and not by the quest's own: daily quest 1 keeps
    // it under the story tab. Writing the field changes the tab without a refresh.
    panel->NowType = c.tab;
    row->SetQuest(Quest(c.quest, 1), panel);
    EXPECT_EQ(row->GoButton->activeSelf(), c.go) << c.quest;
  }
  row->SetQuest(Quest(1, 1), nullptr);
  EXPECT_FALSE(row->GoButton->activeSelf()) << "a row of no quest screen";
  EXPECT_EQ(row->Value->text, "1/3");
  EXPECT_TRUE(row->GoObject->activeSelf());
  EXPECT_FALSE(row->CanReceive->activeSelf());
  EXPECT_TRUE(row->SubTitleImage->activeSelf());
  Frames(2);
  EXPECT_NE(row->Icon->sprite, nullptr) << "Icon/Quest/Quest_Daily";
}

// The values sit on both sides of each end of the range: 8001 and 8730 are inside, 8000 and 8731
// outside.
TEST_F(QuestRow, AStageCountQuestGoesToTheAbyssOnlyForItsStageRange) {
  QuestItem* row = Row();
  const struct {
    int value;
    bool abyss;
  } cases[] = {{8000, false}, {8001, true}, {8730, true}, {8731, false}};
  for (const auto& c : cases) {
    Table(fmt::format("1,0,T,10,32,{},1,,>=,0,Q1,I1,1,,,\n", c.value));
    row->SetQuest(Quest(1, 0), nullptr);
    // Capturing starts after the row is set, so the counts cover the tap alone.
    engine::testing::LogCapture log;
    row->OnGo();
    EXPECT_EQ(log.Count("[QuestItem] go: the online activity list"), c.abyss ? 1 : 0) << c.value;
    EXPECT_EQ(log.Count("[QuestItem] go: the abyss panel"), c.abyss ? 1 : 0) << c.value;
  }
}

TEST_F(QuestRow, AnUnplayedGuideStageShowsOnlyTheBox) {
  Table("1,0,T,10,34,3,0,101,>=,0,Q1,I1,1,,,\n");
  QuestItem* row = Row();
  row->SetQuest(Quest(1, 0), nullptr);
  engine::testing::LogCapture log;
  row->OnGo();
  Frames(3);
  // The unplayed guide stage 101 stops the tap before any destination is logged.
  EXPECT_EQ(log.Count("[QuestItem] go:"), 0);
  EXPECT_NE(engine::GameObject::FindObjectOfType<MessageBoxControl>(), nullptr);
}

}  // namespace
