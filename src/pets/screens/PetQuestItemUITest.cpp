/*
 * Checks the quest cell of the dispatch list and the pet choice panel through their visible texts,
 * bars and marks. PetQuestCell loads one cell, hands it quest records built by the shared fixture
 * and moves time on with Step to watch the countdown and the quest step change. PetChoice loads
 * the whole quest panel, opens its choice panel on the last quest of the board and gathers what
 * onClick reports. The order in each fixture counts: pets and board are set up before the panel is
 * made, and the recorder is attached after the choice was opened.
 */
#include "pets/screens/PetQuestItemUI.h"

#include "engine/testing/LogCapture.h"
#include "pets/screens/PetIconControl.h"
#include "pets/screens/PetQuestDispatchSelectUI.h"
#include "pets/screens/PetQuestUIControl.h"
#include "pets/screens/testing/PetDispatchFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

class PetQuestCell : public pet_testing::PetDispatchTest {
 protected:
  void SetUp() override {
    PetDispatchTest::SetUp();
    cell = Make<PetQuestItemUI>("UI/Pet/PetQuestItem");
    ASSERT_NE(cell, nullptr);
  }
  PetQuestItemUI* cell = nullptr;
};

TEST_F(PetQuestCell, CountdownsShowTheHoursWithinTheDayAndWaitingQuestsTheirWholeSpan) {
  struct Countdown {
    DateTime::Ticks left;
    const char* text;
  };
  // Whole days drop out of the countdown: 25 hours leave 1 hour, hence "1:00:00". The hour is not
  // padded, unlike the text of a waiting quest below.
  for (const Countdown& c : {Countdown{1h + 5min + 7s, "1:05:07"}, Countdown{25h, "1:00:00"}, Countdown{12s, "0:00:12"}})
    EXPECT_EQ(PetQuestItemUI::CountdownText(c.left), c.text);

  struct Span {
    const char* quest;
    bool subscribed;
    const char* text;
  };
  // A subscription halves the span and whole minutes are shown: 45 minutes become 22.5 and read
  // "00:22:00". 1500 minutes are 25 hours, written with the day in front.
  for (const Span& c : {Span{"W90", false, "01:30:00"}, Span{"W45", true, "00:22:00"},
                        Span{"W1500", false, "1.01:00:00"}}) {
    Subscribe(c.subscribed);
    cell->SetData(Waiting(c.quest));
    EXPECT_EQ(cell->TimeText->text, c.text) << c.quest;
    EXPECT_EQ(cell->_QuestStep, PetQuestItemUI::eQuestStep::Normal);
    EXPECT_TRUE(Shown(cell->NormalObject));
    EXPECT_FALSE(Shown(cell->DispatchObject));
    // A waiting quest has no end, so the cell must not keep one from an earlier quest.
    EXPECT_EQ(cell->_EndTime, DateTime::MinValue());
  }
}

TEST_F(PetQuestCell, AFreshDispatchCountsDownFromTheShownDurationAndThenFollowsTheServer) {
  struct Case {
    bool subscribed;
    const char* first;
    float bar;
  };
  // Just under 90 or 45 minutes remain after the short step, so the seconds read 59. With 45 of
  // the table's 90 minutes left, the bar starts half full.
  for (const Case& c : {Case{false, "1:29:59", 0.0f}, Case{true, "0:44:59", 0.5f}}) {
    Subscribe(c.subscribed);
    // The return time is only 10 minutes away, so the first text can come only from the shown
    // duration, which JustStart selects.
    auto quest = pet_testing::PetDispatchTest::Out("W90", Now() + 10min, {"P12"});
    quest->PetDispatchData->JustStart = true;
    cell->SetData(quest);
    // SetData uses the flag up; that is why RefeshState below switches to the return time.
    EXPECT_FALSE(quest->PetDispatchData->JustStart);
    Step(0.01f);
    EXPECT_EQ(cell->TimeText->text, c.first) << c.subscribed;
    EXPECT_NEAR(cell->TimeBar->fillAmount, c.bar, 0.01f) << "against the table's 90 minutes";
    cell->RefeshState();
    Step(0.01f);
    EXPECT_EQ(cell->TimeText->text, "0:09:59") << "the server's return time once started";
  }
}

TEST_F(PetQuestCell, AFinishedQuestTurnsRewardingOneFrameAfterItsCountdownEnds) {
  auto quest = Out("OUT", Now() + 1s, {"P12"});
  cell->SetData(quest);
  std::vector<PetQuestItemUI::eQuestStep> steps;
  // The frames end at 0.5, 1.0 and 1.5 seconds against an end at 1 second. The second frame
  // reaches zero but still reads Dispatching; the step changes on the third.
  for (int frame = 0; frame < 3; ++frame) {
    Step(0.5f);
    steps.push_back(cell->_QuestStep);
  }
  using S = PetQuestItemUI::eQuestStep;
  EXPECT_EQ(steps, (std::vector<S>{S::Dispatching, S::Dispatching, S::Rewarding}));
  EXPECT_EQ(cell->TimeText->text, "00:00:00");
  EXPECT_FLOAT_EQ(cell->TimeBar->fillAmount, 1.0f);
  EXPECT_TRUE(Shown(cell->RewardingObject));
}

TEST_F(PetQuestCell, AQuestWithoutARowIsLoggedAndLeavesTheCellAsItWas) {
  cell->SetData(Waiting("W90"));
  engine::testing::LogCapture log;
  cell->SetData(Waiting("GONE"));
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "沒有任務資料 ID : GONE"), 1);
  EXPECT_EQ(cell->QuestNameText->text, "Q90");
  EXPECT_EQ(cell->TimeText->text, "01:30:00");
}

class PetChoice : public pet_testing::PetDispatchTest {
 protected:
  void SetUp() override {
    PetDispatchTest::SetUp();
    for (const char* id : {"12", "13", "14", "15", "16", "17"}) Pet(id);
    // P16 is out on the first quest, and W90 comes last so that QuestList.back() picks the waiting
    // one.
    Board({Out("OUT", Now() + 1h, {"P16"}), Waiting("W90")});
    screen = Make<PetQuestUIControl>("UI/Pet/PetQuestPanel");
    ASSERT_NE(screen, nullptr);
    choice = screen->PetQuestDispatchSelectUI.get();
    ASSERT_NE(choice, nullptr);
    choice->SetData(Quests().PetQuest()->QuestList.back());
    choice->onClick = [this](const std::vector<ItemData>& chosen) { reports.push_back(IDs(chosen)); };
  }
  static std::vector<std::string> IDs(const std::vector<ItemData>& items) {
    std::vector<std::string> ids;
    for (const ItemData& item : items) ids.push_back(item.UID());
    return ids;
  }
  // Clicks name the item row, such as "6012", while the reports hold the item's UID, such as
  // "P12".
  void Click(const std::string& id) { choice->OnPetIconClick(*ItemStaticData::GetStaticData("60" + id)); }
  PetQuestUIControl* screen = nullptr;
  PetQuestDispatchSelectUI* choice = nullptr;
  std::vector<std::vector<std::string>> reports;
};

TEST_F(PetChoice, AtMostFourPetsAreChosenAndAPetOutElsewhereIsIgnored) {
  EXPECT_TRUE(Shown(choice));
  EXPECT_EQ(choice->_AccountPetItems.size(), 6u);
  ASSERT_EQ(choice->_UsingPetByOtherQuest.size(), 1u);
  for (const char* id : {"12", "13", "14", "15"}) Click(id);
  Click("17");
  EXPECT_EQ(IDs(choice->SelectedPet), (std::vector<std::string>{"P12", "P13", "P14", "P15"}));
  EXPECT_EQ(reports.size(), 5u) << "a fifth pet still reports the choice";
  Click("16");
  EXPECT_EQ(reports.size(), 5u) << "a pet out on another quest does nothing";
  // A second click on a chosen pet takes it out again, and the others keep their order.
  Click("13");
  EXPECT_EQ(reports.back(), (std::vector<std::string>{"P12", "P14", "P15"}));

  std::vector<std::string> marks;
  for (engine::Transform* shown : choice->PetLoopScrollRect->ShownCells()) {
    const PetIconControl* icon = shown->gameObject()->GetComponent<PetIconControl>();
    marks.push_back(icon->_PetItemID + (Shown(icon->Using) ? "+using" : "") + (Shown(icon->Disable) ? "+out" : ""));
  }
  // Only the four cells in view are listed, so the pet that is out, 6016, does not appear.
  EXPECT_EQ(marks, (std::vector<std::string>{"6012+using", "6013", "6014+using", "6015+using"}));

  choice->OnCancel();
  EXPECT_TRUE(choice->SelectedPet.empty());
  EXPECT_TRUE(reports.back().empty());
  EXPECT_FALSE(Shown(choice));
}

TEST_F(PetChoice, TheChoiceOpensOnlyOnceAndStartsEmptyEachTime) {
  Click("12");
  choice->SetData(Quests().PetQuest()->QuestList.back());
  EXPECT_EQ(choice->SelectedPet.size(), 1u) << "already open";
  choice->OnCancel();
  // This click reaches the panel while it is closed; opening it again must still start with no
  // pets.
  Click("12");
  choice->SetData(Quests().PetQuest()->QuestList.back());
  EXPECT_TRUE(choice->SelectedPet.empty());
}

}  // namespace
