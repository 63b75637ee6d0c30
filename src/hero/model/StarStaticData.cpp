/*
 * Groups the parsed star rows by role type and page, then builds a second index by node key. The
 * rows live in s_RoleStarMap, while s_StarMap only points at them, so the index is built after the
 * grouping and both maps are emptied together. The getters hand out pointers into these maps,
 * which a refill or clear makes invalid.
 */
#include "hero/model/StarStaticData.h"

#include "foundation/core/BaseBitData.h"
#include "hero/model/AttributeGroupStaticData.h"
#include "hero/model/StaticDataRows.h"

#include <exception>
#include <utility>

// Position 99 marks the closing node of a page.
bool StarData::IsLastStar() const { return StarPosition == 99; }

AttributeStaticData StarData::GetAttributeStaticData() const {
  return AttributeGroupStaticData::GetAttributeStaticData(AttributeID);
}

bool StarStaticData::InitStaticData(std::string_view inDataText, bool IsFouce) {
  if (!IsFouce && !s_RoleStarMap.empty()) return true;
  // Cleared before parsing, so a text that fails to parse leaves no earlier rows behind.
  ClearStaticData();
  try {
    std::optional<std::vector<StarData>> rows = ParseStaticDataRows<StarData>(inDataText);
    if (!rows) return false;
    for (StarData& row : *rows) {
      PageMap* pages = s_RoleStarMap.get(row.RoleID);
      if (!pages) pages = s_RoleStarMap.try_emplace(row.RoleID, {}).first;
      std::vector<StarData>* page = pages->get(row.Page);
      if (!page) page = pages->try_emplace(row.Page, {}).first;
      // The row is moved last, after its RoleID and Page have served as keys.
      page->push_back(std::move(row));
    }
    // Indexed once every page is complete: the rows no longer move.
    for (const auto& [role, pages] : s_RoleStarMap)
      for (const auto& [page, nodes] : pages)
        for (const StarData& node : nodes) s_StarMap.try_emplace(GetID(node.RoleID, node.StarID), &node);
    return true;
  } catch (const std::exception& e) {
    engine::Log::Errorf("[StarStaticData] InitStaticData failed: exception: {}", e.what());
  }
  // An exception can strike with the maps half filled, so both are emptied before reporting
  // failure.
  ClearStaticData();
  return false;
}

// Role type "R" and node "1" give "R_1"; filling and lookup both build their keys here.
std::string StarStaticData::GetID(std::string_view inRoleType, std::string_view inStarID) {
  std::string id(inRoleType);
  id += '_';
  id += inStarID;
  return id;
}

const std::vector<StarData>* StarStaticData::GetStarDatas(std::string_view inRoleIndex, std::string_view inPage) {
  const PageMap* pages = GetStarDatas(inRoleIndex);
  return pages ? pages->get(inPage) : nullptr;
}

const StarStaticData::PageMap* StarStaticData::GetStarDatas(std::string_view inRoleIndex) {
  return s_RoleStarMap.get(inRoleIndex);
}

std::optional<StarStaticData::PageView> StarStaticData::GetStarDatas(std::string_view inRoleIndex,
                                                                     const BaseBitData& inVersionData) {
  const PageMap* pages = GetStarDatas(inRoleIndex);
  if (!pages) return std::nullopt;
  PageView shown;
  for (const auto& [page, nodes] : *pages) {
    // The first row decides for the whole page; switches on later rows are not read.
    const int32_t bit = nodes.empty() ? 0 : nodes.front().VERSION_SWITCH;
    if (bit == 0 || inVersionData.IsContainIndex(bit)) shown.try_emplace(page, &nodes);
  }
  return shown;
}

const StarData* StarStaticData::GetStarData(std::string_view inRoleId, std::string_view inStarID) {
  const StarData* const* row = s_StarMap.get(GetID(inRoleId, inStarID));
  return row ? *row : nullptr;
}
