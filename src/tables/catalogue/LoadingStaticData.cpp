/*
 * Answers which loading screen to show: the version switches filter the table rows, and one of the
 * surviving prefab paths is drawn at random.
 */
#include "tables/catalogue/LoadingStaticData.h"

#include "foundation/core/DataTable.h"
#include "foundation/core/MathHelper.h"
#include "startup/model/VersionControlManager.h"

const std::vector<std::string>& LoadingStaticData::VersionControlList() const {
  // The split is cached on first use, so repeated draws do not cut the cell again.
  if (!m_VersionControlList) {
    std::vector<std::string> list;
    for (std::string_view piece : DataTable::SplitCell(VersionControl, '-')) list.emplace_back(piece);
    m_VersionControlList = std::move(list);
  }
  return *m_VersionControlList;
}

std::string LoadingStaticData::GetPrefabPath(std::string_view inID) {
  const LoadingStaticData* row = GetStaticData(inID);
  return row ? row->PrefabPath : std::string();
}

std::string LoadingStaticData::GetRandomPrefabPath(std::string_view inVersionInfo) {
  std::vector<const std::string*> paths;
  for (const auto& [id, row] : s_StaticDataMap)
    if (VersionControlManager::IsVersionActive(inVersionInfo, row.VersionControlList())) paths.push_back(&row.PrefabPath);
  // Leaves before the draw, because an empty list has no index to pick.
  if (paths.empty()) return {};
  return *paths[static_cast<std::size_t>(MathHelper::RandomInt(0, static_cast<int>(paths.size())))];
}
