#pragma once

#include <string_view>

// The advertising-id class of the ads service ("queryAdsId" on
// MobileAdsControl::AdsIdClassName) as a desktop plays it, registered with
// the platform's Java bridge: given the application context, it answers as
// the phone's class does, later, with a message to the ads object
// ("_MobileAds", OnGoogleAdsId) carrying DesktopAdsID. Without a context it
// throws, as the platform's class would.
//
// Install on the main thread, before the game starts.
struct MobileAdsDesktopFake {
  static constexpr std::string_view DesktopAdsID = "6f1c2e9a-3b7d-4c58-9e21-d4a0b7c3f815";

  static void Install();
};
