#pragma once

#include "foundation/core/StaticDataTable.h"
#include "hero/model/StarData.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class BaseBitData;

// The star-chart node table "StaticData/Star", class-wide: the nodes by role
// type and page, and by node key. A page's closing node must be its last row
// in table order.
//
// Rows are shared and read-only. InitStaticData runs on the table-parse
// thread; everything else on the main thread once the tables are loaded.
class StarStaticData {
 public:
  // Page to its rows in table order; pages in order of first appearance.
  using PageMap = StaticDataMap<std::string, std::vector<StarData>>;
  // Pages chosen from a role type's page map.
  using PageView = StaticDataMap<std::string, const std::vector<StarData>*>;

  // Role type to its pages.
  static inline StaticDataMap<std::string, PageMap> s_RoleStarMap;
  // Node key (GetID) to row; the first row of a key wins.
  static inline StaticDataMap<std::string, const StarData*> s_StarMap;

  // With IsFouce false and rows already stored, nothing happens. Otherwise
  // both maps are refilled. False (logged, maps left empty) for a text
  // without a header.
  static bool InitStaticData(std::string_view inDataText, bool IsFouce);
  static void ClearStaticData() {
    s_StarMap.clear();
    s_RoleStarMap.clear();
  }

  // The role type and the node ID joined by "_".
  static std::string GetID(std::string_view inRoleType, std::string_view inStarID);
  // The page's rows, or null.
  static const std::vector<StarData>* GetStarDatas(std::string_view inRoleIndex, std::string_view inPage);
  // The role type's pages (the table's own map), or null for a role type
  // without rows.
  static const PageMap* GetStarDatas(std::string_view inRoleIndex);
  // Only the pages whose first row's switch is 0 or set in inVersionData;
  // none for a role type without rows.
  static std::optional<PageView> GetStarDatas(std::string_view inRoleIndex, const BaseBitData& inVersionData);
  static const StarData* GetStarData(std::string_view inRoleId, std::string_view inStarID);
};
