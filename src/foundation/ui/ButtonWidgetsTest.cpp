/*
 * Exercises the button widgets of one built-in panel: timed and repeating buttons, a tab strip, a
 * turning wheel, a text toggle and a digit pad. SetUp puts the panel on the main canvas, and each
 * test finds its widget there by name. Input comes as touches, as clicks by path or as direct
 * calls, depending on what the test needs to control. Button events are recorded with their game
 * time, so both order and spacing can be checked.
 */
#include "foundation/ui/ButtonControl.h"
#include "foundation/ui/CalculatorControl.h"
#include "foundation/ui/CircleButtonListControl.h"
#include "foundation/ui/SelectButtonGroup.h"
#include "foundation/ui/TextToggle.h"

#include "engine/ui/RectTransform.h"
#include "foundation/ui/testing/UIFixture.h"

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class ButtonWidgetsTest : public ui_testing::UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    canvas = MainCanvas();
    ASSERT_NE(canvas, nullptr);
    panel = UIFramework::InstantiateBuiltIn("UI/Widgets/Buttons");
    ASSERT_NE(panel, nullptr);
    panel->transform()->SetParent(canvas->transform(), false);
    Frames(1);
  }

  // The path is relative to the panel and must exist, since the result of Find is used at once.
  engine::GameObject* Child(const char* path) { return panel->transform()->Find(path)->gameObject(); }
  engine::Vector2 CentreOf(const char* path) { return engine::RectTransform::WorldRectOf(*Child(path)).center(); }
  // Down and up events with the game time they came at.
  void Listen(ButtonControl* button) {
    button->OnButtonDown.AddListener([this] { events.push_back({"down", engine::Time::time()}); });
    button->OnButtonUp.AddListener([this] { events.push_back({"up", engine::Time::time()}); });
  }
  // Drops the times, for checks that care about the order alone.
  std::vector<std::string> Kinds() const {
    std::vector<std::string> out;
    for (const auto& e : events) out.push_back(e.first);
    return out;
  }

  CanvasControl* canvas = nullptr;
  engine::GameObject* panel = nullptr;
  std::vector<std::pair<std::string, float>> events;
};

TEST_F(ButtonWidgetsTest, ATimedPressGivesThreeDownsAndOneUpWhateverTheFingerDoes) {
  auto* button = Child("Timed")->GetComponent<ButtonControl>();
  Listen(button);
  const float start = engine::Time::time();
  // The press sends its down event within the call. The release that follows is dropped, because a
  // button with a ContinueTime ends its press by itself.
  ASSERT_TRUE(engine::ui::Click("Canvas/Buttons/Timed"));  // pressed and released at once
  EXPECT_THAT(Kinds(), ::testing::ElementsAre("down")) << "the release is ignored";
  Frames(1);
  EXPECT_THAT(Kinds(), ::testing::ElementsAre("down", "down")) << "again at the end of the frame";

  // These frames stay within the timed press, so the flag set by the first press still blocks a
  // new one.
  Frames(30);  // a second in
  ASSERT_TRUE(engine::ui::Click("Canvas/Buttons/Timed"));
  EXPECT_EQ(events.size(), 2u) << "a press during the timed press is ignored";

  ASSERT_TRUE(Until([&] { return events.size() == 4; }, 2));
  EXPECT_THAT(Kinds(), ::testing::ElementsAre("down", "down", "down", "up"));
  // The two seconds start after the wait for the end of the first frame, hence the extra 1/30.
  EXPECT_NEAR(events[2].second - start, 2 + 1.0f / 30, 0.05f);
  // The last down and the up are sent in one go by the same task, so their times are equal.
  EXPECT_EQ(events[3].second, events[2].second);
  EXPECT_FALSE(button->IsButtonDown);
}

TEST_F(ButtonWidgetsTest, AHeldButtonRepeatsItsDownEventAndOnlyTheReleaseLetsGo) {
  auto* button = Child("Repeat")->GetComponent<ButtonControl>();
  Listen(button);
  rt().input().TouchDown(0, CentreOf("Repeat"));
  rt().Step(0.04f);
  // The first down event gives the zero point for the repeats.
  const float start = events.at(0).second;
  rt().input().TouchMove(0, {10, 10});  // leaving it changes nothing
  // Twelve steps of 0.04 s hold four intervals of three steps, 0.12 s each, which with the first
  // press gives five down events. The step with the release adds just the up.
  for (int i = 0; i < 12; ++i) rt().Step(0.04f);
  rt().input().TouchUp(0);
  rt().Step(0.04f);
  ASSERT_THAT(Kinds(), ::testing::ElementsAre("down", "down", "down", "down", "down", "up"));
  // The interval is 0.12 s and not 0.1, because a repeat waits for the first frame past CheckTime.
  for (std::size_t i = 1; i < 5; ++i) EXPECT_NEAR(events[i].second - start, 0.12f * static_cast<float>(i), 1e-3f);
  EXPECT_FALSE(button->IsButtonDown);
}

TEST_F(ButtonWidgetsTest, ATabStripTakesTheStartMiddleAndEndSpritesAndSelectsByKey) {
  auto* strip = Child("Strip")->GetComponent<SelectButtonGroup>();
  // Each call makes a separate sprite, so comparing pointers tells which one a button was given.
  auto sprite = [] { return std::make_shared<engine::Sprite>(); };
  strip->StartSprite = sprite();
  strip->StartSelectSprite = sprite();
  strip->CenterSprite = sprite();
  strip->CenterSelectSprite = sprite();
  strip->EndSprite = sprite();
  strip->EndSelectSprite = sprite();
  using Pair = std::pair<std::shared_ptr<engine::Sprite>, std::shared_ptr<engine::Sprite>>;
  const Pair start{strip->StartSprite, strip->StartSelectSprite};
  const Pair centre{strip->CenterSprite, strip->CenterSelectSprite};
  const Pair end{strip->EndSprite, strip->EndSelectSprite};

  struct Case {
    std::vector<std::string> keys;
    std::vector<Pair> sprites;
  };
  // The first entry takes the start pair and the last the end pair, with the centre pair for those
  // between; a single entry counts as the start. The last case empties the strip.
  const Case cases[] = {
      {{"a"}, {start}},
      {{"a", "b"}, {start, end}},
      {{"a", "", "c", "d"}, {start, centre, centre, end}},
      {{}, {}},
  };
  // All cases run on the same strip, so the lists grow from one to four and then drop to none, and
  // buttons of an earlier list are reused or hidden.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys.size());
    std::vector<SelectButtonData> entries;
    for (const std::string& key : c.keys) entries.push_back({key, "Area " + key, nullptr});
    strip->SetList(entries);
    ASSERT_EQ(strip->ButtonList.size(), c.keys.size());
    for (std::size_t i = 0; i < c.keys.size(); ++i) {
      SelectButton* button = strip->ButtonList[i].get();
      EXPECT_EQ(Pair(button->BgImage->sprite, button->SelectImage->sprite), c.sprites[i]) << i;
      EXPECT_EQ(button->gameObject()->name(), c.keys[i].empty() ? "0" : c.keys[i]);
      EXPECT_EQ(button->NameText->text, "Area " + c.keys[i]);
      EXPECT_EQ(button->IsSelect(), i == 0) << "the first starts selected";
    }
    // The search skips inactive objects and so counts the visible buttons alone.
    EXPECT_EQ(Child("Strip")->GetComponentsInChildren<SelectButton>(false).size(), c.keys.size()) << "the template and the cached buttons are hidden";
  }

  std::vector<std::string> clicked;
  // Two entries share the key "b", and just the first of them has a callback, so the click is
  // reported once.
  strip->SetList({{"a", "A", nullptr}, {"b", "B", [&](const SelectButtonData& d) { clicked.push_back(d.Key); }},
                  {"b", "B2", nullptr}});
  // The strip has no layout here, so the buttons overlap: pressed by code,
  // through the click call the template wires.
  strip->ButtonList[1]->GetComponent<engine::Button>()->Press();
  EXPECT_THAT(clicked, ::testing::ElementsAre("b"));
  std::vector<bool> selected;
  // Selection goes by key and not by button: pressing the second button also selects the third and
  // takes it away from the first.
  for (const auto& b : strip->ButtonList) selected.push_back(b->IsSelect());
  EXPECT_EQ(selected, (std::vector<bool>{false, true, true})) << "every button of the key";
}

TEST_F(ButtonWidgetsTest, AWheelTurnsBySpeedPerDragEventAndHandsOverTheAngleNearestTheMarker) {
  auto* wheel = Child("Wheel")->GetComponent<CircleButtonListControl>();
  engine::Transform* rim = wheel->CircleRectTrans->transform();
  ASSERT_EQ(wheel->CircleObjectList.size(), 2u);
  engine::PointerEventData data;
  data.position = {100, 100};
  // The press gives the wheel the position that the first drag is compared with.
  wheel->OnPointerDown(data);
  // One drag more than the angle needs: 61 steps forward and one back leave 60 steps of 1.5
  // degrees, which is 90.
  for (int i = 0; i < 61; ++i) {
    data.position.y += 3;  // upward: counter-clockwise
    wheel->OnDrag(data);
  }
  // The turn depends on the direction of the move and not its length, and no movement counts as
  // the other direction.
  wheel->OnDrag(data);  // a still pointer turns it back one step
  EXPECT_NEAR(rim->localEulerAngles().z, 60 * 1.5f, 1e-3f);
  wheel->OnPointerUp(data);
  EXPECT_EQ(wheel->TargetAngle, 90) << "Water came round to the marker";
  EXPECT_TRUE(wheel->IsUpdate);

  Frames(1);
  engine::Transform* water = Child("Wheel/Rim/Water")->transform();
  // The rim stands at 90 degrees, so the button on it turns by -90 to cancel that.
  EXPECT_NEAR(engine::Mathf::DeltaAngle(water->localEulerAngles().z, -90), 0, 1e-3f) << "kept upright";
  EXPECT_NEAR(water->localScale().x, 1, 1e-4f);
  // Away from the marker a button shrinks: Fire comes to about 0.894, while Water at the marker
  // has full size.
  EXPECT_NEAR(Child("Wheel/Rim/Fire")->transform()->localScale().x, 1 - 0.075f * std::sqrt(2.0f), 1e-4f);

  wheel->OnPointerDown(data);
  // A move to the left with no vertical part turns the wheel the same way as the upward drags,
  // from 90 to 91.5.
  data.position.x -= 5;  // exactly leftward
  wheel->OnDrag(data);
  EXPECT_NEAR(rim->localEulerAngles().z, 91.5f, 1e-3f);
}

TEST_F(ButtonWidgetsTest, ATextToggleFlipsOnThePressAndReportsOnlyThen) {
  auto* toggle = Child("Auto")->GetComponent<TextToggle>();
  std::vector<bool> reported;
  toggle->OnValueChange.AddListener([&](bool on) { reported.push_back(on); });
  // Setting the value by code recolours the text and the image but tells no listener.
  toggle->SetIsOn(false);
  EXPECT_TRUE(reported.empty());
  EXPECT_EQ(toggle->Text->color, toggle->OffColor);
  EXPECT_EQ(toggle->Image->color, toggle->OffColor);

  rt().input().TouchDown(0, CentreOf("Auto"));
  // The finger is still down in this frame, so the change seen next comes from the press and not
  // from a completed click.
  Frames(1);
  EXPECT_TRUE(toggle->IsOn());
  EXPECT_THAT(reported, ::testing::ElementsAre(true));
  EXPECT_EQ(toggle->Text->color, engine::Color::white());
  rt().input().TouchUp(0);
  Frames(1);
  // The list still holds one entry, so the release sent no second report either.
  EXPECT_THAT(reported, ::testing::ElementsAre(true)) << "the release does not flip it back";
}

TEST_F(ButtonWidgetsTest, ADigitPadTakesInputWhileShorterThanItsLimit) {
  auto* pad = Child("Pad")->GetComponent<CalculatorControl>();
  engine::Text* output = pad->Output.get();
  output->text = "stale";
  // Switching the pad off and on runs its enabling step, which must clear the old text.
  pad->set_enabled(false);
  pad->set_enabled(true);
  EXPECT_EQ(output->text, "") << "emptied when enabled";
  // Backspace on an empty output must leave it empty.
  pad->OnBackspace();
  EXPECT_EQ(output->text, "");

  for (const char* digit : {"1", "2", "1", "2"}) ASSERT_TRUE(engine::ui::Click(std::string("Canvas/Buttons/Pad/") + digit));
  EXPECT_EQ(output->text, "1212");
  // The length is checked before the input is added: four digits are below the limit of five, so
  // both new ones go in and the output reaches six.
  pad->OnNumber("12");
  EXPECT_EQ(output->text, "121212") << "four of five: a two-digit input goes in whole";
  // At six digits, past the limit, the input is dropped and the output stays as it was.
  pad->OnNumber("3");
  EXPECT_EQ(output->text, "121212");
  ASSERT_TRUE(engine::ui::Click("Canvas/Buttons/Pad/Back"));
  EXPECT_EQ(output->text, "12121");
  pad->OnNumber("9");
  EXPECT_EQ(output->text, "12121") << "five of five takes no sixth";
  // Down to four digits the pad takes input again, and the 9 becomes the fifth.
  pad->OnBackspace();
  pad->OnNumber("9");
  EXPECT_EQ(output->text, "12129");
}

}  // namespace
