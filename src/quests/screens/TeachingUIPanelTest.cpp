/*
 * Runs the tutorial overlay against small row tables and checks what a player would meet: mask
 * geometry, target search, the find and skip delays, step order, saves and game time. A test loads
 * its rows, opens the tutorial with Start, lets frames or seconds pass, then presses the target or
 * calls OnNext or OnSkip. Results are read from the panel, from the control that drives it and
 * from the count of saves.
 */
#include "quests/testing/TeachingFixture.h"

#include "engine/core/Math.h"
#include "engine/platform/Screen.h"
#include "engine/runtime/Time.h"
#include "engine/testing/LogCapture.h"
#include "engine/ui/Canvas.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Cols = std::map<std::string, std::string>;

class TeachingPanel : public quest_testing::TeachingTest {
 protected:
  // Builds a row that waits for a press on the named target. The four columns set here overwrite
  // the same keys in inMore, so a test can add columns such as ContinueTeachID but cannot replace
  // these.
  static Cols Tap(int inID, const std::string& inFocus, Cols inMore = {}) {
    inMore["ID"] = std::to_string(inID);
    inMore["ShowType"] = "0";
    inMore["Focus"] = inFocus;
    inMore["Info2"] = "Teach_Tap";
    return inMore;
  }
  // The three frames give the panel time to open and settle on its first waiting step before a
  // test looks at it.
  void Start(int inID) {
    TeachingControl::StartTeach(std::to_string(inID));
    Frames(3);
    ASSERT_TRUE(PanelShown());
  }
  const TeachingStaticData* Row() const { return Panel()->NowTeachingStaticData(); }
  // The current row is a pointer into the list of its own tutorial, so subtracting the list's
  // start gives the step's index from zero. This holds only while a row is being shown.
  size_t Step() const {
    const auto& rows = TeachingStaticData::GetStaticDataList(Panel()->NowTeachingID);
    return static_cast<size_t>(Row() - rows.data());
  }
};

TEST_F(TeachingPanel, TheMaskFingerAndHoleFrameTheTarget) {
  engine::Screen::SetDeviceSize(1000, 600);
  engine::Button* button = Target("Target");
  auto* rect = button->gameObject()->GetComponent<engine::RectTransform>();
  // Placed on the screen itself: the main screen fills the canvas.
  rect->anchorMin = rect->anchorMax = {0, 0};
  rect->anchoredPosition = {800, 450};
  rect->sizeDelta = {100, 50};
  Load({Tap(70, "Target")});
  Start(70);
  Frames(1);
  // The target is centred on (800, 450) and measures 100 by 50, so it covers x 750 to 850 and y
  // 425 to 475. That leaves 750 on the left, 1000 - 850 = 150 on the right, 600 - 475 = 125 above
  // and 425 below.
  EXPECT_FLOAT_EQ(Panel()->Mask1->sizeDelta.x, 750);
  EXPECT_FLOAT_EQ(Panel()->Mask1->sizeDelta.y, 600);
  EXPECT_FLOAT_EQ(Panel()->Mask2->sizeDelta.x, 150);
  EXPECT_FLOAT_EQ(Panel()->Mask3->sizeDelta.x, 100);
  EXPECT_FLOAT_EQ(Panel()->Mask3->sizeDelta.y, 125);
  EXPECT_FLOAT_EQ(Panel()->Mask3->anchoredPosition.x, 750);
  EXPECT_FLOAT_EQ(Panel()->Mask4->sizeDelta.x, 100);
  EXPECT_FLOAT_EQ(Panel()->Mask4->sizeDelta.y, 425);
  EXPECT_FLOAT_EQ(Panel()->Mask4->anchoredPosition.x, 750);
  EXPECT_FLOAT_EQ(Panel()->MaskCenter->sizeDelta.x, 100);
  EXPECT_FLOAT_EQ(Panel()->MaskCenter->sizeDelta.y, 50);
  const engine::Rect hole = Panel()->MaskCenter->WorldRect();
  EXPECT_FLOAT_EQ(hole.center().x, 800);
  EXPECT_FLOAT_EQ(hole.center().y, 450);
  // Right and upper: the finger points from the left and below.
  engine::Transform* finger = Panel()->FingerImage->transform();
  const engine::Quaternion expected = engine::Quaternion::Euler({0, 180, 270});
  // A quaternion and its negative are the same rotation, so the absolute value of the dot product
  // is compared with 1.
  EXPECT_NEAR(std::abs(engine::Quaternion::Dot(finger->localRotation(), expected)), 1.0f, 1e-4f);
  const engine::Rect fingerRect = Panel()->FingerImage->GetComponent<engine::RectTransform>()->WorldRect();
  EXPECT_LT(fingerRect.center().x, 800);
  EXPECT_LT(fingerRect.center().y, 450);
}

TEST_F(TeachingPanel, ATargetShowingAfterTwoSecondsIsFound) {
  engine::Button* button = Target("Late", false);
  Load({Tap(71, "Late")});
  Start(71);
  // Two seconds stay inside the three that _LoadTimeout allows, so the search must still be
  // running when the button appears.
  Seconds(2);
  EXPECT_EQ(Panel()->FocusObject(), nullptr);
  button->gameObject()->SetActive(true);
  Frames(2);
  EXPECT_EQ(Panel()->FocusObject(), button->gameObject());
  EXPECT_TRUE(control->IsInTeaching());
}

TEST_F(TeachingPanel, ATargetThatNeverShowsEndsTheTutorialAfterThreeSecondsSavedWithItsFollowUp) {
  Target("Never", false);
  Load({Tap(72, "Never", {{"ContinueTeachID", "73"}}), {{"ID", "73"}, {"ShowType", "1"}, {"Info2", "Teach_Talk"}}});
  engine::testing::LogCapture log;
  Start(72);
  // The waits bracket the limit of three seconds: nothing is saved at about 2.5, and by about 3.5
  // the tutorial has been given up, logged once and saved once.
  Seconds(2.5f);
  EXPECT_EQ(Saves(72), 0);
  Seconds(1);
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "元件被隱藏 : Never"), 1);
  EXPECT_EQ(Saves(72), 1);
  EXPECT_EQ(control->_NowTeachingID, 73) << "the follow-up is offered";
}

TEST_F(TeachingPanel, TheSkipShowsAfterFourSecondsAndOnlyWithATarget) {
  Target("Target");
  Load({Tap(74, "Target"), {{"ID", "74"}, {"ShowType", "1"}, {"Info2", "Teach_Talk"}}});
  Start(74);
  // _SkipTimeUp is 4, so the button must be hidden at about 3.5 seconds and showing at about 4.5.
  Seconds(3.5f);
  EXPECT_FALSE(Panel()->SkipButton->activeSelf());
  Seconds(1);
  EXPECT_TRUE(Panel()->SkipButton->activeSelf());
  Panel()->OnNext();
  // Five seconds exceed the same limit, so only the lack of a target can keep the button hidden
  // here.
  Seconds(5);
  EXPECT_FALSE(Panel()->SkipButton->activeSelf()) << "the narration has no target";
}

// Both steps hook the same button. If the listener of the second step also answered the first
// press, Step would be 2 after one click instead of 1.
TEST_F(TeachingPanel, TwoStepsOnOneButtonPassOneStepPerClick) {
  engine::Button* button = Target("Target");
  int handled = 0;
  button->onClick.AddListener([&handled] { ++handled; });
  Load({Tap(75, "Target"), Tap(75, "Target"), {{"ID", "75"}, {"ShowType", "1"}, {"Info2", "Teach_Talk"}}});
  Start(75);
  button->Press();
  EXPECT_EQ(Step(), 1u);
  button->Press();
  EXPECT_EQ(Step(), 2u);
  EXPECT_EQ(handled, 2) << "the button's own work runs too";
}

// A skip stands in for the press: the button's own listener runs once, the tutorial is saved and
// the next row is shown.
TEST_F(TeachingPanel, SkippingAButtonStepRunsItsHandlerAndSaves) {
  engine::Button* button = Target("Target");
  int handled = 0;
  button->onClick.AddListener([&handled] { ++handled; });
  Load({Tap(76, "Target"), {{"ID", "76"}, {"ShowType", "1"}, {"Info2", "Teach_Talk"}}});
  Start(76);
  Panel()->OnSkip();
  EXPECT_EQ(handled, 1);
  EXPECT_EQ(Step(), 1u) << "the remaining steps still show";
  EXPECT_EQ(Saves(76), 1);
  EXPECT_TRUE(control->IsInTeaching());
}

// Row 0 passes without input, so Start already rests on row 1. The press moves on to row 2, which
// passes as well and, being the last, ends the tutorial with a single save.
TEST_F(TeachingPanel, IgnoreStepsPassAtOnceAndALastOneFinishes) {
  Target("Target");
  Load({{{"ID", "77"}, {"ShowType", "2"}}, Tap(77, "Target"), {{"ID", "77"}, {"ShowType", "2"}}});
  Start(77);
  EXPECT_EQ(Step(), 1u);
  Panel()->FocusObject()->GetComponent<engine::Button>()->Press();
  EXPECT_FALSE(control->IsInTeaching());
  EXPECT_FALSE(PanelShown());
  EXPECT_EQ(Saves(77), 1);
}

// Only the first row asks for the pause. The second neither renews nor lifts it, so the scale
// returns to 1 at the end of the run and not at the change of step.
TEST_F(TeachingPanel, FrozenTimeRunsAgainWhenTheTutorialEndsAfterLaterSteps) {
  Load({{{"ID", "78"}, {"ShowType", "1"}, {"Info2", "Teach_Talk"}, {"TimePause", "1"}},
        {{"ID", "78"}, {"ShowType", "1"}, {"Info2", "Teach_Talk"}}});
  Start(78);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), TeachingUIPanel::kPausedTimeScale);
  Panel()->OnNext();
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), TeachingUIPanel::kPausedTimeScale) << "kept between steps";
  Panel()->OnNext();
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

// The refused path leaves no instance, yet the step is not passed over: it stays until OnNext.
TEST_F(TeachingPanel, APrefabPathOutsideTheContentShowsNothingAndTheStepWaits) {
  Load({{{"ID", "79"}, {"ShowType", "3"}, {"Prefab", "../../outside"}}});
  Start(79);
  Frames(3);
  EXPECT_EQ(Panel()->PrefabInstance.get(), nullptr);
  EXPECT_TRUE(control->IsInTeaching());
  Panel()->OnNext();
  EXPECT_FALSE(control->IsInTeaching());
}

// Both buttons are present and active, so a search by the Focus name would succeed with the wrong
// one.
TEST_F(TeachingPanel, ATagFindsTheTargetWhateverTheFocusNames) {
  Target("Other");
  engine::Button* tagged = Target("Tagged");
  tagged->gameObject()->set_tag("TeachTarget");
  Load({Tap(80, "Other", {{"FocusTag", "TeachTarget"}})});
  Start(80);
  EXPECT_EQ(Panel()->FocusObject(), tagged->gameObject());
}

}  // namespace
