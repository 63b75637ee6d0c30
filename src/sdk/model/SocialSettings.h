#pragma once

#include <boost/describe.hpp>

#include <string>

// The games-service settings of a build, shipped as the settings asset
// "SocialSettings": which application package's achievement rows apply.
//
// Loaded on first use of Instance and kept for the process; main thread only.
struct SocialSettings {
  static constexpr const char* DefaultBundleID = "com.example.actionrpg";

  std::string BundleID = DefaultBundleID;

  // The asset, or the defaults when it is missing or unreadable.
  static SocialSettings& Instance();
  static void ResetForTests();
};
BOOST_DESCRIBE_STRUCT(SocialSettings, (), (BundleID))
