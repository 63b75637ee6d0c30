/*
 * Checks which objects hear down, up, click, hover and drag, on a canvas and event system built
 * anew for each test. Touches set on the runtime's input reach the event system at the next Step,
 * while Click and ClickAt run a whole press at once. The later tests write templates as JSON,
 * instantiate them under the canvas, and check that buttons, triggers and toggles call methods by
 * their registered names.
 */
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/platform/Screen.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/LogCapture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIComponents.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// Records the pointer events it receives.
class PointerLog : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
 public:
  // One list for all four kinds, so a test can check the order between them.
  std::vector<std::string> events;
  void OnPointerDown(PointerEventData&) override { events.push_back("down"); }
  void OnPointerUp(PointerEventData&) override { events.push_back("up"); }
  void OnPointerEnter(PointerEventData&) override { events.push_back("enter"); }
  void OnPointerExit(PointerEventData&) override { events.push_back("exit"); }
};

class NoTouch : public Behaviour, public ICanvasRaycastFilter {
 public:
  // Refuses every point, so a graphic on the same object is passed over although it is a raycast
  // target.
  bool IsRaycastLocationValid(Vector2) override { return false; }
};

// The handler a template's button names.
class Dialog : public Behaviour {
 public:
  // The templates below use this name as the component's type, not the name of the class.
  static constexpr std::string_view kTypeName = "TestDialog";
  std::vector<std::string> answers;
  void Answer(std::string_view which) { answers.emplace_back(which); }
  // First and Second write to the same list, so the order of calls from two toggles shows as well.
  void First(bool on) { answers.push_back(on ? "first on" : "first off"); }
  void Second(bool on) { answers.push_back(on ? "second on" : "second off"); }
};
BOOST_DESCRIBE_STRUCT(Dialog, (Behaviour), ())

class EngineEventSystem : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // One test lowers the render resolution; the reset gives every test the same screen to start
    // from.
    Screen::Reset();
    // Templates name Button, Toggle and the others by type, so those types must be known before a
    // template is loaded.
    ui::RegisterComponents();
    // The object's name is the first part of the paths given to ui::Click, such as "Canvas/Ok".
    canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* es = GameObject::Create("EventSystem");
    es->transform()->SetParent(canvas->transform(), false);
    events = es->AddComponent<EventSystem>();
  }

  // A touch target of the size at the centre of the parent, offset by `at`.
  GameObject* Element(const std::string& name, GameObject* parent, Vector2 size, Vector2 at = {}) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    auto* rect = go->AddComponent<RectTransform>();
    rect->sizeDelta = size;
    rect->anchoredPosition = at;
    // The image is the graphic a raycast meets; without one the element would take no touches.
    go->AddComponent<Image>();
    return go;
  }
  Button* ButtonAt(const std::string& name, GameObject* parent, int* clicks, Vector2 at = {}) {
    auto* button = Element(name, parent, {200, 80}, at)->AddComponent<Button>();
    // The listener keeps the raw pointer, so the counter must live as long as the button can be
    // clicked.
    button->onClick.AddListener([clicks] { ++*clicks; });
    return button;
  }
  GameObject* FullScreen(const std::string& name, GameObject* parent) {
    // Created without a size and then stretched over its parent, so it covers the parent whatever
    // that measures.
    GameObject* go = Element(name, parent, {});
    go->GetComponent<RectTransform>()->Stretch();
    return go;
  }

  // The middle of a device screen of 1920 by 1080; an element placed without an offset on the
  // canvas is centred here.
  static constexpr Vector2 kCentre{960, 540};
  GameObject* canvas = nullptr;
  EventSystem* events = nullptr;
};

TEST_F(EngineEventSystem, ATapOnAButtonClicksItByTouchOrByPath) {
  int clicks = 0;
  Button* ok = ButtonAt("Ok", canvas, &clicks);
  // The press and the lift get a step each, so the state between them can be checked.
  rt().input().TouchDown(0, kCentre);
  rt().Step(1.0f / 30);
  EXPECT_EQ(clicks, 0) << "a press alone does not click";
  rt().input().TouchUp(0);
  rt().Step(1.0f / 30);
  EXPECT_EQ(clicks, 1);

  EXPECT_TRUE(ui::Click("Canvas/Ok"));
  EXPECT_EQ(clicks, 2);

  // Lifting the finger away from the button is no click.
  rt().input().TouchDown(0, kCentre);
  rt().Step(1.0f / 30);
  // Move and lift fall into the same frame. The release raycasts at the end point, where there is
  // no button, so no click handler matches the pressed object.
  rt().input().TouchMove(0, {10, 10});
  rt().input().TouchUp(0);
  rt().Step(1.0f / 30);
  EXPECT_EQ(clicks, 2);

  ok->interactable = false;
  EXPECT_TRUE(ui::Click("Canvas/Ok")) << "the tap reaches it";
  EXPECT_EQ(clicks, 2) << "but a button that is not interactable does nothing";

  // Made only now, so it holds just the lines of the failed click below.
  testing::LogCapture log;
  EXPECT_FALSE(ui::Click("Canvas/Missing"));
  EXPECT_TRUE(log.Contains("no active object at 'Canvas/Missing'"));
}

TEST_F(EngineEventSystem, WhatCoversAButtonTakesTheTapUnlessItLetsTouchesThrough) {
  struct Case {
    const char* name;
    void (*open)(GameObject* cover);
    bool reachesButton;
  };
  // The first case shows that the cover really lies on top, without which the other five would
  // prove nothing. Each of those takes the cover out of the raycast in a different way.
  const Case cases[] = {
      {"opaque cover", [](GameObject*) {}, false},
      {"cover that is no raycast target", [](GameObject* c) { c->GetComponent<Image>()->raycastTarget = false; }, true},
      {"disabled cover image", [](GameObject* c) { c->GetComponent<Image>()->set_enabled(false); }, true},
      {"canvas group that does not block",
       [](GameObject* c) { c->AddComponent<CanvasGroup>()->blocksRaycasts = false; }, true},
      {"raycast filter that says no", [](GameObject* c) { c->AddComponent<NoTouch>(); }, true},
      {"inactive cover", [](GameObject* c) { c->SetActive(false); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int clicks = 0;
    GameObject* button = ButtonAt("Button", canvas, &clicks)->gameObject();
    // Added after the button, so it is the later sibling and is drawn over it.
    GameObject* cover = FullScreen("Cover", canvas);
    c.open(cover);
    GameObject* met = button;
    EXPECT_EQ(events->Click(*button, &met), c.reachesButton);
    // The button's image sits on the button object itself, so a tap that gets through names
    // exactly that object.
    EXPECT_EQ(met, c.reachesButton ? button : cover) << "the press names what it met instead";
    EXPECT_EQ(clicks, c.reachesButton ? 1 : 0);
    Destroy(button);
    Destroy(cover);
    // The step lets the destroyed objects go before the next case builds its own button and cover.
    rt().Step(1.0f / 30);
  }
}

// Laid out for a larger screen, a button can hang over the edge. A tap meets
// only what the screen shows, so a full-screen backdrop covers all of it.
TEST_F(EngineEventSystem, TapsLandOnTheScreenOnly) {
  struct Case {
    const char* name;
    Vector2 at;  // the button's centre, from the screen's centre
    bool tappable;
  };
  // Offsets count from (960, 540), and the button is 200 by 80. Half over the bottom it spans y
  // from -40 to 40 and is tapped at y = 20. Past the right edge it spans x from 1900 to 2100 and
  // is tapped at x = 1910. With -700 it spans y from -200 to -120, and nothing is left to tap.
  const Case cases[] = {
      {"on the screen", {0, 0}, true},
      {"half over the bottom edge", {0, -540}, true},
      {"mostly past the right edge", {1040, 0}, true},
      {"wholly below the screen", {0, -700}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int clicks = 0;
    GameObject* button = ButtonAt("Button", canvas, &clicks, c.at)->gameObject();
    // A new capture for each case, so a line logged by an earlier one cannot satisfy the check.
    testing::LogCapture log;
    EXPECT_EQ(events->Click(*button), c.tappable);
    EXPECT_EQ(clicks, c.tappable ? 1 : 0);
    EXPECT_EQ(log.Contains("lies off the screen"), !c.tappable);

    GameObject* backdrop = FullScreen("Backdrop", canvas);
    EXPECT_FALSE(events->Click(*button)) << "the backdrop covers every part the screen shows";
    // The count is the same as before the backdrop, so the second tap did not get through to the
    // button.
    EXPECT_EQ(clicks, c.tappable ? 1 : 0);
    Destroy(button);
    Destroy(backdrop);
    rt().Step(1.0f / 30);
  }
  int clicks = 0;
  // This button spans y from -60 to 20, so the point (960, -10) lies inside its rectangle. Only
  // the screen test in RaycastAll keeps it from being hit.
  ButtonAt("Low", canvas, &clicks, {0, -560});
  EXPECT_EQ(events->ClickAt({960, -10}), nullptr) << "a point beside the screen meets nothing";
  EXPECT_EQ(EventSystem::RaycastTop({960, -10}), nullptr);
  EXPECT_EQ(clicks, 0);
}

// The game lowers its render resolution on slower settings; the layouts are
// made for the device's screen and must not slide off it.
TEST_F(EngineEventSystem, ALowerRenderResolutionKeepsTheLayoutAndTouchesFindIt) {
  int clicks = 0;
  // Centred at (1720, 100), far from the middle, so a layout that shrank with the render size
  // would visibly move it.
  Button* corner = ButtonAt("Corner", canvas, &clicks, {760, -440});
  const Rect before = RectTransform::WorldRectOf(*corner->gameObject());
  Screen::SetResolution(1280, 720, true);
  EXPECT_EQ(RectTransform::WorldRectOf(*corner->gameObject()).center(), before.center());
  // Click works in device pixels throughout, so the render size plays no part here.
  EXPECT_TRUE(ui::Click("Canvas/Corner"));
  EXPECT_EQ(clicks, 1);

  // A finger's render pixels: two thirds of the device's.
  rt().input().TouchDown(0, before.center() * (2.0f / 3.0f));
  rt().Step(1.0f / 30);
  rt().input().TouchUp(0);
  rt().Step(1.0f / 30);
  EXPECT_EQ(clicks, 2);
}

TEST_F(EngineEventSystem, TheLastSiblingAndTheHigherCanvasAreOnTop) {
  int lower = 0, upper = 0;
  ButtonAt("Lower", canvas, &lower);
  // Both buttons sit at the same place, so only the sibling order decides which one is met.
  Button* upperButton = ButtonAt("Upper", canvas, &upper);
  events->ClickAt(kCentre);
  EXPECT_EQ(upper, 1);
  upperButton->transform()->SetAsFirstSibling();
  events->ClickAt(kCentre);
  EXPECT_EQ(lower, 1) << "moved below, the other is drawn over it";

  GameObject* top = GameObject::Create("Top");
  // A second root canvas, above the first one's order of 0. The one event system serves both,
  // since it raycasts over all root canvases.
  top->AddComponent<Canvas>()->sortingOrder = 10;
  int popup = 0;
  ButtonAt("Popup", top, &popup);
  events->ClickAt(kCentre);
  EXPECT_EQ(popup, 1);
  // One click each from the earlier taps, so the tap on the popup reached neither of them.
  EXPECT_EQ(lower + upper, 2);
}

TEST_F(EngineEventSystem, MovingPastTheDragThresholdScrollsInsteadOfClicking) {
  GameObject* view = Element("View", canvas, {400, 400});
  auto* scroll = view->AddComponent<ScrollRect>();
  GameObject* content = Element("Content", view, {400, 1200});
  // With the content out of the raycast, a touch beside the item meets the view's own image.
  content->GetComponent<Image>()->raycastTarget = false;
  scroll->content = content->GetComponent<RectTransform>();
  scroll->horizontal = false;
  int clicks = 0;
  // The log shares the button's object, so it hears the events of the press that the button
  // receives.
  auto* log = ButtonAt("Item", content, &clicks)->gameObject()->AddComponent<PointerLog>();
  // The distances 9 and 30 below are chosen on either side of this threshold.
  ASSERT_EQ(events->pixelDragThreshold, 10);

  // Down, move and up get a frame each, so the move is handled by Move and not folded into the
  // release.
  auto drag = [&](float dy) {
    rt().input().TouchDown(3, kCentre);
    rt().Step(1.0f / 30);
    rt().input().TouchMove(3, kCentre + Vector2{0, dy});
    rt().Step(1.0f / 30);
    rt().input().TouchUp(3);
    rt().Step(1.0f / 30);
  };
  drag(9);
  EXPECT_EQ(clicks, 1) << "9 px stays a tap";
  EXPECT_EQ(scroll->content->anchoredPosition.y, 0);

  // The first drag left its own events in the log.
  log->events.clear();
  drag(30);
  EXPECT_EQ(clicks, 1) << "the scroll view took the drag";
  // The content follows the full 30 pixels, including the 10 that were needed to start the drag.
  EXPECT_EQ(scroll->content->anchoredPosition.y, 30);
  EXPECT_EQ(content->transform()->localPosition().y, 30) << "the content's transform moves with it";
  EXPECT_GT(scroll->velocity().y, 0) << "the last drag step's speed stays after the drag";
  scroll->StopMovement();
  EXPECT_EQ(scroll->velocity(), Vector2{});
  // At 30 pixels the finger is still within the button's half height of 40, so the exit comes from
  // the lift. No second up follows, because the start of the drag cleared pointerPress.
  EXPECT_THAT(log->events, ::testing::ElementsAre("enter", "down", "up", "exit"))
      << "the pressed button is released when the drag starts";
  // The 1200 px content scrolls 800 px through the 400 px view.
  EXPECT_FLOAT_EQ(scroll->normalizedPosition().y, (400.0f - 30.0f) / 800.0f);

  // From 30 the content would go to -470, but its range ends at -400. The finger stops at y = 40,
  // well outside the view, and the drag goes on because its target was fixed at the press.
  drag(-500);
  EXPECT_EQ(scroll->content->anchoredPosition.y, -400) << "the content stops at its edge";
  EXPECT_FLOAT_EQ(scroll->normalizedPosition().y, 1);
}

TEST_F(EngineEventSystem, HoverFollowsTheFingerAndTellsWhetherItIsOverTheUI) {
  // Left spans x from 460 to 660 and Right from 1260 to 1460, so the centre at 960 lies over
  // neither.
  GameObject* left = Element("Left", canvas, {200, 200}, {-400, 0});
  auto* leftLog = left->AddComponent<PointerLog>();
  auto* rightLog = Element("Right", canvas, {200, 200}, {400, 0})->AddComponent<PointerLog>();

  rt().input().TouchDown(1, kCentre + Vector2{-400, 0});
  rt().Step(1.0f / 30);
  EXPECT_TRUE(events->IsPointerOverGameObject(1));
  rt().input().TouchMove(1, kCentre);
  rt().Step(1.0f / 30);
  EXPECT_FALSE(events->IsPointerOverGameObject(1)) << "between the two";
  rt().input().TouchMove(1, kCentre + Vector2{400, 0});
  rt().Step(1.0f / 30);
  rt().input().TouchUp(1);
  rt().Step(1.0f / 30);
  // The finger's entry is erased when it lifts, and an unknown id answers false.
  EXPECT_FALSE(events->IsPointerOverGameObject(1)) << "a lifted finger is nowhere";
  EXPECT_THAT(leftLog->events, ::testing::ElementsAre("enter", "down", "exit", "up"))
      << "the release goes to the object that was pressed";
  // Right is hovered but hears no down or up, since the press stays with Left. Its exit comes when
  // the lift clears the hover.
  EXPECT_THAT(rightLog->events, ::testing::ElementsAre("enter", "exit"));
}

TEST_F(EngineEventSystem, ATemplateButtonCallsTheNamedHandlerAboveIt) {
  ComponentRegistry::Register<Dialog>();
  // Ties the method name used in the JSON to the member function.
  UIHandlers::Register<Dialog>("Answer", &Dialog::Answer);
  // The calls name a method but no target. Dialog sits two levels above the buttons, with Frame
  // between them, so the handler has to be found by looking upward. "Nowhere" is registered by no
  // one.
  WriteContent("UI/Dialog.prefab", R"({
    "name": "Dialog",
    "components": [ { "type": "TestDialog" }, { "type": "RectTransform", "fields": { "sizeDelta": [600, 400] } } ],
    "children": [
      { "name": "Frame", "components": [ { "type": "RectTransform", "fields": { "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] } } ],
        "children": [
          { "name": "Yes", "components": [
              { "type": "RectTransform", "fields": { "sizeDelta": [100, 50], "anchoredPosition": [-100, 0] } },
              { "type": "Image" },
              { "type": "Button", "fields": { "onClick": { "calls": [ { "method": "Answer", "stringArgument": "yes" } ] } } } ] },
          { "name": "No", "components": [
              { "type": "RectTransform", "fields": { "sizeDelta": [100, 50], "anchoredPosition": [100, 0] } },
              { "type": "Image" },
              { "type": "Button", "fields": { "onClick": { "calls": [ { "method": "Answer", "stringArgument": "no" }, { "method": "Nowhere" } ] } } } ] }
        ] }
    ]
  })");
  GameObject* asset = Resources::LoadTemplate("UI/Dialog");
  ASSERT_NE(asset, nullptr);
  // Added in code to the template itself; it fails the test if instantiating carries it over to
  // the copy.
  asset->transform()->Find("Frame/Yes")->gameObject()->GetComponent<Button>()->onClick.AddListener([] {
    ADD_FAILURE() << "a listener of the template is not copied";
  });
  GameObject* dialog = Instantiate(*asset, canvas->transform());
  // Started after the copy is made, so the line about "Nowhere" must come from the click and not
  // from loading.
  testing::LogCapture log;
  EXPECT_TRUE(ui::Click("Canvas/Dialog/Frame/Yes"));
  EXPECT_TRUE(ui::Click("Canvas/Dialog/Frame/No"));
  // "no" is recorded although the same button's second call finds no handler.
  EXPECT_THAT(dialog->GetComponent<Dialog>()->answers, ::testing::ElementsAre("yes", "no"));
  EXPECT_TRUE(log.Contains("no handler 'Nowhere'"));
}

TEST_F(EngineEventSystem, AnEventTriggerRunsTheEntriesOfEachEventKind) {
  ComponentRegistry::Register<Dialog>();
  UIHandlers::Register<Dialog>("Answer", &Dialog::Answer);
  // Two entries share the event kind PointerDown, with a PointerClick entry between them.
  WriteContent("UI/Icon.prefab", R"({
    "name": "Icon",
    "components": [ { "type": "TestDialog" }, { "type": "RectTransform", "fields": { "sizeDelta": [100, 100] } }, { "type": "Image" },
      { "type": "EventTrigger", "fields": { "triggers": [
          { "eventID": "PointerDown", "callback": { "calls": [ { "method": "Answer", "stringArgument": "down" } ] } },
          { "eventID": "PointerClick", "callback": { "calls": [ { "method": "Answer", "stringArgument": "click" } ] } },
          { "eventID": "PointerDown", "callback": { "calls": [ { "method": "Answer", "stringArgument": "down again" } ] } } ] } } ]
  })");
  GameObject* asset = Resources::LoadTemplate("UI/Icon");
  ASSERT_NE(asset, nullptr);
  GameObject* icon = Instantiate(*asset, canvas->transform());
  auto* trigger = icon->GetComponent<EventTrigger>();
  std::vector<std::string> heard;
  // Index 1 is the PointerClick entry, which now has a listener in code beside its call from the
  // template.
  trigger->triggers[1].callback.AddListener([&](PointerEventData& d) { heard.push_back(d.dragging ? "drag" : "tap"); });

  events->ClickAt(kCentre);
  // Both down entries run, in list order, before the click entry, because ClickAt finishes the
  // press before it releases.
  EXPECT_THAT(icon->GetComponent<Dialog>()->answers, ::testing::ElementsAre("down", "down again", "click"));
  // Press clears dragging and ClickAt never moves the pointer, so the listener sees a tap.
  EXPECT_THAT(heard, ::testing::ElementsAre("tap")) << "the event data reaches the listener";
}

TEST_F(EngineEventSystem, ATemplateToggleHandsItsNewStateToCallsThatAskForIt) {
  ComponentRegistry::Register<Dialog>();
  UIHandlers::Register<Dialog>("First", &Dialog::First);
  UIHandlers::Register<Dialog>("Second", &Dialog::Second);
  // The first tab's call asks for the toggle's state; the second tab has a
  // fixed argument besides, which it gets whatever the toggle does.
  WriteContent("UI/Tabs.prefab", R"({
    "name": "Tabs",
    "components": [ { "type": "TestDialog" }, { "type": "RectTransform", "fields": { "sizeDelta": [600, 400] } } ],
    "children": [
      { "name": "Group", "components": [ { "type": "ToggleGroup" } ] },
      { "name": "One", "components": [
          { "type": "RectTransform", "fields": { "sizeDelta": [100, 50], "anchoredPosition": [-100, 0] } },
          { "type": "Image" },
          { "type": "Toggle", "fields": { "m_IsOn": true, "group": "Group", "onValueChanged": { "calls": [
            { "method": "First", "eventArgument": true } ] } } } ] },
      { "name": "Two", "components": [
          { "type": "RectTransform", "fields": { "sizeDelta": [100, 50], "anchoredPosition": [100, 0] } },
          { "type": "Image" },
          { "type": "Toggle", "fields": { "group": "Group", "onValueChanged": { "calls": [
            { "method": "Second", "eventArgument": true }, { "method": "First", "boolArgument": true } ] } } } ] }
    ]
  })");
  GameObject* asset = Resources::LoadTemplate("UI/Tabs");
  ASSERT_NE(asset, nullptr);
  GameObject* tabs = Instantiate(*asset, canvas->transform());
  // Gives the new toggles a frame of their own before the first click.
  rt().Step(1.0f / 30);
  EXPECT_TRUE(ui::Click("Canvas/Tabs/Two"));
  // One is switched off first, giving "first off"; then Two reports "second on" and its fixed
  // argument adds "first on". The list was not cleared after the step, so it also shows that One
  // made no call while starting out on.
  EXPECT_THAT(tabs->GetComponent<Dialog>()->answers, ::testing::ElementsAre("first off", "second on", "first on"));
  tabs->GetComponent<Dialog>()->answers.clear();
  EXPECT_TRUE(ui::Click("Canvas/Tabs/One"));
  // Two goes off, giving "second off", and its fixed call still says "first on" although the
  // toggle is now off. The last "first on" is One reporting its own new state.
  EXPECT_THAT(tabs->GetComponent<Dialog>()->answers, ::testing::ElementsAre("second off", "first on", "first on"));
}

}  // namespace
}  // namespace engine
