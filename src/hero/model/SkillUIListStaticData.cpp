/*
 * Loads the skill screen's lines by role type and hands out copies filtered by feature switches.
 * GetUIList asks SkillTableSource for the skill row of a chain and VersionControlManager whether
 * its switches are on, then stores the shortened list in the copy's cache. GetEndGenreList builds
 * on that filtered answer.
 */
#include "hero/model/SkillUIListStaticData.h"

#include "foundation/core/DataTable.h"
#include "foundation/core/TextSource.h"
#include "hero/model/SkillTableSource.h"
#include "hero/model/StaticDataRows.h"
#include "startup/model/VersionControlManager.h"

#include <algorithm>
#include <exception>

bool SkillUIListStaticData::InitStaticData(std::string_view inDataText, bool IsFouce) {
  if (!IsFouce && !s_StaticDataMap.empty()) return true;
  ClearStaticData();
  try {
    std::optional<std::vector<SkillUIListStaticData>> rows = ParseStaticDataRows<SkillUIListStaticData>(inDataText);
    if (!rows) return false;
    for (SkillUIListStaticData& row : *rows) {
      std::vector<SkillUIListStaticData>* list = s_StaticDataMap.get(row.RoleType);
      // The key is copied into the map before the row is moved below; the row must not be read
      // after that move.
      if (!list) list = s_StaticDataMap.try_emplace(row.RoleType, {}).first;
      list->push_back(std::move(row));
    }
    return true;
  } catch (const std::exception& e) {
    engine::Log::Errorf("[SkillUIListStaticData] InitStaticData failed: exception: {}", e.what());
  }
  ClearStaticData();
  return false;
}

std::string SkillUIListStaticData::NAME() const { return TextSource::Get(Name); }

const std::vector<std::string>& SkillUIListStaticData::GenreList() const {
  // The split is stored by a const method through a mutable field, so even a first read of a
  // shared row writes to it.
  if (!_GenreList) {
    std::vector<std::string> list;
    for (std::string_view part : DataTable::SplitCell(Genre)) list.emplace_back(part);
    _GenreList = std::move(list);
  }
  return *_GenreList;
}

std::vector<SkillUIListStaticData> SkillUIListStaticData::GetUIList(std::string_view inRoleType,
                                                                    std::string_view inVersionInfo) {
  std::vector<SkillUIListStaticData> rows;
  const std::vector<SkillUIListStaticData>* table = s_StaticDataMap.get(inRoleType);
  if (!table) return rows;
  // The filter below works on this copy, which keeps a chain dropped for one bit string available
  // to the next call.
  rows = *table;
  // Only the screen's first three lines carry switchable chains.
  for (std::size_t i = 0; i < rows.size() && i < 3; ++i) {
    // Erasing happens in a second list because the loop walks the first, and erasing there would
    // invalidate its iterators.
    std::vector<std::string> chains = rows[i].GenreList();
    for (const std::string& id : rows[i].GenreList()) {
      const SkillStaticData* skill = SkillTableSource::Find(id);
      // A chain without a skill row has no switches to test and stays on the line.
      if (!skill) continue;
      if (VersionControlManager::IsVersionActive(inVersionInfo, SkillTableSource::VersionList(*skill))) continue;
      // One match goes per visit; a switched-off chain listed twice is visited twice, so both go.
      if (auto it = std::find(chains.begin(), chains.end(), id); it != chains.end()) chains.erase(it);
    }
    // Only the cached split is replaced. The copy's Genre text still names the removed chains, so
    // callers must read GenreList.
    rows[i]._GenreList = std::move(chains);
  }
  return rows;
}

std::set<std::string> SkillUIListStaticData::GetEndGenreList(std::string_view inRoleType,
                                                             std::string_view inVersionInfo) {
  std::set<std::string> ends;
  for (const SkillUIListStaticData& row : GetUIList(inRoleType, inVersionInfo))
    if (!row.GenreList().empty()) ends.insert(row.GenreList().back());
  return ends;
}
