/*
 * Checks the frame-based input rules by queuing events on the runtime's InputState, stepping the
 * runtime and reading the result through the static Input calls. A queued event shows only after a
 * step, so the number of steps between queuing and reading is part of what each such test asserts.
 * The key name and button index checks need no frame at all.
 */
#include "engine/input/Input.h"

#include "engine/testing/EngineFixture.h"

#include <gmock/gmock.h>

#include <limits>
#include <string>
#include <vector>

namespace engine {
namespace {

// Writes go through input() and reads through Input, so the tests also cover the static forwarding
// to the current runtime.
class EngineInput : public testing::EngineTest {
 protected:
  // "down held up" for one key after the next frame, "-" for none.
  std::string KeyAfterFrame(KeyCode key) {
    // This call advances the game by a frame, so calling it twice in a row looks at two different
    // frames.
    rt().Step(0.125f);
    std::string s;
    if (Input::GetKeyDown(key)) s += "down ";
    if (Input::GetKey(key)) s += "held ";
    if (Input::GetKeyUp(key)) s += "up ";
    // Each word brings a trailing space and the last one is cut: "down held " becomes "down held".
    return s.empty() ? "-" : s.substr(0, s.size() - 1);
  }
  InputState& input() { return rt().input(); }
};

TEST_F(EngineInput, PressAndReleaseTakeEffectAtTheNextFrame) {
  input().PressKey(KeyCode::Space);
  EXPECT_FALSE(Input::GetKey(KeyCode::Space)) << "not before the frame";
  EXPECT_EQ(KeyAfterFrame(KeyCode::Space), "down held");
  EXPECT_TRUE(Input::anyKeyDown());
  input().PressKey(KeyCode::Space);  // already held: no second down
  EXPECT_EQ(KeyAfterFrame(KeyCode::Space), "held");
  EXPECT_TRUE(Input::anyKey());
  EXPECT_FALSE(Input::anyKeyDown());
  input().ReleaseKey(KeyCode::Space);
  EXPECT_EQ(KeyAfterFrame(KeyCode::Space), "up");
  input().ReleaseKey(KeyCode::Space);  // not held: no second up
  EXPECT_EQ(KeyAfterFrame(KeyCode::Space), "-");
  EXPECT_FALSE(Input::anyKey());
}

TEST_F(EngineInput, TapIsDownInOneFrameAndUpInTheNext) {
  input().TapKey(KeyCode::Escape);
  // Shares the batch with Escape's press, to show that the delayed release clears Escape alone.
  input().PressKey(KeyCode::A);
  EXPECT_EQ(KeyAfterFrame(KeyCode::Escape), "down held");
  EXPECT_EQ(KeyAfterFrame(KeyCode::Escape), "up");
  EXPECT_EQ(KeyAfterFrame(KeyCode::Escape), "-");
  EXPECT_TRUE(Input::GetKey(KeyCode::A)) << "other keys are untouched";

  // Both events fall in one batch: the held bit is set and cleared again before anyone reads it,
  // while both edges remain.
  input().PressKey(KeyCode::B);
  input().ReleaseKey(KeyCode::B);
  EXPECT_EQ(KeyAfterFrame(KeyCode::B), "down up") << "pressed and released between two frames";
}

TEST_F(EngineInput, UpdateSeesTheFramesKeys) {
  class Reader : public Behaviour {
   public:
    std::vector<int> downFrames;
    void Update() override {
      if (Input::GetKeyDown(KeyCode::Return)) downFrames.push_back(Time::frameCount());
    }
  };
  auto* reader = GameObject::Create("Reader")->AddComponent<Reader>();
  // Uses up one frame before the tap, which is why the press is expected at frame count 2 and not
  // 1.
  rt().Step(0.125f);
  input().TapKey(KeyCode::Return);
  // The three frames cover the press, the release and an idle one; only the first may add an
  // entry.
  rt().RunFrames(3, 0.125f);
  EXPECT_THAT(reader->downFrames, ::testing::ElementsAre(2));
}

TEST_F(EngineInput, TouchesGoThroughTheirPhases) {
  struct Expected {
    int touches;
    TouchPhase phase;
    Vector2 position;
    Vector2 delta;
  };
  // Steps one frame and then looks at index 0, which must be finger 3; other fingers need their
  // own checks. A failed ASSERT leaves only the lambda, so the test body carries on after it.
  auto check = [&](const Expected& e) {
    rt().Step(0.125f);
    ASSERT_EQ(Input::touchCount(), e.touches);
    const Touch t = Input::GetTouch(0);
    EXPECT_EQ(t.fingerId, 3);
    EXPECT_EQ(t.phase, e.phase);
    EXPECT_EQ(t.position, e.position);
    EXPECT_EQ(t.deltaPosition, e.delta);
  };
  input().TouchDown(3, {10, 20});
  check({1, TouchPhase::Began, {10, 20}, {0, 0}});
  // Two moves before one frame: the position is the last one, and the delta is the sum, 18 - 10 =
  // 8 and 24 - 20 = 4.
  input().TouchMove(3, {15, 20});
  input().TouchMove(3, {18, 24});
  check({1, TouchPhase::Moved, {18, 24}, {8, 4}});
  // Finger 3 gets no event in this frame, so it must fall back to Stationary with a zero delta
  // while finger 5 begins.
  input().TouchDown(5, {100, 100});
  check({2, TouchPhase::Stationary, {18, 24}, {0, 0}});
  EXPECT_EQ(Input::GetTouch(1).fingerId, 5);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
  input().TouchUp(3);
  check({2, TouchPhase::Ended, {18, 24}, {0, 0}});
  // The ended touch still counted in the frame before. Now it goes, and finger 5 moves from index
  // 1 to 0, so an index does not identify a finger across frames.
  rt().Step(0.125f);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 5);
  EXPECT_EQ(Input::GetTouch(7).fingerId, 0) << "out of range reads as no touch";
}

TEST_F(EngineInput, PadAxesAndPadListTakeEffectAtTheNextFrame) {
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f) << "an axis never set is at rest";
  EXPECT_TRUE(Input::GetJoystickNames().empty());
  input().SetJoystickNames({"Pad A"});
  input().SetAxis("Horizontal", 0.75f);
  input().SetAxis("Vertical", -3.0f);
  input().SetAxis("RHorizontal", std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f) << "not before the frame";
  rt().Step(0.125f);
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0.75f);
  EXPECT_EQ(Input::GetAxis("Vertical"), -1.0f) << "clamped to the stick's range";
  EXPECT_EQ(Input::GetAxis("RHorizontal"), 0.0f) << "a NaN reads as rest";
  EXPECT_THAT(Input::GetJoystickNames(), ::testing::ElementsAre("Pad A"));
  // Nothing was queued for this frame: unlike the key edges, an axis is not reset when a frame
  // begins.
  rt().Step(0.125f);
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0.75f) << "an axis holds its value";
  // The event replaces the whole list, so an empty one removes "Pad A".
  input().SetJoystickNames({});
  rt().Step(0.125f);
  EXPECT_TRUE(Input::GetJoystickNames().empty());
}

TEST_F(EngineInput, PadButtonsAreKeys) {
  EXPECT_EQ(JoystickButton(0), KeyCode::JoystickButton0);
  EXPECT_EQ(JoystickButton(8), KeyCode::JoystickButton8);
  EXPECT_EQ(JoystickButton(9), std::nullopt);
  EXPECT_EQ(JoystickButton(-1), std::nullopt);
  // Goes through the ordinary key queue; a button has no state of its own.
  input().PressKey(*JoystickButton(2));
  EXPECT_EQ(KeyAfterFrame(KeyCode::JoystickButton2), "down held");
}

TEST_F(EngineInput, EveryKeyNameReadsBack) {
  // Walks the whole enum, so a key code added without a name is caught: it would be called "None"
  // and read back as KeyCode::None.
  for (int k = static_cast<int>(KeyCode::None); k < static_cast<int>(KeyCode::Count); ++k) {
    const auto key = static_cast<KeyCode>(k);
    EXPECT_EQ(KeyCodeFromName(KeyCodeName(key)), key) << KeyCodeName(key);
  }
  EXPECT_EQ(KeyCodeFromName("Alpha7"), KeyCode::Alpha7);
  EXPECT_EQ(KeyCodeFromName("LeftBracket"), KeyCode::LeftBracket);
  EXPECT_EQ(KeyCodeFromName("RightBracket"), KeyCode::RightBracket);
  EXPECT_EQ(KeyCodeFromName("space"), std::nullopt) << "names are exact";
}

}  // namespace
}  // namespace engine
