/*
 * Exercises the movement stick by calling its pointer handlers directly and, in the last test, by
 * feeding touches through the event system. SetUp builds base, ring, touch area and knob, runs a
 * frame, and then records the stick's resting centre, from which At() places the pointer. Three
 * listeners append what the stick raises to `events`, so a test can check the order of events
 * together with the coordinates they carried. The knob's glide and the base's return are checked
 * after stepping the runtime, not straight after the release.
 */
#include "battle/hud/JoystickControl.h"

#include "app/GameControl.h"
#include "app/testing/AppTestFixture.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransformUtility.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Within a distance of the expected point.
#define EXPECT_VECTOR2_NEAR(actual, expected, tolerance) \
  EXPECT_LT(engine::Vector2::Distance((actual), (expected)), (tolerance))

// A stick as the HUD template lays it out: a base holding the stick's touch
// area with its knob, a ring that shows while touched, on a canvas with an
// event system.
class Joystick : public app_testing::AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    game = GameControl::Instance();
    game->IsSmartJoystickControl = false;
    engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    base = Element("Base", canvas, {240, 240});
    base->anchoredPosition = {-400, -220};
    baseImage = base->gameObject()->AddComponent<engine::Image>();
    ring = Element("Ring", base->gameObject(), {200, 200})->gameObject();
    engine::RectTransform* area = Element("JoystickControl", base->gameObject(), {240, 240});
    area->gameObject()->AddComponent<engine::Image>();
    knob = Element("Handle", area->gameObject(), {80, 80});
    // The knob takes no raycasts, so a touch on top of it still lands on the area that carries the
    // stick.
    knob->gameObject()->AddComponent<engine::Image>()->raycastTarget = false;
    stick = area->gameObject()->AddComponent<JoystickControl>();
    stick->parent = base;
    stick->handle = knob;
    stick->ShowHideList = {ring};
    // The null entry makes showing and hiding run over an unset image reference too.
    stick->AlphaList = {baseImage, nullptr};
    rt().Step(kFrame);
    centre = engine::RectTransformUtility::PivotPosition(*area);
    stick->OnStartJoystickMovement.AddListener([this](engine::Vector2 c) { events.push_back({'S', c}); });
    stick->OnJoystickMovement.AddListener([this](engine::Vector2 c) { events.push_back({'M', c}); });
    stick->OnEndJoystickMovement.AddListener([this](engine::Vector2 c) { events.push_back({'E', c}); });
  }

  engine::RectTransform* Element(const char* name, engine::GameObject* parent, engine::Vector2 size) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    auto* rect = go->AddComponent<engine::RectTransform>();
    rect->sizeDelta = size;
    return rect;
  }

  // A pointer event at an offset from the stick's resting centre.
  engine::PointerEventData At(engine::Vector2 offset) {
    engine::PointerEventData data;
    // The offset counts from the centre at rest even after smart mode has moved the base, so a
    // second drag is not relative to the moved stick.
    data.position = centre + offset;
    return data;
  }
  void Down(engine::Vector2 offset) {
    auto data = At(offset);
    stick->OnPointerDown(data);
  }
  void Drag(engine::Vector2 offset) {
    auto data = At(offset);
    stick->OnDrag(data);
  }
  void Up() {
    // The pointer is released at the centre, so an end event built from the release point would
    // read zero instead of the knob's last offset.
    auto data = At({});
    stick->OnPointerUp(data);
  }

  struct Event {
    char kind;
    engine::Vector2 coordinates;
  };
  static constexpr float kFrame = 1.0f / 60.0f;

  GameControl* game = nullptr;
  engine::RectTransform* base = nullptr;
  engine::RectTransform* knob = nullptr;
  engine::Image* baseImage = nullptr;
  engine::GameObject* ring = nullptr;
  JoystickControl* stick = nullptr;
  engine::Vector2 centre;
  std::vector<Event> events;
};

TEST_F(Joystick, CoordinatesAreTheKnobsOffsetOverTheRadiusWithinTheUnitDisc) {
  struct Case {
    engine::Vector2 touch;
    engine::Vector2 coordinates;
  };
  // With the radius of 40, a touch at (20, 0) gives 20 / 40 = 0.5. The touch at (300, 400) is 500
  // away; it is cut to length 40, which puts the knob at (24, 32) and reads (0.6, 0.8).
  for (const Case& c : {Case{{0, 0}, {0, 0}}, Case{{20, 0}, {0.5f, 0}}, Case{{0, -10}, {0, -0.25f}},
                        Case{{40, 0}, {1, 0}}, Case{{300, 400}, {0.6f, 0.8f}}}) {
    Down(c.touch);
    EXPECT_VECTOR2_NEAR(stick->Coordinates(), c.coordinates, 1e-5f) << c.touch.x << "," << c.touch.y;
    EXPECT_LE(knob->anchoredPosition.magnitude(), stick->radius + 1e-4f) << "the knob stays within the rim";
    Up();
  }
  // The knob is put on the rim again first, so the zero below is not just a centred knob.
  Down({300, 400});
  stick->gameObject()->SetActive(false);
  EXPECT_EQ(stick->Coordinates(), engine::Vector2{}) << "an inactive stick reads zero";
}

TEST_F(Joystick, TheEndEventCarriesTheLastCoordinatesAndTheStickHides) {
  Down({20, 0});
  EXPECT_TRUE(stick->_IsShow);
  EXPECT_TRUE(ring->activeSelf());
  EXPECT_FLOAT_EQ(baseImage->color.a, 1);
  Drag({0, 100});
  Up();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].kind, 'S');
  EXPECT_VECTOR2_NEAR(events[0].coordinates, (engine::Vector2{0.5f, 0}), 1e-5f);
  EXPECT_EQ(events[1].kind, 'M');
  EXPECT_VECTOR2_NEAR(events[1].coordinates, (engine::Vector2{0, 1}), 1e-5f);
  EXPECT_EQ(events[2].kind, 'E');
  EXPECT_VECTOR2_NEAR(events[2].coordinates, (engine::Vector2{0, 1}), 1e-5f) << "not zero";
  EXPECT_FALSE(stick->_IsShow);
  EXPECT_FALSE(ring->activeSelf());
  EXPECT_FLOAT_EQ(baseImage->color.a, 0.5f);

  Drag({10, 10});
  Up();
  EXPECT_EQ(events.size(), 3u) << "a hidden stick takes no drag and raises no end";
}

TEST_F(Joystick, TheKnobGlidesBackAboutFourTimesItsOffsetPerSecond) {
  Down({20, 0});
  Up();
  // One frame takes 4/60 of the offset, so 20 becomes about 18.67. After 61 frames about 0.3 is
  // left, as a frame removes a share of what remains and not a fixed amount.
  rt().Step(kFrame);
  EXPECT_NEAR(knob->anchoredPosition.x, 20 * (1 - 4 * kFrame), 1e-4f);
  EXPECT_TRUE(stick->_IsReturnHandle);
  rt().RunFrames(60, kFrame);
  EXPECT_NEAR(knob->anchoredPosition.x, 20 * std::pow(1 - 4 * kFrame, 61), 1e-3f);
  EXPECT_LT(knob->anchoredPosition.x, 0.5f);
}

TEST_F(Joystick, OnlyTheSmartModeMovesTheBaseAndOnlyItsUpperCornerIsCapped) {
  const engine::Vector2 rest = base->anchoredPosition;
  Down({100, 0});
  Drag({2000, 2000});
  EXPECT_EQ(base->anchoredPosition, rest) << "without smart mode the base stays";
  Up();

  game->IsSmartJoystickControl = true;
  // The touch is 100 from the centre and the rim is at 40, so the base moves by the 60 left over.
  Down({100, 0});
  EXPECT_VECTOR2_NEAR(base->anchoredPosition, (rest + engine::Vector2{60, 0}), 1e-3f) << "by the overshoot";
  Drag({5000, 5000});
  EXPECT_EQ(base->anchoredPosition, (engine::Vector2{600, 450})) << "capped at the handler area";
  Up();
  rt().Step(kFrame);
  EXPECT_EQ(base->anchoredPosition, rest) << "the base jumps back on release";

  // The touch is 5000 away, so the knob keeps (-24, -32) and the base takes the rest, far beyond
  // the handler area's size on the negative side.
  Down({-3000, -4000});
  EXPECT_VECTOR2_NEAR(base->anchoredPosition, (rest + engine::Vector2{-3000 + 24, -4000 + 32}), 1e-2f)
      << "no lower cap";
}

TEST_F(Joystick, TouchesOnTheStickReachItThroughTheEventSystem) {
  // A frame follows each change of the touch, so that down, move and up reach the stick as
  // separate events.
  rt().input().TouchDown(1, centre + engine::Vector2{20, 0});
  rt().Step(kFrame);
  rt().input().TouchMove(1, centre + engine::Vector2{-100, 0});
  rt().Step(kFrame);
  rt().input().TouchUp(1);
  rt().Step(kFrame);
  ASSERT_EQ(events.size(), 3u);
  EXPECT_VECTOR2_NEAR(events[0].coordinates, (engine::Vector2{0.5f, 0}), 1e-5f);
  EXPECT_VECTOR2_NEAR(events[1].coordinates, (engine::Vector2{-1, 0}), 1e-5f);
  EXPECT_EQ(events[2].kind, 'E');
}

}  // namespace
