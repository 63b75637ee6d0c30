#pragma once

#include <boost/describe.hpp>

#include <string>

// The social settings of a build, shipped as the settings asset
// "SocialSettings": which application package's achievement rows apply,
// and the host of the social network's graph (profile pictures, and the
// only host friend pages may continue on).
//
// Loaded on first use of Instance and kept for the process; main thread only.
struct SocialSettings {
  static constexpr const char* DefaultBundleID = "com.example.actionrpg";
  static constexpr const char* DefaultFBGraphHost = "graph.facebook.com";

  std::string BundleID = DefaultBundleID;
  std::string FBGraphHost = DefaultFBGraphHost;

  // The asset, or the defaults when it is missing or unreadable.
  static SocialSettings& Instance();
  static void ResetForTests();
};
BOOST_DESCRIBE_STRUCT(SocialSettings, (), (BundleID, FBGraphHost))
