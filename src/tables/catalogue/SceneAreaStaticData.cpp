/*
 * Loads the map's area rows and lists those whose version switches are on. Lookups and lists hand
 * out pointers into the static table, so they must not be kept across a reload that clears it.
 */
#include "tables/catalogue/SceneAreaStaticData.h"

#include "engine/core/Log.h"
#include "foundation/core/DataTable.h"
#include "startup/model/VersionControlManager.h"
#include "tables/LocalizationText.h"

bool SceneAreaStaticData::InitStaticData(std::string_view inDataText, bool IsFouce) {
  if (!IsFouce && !s_StaticDataMap.empty()) return true;
  s_StaticDataMap.clear();
  std::optional<DataTable> table = DataTable::Parse(inDataText);
  if (!table) {
    engine::Log::Error("[SceneAreaStaticData] InitStaticData failed: empty text, no header");
    return false;
  }
  for (SceneAreaStaticData& row : table->CreateDataObjectByTable<SceneAreaStaticData>()) {
    // The key is copied before the row is moved. An empty id is stored like any other, and a
    // repeated id replaces the earlier row.
    std::string key = row.AreaID;
    s_StaticDataMap.insert_or_assign(key, std::move(row));
  }
  return true;
}

const SceneAreaStaticData* SceneAreaStaticData::GetStaticData(std::string_view inAreaID) {
  return s_StaticDataMap.get(inAreaID);
}

std::vector<const SceneAreaStaticData*> SceneAreaStaticData::GetStaticDataList(std::string_view inVersionInfo) {
  std::vector<const SceneAreaStaticData*> out;
  for (const auto& [id, row] : s_StaticDataMap)
    if (VersionControlManager::IsVersionActive(inVersionInfo, row.VersionControlList())) out.push_back(&row);
  return out;
}

// Resolved from the key on each call; the row itself stores no translated text.
std::string SceneAreaStaticData::Title() const { return LocalizationText::Get(TitleKey); }

const std::vector<std::string>& SceneAreaStaticData::VersionControlList() const {
  // The first call fills the cache even though the method is const; later calls return the same
  // list.
  if (!m_VersionControlList) {
    std::vector<std::string> list;
    for (std::string_view piece : DataTable::SplitCell(VersionControls, '-')) list.emplace_back(piece);
    m_VersionControlList = std::move(list);
  }
  return *m_VersionControlList;
}
