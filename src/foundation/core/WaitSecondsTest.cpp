#include "foundation/core/WaitSeconds.h"

#include "engine/testing/EngineFixture.h"

#include <string>
#include <string_view>
#include <vector>

namespace {

struct RecordingAnimator {
  std::vector<std::string> sets;
  void SetBool(std::string_view name, bool value) {
    sets.push_back(std::string(name) + "=" + (value ? "true" : "false") + " at frame " +
                   std::to_string(engine::Time::frameCount()));
  }
};

class WaitSecondsTest : public engine::testing::EngineTest {};

TEST_F(WaitSecondsTest, SetsTheParameterOnEveryUpdateOnceTheStateOutlastsItsGameTime) {
  struct Case {
    float timeScale;
    int firstFrame;
  };
  // Entered in frame 1 of 0.125 s frames: game time must pass 1.125 s at
  // scale 1 (frame 9 sits exactly on it), 1.0625 s at scale 0.5.
  const Case cases[] = {{1.0f, 10}, {0.5f, 18}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "scale " << c.timeScale);
    runtime_.reset();
    runtime_ = std::make_unique<engine::Runtime>();
    engine::Time::SetTimeScale(c.timeScale);
    WaitSeconds wait;
    wait.BoolName = "Leave";
    wait.SetBool = false;
    RecordingAnimator animator;
    rt().Step(0.125f);
    wait.OnStateEnter();
    for (int frame = 2; frame <= c.firstFrame + 1; ++frame) {
      rt().Step(0.125f);
      wait.OnStateUpdate(animator);
    }
    const std::vector<std::string> expected = {
        "Leave=false at frame " + std::to_string(c.firstFrame),
        "Leave=false at frame " + std::to_string(c.firstFrame + 1),
    };
    EXPECT_EQ(animator.sets, expected);
  }
}

}  // namespace
