#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

// One ad request: the devices that must be served test ads.
struct AdRequest {
  std::vector<std::string> testDevices;
};

// The mobile-ads service's single rewarded-video object. Listeners are added
// to its four events and stay for the process, as the service's own do.
//
// Headless nothing is fetched or played: a load is recorded and answered in
// the next frame as the stand-in's script says, with the events a real
// service sends:
//   ScriptVideo()          - loaded, with a video; Show plays it to its end
//                            (rewarded, then closed, in the frame after);
//   ScriptNoVideo()        - loaded, but there is no video to play (the
//                            default: a desktop has nothing to play one on);
//   ScriptFailure(message) - failed to load, with the service's message;
//   ScriptSilence()        - no answer; the test fires the events itself.
// A load with no runtime to answer in is answered at once.
//
// Main thread only.
class RewardBasedVideoAd {
 public:
  struct Load {
    AdRequest request;
    std::string unitId;
  };
  enum class Answer { Video, NoVideo, Failure, Silence };

  std::vector<std::function<void()>> OnAdLoaded;
  std::vector<std::function<void(const std::string& message)>> OnAdFailedToLoad;
  std::vector<std::function<void()>> OnAdRewarded;
  std::vector<std::function<void()>> OnAdClosed;

  void LoadAd(AdRequest request, std::string unitId);
  bool IsLoaded() const { return loaded_; }
  // Plays the loaded video; the stand-in counts the plays and forgets the video.
  void Show();

  // Stand-in controls: how loads are answered, what was asked, and the
  // events a service would send.
  void ScriptVideo() { Script(Answer::Video, {}); }
  void ScriptNoVideo() { Script(Answer::NoVideo, {}); }
  void ScriptFailure(std::string message) { Script(Answer::Failure, std::move(message)); }
  void ScriptSilence() { Script(Answer::Silence, {}); }
  const std::vector<Load>& loads() const { return loads_; }
  int shows() const { return shows_; }
  // A video set loaded here is no scripted one: showing it plays nothing.
  void SetLoaded(bool loaded) {
    loaded_ = loaded;
    playable_ = false;
  }
  void FireLoaded();
  void FireFailedToLoad(const std::string& message);
  void FireRewarded();
  void FireClosed();

 private:
  void Script(Answer answer, std::string message);
  void AnswerLoad();

  std::vector<Load> loads_;
  bool loaded_ = false;
  // The loaded video plays to its end when shown.
  bool playable_ = false;
  int shows_ = 0;
  Answer answer_ = Answer::NoVideo;
  std::string failure_;
};

// The mobile-ads service: initialised once with the app id.
class MobileAds {
 public:
  static void Initialize(const std::string& appId);
  static RewardBasedVideoAd& RewardBasedVideo();

  // Stand-in controls.
  static int initializeCount();
  static const std::string& appId();
  // Forgets the app id, the video object's listeners and its records.
  static void Reset();
};

}  // namespace engine
