/*
 * Plays the opening film, waits until the full-screen player has stopped, and then sets a
 * preference that makes later calls return at once.
 */
#include "engine/core/Log.h"
#include "engine/platform/FullScreenVideo.h"
#include "engine/prefs/PlayerPrefs.h"
#include "foundation/core/EngineHelper.h"
#include "startup/patch/GamePatchControl.h"

namespace {
constexpr std::string_view kFirstPlayOPKey = "FirstPlayOP";
}  // namespace

engine::Task GamePatchControl::PlayOPVideo() {
  if (engine::PlayerPrefs::GetInt(kFirstPlayOPKey, 0) != 0) co_return;
  const std::string path = OPVideoPath();
  engine::Log::Info("PlayOP: " + path);
  engine::Task play =
      EngineHelper::PlayVideo(path, engine::Color(0, 0, 0, 1), EngineHelper::FullScreenMovieControlMode::CancelOnInput);
  co_yield std::move(play);
  if (engine::FullScreenVideo::isPlaying())
    co_yield engine::WaitWhile{[] { return engine::FullScreenVideo::isPlaying(); }};
  // Written only after the wait, so a run that ends during the film plays it again next time.
  engine::PlayerPrefs::SetInt(kFirstPlayOPKey, 1);
}
