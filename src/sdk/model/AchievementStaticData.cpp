/*
 * Loads the achievement table into one map per platform, keyed by bundle id and then by name, and
 * looks rows up in it. A load that fails leaves both maps empty.
 */
#include "sdk/model/AchievementStaticData.h"

#include "engine/core/Log.h"
#include "foundation/core/DataTable.h"

#include <exception>

namespace Game {

void AchievementStaticData::ClearStaticData() {
  AndroidStaticDataMap.clear();
  IOSStaticDataMap.clear();
}

bool AchievementStaticData::InitStaticData(std::string_view inDataText, bool IsFouce) {
  // Reused only when both maps have rows; a table for one platform alone is parsed again on each
  // call.
  if (!IsFouce && !AndroidStaticDataMap.empty() && !IOSStaticDataMap.empty()) return true;
  ClearStaticData();
  try {
    std::optional<DataTable> table = DataTable::Parse(inDataText);
    if (!table) {
      engine::Log::Error("[AchievementStaticData] InitStaticData failed: empty text, no header");
      return false;
    }
    for (AchievementStaticData& row : table->CreateDataObjectByTable<AchievementStaticData>()) {
      PackageMap* map = row.Platform == AndroidPlatform ? &AndroidStaticDataMap
                        : row.Platform == IOSPlatform   ? &IOSStaticDataMap
                                                        : nullptr;
      // Rows of other platforms are skipped. For a repeated bundle and name the later row wins.
      if (!map) continue;
      (*map)[row.BundleID].insert_or_assign(row.Name, row);
    }
  } catch (const std::exception& e) {
    engine::Log::Errorf("[AchievementStaticData] InitStaticData failed: {}", e.what());
    ClearStaticData();
    return false;
  }
  return true;
}

// The pointer leads into the map and is void after the next ClearStaticData.
const AchievementStaticData* AchievementStaticData::GetStaticData(std::string_view inBundleID, std::string_view inName) {
  auto package = AndroidStaticDataMap.find(inBundleID);
  if (package == AndroidStaticDataMap.end()) return nullptr;
  auto row = package->second.find(inName);
  return row == package->second.end() ? nullptr : &row->second;
}

}  // namespace Game
