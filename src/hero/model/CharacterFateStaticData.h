#pragma once

#include "foundation/core/StaticDataTable.h"
#include "hero/model/AttributeStaticData.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// A row of "StaticData/CharacterFate": a bond between a hero and a partner
// hero that grants an attribute row once the partner is strong enough.
//
// Rows are shared and read-only. InitStaticData runs on the table-parse
// thread; everything else on the main thread once the tables are loaded.
struct CharacterFateStaticData {
  int32_t ID = 0;
  std::string RoleID;
  std::string PartnerID;
  // The partner's minimum class and level; 0 or less means no minimum.
  int32_t PartnerClass = 0;
  int32_t PartnerLevel = 0;
  std::string Attribute;
  std::string Icon;
  std::string Name;
  std::string Description;

  // Fate ID to row, in table order.
  static inline StaticDataMap<int32_t, CharacterFateStaticData> s_NorlmalStaticDataMap;
  // Hero ID to the hero's fates, in table order.
  static inline StaticDataMap<std::string, std::vector<const CharacterFateStaticData*>> s_StaticDataMap;

  // With IsFouce false and rows already stored, nothing happens. Otherwise
  // the table is refilled. A repeated fate ID is a table mistake: logged,
  // the rows before it kept, false returned for the registry to report.
  // False as well for a text without a header.
  static bool InitStaticData(std::string_view inDataText, bool IsFouce);
  static void ClearStaticData();

  static const CharacterFateStaticData* GetStaticData(int32_t inID);
  // The hero's fates (the table's own list), or nullptr for a hero without.
  static const std::vector<const CharacterFateStaticData*>* GetFateListByRole(std::string_view inRoleID);
  // A new sum of the attribute rows of the listed fates that exist, each at
  // rate 1.
  static ::AttributeStaticData GetAllAttribute(std::span<const int32_t> inFateIDs);
};
BOOST_DESCRIBE_STRUCT(CharacterFateStaticData, (),
                      (ID, RoleID, PartnerID, PartnerClass, PartnerLevel, Attribute, Icon, Name, Description))
