/*
 * Checks the simulated film player by starting films on a small file and stepping the runtime
 * while polling. The player's state is process-wide, so the fixture resets it before and after
 * each test; otherwise a length or play count would leak into the next one.
 */
#include "engine/platform/FullScreenVideo.h"

#include "engine/testing/EngineFixture.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class FullScreenVideoTest : public testing::EngineTest {
 protected:
  void SetUp() override {
    // The base set-up goes first because the film is written into its data folder. Play checks
    // just that the file exists, so any content will do.
    EngineTest::SetUp();
    FullScreenVideo::Reset();
    film_ = (dataDir() / "op.mp4").string();
    std::ofstream(film_) << "film";
  }
  void TearDown() override {
    FullScreenVideo::Reset();
    EngineTest::TearDown();
  }
  // Frames until the film ends, polling as a waiting task would.
  int FramesPlayed(int limit = 300) {
    int frames = 0;
    while (FullScreenVideo::isPlaying() && frames < limit) {
      rt().Step(0.1f);
      ++frames;
    }
    return frames;
  }
  std::string film_;
};

TEST_F(FullScreenVideoTest, HeadlessFilmEndsAtOnce) {
  FullScreenVideo::Play(film_, Color(0, 0, 0), FullScreenMovieControlMode::CancelOnInput);
  EXPECT_FALSE(FullScreenVideo::isPlaying());
  EXPECT_EQ(FullScreenVideo::playCount(), 1);
  EXPECT_EQ(FullScreenVideo::lastPath(), film_);
}

TEST_F(FullScreenVideoTest, FilmPlaysItsLengthInRealTime) {
  FullScreenVideo::SetLength(1.0f);
  FullScreenVideo::Play(film_, Color(0, 0, 0), FullScreenMovieControlMode::Full);
  const int frames = FramesPlayed();
  // One second in steps of 0.1 is about 10 frames; one frame either way allows for rounding in the
  // clock.
  EXPECT_GE(frames, 9);
  EXPECT_LE(frames, 11);
  EXPECT_FALSE(FullScreenVideo::lastCutByTouch());
}

TEST_F(FullScreenVideoTest, TouchEndsTheFilmOnlyWhereTheModeSaysSo) {
  // Far longer than the few steps taken here, so the touch is the sole thing that can end the
  // film.
  FullScreenVideo::SetLength(30.0f);
  for (auto mode : {FullScreenMovieControlMode::CancelOnInput, FullScreenMovieControlMode::Full}) {
    FullScreenVideo::Play(film_, Color(0, 0, 0), mode);
    rt().Step(0.1f);
    rt().input().TouchDown(0, {10, 10});
    rt().Step(0.1f);
    const bool cancels = mode == FullScreenMovieControlMode::CancelOnInput;
    EXPECT_EQ(FullScreenVideo::isPlaying(), !cancels);
    EXPECT_EQ(FullScreenVideo::lastCutByTouch(), cancels);
    // Lifting the finger and stepping lets the next mode see a fresh touch begin.
    rt().input().TouchUp(0);
    rt().Step(0.1f);
  }
}

TEST_F(FullScreenVideoTest, MissingFilePlaysNothing) {
  FullScreenVideo::SetLength(5.0f);
  FullScreenVideo::Play((dataDir() / "none.mp4").string(), Color(0, 0, 0), FullScreenMovieControlMode::Full);
  EXPECT_FALSE(FullScreenVideo::isPlaying());
  EXPECT_EQ(FullScreenVideo::playCount(), 0);
}

}  // namespace
}  // namespace engine
