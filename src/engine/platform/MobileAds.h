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
// Headless nothing is fetched or played: a load is recorded, and a test (or
// the desktop stand-in's auto answer) fires the events a real service would.
//
// Main thread only.
class RewardBasedVideoAd {
 public:
  struct Load {
    AdRequest request;
    std::string unitId;
  };

  std::vector<std::function<void()>> OnAdLoaded;
  std::vector<std::function<void(const std::string& message)>> OnAdFailedToLoad;
  std::vector<std::function<void()>> OnAdRewarded;
  std::vector<std::function<void()>> OnAdClosed;

  void LoadAd(AdRequest request, std::string unitId);
  bool IsLoaded() const { return loaded_; }
  // Plays the loaded video; the stand-in counts the plays and forgets the video.
  void Show();

  // Stand-in controls: what was asked, and the events a service would send.
  const std::vector<Load>& loads() const { return loads_; }
  int shows() const { return shows_; }
  void SetLoaded(bool loaded) { loaded_ = loaded; }
  void FireLoaded();
  void FireFailedToLoad(const std::string& message);
  void FireRewarded();
  void FireClosed();

 private:
  std::vector<Load> loads_;
  bool loaded_ = false;
  int shows_ = 0;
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
