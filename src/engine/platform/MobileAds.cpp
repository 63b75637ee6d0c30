#include "engine/platform/MobileAds.h"

#include <utility>

namespace engine {

namespace {

struct State {
  RewardBasedVideoAd video;
  std::string appId;
  int initialized = 0;
};

State& state() {
  static State s;
  return s;
}

}  // namespace

void RewardBasedVideoAd::LoadAd(AdRequest request, std::string unitId) {
  loads_.push_back({std::move(request), std::move(unitId)});
}

void RewardBasedVideoAd::Show() {
  ++shows_;
  loaded_ = false;
}

// Listeners may add listeners; the ones present when the event fires hear it.
void RewardBasedVideoAd::FireLoaded() {
  const auto listeners = OnAdLoaded;
  for (const auto& listener : listeners)
    if (listener) listener();
}

void RewardBasedVideoAd::FireFailedToLoad(const std::string& message) {
  const auto listeners = OnAdFailedToLoad;
  for (const auto& listener : listeners)
    if (listener) listener(message);
}

void RewardBasedVideoAd::FireRewarded() {
  const auto listeners = OnAdRewarded;
  for (const auto& listener : listeners)
    if (listener) listener();
}

void RewardBasedVideoAd::FireClosed() {
  const auto listeners = OnAdClosed;
  for (const auto& listener : listeners)
    if (listener) listener();
}

void MobileAds::Initialize(const std::string& appId) {
  state().appId = appId;
  ++state().initialized;
}

RewardBasedVideoAd& MobileAds::RewardBasedVideo() { return state().video; }
int MobileAds::initializeCount() { return state().initialized; }
const std::string& MobileAds::appId() { return state().appId; }

void MobileAds::Reset() { state() = State{}; }

}  // namespace engine
