/*
 * Answers rewarded-video loads and plays from a script, through one video object that lives as
 * long as the process. LoadAd and Show record the call and hand the outcome to Later, which posts
 * it to the runtime or, with none, runs it before returning. The flags change before the events
 * fire, so a listener sees the new state and may load or show again.
 */
#include "engine/platform/MobileAds.h"

#include "engine/runtime/Runtime.h"

#include <functional>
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

// Posted answers find the video object again: a Reset in between leaves it
// standing (it is one object for the process), with its new script.
void Later(std::function<void()> inCall) {
  if (Runtime* runtime = Runtime::Current())
    runtime->Post(std::move(inCall));
  else
    inCall();
}

}  // namespace

void RewardBasedVideoAd::Script(Answer answer, std::string message) {
  answer_ = answer;
  failure_ = std::move(message);
}

void RewardBasedVideoAd::LoadAd(AdRequest request, std::string unitId) {
  loads_.push_back({std::move(request), std::move(unitId)});
  // Silence is decided here, but the other answers are read when the call runs: a load made under
  // ScriptVideo fails if ScriptFailure is called before the posted answer.
  if (answer_ == Answer::Silence) return;
  Later([] { MobileAds::RewardBasedVideo().AnswerLoad(); });
}

void RewardBasedVideoAd::AnswerLoad() {
  switch (answer_) {
    case Answer::Video:
      loaded_ = true;
      playable_ = true;
      FireLoaded();
      break;
    case Answer::NoVideo:
      loaded_ = false;
      playable_ = false;
      // The loaded event fires although IsLoaded() stays false, so a listener has to ask before it
      // shows.
      FireLoaded();
      break;
    case Answer::Failure:
      loaded_ = false;
      playable_ = false;
      FireFailedToLoad(failure_);
      break;
    // Reached when the script turned silent after the load was posted.
    case Answer::Silence: break;
  }
}

void RewardBasedVideoAd::Show() {
  ++shows_;
  // Read before the flags are cleared. One load gives one play, and a second Show without a new
  // load is merely counted.
  const bool plays = loaded_ && playable_;
  loaded_ = false;
  playable_ = false;
  if (!plays) return;
  // The player watches it to its end.
  Later([] {
    RewardBasedVideoAd& video = MobileAds::RewardBasedVideo();
    video.FireRewarded();
    video.FireClosed();
  });
}

// Listeners may add listeners; the ones present when the event fires hear it.
void RewardBasedVideoAd::FireLoaded() {
  // Iterates over a copy, because a listener that adds another could reallocate the vector under
  // the loop. The other events do the same.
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

// Assigns over the existing state, so references from RewardBasedVideo() stay valid; the script
// returns to NoVideo.
void MobileAds::Reset() { state() = State{}; }

}  // namespace engine
