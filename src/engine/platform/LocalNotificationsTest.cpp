/*
 * Checks the records kept by LocalNotifications and the event and playback rules of the rewarded
 * video, firing the ad events by hand. No engine fixture is used, and both services are reset
 * after each test because their state belongs to the process.
 */
#include "engine/platform/LocalNotifications.h"

#include "engine/platform/MobileAds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class PlatformServicesTest : public ::testing::Test {
 protected:
  void TearDown() override {
    engine::LocalNotifications::Reset();
    // Also drops the listeners, which refer to local variables of the test that has just ended.
    engine::MobileAds::Reset();
  }
};

TEST_F(PlatformServicesTest, ANotificationReplacesThePendingOneOfItsIdAndACancelDropsIt) {
  using engine::LocalNotifications;
  LocalNotifications::Send({.id = 9, .delayMs = 1000, .message = "first"});
  LocalNotifications::Send({.id = 8, .delayMs = 2000});
  LocalNotifications::Send({.id = 9, .delayMs = 3000, .message = "second"});
  // Ids 9, 8 and 9 again leave two pending, while the sent log below keeps all three.
  ASSERT_EQ(LocalNotifications::pending().size(), 2u);
  EXPECT_EQ(LocalNotifications::Pending(9)->message, "second");
  EXPECT_EQ(LocalNotifications::sent().size(), 3u);
  LocalNotifications::Cancel(9);
  // Nothing has id 100, yet the cancel is still recorded.
  LocalNotifications::Cancel(100);
  EXPECT_EQ(LocalNotifications::Pending(9), nullptr);
  EXPECT_NE(LocalNotifications::Pending(8), nullptr);
  EXPECT_EQ(LocalNotifications::cancelled(), (std::vector<int>{9, 100}));
}

TEST_F(PlatformServicesTest, TheVideoObjectKeepsItsListenersAndAPlayUsesTheLoadedVideo) {
  engine::RewardBasedVideoAd& video = engine::MobileAds::RewardBasedVideo();
  // Without an automatic answer, the events heard are exactly those fired below.
  video.ScriptSilence();
  std::vector<std::string> heard;
  video.OnAdFailedToLoad.push_back([&](const std::string& m) { heard.push_back("failed " + m); });
  // A listener added while the event runs hears the next one only.
  video.OnAdLoaded.push_back([&] {
    heard.push_back("loaded");
    video.OnAdLoaded.push_back([&] { heard.push_back("late"); });
  });
  video.LoadAd({{"device"}}, "unit");
  video.FireLoaded();
  video.FireFailedToLoad("no fill");
  EXPECT_EQ(heard, (std::vector<std::string>{"loaded", "failed no fill"}));
  ASSERT_EQ(video.loads().size(), 1u);
  EXPECT_EQ(video.loads()[0].unitId, "unit");
  // Sets the video loaded but not playable, so Show counts a play and clears the loaded state
  // without sending the rewarded or closed event.
  video.SetLoaded(true);
  video.Show();
  EXPECT_FALSE(video.IsLoaded());
  EXPECT_EQ(video.shows(), 1);
}

}  // namespace
