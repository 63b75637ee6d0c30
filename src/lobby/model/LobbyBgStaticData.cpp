/*
 * Chooses the backdrop path in two steps, a default from the hour's row and then a scan in which
 * the last active Activity row wins.
 */
#include "lobby/model/LobbyBgStaticData.h"

#include "foundation/core/TimeHelper.h"

std::string LobbyBgStaticData::GetPrefabPath(int inGameHour,
                                             const std::function<bool(std::string_view)>& inIsVersionActive) {
  if (s_StaticDataMap.empty()) return std::string();
  std::string path;
  // Keys run from 1, so hour 23 looks up "24". Without such a row the path stays empty unless an
  // Activity row fills it.
  if (const LobbyBgStaticData* hourly = GetStaticData(std::to_string(inGameHour + 1))) path = hourly->PrefabPath;
  for (const auto& [id, row] : s_StaticDataMap) {
    if (row.Type != static_cast<int32_t>(eType::Activity)) continue;
    const bool active = row.VersionControl.empty() || (inIsVersionActive && inIsVersionActive(row.VersionControl));
    if (active) path = row.PrefabPath;
  }
  return path;
}

std::string LobbyBgStaticData::GetPrefabPath(const std::function<bool(std::string_view)>& inIsVersionActive) {
  return GetPrefabPath(TimeHelper::NowTime().Hour(), inIsVersionActive);
}
