/*
 * Checks three kinds of popup: quick toasts that appear one after another on the main canvas,
 * ordinary toasts that go to the lobby bar or the top canvas, and the fight-value popup that
 * counts from an old number to a new one. The fixture keeps both canvases, and the tests find
 * popups by searching for their components below them. Waits are stepped with Frames, so delays
 * are checked to about a frame.
 */
#include "foundation/ui/FightValueUpMessageUI.h"

#include "engine/anim/Animator.h"
#include "foundation/ui/FloatingUpMessage.h"
#include "foundation/ui/FloatingUpMessage_Fast.h"

#include "foundation/ui/CustomColor.h"
#include "foundation/ui/UIServices.h"
#include "foundation/ui/testing/UIFixture.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace {

class ToastTest : public ui_testing::UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    main = MainCanvas();
    top = TopCanvas();
  }

  template <typename T>
  std::vector<T*> Under(CanvasControl* canvas) {
    return canvas->gameObject()->GetComponentsInChildren<T>(false);
  }
  // Game times at which each new quick toast appeared, over `seconds`.
  std::vector<float> QuickToastTimes(float seconds) {
    std::vector<float> times;
    // Toasts already there are not timed; only later arrivals are.
    std::size_t seen = Under<FloatingUpMessage_Fast>(main).size();
    const int frames = static_cast<int>(seconds / kFrame);
    for (int i = 0; i < frames; ++i) {
      Frames(1);
      // Only the total is compared, so `seconds` must end before the first toast closes: one
      // leaving would hide one arriving.
      const std::size_t now = Under<FloatingUpMessage_Fast>(main).size();
      for (; seen < now; ++seen) times.push_back(engine::Time::time());
    }
    return times;
  }

  CanvasControl* main = nullptr;
  CanvasControl* top = nullptr;
};

TEST_F(ToastTest, QuickToastsOfOneMomentShowThreeTenthsApart) {
  // Set here so that the expected times below do not hang on the default.
  FloatingUpMessage_Fast::WaittiingTime = 0.3f;
  Frames(3);
  const float start = engine::Time::time();
  // "Sold" comes twice on purpose: equal messages are not merged, and three toasts are due.
  for (const char* text : {"Sold", "Sold", "Not enough gold"}) FloatingUpMessage_Fast::Show(text);
  EXPECT_EQ(Under<FloatingUpMessage_Fast>(main).size(), 1u) << "the first shows at once";
  EXPECT_EQ(Under<FloatingUpMessage_Fast>(top).size(), 0u) << "on the main canvas, not the top one";
  const auto times = QuickToastTimes(0.9f);
  ASSERT_EQ(times.size(), 2u);
  // A toast can appear only on a frame, hence the tolerance of one frame.
  EXPECT_NEAR(times[0] - start, 0.3f, kFrame + 1e-4f);
  EXPECT_NEAR(times[1] - start, 0.6f, kFrame + 1e-4f);
  EXPECT_EQ(Under<FloatingUpMessage_Fast>(main).back()->Message->text, "Not enough gold");
}

TEST_F(ToastTest, AQuickToastAfterTheOthersWentShowsAtOnceHoweverTheyWent) {
  // One way for toasts to disappear. The lambdas capture nothing, so they convert to this plain
  // function pointer and get what they need as arguments.
  struct Case {
    const char* name;
    void (*remove)(CanvasControl* main, std::vector<FloatingUpMessage_Fast*> toasts);
  };
  const Case cases[] = {
      {"their animation ended", [](CanvasControl*, auto toasts) { for (auto* t : toasts) t->OnClose(); }},
      {"a scene change took them", [](CanvasControl*, auto) { CanvasControl::OnChangeScene(); }},
      {"their canvas went", [](CanvasControl* m, auto) { engine::Destroy(m->gameObject()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Fetched anew in each round, because the round before destroyed its canvas.
    main = MainCanvas();
    FloatingUpMessage_Fast::Show("One");
    FloatingUpMessage_Fast::Show("Two");
    // Long enough for the second toast to follow the first, so both are on screen when they are
    // removed.
    Frames(12);
    ASSERT_EQ(Under<FloatingUpMessage_Fast>(main).size(), 2u);
    c.remove(main, Under<FloatingUpMessage_Fast>(main));
    Frames(1);
    EXPECT_TRUE(FloatingUpMessage_Fast::StackMessageList.empty());
    // The last case destroyed the canvas itself, so the old pointer must not be used again.
    main = MainCanvas();
    FloatingUpMessage_Fast::Show("Three");
    // Counted before another frame runs: a toast still queued behind the removed ones would not be
    // here yet.
    EXPECT_EQ(Under<FloatingUpMessage_Fast>(main).size(), 1u) << "no wait behind toasts that are gone";
    Frames(60);
    EXPECT_TRUE(Under<FloatingUpMessage_Fast>(main).empty()) << "it closes itself when its float-up ends";
    engine::Destroy(main->gameObject());
    Frames(1);
  }
}

TEST_F(ToastTest, AnOrdinaryToastGoesOnTheLobbyBarWhenThereIsOneElseOnTheTopCanvas) {
  // The lobby bar is asked for, but none is set up yet, so the toast falls back to the top canvas.
  FloatingUpMessage::ShowMessage("Saved", true, 0);
  ASSERT_EQ(Under<FloatingUpMessage>(top).size(), 1u);
  EXPECT_EQ(Under<FloatingUpMessage>(top).front()->Message->text, "Saved");

  engine::GameObject* lobby = engine::GameObject::Create("LobbyToolBar");
  lobby->transform()->SetParent(main->transform(), false);
  UIServices::Current().LobbyToolBarObject = [lobby] { return lobby; };
  FloatingUpMessage::ShowMessage("On the bar", true, 0.2f);
  FloatingUpMessage::ShowMessage("Not on the bar", false, 0);
  // "Saved" and "Not on the bar" make two; the delayed toast is on neither parent yet.
  EXPECT_EQ(Under<FloatingUpMessage>(top).size(), 2u);
  EXPECT_EQ(lobby->GetComponentsInChildren<FloatingUpMessage>(false).size(), 0u) << "it waits its delay";
  Frames(7);
  ASSERT_EQ(lobby->GetComponentsInChildren<FloatingUpMessage>(false).size(), 1u);
  EXPECT_EQ(lobby->GetComponentInChildren<FloatingUpMessage>()->Message->text, "On the bar");
}

TEST_F(ToastTest, TheFightValueCountsToTheNewValueExactlyInTheColourOfTheChange) {
  UseTexts({{"UI_FightingValueUp", "+{0}"}, {"UI_FightingValueDown", "-{0}"}});
  // A counting step every other frame, so a test sampling each frame sees
  // every value.
  engine::Time::SetFixedDeltaTime(2 * kFrame);
  struct Case {
    std::int64_t from, to;
    const char* difference;
    // Index into the popup's ColorList: 0 for a rise or no change, 1 for a fall.
    std::size_t colour;
    // How many different numbers appear after the first one, the final value included.
    std::size_t steps;
  };
  const Case cases[] = {
      {1000, 1250, "+250", 0, 32},  // 250 / 30 frames: 8 a step, the last cut to the value
      {1250, 1000, "-250", 1, 32},
      {1000, 1003, "+3", 0, 3},  // fewer than the frames of the count: 1 a step
      {500, 500, "+0", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.difference);
    FightValueUpMessageUI::Show(c.from, c.to, 0);
    auto* popup = main->gameObject()->GetComponentInChildren<FightValueUpMessageUI>(true);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->AddNumber->text, c.difference);
    EXPECT_EQ(popup->AddNumber->color, popup->GetComponent<CustomColor>()->ColorList.at(c.colour));
    EXPECT_EQ(popup->Number->text, std::to_string(c.from));
    std::vector<std::string> shown;
    // The limit of 120 frames ends the loop even if the count never arrives; the check after it
    // then fails.
    for (int i = 0; i < 120 && popup->Number->text != std::to_string(c.to); ++i) {
      Frames(1);
      // The starting number and repeats of the last one are left out, so each entry is one
      // counting step.
      if (popup->Number->text != std::to_string(c.from) && (shown.empty() || shown.back() != popup->Number->text))
        shown.push_back(popup->Number->text);
    }
    EXPECT_EQ(popup->Number->text, std::to_string(c.to));
    // From 1000 to 1250, 31 steps of 8 reach 1248 and the 32nd adds the remaining 2.
    EXPECT_EQ(shown.size(), c.steps);
    if (c.steps == 3) {
      EXPECT_THAT(shown, ::testing::ElementsAre("1001", "1002", "1003"));
    }
    // Added by the test to catch the "Out" trigger. The Ref turns empty when the popup is
    // destroyed, which lets the loop below stop in time.
    engine::Ref<engine::Animator> animator(popup->gameObject()->AddComponent<engine::Animator>());
    Frames(40);
    ASSERT_TRUE(animator);
    EXPECT_FALSE(animator->IsTriggerSet("Out")) << "still staying";
    for (int i = 0; i < 30 && animator && !animator->IsTriggerSet("Out"); ++i) Frames(1);
    ASSERT_TRUE(animator) << "the exit plays before it goes";
    EXPECT_TRUE(animator->IsTriggerSet("Out"));
    Frames(30);
    EXPECT_EQ(main->gameObject()->GetComponentInChildren<FightValueUpMessageUI>(true), nullptr)
        << "it goes after its stay";
  }
}

}  // namespace
