/*
 * Holds two related tables: the chapters, filtered by area and version switches, and their star
 * rewards, found by chapter and then by stage type. Both loaders share one parse step and follow
 * the same keep-or-replace rule. A chapter's area also decides whether its stages count as main
 * story or side story types. Results are pointers into the static tables and end with the next
 * load that clears them.
 */
#include "tables/catalogue/SceneClassStaticData.h"

#include "engine/core/Log.h"
#include "foundation/core/DataTable.h"
#include "startup/model/VersionControlManager.h"
#include "tables/LocalizationText.h"

namespace {

// The row class name serves only the log message, which tells the two tables apart; the caller
// still has to handle the empty result.
std::optional<DataTable> ParseTable(std::string_view text, std::string_view rowClass) {
  std::optional<DataTable> table = DataTable::Parse(text);
  if (!table) engine::Log::Errorf("[{}] InitStaticData failed: empty text, no header", rowClass);
  return table;
}

}  // namespace

bool SceneClassStaticData::InitStaticData(std::string_view inDataText, bool IsFouce) {
  if (!IsFouce && !s_StaticDataMap.empty()) return true;
  s_StaticDataMap.clear();
  std::optional<DataTable> table = ParseTable(inDataText, "SceneClassStaticData");
  if (!table) return false;
  for (SceneClassStaticData& row : table->CreateDataObjectByTable<SceneClassStaticData>()) {
    // Taken before the move, as the row gives up its own ClassID text when it is stored.
    std::string key = row.ClassID;
    s_StaticDataMap.insert_or_assign(key, std::move(row));
  }
  return true;
}

const SceneClassStaticData* SceneClassStaticData::GetStaticData(std::string_view inClassID) {
  // A stage's ClassID cell "0" reads as the default "0", while a chapter's
  // reads as empty: both name the chapter without an id.
  return s_StaticDataMap.get(inClassID == "0" ? std::string_view() : inClassID);
}

// The area must match exactly, so an empty inAreaID selects the chapters whose AreaID is empty.
// The cheap comparison runs first, and switches of chapters in other areas are not even split.
std::vector<const SceneClassStaticData*> SceneClassStaticData::GetStaticDataList(std::string_view inAreaID,
                                                                                 std::string_view inVersionInfo) {
  std::vector<const SceneClassStaticData*> out;
  for (const auto& [id, row] : s_StaticDataMap)
    if (row.AreaID == inAreaID && VersionControlManager::IsVersionActive(inVersionInfo, row.VersionControlList()))
      out.push_back(&row);
  return out;
}

// An empty AreaID marks the main story; a chapter with any other area gets the side story
// counterpart. SceneEliteType makes the same choice, and the two must stay in step.
SceneStaticData::eType SceneClassStaticData::SceneNormalType() const {
  return AreaID.empty() ? SceneStaticData::eType::Normal : SceneStaticData::eType::SideStoryNormal;
}

SceneStaticData::eType SceneClassStaticData::SceneEliteType() const {
  return AreaID.empty() ? SceneStaticData::eType::Elite : SceneStaticData::eType::SideStoryElite;
}

std::string SceneClassStaticData::Title() const { return LocalizationText::Get(TitleKey); }

std::string SceneClassStaticData::SubTitle() const { return LocalizationText::Get(SubTitleKey); }

const std::vector<std::string>& SceneClassStaticData::VersionControlList() const {
  // Split once per row and kept, since the list is needed for each filtering pass.
  if (!m_VersionControlList) {
    std::vector<std::string> list;
    for (std::string_view piece : DataTable::SplitCell(VersionControls, '-')) list.emplace_back(piece);
    m_VersionControlList = std::move(list);
  }
  return *m_VersionControlList;
}

bool SceneClassStarRewardStaticData::InitStaticData(std::string_view inDataText, bool IsFouce) {
  if (!IsFouce && !s_StaticDataMap.empty()) return true;
  s_StaticDataMap.clear();
  std::optional<DataTable> table = ParseTable(inDataText, "SceneClassStarRewardStaticData");
  if (!table) return false;
  for (SceneClassStarRewardStaticData& row : table->CreateDataObjectByTable<SceneClassStarRewardStaticData>()) {
    const int32_t type = row.Type;
    // Indexing creates the chapter's inner map on its first row. ClassID is still intact there,
    // because the row is moved only inside insert_or_assign. A second row with the same chapter
    // and type replaces the first.
    s_StaticDataMap[row.ClassID].insert_or_assign(type, std::move(row));
  }
  return true;
}

const SceneClassStarRewardStaticData* SceneClassStarRewardStaticData::GetStaticData(std::string_view inClassID,
                                                                                   SceneStaticData::eType inType) {
  // Story stages have no ladder of their own here: they share the one stored under Normal.
  if (inType == SceneStaticData::eType::Story) inType = SceneStaticData::eType::Normal;
  // Uses find rather than indexing, so asking for an unknown chapter adds no empty entry.
  auto chapter = s_StaticDataMap.find(inClassID);
  if (chapter == s_StaticDataMap.end()) return nullptr;
  auto ladder = chapter->second.find(static_cast<int32_t>(inType));
  // A known chapter can still lack a ladder for this type, which also gives null.
  return ladder == chapter->second.end() ? nullptr : &ladder->second;
}
