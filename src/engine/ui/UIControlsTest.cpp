/*
 * Drives toggles, input fields and a slider the way a player would and checks both the state they
 * end in and the notices they send. The fixture builds a canvas with an event system under it, and
 * Control hangs each tested control below that canvas, so clicks can reach it by path or by screen
 * point. Listeners write into local lists, which lets a test check the order of notices as well as
 * their number.
 */
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"

#include "engine/platform/Screen.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace engine {
namespace {

class EngineUIControls : public testing::EngineTest {
 protected:
  // The screen is reset before the canvas is made, so the fixed screen points used below do not
  // depend on what an earlier test set.
  void SetUp() override {
    EngineTest::SetUp();
    Screen::Reset();
    canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* es = GameObject::Create("EventSystem");
    es->transform()->SetParent(canvas->transform(), false);
    events = es->AddComponent<EventSystem>();
  }

  // Builds a control with a rectangle and an Image before adding the component under test. With
  // the default position it sits at the centre of the canvas.
  template <typename T>
  T* Control(const std::string& name, Vector2 size = {200, 80}, Vector2 at = {}) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(canvas->transform(), false);
    auto* rect = go->AddComponent<RectTransform>();
    rect->sizeDelta = size;
    rect->anchoredPosition = at;
    go->AddComponent<Image>();
    return go->AddComponent<T>();
  }

  GameObject* canvas = nullptr;
  EventSystem* events = nullptr;
};

TEST_F(EngineUIControls, AToggleGroupKeepsOneOnUnlessItAllowsNone) {
  auto* group = GameObject::Create("Tabs")->AddComponent<ToggleGroup>();
  std::vector<Toggle*> tabs;
  std::vector<std::string> changes;
  for (int i = 0; i < 3; ++i) {
    // The tabs are 100 wide and centred at -300, 0 and 300, so they do not overlap and a click
    // hits exactly one.
    Toggle* t = Control<Toggle>("Tab" + std::to_string(i), {100, 80}, {-300.0f + 300.0f * i, 0});
    t->group = group;
    t->graphic = t->GetComponent<Image>();
    // The index is captured by value because the loop variable is gone by the time the listener
    // runs.
    t->onValueChanged.AddListener([&changes, i](bool on) { changes.push_back(std::to_string(i) + (on ? "+" : "-")); });
    tabs.push_back(t);
  }
  // The group picks its first toggle during a frame, so one step has to pass before the state is
  // checked.
  rt().Step(1.0f / 30);
  EXPECT_TRUE(tabs[0]->isOn()) << "a group that may not be all off starts with its first on";

  changes.clear();
  EXPECT_TRUE(ui::Click("Canvas/Tab2"));
  // The tab that loses its place reports first, then the one that takes over.
  EXPECT_THAT(changes, ::testing::ElementsAre("0-", "2+"));
  EXPECT_FALSE(tabs[0]->isOn());
  EXPECT_FALSE(tabs[0]->GetComponent<Image>()->enabled()) << "the check mark follows the state";
  EXPECT_TRUE(tabs[2]->isOn());

  ui::Click("Canvas/Tab2");
  EXPECT_TRUE(tabs[2]->isOn()) << "the last one on stays on";

  group->allowSwitchOff = true;
  changes.clear();
  ui::Click("Canvas/Tab2");
  EXPECT_FALSE(group->AnyTogglesOn());
  EXPECT_THAT(changes, ::testing::ElementsAre("2-"));

  // The list still holds the "2-" from the click before, so an unwanted notice would show up as a
  // second entry.
  tabs[1]->SetIsOnWithoutNotify(true);
  EXPECT_EQ(group->ActiveToggles(), std::vector<Toggle*>{tabs[1]});
  EXPECT_THAT(changes, ::testing::ElementsAre("2-")) << "no notice without notify";
}

TEST_F(EngineUIControls, AnInputFieldCountsItsLimitInSixteenBitUnits) {
  struct Case {
    const char* name;
    int limit;
    std::string typed;
    std::string kept;
  };
  const std::string smile = "\xF0\x9F\x98\x80";  // one character, two units
  const std::string zhong = "\xE4\xB8\xAD";      // one character, one unit
  const Case cases[] = {
      {"no limit", 0, "abcdefghijklmnop", "abcdefghijklmnop"},
      {"letters past the limit are dropped", 4, "abcdef", "abcd"},
      {"a wide character counts one", 3, zhong + zhong + zhong + zhong, zhong + zhong + zhong},
      {"a pair that does not fit whole is dropped", 3, "ab" + smile + "c", "abc"},
      {"a pair that fits is kept", 4, "ab" + smile + "c", "ab" + smile},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* field = Control<InputField>("Field");
    field->characterLimit = c.limit;
    // Typing reports success even when the limit drops some of the characters.
    EXPECT_TRUE(field->TypeText(c.typed));
    EXPECT_EQ(field->text(), c.kept);
    // Emptied first, so the next call starts from a blank field and not from the text just typed.
    field->SetText("");
    field->SetText(c.typed);
    EXPECT_EQ(field->text(), InputField::Truncate(c.typed, c.limit)) << "set text is cut the same way";
    Destroy(field->gameObject());
  }
  // The two letters use two of the three units and the pair needs two more, so it is left out
  // whole.
  EXPECT_EQ(InputField::Truncate("ab" + smile, 3), "ab") << "never half a pair";
}

TEST_F(EngineUIControls, AnInputFieldShowsItsTextAndHandsItOverOnSubmit) {
  auto* field = Control<InputField>("Name");
  GameObject* label = GameObject::Create("Label");
  label->transform()->SetParent(field->transform(), false);
  field->textComponent = label->AddComponent<Text>();
  // The label is a child of the field, so it is kept out of raycasts to leave the click to the
  // field itself.
  field->textComponent->raycastTarget = false;
  field->placeholder = GameObject::Create("Hint")->AddComponent<Text>();
  field->characterLimit = 12;
  std::vector<std::string> seen;
  field->onValueChanged.AddListener([&](std::string t) { seen.push_back("change " + t); });
  field->onSubmit.AddListener([&](std::string t) { seen.push_back("submit " + t); });
  field->onEndEdit.AddListener([&](std::string t) { seen.push_back("end " + t); });

  EXPECT_TRUE(ui::Click("Canvas/Name"));
  EXPECT_TRUE(field->isFocused());
  field->TypeText("Ann");
  field->Backspace();
  field->TypeText("a");
  EXPECT_EQ(field->textComponent->text, "Ana");
  EXPECT_FALSE(field->placeholder->enabled());
  field->Submit();
  EXPECT_FALSE(field->isFocused());
  // Each edit reports the whole text, not the typed character, and the submit notice comes before
  // the end of the edit.
  EXPECT_THAT(seen, ::testing::ElementsAre("change Ann", "change An", "change Ana", "submit Ana", "end Ana"));
  field->SetText("");
  EXPECT_TRUE(field->placeholder->enabled()) << "the hint is back on an empty field";
  field->SetText("Ana");

  // A field that is not interactable refuses typing and keeps its text.
  field->interactable = false;
  EXPECT_FALSE(field->TypeText("x"));
  EXPECT_EQ(field->text(), "Ana");
}

TEST_F(EngineUIControls, ASliderFollowsThePressAndKeepsItsRange) {
  auto* slider = Control<Slider>("Volume", {400, 40});
  GameObject* fill = GameObject::Create("Fill");
  fill->transform()->SetParent(slider->transform(), false);
  slider->fillRect = fill->AddComponent<RectTransform>();
  slider->minValue = 0;
  slider->maxValue = 10;
  slider->wholeNumbers = true;
  std::vector<float> values;
  slider->onValueChanged.AddListener([&](float v) { values.push_back(v); });

  // The slider runs from x 760 to 1160.
  events->ClickAt({760 + 400 * 0.26f, 540});
  EXPECT_EQ(slider->value(), 3);
  EXPECT_FLOAT_EQ(slider->fillRect->anchorMax.x, 0.3f);
  // 42 is cut to the maximum of 10 and reported once; setting 10 again changes nothing.
  slider->SetValue(42);
  EXPECT_EQ(slider->value(), 10);
  slider->SetValue(10);
  EXPECT_THAT(values, ::testing::ElementsAre(3, 10)) << "no notice when the value stays";
}

}  // namespace
}  // namespace engine
