/*
 * Translates between the engine's enums and the game's own copies of them, and hands EngineHelper
 * functions that reach the platform through these translations. Install only stores the functions;
 * the translations run later, when the game asks for the network state or plays a film.
 */
#include "startup/screens/StartupScreens.h"

#include "app/DetectPerformanceControl.h"
#include "engine/platform/FullScreenVideo.h"
#include "engine/platform/Network.h"
#include "engine/platform/Permissions.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/ui/UIServices.h"
#include "startup/OpeningControl.h"
#include "startup/SplashSceneManager.h"
#include "startup/screens/patch/GamePatchPanel.h"

namespace {

// The switch has no default, so a compiler can warn when a new mode is left out. A value outside
// the enum falls through to Full.
engine::FullScreenMovieControlMode ToEngine(EngineHelper::FullScreenMovieControlMode mode) {
  switch (mode) {
    case EngineHelper::FullScreenMovieControlMode::Full: return engine::FullScreenMovieControlMode::Full;
    case EngineHelper::FullScreenMovieControlMode::Minimal: return engine::FullScreenMovieControlMode::Minimal;
    case EngineHelper::FullScreenMovieControlMode::CancelOnInput:
      return engine::FullScreenMovieControlMode::CancelOnInput;
    case EngineHelper::FullScreenMovieControlMode::Hidden: return engine::FullScreenMovieControlMode::Hidden;
  }
  return engine::FullScreenMovieControlMode::Full;
}

// A value outside the enum counts as no network, so it cannot pass for a local one.
EngineHelper::NetworkReachability FromEngine(engine::NetworkReachability reachability) {
  switch (reachability) {
    case engine::NetworkReachability::NotReachable: return EngineHelper::NetworkReachability::NotReachable;
    case engine::NetworkReachability::ReachableViaCarrierDataNetwork:
      return EngineHelper::NetworkReachability::ReachableViaCarrierDataNetwork;
    case engine::NetworkReachability::ReachableViaLocalAreaNetwork:
      return EngineHelper::NetworkReachability::ReachableViaLocalAreaNetwork;
  }
  return EngineHelper::NetworkReachability::NotReachable;
}

}  // namespace

void StartupScreens::Install() {
  SplashSceneManager::RegisterTypes();
  OpeningControl::RegisterTypes();
  GamePatchPanel::RegisterTypes();

  auto& ui = UIServices::Current();
  // Keeps an action that was set earlier. The two setters below have no such check and are called
  // on every run.
  if (!ui.ResetPermission) ui.ResetPermission = [] { engine::Permissions::OpenAppSettings(); };
  // The state is read anew at each call, so a change of network after the start is noticed.
  EngineHelper::SetNetworkReachability([] { return FromEngine(engine::Network::internetReachability()); });
  EngineHelper::SetVideoPlayer(
      [](const std::string& path, engine::Color background, EngineHelper::FullScreenMovieControlMode mode) {
        engine::FullScreenVideo::Play(path, background, ToEngine(mode));
      });
  DetectPerformanceControl::Install();
}
