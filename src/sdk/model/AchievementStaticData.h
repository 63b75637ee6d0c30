#pragma once

#include <boost/describe.hpp>

#include <map>
#include <string>
#include <string_view>

namespace Game {

// A row of "StaticData/Achievement": the games service's id of one short
// achievement name ("Lv5", "Ch1", "Monster100" ...) for one application
// package on one platform ("GPGS" the Android games service, "GC" the iOS
// one; rows of other platforms are ignored).
//
// Filled on the table-parse thread, read on the main thread after loading.
struct AchievementStaticData {
  static constexpr std::string_view AndroidPlatform = "GPGS";
  static constexpr std::string_view IOSPlatform = "GC";

  std::string Platform;
  std::string BundleID;
  std::string Name;
  std::string AchievementID;

  // Package id to short name to row; a later row of the same package and
  // name replaces the earlier one.
  using PackageMap = std::map<std::string, std::map<std::string, AchievementStaticData, std::less<>>, std::less<>>;
  static inline PackageMap AndroidStaticDataMap;
  static inline PackageMap IOSStaticDataMap;

  // Forced, or while either map is empty: both maps are rebuilt from the
  // text. False (logged, the maps left empty) on a text without a header.
  static bool InitStaticData(std::string_view inDataText, bool IsFouce);
  // The Android row of the package and name, or null.
  static const AchievementStaticData* GetStaticData(std::string_view inBundleID, std::string_view inName);
  static void ClearStaticData();
};
BOOST_DESCRIBE_STRUCT(AchievementStaticData, (), (Platform, BundleID, Name, AchievementID))

}  // namespace Game
